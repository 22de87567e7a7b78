/*
 * Checks that calc::LengthLabel puts a no-break space between groups of three digits and follows
 * the count with the form of the Russian noun that it calls for.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "calc/length_label.h"

namespace {

struct LengthCase {
  std::uint64_t characters;
  const char* text;
};

void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.characters; }

class LengthLabelTest : public testing::TestWithParam<LengthCase> {};

TEST_P(LengthLabelTest, GroupsTheDigitsAndTakesTheRussianForm) {
  EXPECT_EQ(calc::LengthLabel(GetParam().characters), GetParam().text);
}

// The last two digits decide before the last one does: 21 ends in 1 and takes the singular, while
// 11 and 111 take the form of 5. 1000 is the smallest count with a separator, and 123456789012
// does not fit in 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Numbers, LengthLabelTest,
    testing::Values(LengthCase{0, "0 знаков"}, LengthCase{1, "1 знак"}, LengthCase{2, "2 знака"},
                    LengthCase{4, "4 знака"}, LengthCase{5, "5 знаков"},
                    LengthCase{11, "11 знаков"}, LengthCase{12, "12 знаков"},
                    LengthCase{14, "14 знаков"}, LengthCase{21, "21 знак"},
                    LengthCase{22, "22 знака"}, LengthCase{111, "111 знаков"},
                    LengthCase{112, "112 знаков"}, LengthCase{999, "999 знаков"},
                    LengthCase{1000, "1\u00A0000 знаков"}, LengthCase{1001, "1\u00A0001 знак"},
                    LengthCase{40000, "40\u00A0000 знаков"},
                    LengthCase{1048558, "1\u00A0048\u00A0558 знаков"},
                    LengthCase{10000000, "10\u00A0000\u00A0000 знаков"},
                    LengthCase{123456789012, "123\u00A0456\u00A0789\u00A0012 знаков"}),
    [](const testing::TestParamInfo<LengthCase>& p) { return std::to_string(p.param.characters); });

}  // namespace
