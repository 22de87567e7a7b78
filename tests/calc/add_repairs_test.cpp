/*
 * Clicks the add-repairs button of a fake window against a new session and checks the window's
 * texts, messages and enable log, the schedule, and the table. Together the cases pin the order of
 * an add: the item, the fee and the range are read, the values are checked, the item is locked,
 * the schedule and table are sized and filled, and last the calculation is enabled. Cases that
 * stop at one of these steps check that the later ones left no trace. Repair n sits in Repairs()[n
 * - 1] and in table row n + 1, because row 0 is the header and row 1 the item before its first
 * repair.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "calc/session.h"
#include "calc/errors.h"
#include "fake_window.h"

namespace {

// The messages as the user reads them, spelled out so that a changed text fails here.
const std::string kStartAboveMax = "Стартовая прочность больше максимальной!";
const std::string kBadRange = "Неправильно указаны границы интервала ремонтов!";
// Expected for text that does not read as a signed 32-bit integer, such as "8O" with a letter O,
// "1,5" or "2147483648". A number that reads but does not fit the others gets one of the two
// messages above.
const std::string kBadNumbers = "Возможно, неправильно указаны числа!";

// The order matters: the first test compares the enable log entry by entry with this list.
constexpr Control kSeven[] = {
    Control::StartCurrentDurabilityEnter, Control::StartMaxDurabilityEnter,
    Control::StartCostEnter,              Control::UseMinimumSearch,
    Control::UseSellingLabel,             Control::NewMaxDurabilityEnter,
    Control::StartSellingPriceEnter,
};

class AddRepairsTest : public testing::Test {
 protected:
  // One table row as text: the repair's number, the two columns the calculation fills, the percent
  // and the fee.
  std::vector<std::string> Row(int row) const {
    std::vector<std::string> cells;
    for (int col = 0; col < 5; ++col) cells.push_back(calc.Table().Cell(col, row));
    return cells;
  }

  calc::Session calc;
  FakeWindow window;
};

TEST_F(AddRepairsTest, DefaultsStartTheSchedule) {
  window.AddRepairsClick(calc);

  EXPECT_TRUE(window.messages.empty());
  EXPECT_EQ(window.texts[Control::RepairsToEnter], "79");
  // The length is the maximum durability, but a range ends at most one below it, so the last
  // entry, [79], stays zero and has no row of its own.
  ASSERT_EQ(calc.Repairs().Length(), 80);
  EXPECT_EQ(calc.Repairs()[0].Percent, 60u);
  EXPECT_EQ(calc.Repairs()[78].Fee, 11776u);
  EXPECT_EQ(calc.Repairs()[79].Percent, 0u);
  EXPECT_EQ(calc.Repairs()[79].Fee, 0u);
  // The header, the row of repair 0 and the rows of repairs 1 to 79 make 81, so row 81 below is
  // already past the shown rows.
  EXPECT_EQ(calc.Table().RowCount(), 81);
  EXPECT_EQ(Row(1), (std::vector<std::string>{"0", "", "", "", ""}));
  EXPECT_EQ(Row(2), (std::vector<std::string>{"1", "", "", "60%", "11776"}));
  EXPECT_EQ(Row(80), (std::vector<std::string>{"79", "", "", "60%", "11776"}));
  EXPECT_EQ(Row(81), (std::vector<std::string>{"", "", "", "", ""}));

  // The seven item controls are locked in order, then the schedule is marked started.
  std::vector<std::pair<Control, bool>> expected;
  for (const Control control : kSeven) expected.emplace_back(control, false);
  expected.emplace_back(Control::StartCalculation, true);
  EXPECT_EQ(window.enableLog, expected);

  const calc::WorkingValues& v = calc.Values();
  EXPECT_EQ(v.StartCurrentDurability, 80u);
  EXPECT_EQ(v.StartCost, 29440);
  EXPECT_EQ(v.StartSellingPrice, 19136);
  EXPECT_EQ(v.SmithFee, 11776u);
}

struct RejectCase {
  const char* name;
  std::vector<std::pair<Control, std::string>> texts;
  std::string message;
};

// GoogleTest finds this by argument lookup and prints the case's name in a failure instead of the
// bytes of the struct.
void PrintTo(const RejectCase& c, std::ostream* os) { *os << c.name; }

class AddRepairsRejectTest : public AddRepairsTest,
                             public testing::WithParamInterface<RejectCase> {};

TEST_P(AddRepairsRejectTest, ShowsItsMessageAndChangesNothingElse) {
  for (const auto& [control, text] : GetParam().texts) window.texts[control] = text;
  window.checked[Control::UseSellingLabel] = false;  // checks do not depend on resale
  // Copied after the case's own edits, so the comparison below catches an add that rewrites a
  // field, such as the range's end, before it refuses.
  const auto textsBefore = window.texts;

  window.AddRepairsClick(calc);

  EXPECT_EQ(window.messages, std::vector<std::string>{GetParam().message});
  EXPECT_TRUE(window.enableLog.empty());
  EXPECT_EQ(window.texts, textsBefore);
  EXPECT_EQ(calc.Repairs().Length(), 0);
  EXPECT_EQ(calc.Table().RowCount(), 2);
  // Even the "0" of the unrepaired item is missing, since no add has filled the table yet.
  EXPECT_TRUE(calc.Table().IsCellEmpty(0, 1));
}

// Durabilities and range ends compare as unsigned, so "-1" becomes 4294967295: as the current
// durability it is above the maximum of 80, and as the maximum it is above the new maximum of 80.
// The durability check comes before the range check, which is why 81 with a range from 0 to 5
// reports only the durability. With current and maximum both 0 the first check passes, as 0 is not
// above 0, and no range starting at 1 can fit. An end equal to the maximum is allowed, so 81 is
// the first refused.
INSTANTIATE_TEST_SUITE_P(
    Checks, AddRepairsRejectTest,
    testing::Values(
        RejectCase{"CurrentAboveMax", {{Control::StartCurrentDurabilityEnter, "81"}},
                   kStartAboveMax},
        RejectCase{"CurrentAboveMaxWinsOverBadRange",
                   {{Control::StartCurrentDurabilityEnter, "81"}, {Control::RepairsFromEnter, "0"},
                    {Control::RepairsToEnter, "5"}},
                   kStartAboveMax},
        RejectCase{"NewMaxBelowMax", {{Control::NewMaxDurabilityEnter, "79"}},
                   kStartAboveMax},
        RejectCase{"RangeFromZero", {{Control::RepairsFromEnter, "0"}, {Control::RepairsToEnter, "5"}},
                   kBadRange},
        RejectCase{"RangeBackwards", {{Control::RepairsFromEnter, "5"}, {Control::RepairsToEnter, "4"}},
                   kBadRange},
        RejectCase{"RangePastMax", {{Control::RepairsToEnter, "81"}}, kBadRange},
        RejectCase{"MaxZero",
                   {{Control::StartCurrentDurabilityEnter, "0"}, {Control::StartMaxDurabilityEnter, "0"}},
                   kBadRange},
        RejectCase{"MaxZeroCurrentAbove", {{Control::StartMaxDurabilityEnter, "0"}},
                   kStartAboveMax},
        RejectCase{"NegativeCurrentIsHuge", {{Control::StartCurrentDurabilityEnter, "-1"}},
                   kStartAboveMax},
        RejectCase{"NegativeMaxAboveNewMax", {{Control::StartMaxDurabilityEnter, "-1"}},
                   kStartAboveMax},
        RejectCase{"NegativeFrom", {{Control::RepairsFromEnter, "-1"}}, kBadRange},
        RejectCase{"NegativeTo", {{Control::RepairsToEnter, "-1"}}, kBadRange},
        RejectCase{"NotANumber", {{Control::StartCurrentDurabilityEnter, "восемьдесят"}},
                   kBadNumbers},
        RejectCase{"DisabledNewMaxIsReadToo", {{Control::NewMaxDurabilityEnter, "8O"}},
                   kBadNumbers},
        RejectCase{"ToOverflows", {{Control::RepairsToEnter, "2147483648"}}, kBadNumbers}),
    [](const testing::TestParamInfo<RejectCase>& p) { return std::string(p.param.name); });

// Fields are stored one by one as they are read, with no rollback: 70 and 75 stay although the
// cost "1,5" fails, and the selling price of 100, read after the cost, never arrives.
TEST_F(AddRepairsTest, ReadingStopsAtTheFailingField) {
  window.AddRepairsClick(calc);  // all six item values now hold the defaults
  const calc::WorkingValues before = calc.Values();
  window.texts[Control::StartCurrentDurabilityEnter] = "70";
  window.texts[Control::StartMaxDurabilityEnter] = "75";
  window.texts[Control::StartCostEnter] = "1,5";
  window.texts[Control::StartSellingPriceEnter] = "100";

  window.AddRepairsClick(calc);

  EXPECT_EQ(window.messages, std::vector<std::string>{kBadNumbers});
  calc::WorkingValues expected = before;
  expected.StartCurrentDurability = 70;
  expected.StartMaxDurability = 75;
  EXPECT_EQ(calc.Values(), expected);
}

// The range is read after the item and the fee, so an unreadable end leaves both stored. The cost
// is signed and keeps its -5.
TEST_F(AddRepairsTest, BadRangeTextStillStoresTheItem) {
  window.texts[Control::StartCostEnter] = "-5";
  window.texts[Control::SmithFeeEnter] = "500";
  window.texts[Control::RepairsToEnter] = "2147483648";
  window.AddRepairsClick(calc);
  EXPECT_EQ(calc.Values().StartCost, -5);
  EXPECT_EQ(calc.Values().SmithFee, 500u);
  EXPECT_EQ(calc.Values().NewMaxDurability, 80u);
  EXPECT_EQ(window.messages, std::vector<std::string>{kBadNumbers});
}

TEST_F(AddRepairsTest, RangeEndingAtTheMaximumIsLowered) {
  window.Range("1", "80");
  window.AddRepairsClick(calc);
  EXPECT_EQ(window.texts[Control::RepairsToEnter], "79");
  // Repair 79 is the last one possible with a maximum of 80; its row is 80, and row 81 stays
  // unlabelled.
  EXPECT_EQ(Row(80)[0], "79");
  EXPECT_TRUE(calc.Table().IsCellEmpty(0, 81));

  // A later add ending there is lowered again.
  window.Range("70", "80");
  window.texts[Control::SmithFeeEnter] = "1";
  window.AddRepairsClick(calc);
  EXPECT_EQ(window.texts[Control::RepairsToEnter], "79");
  // The fee of 1 shows that the second add did reach repair 79 and did not just correct the text.
  EXPECT_EQ(Row(80)[4], "1");
  EXPECT_TRUE(window.messages.empty());
}

struct RangeEndCase {
  const char* name;
  const char* typed;
  const char* shown;  // RepairsToEnter after the add
};

void PrintTo(const RangeEndCase& c, std::ostream* os) { *os << c.name; }

class RangeEndTextTest : public AddRepairsTest, public testing::WithParamInterface<RangeEndCase> {};

// The field is written only when the end of the range is lowered; otherwise it keeps the
// text as typed, whatever form of the number that is.
TEST_P(RangeEndTextTest, IsRewrittenOnlyWhenLowered) {
  window.Range("1", GetParam().typed);
  window.AddRepairsClick(calc);
  EXPECT_TRUE(window.messages.empty());
  EXPECT_EQ(window.texts[Control::RepairsToEnter], GetParam().shown);
}

// A leading "$" marks hexadecimal: $4F is 4 * 16 + 15 = 79 and stays as typed, while $50 is 80 and
// is lowered to a decimal 79. A leading zero does not mean octal, or "079" would not read.
INSTANTIATE_TEST_SUITE_P(
    Texts, RangeEndTextTest,
    testing::Values(RangeEndCase{"LeadingZero", "079", "079"},
                    RangeEndCase{"LeadingBlank", " 79", " 79"}, RangeEndCase{"Plus", "+79", "+79"},
                    RangeEndCase{"Hexadecimal", "$4F", "$4F"},
                    RangeEndCase{"BelowTheLast", "040", "040"},
                    RangeEndCase{"LoweredLeadingZero", "080", "79"},
                    RangeEndCase{"LoweredHexadecimal", "$50", "79"}),
    [](const testing::TestParamInfo<RangeEndCase>& p) { return std::string(p.param.name); });

// Lowering turns 80 to 80 into 80 to 79, which holds no repair. The add still succeeds: it sizes
// the table and enables the calculation, but repair 79 keeps its zero percent and its row stays
// blank.
TEST_F(AddRepairsTest, RangeOfTheLastRepairAloneBecomesEmpty) {
  window.Range("80", "80");
  window.AddRepairsClick(calc);
  EXPECT_EQ(window.texts[Control::RepairsToEnter], "79");
  EXPECT_TRUE(window.enabled[Control::StartCalculation]);
  EXPECT_EQ(calc.Table().RowCount(), 81);
  EXPECT_EQ(calc.Table().Cell(0, 1), "0");
  EXPECT_TRUE(calc.Table().IsCellEmpty(0, 80));
  EXPECT_EQ(calc.Repairs()[78].Percent, 0u);
  EXPECT_TRUE(window.messages.empty());
}

// The smallest maximum: the range 1 to 1 becomes 1 to 0, and the table keeps just the header and
// the row of repair 0.
TEST_F(AddRepairsTest, MaximumDurabilityOneHasNoRepairToAdd) {
  window.texts[Control::StartCurrentDurabilityEnter] = "1";
  window.texts[Control::StartMaxDurabilityEnter] = "1";
  window.Range("1", "1");
  window.AddRepairsClick(calc);
  EXPECT_EQ(window.texts[Control::RepairsToEnter], "0");
  EXPECT_EQ(calc.Repairs().Length(), 1);
  EXPECT_EQ(calc.Repairs()[0].Percent, 0u);
  EXPECT_EQ(calc.Table().RowCount(), 2);
  EXPECT_EQ(calc.Table().Cell(0, 1), "0");
  EXPECT_TRUE(window.enabled[Control::StartCalculation]);
  EXPECT_TRUE(window.messages.empty());
}

TEST_F(AddRepairsTest, LaterAddRewritesOnlyItsRange) {
  window.AddRepairsClick(calc);
  window.checked[Control::UseSellingLabel] = false;
  window.StartCalculationClick(calc);  // writes results and shows 13 rows
  ASSERT_EQ(calc.Table().RowCount(), 13);

  window.Range("10", "20");
  window.texts[Control::SmithFeeEnter] = "5000";
  window.Percent(30);
  // The log was emptied just before, so its last entry below can only come from this add.
  window.enableLog.clear();
  window.AddRepairsClick(calc);

  EXPECT_EQ(calc.Repairs()[8].Percent, 60u);
  EXPECT_EQ(calc.Repairs()[9].Percent, 30u);
  EXPECT_EQ(calc.Repairs()[19].Fee, 5000u);
  EXPECT_EQ(calc.Repairs()[20].Fee, 11776u);
  // An add blanks the result columns of the rows it rewrites, while row 10, just outside the
  // range, keeps its 487 and 279.
  EXPECT_EQ(Row(11), (std::vector<std::string>{"10", "", "", "30%", "5000"}));
  EXPECT_EQ(Row(21), (std::vector<std::string>{"20", "", "", "30%", "5000"}));
  EXPECT_EQ(Row(10), (std::vector<std::string>{"9", "487", "279", "60%", "11776"}));
  EXPECT_EQ(Row(1), (std::vector<std::string>{"0", "80", "369", "", ""}));
  EXPECT_EQ(calc.Table().RowCount(), 13);  // rows 14 to 21 written but hidden
  EXPECT_EQ(window.enableLog.back(), std::make_pair(Control::StartCalculation, true));
  EXPECT_TRUE(window.messages.empty());
}

// The fee and the new maximum are stored as unsigned, so -1 becomes 4294967295 and passes the
// check against the maximum of 80. No check refuses the negative selling price.
TEST_F(AddRepairsTest, NegativeFeeAndNewMaxAreHugeUnsignedNumbers) {
  window.texts[Control::SmithFeeEnter] = "-1";
  window.texts[Control::NewMaxDurabilityEnter] = "-1";
  window.texts[Control::StartSellingPriceEnter] = "-5";
  window.AddRepairsClick(calc);
  EXPECT_TRUE(window.messages.empty());
  EXPECT_EQ(calc.Repairs()[0].Fee, 0xFFFFFFFFu);
  EXPECT_EQ(Row(2)[4], "4294967295");
  EXPECT_EQ(calc.Values().NewMaxDurability, 4294967295u);
}

struct TooLongCase {
  const char* name;
  const char* max;
};

void PrintTo(const TooLongCase& c, std::ostream* os) { *os << c.name; }

class AddRepairsTooLongTest : public AddRepairsTest,
                              public testing::WithParamInterface<TooLongCase> {};

// The checks pass, the item locks, then sizing fails: the schedule is not started.
TEST_P(AddRepairsTooLongTest, FailsWithRangeErrorLeavingTheItemLocked) {
  window.texts[Control::StartMaxDurabilityEnter] = GetParam().max;
  // The new maximum has to rise with the maximum, or the durability check would refuse the add
  // before any sizing.
  window.texts[Control::NewMaxDurabilityEnter] = GetParam().max;
  window.Range("1", "80");
  try {
    window.AddRepairsClick(calc);
    // FAIL returns from the test, so the checks after the handler run only once the error was
    // caught.
    FAIL() << "the add succeeded";
  } catch (const calc::RangeError& e) {
    EXPECT_STREQ(e.what(), "Range check error");
  }
  for (const Control control : kSeven) EXPECT_FALSE(window.enabled[control]);
  EXPECT_FALSE(window.enabled[Control::StartCalculation]);
  EXPECT_EQ(calc.Repairs().Length(), 0);
  EXPECT_EQ(calc.Table().RowCount(), 2);
  EXPECT_TRUE(calc.Table().IsCellEmpty(0, 1));
  EXPECT_TRUE(window.messages.empty());
}

// 1048560 is one above the largest maximum that the next test adds successfully; "-1" gets here as
// 4294967295.
INSTANTIATE_TEST_SUITE_P(Lengths, AddRepairsTooLongTest,
                         testing::Values(TooLongCase{"Negative", "-1"},
                                         TooLongCase{"HardLimit", "268435456"},
                                         TooLongCase{"AboveSupported", "1048560"}),
                         [](const auto& p) { return std::string(p.param.name); });

// The end is lowered to 1048558, whose row is 1048559; counting the header, that makes 1048560
// rows.
TEST_F(AddRepairsTest, SupportedMaximumFillsEveryRow) {
  window.texts[Control::StartMaxDurabilityEnter] = "1048559";
  window.texts[Control::NewMaxDurabilityEnter] = "1048559";
  window.Range("1", "1048559");
  window.AddRepairsClick(calc);
  EXPECT_EQ(window.texts[Control::RepairsToEnter], "1048558");
  EXPECT_EQ(calc.Table().RowCount(), 1'048'560);
  EXPECT_EQ(Row(1'048'559), (std::vector<std::string>{"1048558", "", "", "60%", "11776"}));
  EXPECT_TRUE(window.messages.empty());
}

}  // namespace
