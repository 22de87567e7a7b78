/*
 * Clicks the clear button of a fake window in three states: just opened, after a calculation, and
 * with resale switched off. Clearing empties the schedule and the table below its header, zeroes
 * the totals and unlocks the item, but keeps the session's values and the texts the user typed.
 * The next add therefore sizes everything anew, as a first add does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/session.h"
#include "fake_window.h"

namespace {

class ClearResultTest : public testing::Test {
 protected:
  calc::Session calc;
  FakeWindow window;
};

TEST_F(ClearResultTest, RightAfterOpeningKeepsTheHeader) {
  window.ClearResultClick(calc);
  EXPECT_EQ(calc.Table().Cell(0, 0), "Ремонт");
  EXPECT_EQ(calc.Table().Cell(4, 0), "За ремонт");
  EXPECT_EQ(calc.Table().Cell(0, 1), "0");
  EXPECT_EQ(calc.Table().RowCount(), 2);
  EXPECT_EQ(window.Totals(), (std::vector<std::string>{"0", "0", "0"}));

  // The reverse of a first add: the same seven controls in the same order, now unlocked, and then
  // the calculation disabled.
  const std::vector<std::pair<Control, bool>> expected = {
      {Control::StartCurrentDurabilityEnter, true}, {Control::StartMaxDurabilityEnter, true},
      {Control::StartCostEnter, true},              {Control::UseMinimumSearch, true},
      {Control::UseSellingLabel, true},             {Control::NewMaxDurabilityEnter, true},
      {Control::StartSellingPriceEnter, true},      {Control::StartCalculation, false},
  };
  EXPECT_EQ(window.enableLog, expected);
  EXPECT_TRUE(window.messages.empty());
}

TEST_F(ClearResultTest, ForgetsTheWholeScheduleHiddenRowsIncluded) {
  window.checked[Control::UseSellingLabel] = false;
  window.AddRepairsClick(calc);
  window.StartCalculationClick(calc);  // 13 rows shown, rows 13 to 80 hidden
  const calc::WorkingValues values = calc.Values();
  const auto texts = window.texts;

  window.ClearResultClick(calc);

  EXPECT_EQ(calc.Repairs().Length(), 0);
  // Rows are checked up to 80, the row of repair 79, because the calculation only hid those past
  // the thirteenth and a taller table would show them again.
  for (int row = 2; row <= 80; ++row) {
    for (int col = 0; col < 5; ++col) EXPECT_TRUE(calc.Table().IsCellEmpty(col, row));
  }
  EXPECT_EQ(calc.Table().Cell(1, 1), "");
  EXPECT_EQ(calc.Values(), values);
  // The three fields skipped here hold results, which clearing may change.
  for (const auto& [control, text] : texts) {
    if (control != Control::RepairingsAllShow && control != Control::DurabilitiesAllShow &&
        control != Control::PrimeCostShow) {
      EXPECT_EQ(window.texts[control], text);
    }
  }

  // A new first add starts from a zero-filled schedule; repairs it leaves out are unspecified.
  window.texts[Control::StartCurrentDurabilityEnter] = "50";
  window.texts[Control::StartMaxDurabilityEnter] = "50";
  window.Range("1", "10");
  window.AddRepairsClick(calc);
  EXPECT_EQ(calc.Table().RowCount(), 51);
  // Entry 10 is repair 11, the first outside the range. The forgotten schedule had 60 percent
  // there, so a zero proves nothing was carried over, and the calculation then refuses the
  // incomplete schedule.
  EXPECT_EQ(calc.Repairs()[10].Percent, 0u);
  EXPECT_EQ(calc.Repairs()[10].Fee, 0u);
  EXPECT_TRUE(calc.Table().IsCellEmpty(0, 12));
  window.StartCalculationClick(calc);
  EXPECT_EQ(window.messages, std::vector<std::string>{"Указаны параметры не для всех ремонтов!"});
}

TEST_F(ClearResultTest, UnlocksBothResaleFieldsWhateverTheCheckBox) {
  window.checked[Control::UseSellingLabel] = false;
  window.UseSellingLabelClick(calc);
  EXPECT_FALSE(window.enabled[Control::StartSellingPriceEnter]);
  EXPECT_FALSE(window.enabled[Control::NewMaxDurabilityEnter]);

  // The check box is still off here, yet both fields unlock.
  window.ClearResultClick(calc);
  EXPECT_TRUE(window.enabled[Control::StartSellingPriceEnter]);
  EXPECT_TRUE(window.enabled[Control::NewMaxDurabilityEnter]);

  window.checked[Control::UseSellingLabel] = true;
  window.UseSellingLabelClick(calc);
  EXPECT_TRUE(window.enabled[Control::StartSellingPriceEnter]);
  EXPECT_TRUE(window.enabled[Control::NewMaxDurabilityEnter]);
  EXPECT_TRUE(window.messages.empty());
}

}  // namespace
