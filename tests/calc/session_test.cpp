// The session as a second front end uses it: the texts and check boxes it holds go in, the
// outcome and the state come out, and no window of any kind takes part.
#include "calc/session.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "calc/calculation.h"
#include "calc/convert.h"
#include "calc/messages.h"

namespace {

using Texts = std::array<std::string, 3>;

TEST(Session, CalculatesFindsTheCheapestSmithsAndBuildsTheirSchedule) {
  calc::Session session;
  const calc::ItemTexts item;  // the stored window's: 80 / 80, 29440, 19136, 80
  calc::RangeTexts range;      // repairs 1 to 79 at 60 % and 11776
  calc::Options options{/*WithResale=*/false, /*MinimumSearch=*/true};
  EXPECT_FALSE(session.ItemLocked());
  EXPECT_FALSE(session.ScheduleStarted());

  // An item calculated.
  EXPECT_EQ(session.AddRange(item, range), calc::Outcome{});
  EXPECT_TRUE(session.ItemLocked());
  EXPECT_TRUE(session.ScheduleStarted());
  EXPECT_EQ(session.Calculate(item, options), calc::Outcome{});
  EXPECT_EQ(calc::TotalsTexts(session.ShownTotals()), (Texts{"11", "571", "279"}));
  EXPECT_EQ(session.Table().RowCount(), 13);
  EXPECT_EQ(session.Table().Cell(2, 12), "279");

  // Its cheapest smiths found.
  session.Smiths() = {{"11776", 60, "", ""}, {"5000", 30, "", ""}, {"20000", 90, "", ""}};
  EXPECT_EQ(session.FindCheapestSmiths(item, options), calc::Outcome{});
  const std::shared_ptr<const calc::SmithSchedule> found = session.Found();
  ASSERT_NE(found, nullptr);
  ASSERT_FALSE(found->Ranges.empty());

  // Their schedule built and calculated: minimum search off reaches the answer.
  EXPECT_EQ(session.HandOver(found, item, options), calc::Outcome{});
  EXPECT_TRUE(session.ItemLocked());
  EXPECT_TRUE(session.ScheduleStarted());
  EXPECT_EQ(session.Writes().From, calc::UIntToStr(found->Ranges.back().From));
  EXPECT_EQ(session.Writes().Percent, found->Ranges.back().Percent);
  options.MinimumSearch = false;
  EXPECT_EQ(session.Calculate(item, options), calc::Outcome{});
  ASSERT_NE(session.Walk(), nullptr);
  EXPECT_EQ(session.Walk()->Lowest(), found->Lowest);

  // The same figures from the model alone.
  const calc::Schedule schedule(80, found->Ranges);
  EXPECT_EQ(calc::CalculateTotals(found->Item, schedule, options), session.ShownTotals());

  // Cleared, the item opens again.
  session.Clear();
  EXPECT_FALSE(session.ItemLocked());
  EXPECT_FALSE(session.ScheduleStarted());
  EXPECT_EQ(calc::TotalsTexts(session.ShownTotals()), (Texts{"0", "0", "0"}));
}

// A refusal is a value: its text and the row it is about, with nothing changed.
TEST(Session, RefusalsSayWhatAndWhere) {
  calc::Session session;
  const calc::ItemTexts item;
  calc::RangeTexts range;
  range.To = "40";
  ASSERT_EQ(session.AddRange(item, range), calc::Outcome{});
  EXPECT_EQ(session.Calculate(item, {}), (calc::Outcome{calc::messages::kUnspecifiedRepairs, 42}));
  EXPECT_EQ(calc::TotalsTexts(session.ShownTotals()), (Texts{"0", "0", "0"}));

  range.From = "zero";
  EXPECT_EQ(session.AddRange(item, range), (calc::Outcome{calc::messages::kBadNumbers, {}}));

  session.Smiths() = {{"11776", 60, "", ""}, {"100", 42, "", ""}};
  EXPECT_EQ(session.FindCheapestSmiths(item, {}),
            (calc::Outcome{calc::BadNumbersInCell(1, calc::SmithColumn::Percent), 1,
                           calc::SmithColumn::Percent}));
  EXPECT_EQ(session.Found(), nullptr);
}

// The enabled states an operation set come in the order it set them, for a front end whose
// focus follows them; the state itself is there to read.
TEST(Session, EnabledStatesInTheOrderSet) {
  calc::Session session;
  session.ToggleResale(false);
  EXPECT_FALSE(session.IsEnabled(calc::FormPart::SellingPrice));
  EXPECT_FALSE(session.IsEnabled(calc::FormPart::NewMaxDurability));
  EXPECT_TRUE(session.IsEnabled(calc::FormPart::Cost));
  ASSERT_EQ(session.EnabledChanges().size(), 2u);
  EXPECT_EQ(session.EnabledChanges()[0], (calc::EnabledChange{calc::FormPart::SellingPrice, false}));

  session.Clear();
  ASSERT_EQ(session.EnabledChanges().size(), 8u);
  EXPECT_EQ(session.EnabledChanges()[0],
            (calc::EnabledChange{calc::FormPart::CurrentDurability, true}));
  EXPECT_EQ(session.EnabledChanges()[7], (calc::EnabledChange{calc::FormPart::Calculate, false}));
  EXPECT_TRUE(session.IsEnabled(calc::FormPart::SellingPrice));
  EXPECT_TRUE(session.Writes().Totals);
}

}  // namespace
