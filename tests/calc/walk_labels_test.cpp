#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "calc/walk_labels.h"

namespace {

struct PluralCase {
  std::uint32_t repairs;
  const char* text;
};

void PrintTo(const PluralCase& c, std::ostream* os) { *os << c.repairs; }

class AfterRepairsTest : public testing::TestWithParam<PluralCase> {};

TEST_P(AfterRepairsTest, TakesTheRussianPluralForm) {
  EXPECT_EQ(calc::AfterRepairs(GetParam().repairs), GetParam().text);
}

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
                    PluralCase{211, "после 211 ремонтов"}, PluralCase{1001, "после 1001 ремонта"},
                    PluralCase{1048558, "после 1048558 ремонтов"},
                    PluralCase{4294967291u, "после 4294967291 ремонта"}),
    [](const testing::TestParamInfo<PluralCase>& p) { return std::to_string(p.param.repairs); });

TEST(WalkLabels, NameTheMarksAndTheStateUnderThePointer) {
  EXPECT_EQ(calc::ResultLabel({11, 279}), "Результат расчета: 279 после 11 ремонтов");
  EXPECT_EQ(calc::LowestLabel({7, 279}), "Дешевле всего: 279 после 7 ремонтов");
  EXPECT_EQ(calc::LowestLabel({0, -113}), "Дешевле всего: -113 без ремонтов");
  EXPECT_EQ(calc::PointerLabel(21, {1021, 285}),
            "Под указателем: после 21 ремонта — боев: 1021, цена одного боя: 285");
}

}  // namespace
