/*
 * Checks the conversion of text to a signed 32-bit integer and back. One table lists accepted
 * texts with their values and rejected ones with nullopt, and a single parameterized test either
 * compares the value or expects a ConvertError quoting the text. A plain test then covers the
 * signed and unsigned output forms.
 */
#include "calc/convert.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "calc/errors.h"

namespace {

struct ConvertCase {
  const char* name;
  // A std::string rather than a C string, so that the cases with a NUL byte keep their full
  // length.
  std::string text;
  std::optional<std::int32_t> value;  // nullopt: the conversion fails
};

void PrintTo(const ConvertCase& c, std::ostream* os) { *os << c.name; }

class StrToIntTest : public testing::TestWithParam<ConvertCase> {};

TEST_P(StrToIntTest, ConvertsOrFailsWithTheWholeText) {
  const ConvertCase& c = GetParam();
  if (c.value) {
    EXPECT_EQ(calc::StrToInt(c.text), *c.value);
    // Ends the case for valid text, which would otherwise go on to the FAIL below.
    return;
  }
  try {
    calc::StrToInt(c.text);
    // Reached only if nothing was thrown. FAIL records the failure and returns from the test; an
    // exception of another type is not caught here and fails the test too.
    FAIL() << "converted '" << c.text << "'";
  } catch (const calc::ConvertError& e) {
    // The text is quoted untrimmed, so "42 " must appear as '42 ' with its trailing blank.
    EXPECT_EQ(e.Text(), "'" + c.text + "' is not a valid integer value");
  }
}

// Accepted text is optional leading spaces, at most one sign, an optional hex prefix and then at
// least one digit, with nothing after it. Decimal values must fit the signed range, but hex digits
// fill a 32-bit pattern: $FFFFFFFF is -1, and a minus sign then negates it to 1. Leading zeros do
// not count towards the length, so $000000000FFFFFFFF passes while $100000000, which needs 33
// bits, fails.
INSTANTIATE_TEST_SUITE_P(
    Texts, StrToIntTest,
    testing::Values(
        ConvertCase{"Plain", "42", 42}, ConvertCase{"Plus", "+42", 42},
        ConvertCase{"LeadingZero", "042", 42}, ConvertCase{"LeadingBlanks", "  42", 42},
        ConvertCase{"MinusZero", "-0", 0}, ConvertCase{"Zero", "0", 0},
        ConvertCase{"Zeros", "000", 0}, ConvertCase{"Dollar", "$FF", 255},
        ConvertCase{"DollarLower", "$ff", 255}, ConvertCase{"SmallX", "xFF", 255},
        ConvertCase{"BigX", "XFF", 255}, ConvertCase{"ZeroX", "0xff", 255},
        ConvertCase{"ZeroBigX", "0XFF", 255}, ConvertCase{"PlusDollar", "+$FF", 255},
        ConvertCase{"MinusDollar", "-$10", -16}, ConvertCase{"MinusZeroX", "-0x10", -16},
        ConvertCase{"BlanksSignHex", "  -x10", -16}, ConvertCase{"AllOnes", "$FFFFFFFF", -1},
        ConvertCase{"TopBit", "$80000000", INT32_MIN}, ConvertCase{"NegatedAllOnes", "-$FFFFFFFF", 1},
        ConvertCase{"HexLeadingZeros", "$000000000FFFFFFFF", -1},
        ConvertCase{"Max", "2147483647", INT32_MAX}, ConvertCase{"Min", "-2147483648", INT32_MIN},
        ConvertCase{"DecimalLeadingZeros", "0000000000002147483647", INT32_MAX},
        ConvertCase{"TrailingBlank", "42 ", std::nullopt},
        ConvertCase{"HexTooLong", "$100000000", std::nullopt},
        ConvertCase{"AboveMax", "2147483648", std::nullopt},
        ConvertCase{"BelowMin", "-2147483649", std::nullopt},
        ConvertCase{"FarAboveMax", "99999999999999999999", std::nullopt},
        // 2^64 + 80: a value formed in 64 bits and checked only at the end would give 80.
        ConvertCase{"WrapsSixtyFourBits", "18446744073709551696", std::nullopt},
        ConvertCase{"HexWrapsSixtyFourBits", "$10000000000000050", std::nullopt},
        ConvertCase{"Empty", "", std::nullopt}, ConvertCase{"BlanksOnly", "   ", std::nullopt},
        ConvertCase{"MinusAlone", "-", std::nullopt}, ConvertCase{"PlusAlone", "+", std::nullopt},
        ConvertCase{"DollarAlone", "$", std::nullopt}, ConvertCase{"ZeroXAlone", "0x", std::nullopt},
        ConvertCase{"BlankAfterSign", "- 5", std::nullopt},
        ConvertCase{"TwoSigns", "+-5", std::nullopt}, ConvertCase{"DoubleMinus", "--5", std::nullopt},
        ConvertCase{"DecimalPoint", "1.5", std::nullopt}, ConvertCase{"Exponent", "1e3", std::nullopt},
        ConvertCase{"Separator", "1 000", std::nullopt}, ConvertCase{"Letter", "12a", std::nullopt},
        ConvertCase{"PrefixAfterZero", "00x5", std::nullopt},
        ConvertCase{"BadHexDigit", "$G1", std::nullopt},
        ConvertCase{"TwoPrefixes", "$0x1", std::nullopt},
        ConvertCase{"Tab", "\t42", std::nullopt},
        ConvertCase{"NulInside", std::string{'4', '\0', '2'}, std::nullopt},
        ConvertCase{"NulAfterTheNumber", std::string{'4', '2', '\0'}, std::nullopt},
        ConvertCase{"Cyrillic", "42\xD0\xB0", std::nullopt}),
    [](const testing::TestParamInfo<ConvertCase>& p) { return std::string(p.param.name); });

TEST(IntToStr, SignedAndUnsignedFormsOfTheSamePattern) {
  EXPECT_EQ(calc::IntToStr(-1), "-1");
  // The cast keeps all 32 bits set, which read without a sign is 2^32 - 1.
  EXPECT_EQ(calc::UIntToStr(static_cast<std::uint32_t>(-1)), "4294967295");
  // The lowest value has no positive counterpart in 32 bits, so code that negates it before
  // writing digits would overflow.
  EXPECT_EQ(calc::IntToStr(INT32_MIN), "-2147483648");
  EXPECT_EQ(calc::IntToStr(0), "0");
  EXPECT_EQ(calc::UIntToStr(0), "0");
  EXPECT_EQ(calc::IntToStr(11776), "11776");
}

}  // namespace
