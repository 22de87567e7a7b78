/*
 * Compares the Russian labels for a walk's chart with literal strings, character by character,
 * no-break spaces included. Two tables of values cover the building blocks, the grouping of digits
 * and the phrase for a number of repairs. The tests at the end check whole labels made with such
 * numbers and phrases, among them the warnings about sums that left 32 bits.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "calc/walk_labels.h"

namespace {

// The no-break space that parts groups of digits.
#define NBSP "\u00a0"

// The name is there because GoogleTest allows only letters, digits and underscores in test names,
// which rules out a minus sign.
struct NumberCase {
  const char* name;
  std::int64_t value;
  const char* text;
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.value; }

class ChartNumberTest : public testing::TestWithParam<NumberCase> {};

// Groups are counted from the right and the sign is not a digit: -999 stays whole, while -1000
// gets one space.
TEST_P(ChartNumberTest, GroupsDigitsByThree) {
  EXPECT_EQ(calc::ChartNumber(GetParam().value), GetParam().text);
}

// Inner groups keep their leading zeros, as in the 048 of 1048558. The lowest 64-bit value has no
// positive counterpart in its type, so it shows whether the digits are taken without overflow.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ChartNumberTest,
    testing::Values(NumberCase{"Zero", 0, "0"}, NumberCase{"OneDigit", 7, "7"},
                    NumberCase{"ThreeDigits", 279, "279"}, NumberCase{"MinusThree", -999, "-999"},
                    NumberCase{"Thousand", 1000, "1" NBSP "000"},
                    NumberCase{"MinusThousand", -1000, "-1" NBSP "000"},
                    NumberCase{"SixDigits", -892847, "-892" NBSP "847"},
                    NumberCase{"HundredThousand", 100000, "100" NBSP "000"},
                    NumberCase{"FullCapacity", 1048558, "1" NBSP "048" NBSP "558"},
                    NumberCase{"Int32Min", std::numeric_limits<std::int32_t>::min(),
                               "-2" NBSP "147" NBSP "483" NBSP "648"},
                    NumberCase{"Int64Min", std::numeric_limits<std::int64_t>::min(),
                               "-9" NBSP "223" NBSP "372" NBSP "036" NBSP "854" NBSP "775" NBSP
                               "808"}),
    [](const testing::TestParamInfo<NumberCase>& p) { return p.param.name; });

// Needs no name of its own, since an unsigned number is already a valid test name.
struct PluralCase {
  std::uint32_t repairs;
  const char* text;
};

void PrintTo(const PluralCase& c, std::ostream* os) { *os << c.repairs; }

class AfterRepairsTest : public testing::TestWithParam<PluralCase> {};

// The singular form goes with counts ending in 1 but not in 11: 21, 101 and 1001 take it, 11, 111
// and 211 do not. After this preposition 2 and 4 take the same form as 5, and 0 has a phrase
// without a number.
TEST_P(AfterRepairsTest, TakesTheRussianPluralForm) {
  EXPECT_EQ(calc::AfterRepairs(GetParam().repairs), GetParam().text);
}

// The largest count lies past 2^31 and would turn into -5 if it went through a signed 32-bit
// number. It ends in 91, so it takes the singular form.
INSTANTIATE_TEST_SUITE_P(
    Numbers, AfterRepairsTest,
    testing::Values(PluralCase{0, "без ремонтов"}, PluralCase{1, "после 1 ремонта"},
                    PluralCase{2, "после 2 ремонтов"}, PluralCase{4, "после 4 ремонтов"},
                    PluralCase{5, "после 5 ремонтов"}, PluralCase{7, "после 7 ремонтов"},
                    PluralCase{10, "после 10 ремонтов"}, PluralCase{11, "после 11 ремонтов"},
                    PluralCase{12, "после 12 ремонтов"}, PluralCase{14, "после 14 ремонтов"},
                    PluralCase{21, "после 21 ремонта"}, PluralCase{22, "после 22 ремонтов"},
                    PluralCase{31, "после 31 ремонта"}, PluralCase{100, "после 100 ремонтов"},
                    PluralCase{101, "после 101 ремонта"}, PluralCase{111, "после 111 ремонтов"},
                    PluralCase{211, "после 211 ремонтов"},
                    PluralCase{1001, "после 1" NBSP "001 ремонта"},
                    PluralCase{1048558, "после 1" NBSP "048" NBSP "558 ремонтов"},
                    PluralCase{4294967291u, "после 4" NBSP "294" NBSP "967" NBSP "291 ремонта"}),
    [](const testing::TestParamInfo<PluralCase>& p) { return std::to_string(p.param.repairs); });

TEST(WalkLabels, NameTheMarksTheStateUnderThePointerAndTheRange) {
  // A point gives the number of repairs first and the cost second, while the label says them the
  // other way round.
  EXPECT_EQ(calc::ResultLabel({11, 279}), "Результат расчета: 279 после 11 ремонтов");
  EXPECT_EQ(calc::LowestLabel({7, 279}), "Дешевле всего: 279 после 7 ремонтов");
  // With no repairs the phrase changes, and a negative cost keeps its sign.
  EXPECT_EQ(calc::LowestLabel({0, -113}), "Дешевле всего: -113 без ремонтов");
  EXPECT_EQ(calc::LowestLabel({941691, -892850}),
            "Дешевле всего: -892" NBSP "850 после 941" NBSP "691 ремонта");
  EXPECT_EQ(calc::MarkLabel({6847, -273}), "-273 после 6" NBSP "847 ремонтов");
  // The repair count comes separately here, and the state in braces holds uses first, then the
  // cost of one use.
  EXPECT_EQ(calc::PointerLabel(21, {1021, 285}),
            "Под указателем: после 21 ремонта — боев: 1" NBSP "021, цена одного боя: 285");
  // The arguments are the last repair of the whole walk, then the first and last repair in view.
  EXPECT_EQ(calc::RangeLabel(calc::ChartRange(1048558, 6000, 8000)),
            "Ремонты 6" NBSP "000 – 8" NBSP "000 из 1" NBSP "048" NBSP "558");
  // Given the total alone, the range covers everything from 0.
  EXPECT_EQ(calc::RangeLabel(calc::ChartRange(79)), "Ремонты 0 – 79 из 79");
}

// Past the first wrapped state the figures are not true, and the labels say from where.
TEST(WalkLabels, NameWhereTheSumsWrapped) {
  // The figure is the number of one repair and not a count, so the noun keeps its form whatever
  // the last digit.
  EXPECT_EQ(calc::WrapLabel(3418), "Суммы вышли за 32 бита после ремонта 3" NBSP "418: дальше числа неверны");
  // State 0 comes before any repair, so it has wording of its own instead of a repair number.
  EXPECT_EQ(calc::WrapLabel(0), "Суммы вышли за 32 бита уже до ремонтов: числа неверны");
  // Unlike the chart's wrap label, this one is a full sentence and ends with a full stop.
  EXPECT_EQ(calc::WrappedTotalsLabel(12523),
            "Итоги неверны: суммы вышли за 32 бита после ремонта 12" NBSP "523.");
  EXPECT_EQ(calc::WrappedTotalsLabel(0), "Итоги неверны: суммы вышли за 32 бита уже до ремонтов.");
}

}  // namespace
