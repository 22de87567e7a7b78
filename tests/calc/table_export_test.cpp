/*
 * Compares the text that the export functions make of a result table with what its cells should
 * give, as tab-separated text and as CSV. The first group of cases fills a fresh table by hand and
 * holds both formats against literal strings. The second group drives a Session through a
 * FakeWindow, copies the resulting table and compares the export with CellByCell, a plain second
 * writer kept here. That group also sends the text through SmallRooms, which hands out short
 * buffers, and uses Utf16 to get the expected wide text. Two single tests check a short
 * calculation row by row and a table of the largest supported size.
 */
#include "calc/table_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "calc/session.h"
#include "calc/errors.h"
#include "calc/schedule.h"
#include "fake_window.h"

namespace {

using calc::ResultTable;

// The UTF-8 byte-order mark. The CSV text starts with it and the tab-separated text does not, so
// the tests add it to the CSV expectation only.
constexpr const char* kBom = "\xEF\xBB\xBF";

// Each case runs on its own new table, so fill can count on the starting state: two rows, the
// header and one more, with every cell empty.
struct ExportCase {
  const char* name;
  std::function<void(ResultTable&)> fill;
  std::string tabSeparated;
  std::string csv;  // after the byte-order mark
};

// GoogleTest finds this overload through the argument's namespace and prints the case by name in
// failure messages.
void PrintTo(const ExportCase& c, std::ostream* os) { *os << c.name; }

// Row 0 is the header. The loop reads one title for each of kColumns, so the array must hold at
// least that many.
void Header(ResultTable& table) {
  const char* const titles[] = {"Ремонт", "Боев", "Цена", "%Ремонта", "За ремонт"};
  for (int col = 0; col < ResultTable::kColumns; ++col) table.SetCell(col, 0, titles[col]);
}

class TableExportTest : public testing::TestWithParam<ExportCase> {};

TEST_P(TableExportTest, WritesTheVisibleRows) {
  ResultTable table;
  GetParam().fill(table);
  EXPECT_EQ(calc::TableAsTabSeparated(table), GetParam().tabSeparated);
  EXPECT_EQ(calc::TableAsCsv(table), kBom + GetParam().csv);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TableExportTest,
    testing::Values(
        ExportCase{"HeaderAndAnEmptyRow", Header,
                   "Ремонт\tБоев\tЦена\t%Ремонта\tЗа ремонт\n\t\t\t\t\n",
                   "Ремонт;Боев;Цена;%Ремонта;За ремонт\r\n;;;;\r\n"},
        ExportCase{"NumbersInTheirForms",
                   [](ResultTable& table) {
                     table.SetCell(0, 1, "0");
                     table.SetSigned(1, 1, -113);
                     // The lowest 32-bit value has no positive counterpart in 32 bits, so a
                     // formatter that merely negated it would overflow.
                     table.SetSigned(2, 1, INT32_MIN);
                     table.SetPercent(3, 1, 60);
                     // All bits set must come out as 4294967295; read as signed, the same bits
                     // would be -1.
                     table.SetUnsigned(4, 1, 0xFFFFFFFFu);
                   },
                   "\t\t\t\t\n0\t-113\t-2147483648\t60%\t4294967295\n",
                   ";;;;\r\n0;-113;-2147483648;60%;4294967295\r\n"},
        // Empty cells between and after written ones keep their fields.
        ExportCase{"GapsKeepTheirFields",
                   [](ResultTable& table) {
                     // The count includes the header, so 3 makes room for row 2, which a new table
                     // does not show.
                     table.SetRowCount(3);
                     table.SetUnsigned(1, 1, 7);
                     table.SetUnsigned(4, 2, 9);
                   },
                   "\t\t\t\t\n\t7\t\t\t\n\t\t\t\t9\n", ";;;;\r\n;7;;;\r\n;;;;9\r\n"},
        // Hidden rows and cells right of the five columns stay out.
        ExportCase{"OnlyTheVisibleRowsAndColumns",
                   [](ResultTable& table) {
                     table.SetRowCount(81);
                     for (int row = 1; row <= 80; ++row) table.SetUnsigned(0, row, row);
                     // Columns count from 0, so column 5 is the sixth and the text must not
                     // appear.
                     table.SetCell(5, 1, "right");
                     // Rows 3 to 80 have been written by now; lowering the count must keep their
                     // numbers out of the text.
                     table.SetRowCount(3);
                   },
                   "\t\t\t\t\n1\t\t\t\t\n2\t\t\t\t\n", ";;;;\r\n1;;;;\r\n2;;;;\r\n"},
        ExportCase{"HeaderRowAlone",
                   [](ResultTable& table) {
                     Header(table);
                     table.SetRowCount(1);
                   },
                   "Ремонт\tБоев\tЦена\t%Ремонта\tЗа ремонт\n",
                   "Ремонт;Боев;Цена;%Ремонта;За ремонт\r\n"},
        // Each format quotes what would split its own fields or rows, and only that.
        ExportCase{"SeparatorsInAField",
                   [](ResultTable& table) {
                     // The semicolon is quoted in CSV alone, the tab below in tab-separated text
                     // alone, and the comma in neither.
                     table.SetCell(0, 1, "a;b");
                     table.SetCell(1, 1, "a\tb");
                     table.SetCell(2, 1, "a,b");
                   },
                   "\t\t\t\t\na;b\t\"a\tb\"\ta,b\t\t\n", ";;;;\r\n\"a;b\";a\tb;a,b;;\r\n"},
        ExportCase{"QuotesDoubled",
                   [](ResultTable& table) {
                     // One quote becomes four: the pair around the field and the quote itself
                     // doubled.
                     table.SetCell(0, 1, "\"");
                     table.SetCell(1, 1, "say \"hi\"");
                   },
                   "\t\t\t\t\n\"\"\"\"\t\"say \"\"hi\"\"\"\t\t\t\n",
                   ";;;;\r\n\"\"\"\";\"say \"\"hi\"\"\";;;\r\n"},
        ExportCase{"LineBreaksInAField",
                   [](ResultTable& table) {
                     table.SetCell(0, 1, "two\nlines");
                     // A carriage return without a line feed is enough to make both formats quote
                     // the field.
                     table.SetCell(1, 1, "cr\r");
                   },
                   "\t\t\t\t\n\"two\nlines\"\t\"cr\r\"\t\t\t\n",
                   ";;;;\r\n\"two\nlines\";\"cr\r\";;;\r\n"}),
    [](const testing::TestParamInfo<ExportCase>& p) { return std::string(p.param.name); });

// What the user copies after a real calculation: the header and every row of the result.
TEST(TableExport, ResultOfACalculation) {
  calc::Session calc;
  FakeWindow window;
  window.texts[Control::StartCurrentDurabilityEnter] = "3";
  window.texts[Control::StartMaxDurabilityEnter] = "3";
  window.texts[Control::NewMaxDurabilityEnter] = "3";
  window.Range("1", "2");
  // Minimum search can end the walk early, so it is off here to have every row computed.
  window.checked[Control::UseMinimumSearch] = false;
  // The repairs have to be added before the calculation starts, since it walks the schedule they
  // make.
  window.AddRepairsClick(calc);
  window.StartCalculationClick(calc);
  ASSERT_TRUE(window.messages.empty());
  // The second column grows by the truncated share of the shrinking maximum: 60 % of 3 is 1.8, so
  // 3 becomes 4, and 60 % of 2 is 1.2, so 4 becomes 5. Row 0 is the state before any repair and
  // has no percent or fee.
  EXPECT_EQ(calc::TableAsTabSeparated(calc.Table()),
            "Ремонт\tБоев\tЦена\t%Ремонта\tЗа ремонт\n"
            "0\t3\t3435\t\t\n"
            "1\t4\t7115\t60%\t11776\n"
            "2\t5\t9323\t60%\t11776\n");
}

// The text as the cells read one by one give it.
std::string CellByCell(const ResultTable& table, char separator, const std::string& lineEnd) {
  std::string text;
  for (std::int32_t row = 0; row < table.RowCount(); ++row) {
    for (std::int32_t col = 0; col < ResultTable::kColumns; ++col) {
      if (col > 0) text += separator;
      const std::string cell = table.Cell(col, row);
      // Only the separator in use is in the set, so a semicolon stays unquoted in tab-separated
      // text.
      if (cell.find_first_of(std::string{separator, '"', '\n', '\r'}) == std::string::npos) {
        text += cell;
        continue;
      }
      text += '"';
      for (const char c : cell) text += c == '"' ? std::string("\"\"") : std::string(1, c);
      text += '"';
    }
    text += lineEnd;
  }
  return text;
}

// Well-formed UTF-8 as UTF-16.
std::u16string Utf16(const std::string& text) {
  std::u16string wide;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte tells the length of the sequence. Nothing checks the bytes, so malformed input
    // would give wrong characters or read past the end.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The shift leaves just the payload bits of the lead byte. For D1 81 the length is 2 and the
    // mask 0x1F, giving 0x11; the next byte adds its six bits, (0x11 << 6) | 0x01 = 0x441.
    char32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
    for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (text[i + k] & 0x3Fu);
    if (code < 0x10000) {
      wide += static_cast<char16_t>(code);
    } else {
      // Code points past 0xFFFF take a surrogate pair, ten bits in each half: 0x1F600 less 0x10000
      // is 0xF600, which gives 0xD83D and 0xDE00.
      wide += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
      wide += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    }
    i += length;
  }
  return wide;
}

// Gives room a few characters at a time, so that rows and texts are cut across rooms.
template <typename Char>
class SmallRooms final : public calc::TableTextSink<Char> {
 public:
  // The end passed in belongs to the room given before, so its text must be taken before assign
  // overwrites or moves the buffer. The new room has at least count characters and never fewer
  // than 7, and stays valid until the next call.
  std::span<Char> Room(Char* end, std::size_t count) override {
    Take(end);
    room_.assign(std::max<std::size_t>(count, 7), Char{});
    return room_;
  }
  // The last room has no following Room call to collect it, so its text is taken here.
  void Done(Char* end) override { Take(end); }
  std::basic_string<Char> text;

 private:
  // A null end, as when no room has been given yet, adds nothing. Any other end must point into
  // the current room, because the length is measured from its start.
  void Take(Char* end) {
    if (end != nullptr) text.append(room_.data(), static_cast<std::size_t>(end - room_.data()));
  }
  std::vector<Char> room_;
};

struct MixCase {
  const char* name;
  std::function<void(calc::Session&, FakeWindow&)> make;
};

void PrintTo(const MixCase& c, std::ostream* os) { *os << c.name; }

class StretchExportTest : public testing::TestWithParam<MixCase> {};

// Whatever mix of ranges, calculations, emptied rows and cells written on their own the table
// holds, the text written a stretch at a time is the one its cells read one by one give, in
// UTF-8 and in UTF-16, into rooms of any size.
TEST_P(StretchExportTest, IsTheTextOfItsCells) {
  calc::Session calc;
  FakeWindow window;
  GetParam().make(calc, window);
  // A copy, because the test goes on to write cells of its own.
  ResultTable table = calc.Table();
  // Cells written on their own over what the ranges show, and the rows around them.
  if (table.RowCount() > 40) {
    // The quotes make both formats quote this cell. Its Cyrillic letters take two bytes each in
    // UTF-8 but one unit in UTF-16, so the two outputs differ in length.
    table.SetCell(2, 30, "сам;по \"себе\"");
    table.SetUnsigned(0, 31, 7);
    table.ClearCell(3, 32);
    table.SetSigned(4, 33, -1);
    table.ClearCells(1, 1, 35, 37);
  }
  for (const calc::TableText text : {calc::TableText::TabSeparated, calc::TableText::Csv}) {
    const bool csv = text == calc::TableText::Csv;
    const std::string expected =
        (csv ? kBom : "") + CellByCell(table, csv ? ';' : '\t', csv ? "\r\n" : "\n");
    EXPECT_EQ(csv ? calc::TableAsCsv(table) : calc::TableAsTabSeparated(table), expected);
    // A sink gathers everything it is given, so each format needs new ones.
    SmallRooms<char> narrow;
    calc::WriteTableText(table, text, narrow);
    EXPECT_EQ(narrow.text, expected);
    SmallRooms<char16_t> wide;
    calc::WriteTableText(table, text, wide);
    EXPECT_TRUE(wide.text == Utf16(expected));
  }
}

// Makes two adds with different percents and fees, then calculates. The callers pass 300 or more,
// so repairs 100 to 180 lie inside the first range and the table changes its values both on
// entering and on leaving them.
void Run(calc::Session& calc, FakeWindow& window, const char* max, bool minimum) {
  window.texts[Control::StartCurrentDurabilityEnter] = max;
  window.texts[Control::StartMaxDurabilityEnter] = max;
  window.texts[Control::NewMaxDurabilityEnter] = max;
  window.checked[Control::UseMinimumSearch] = minimum;
  window.Range("1", max);
  window.AddRepairsClick(calc);
  window.Range("100", "180");
  window.Percent(90);
  window.texts[Control::SmithFeeEnter] = "-3";
  window.AddRepairsClick(calc);
  window.StartCalculationClick(calc);
}

INSTANTIATE_TEST_SUITE_P(
    Mixes, StretchExportTest,
    testing::Values(
        MixCase{"Defaults", [](calc::Session& calc, FakeWindow& window) {
                  window.AddRepairsClick(calc);
                  window.StartCalculationClick(calc);
                }},
        MixCase{"TwoRangesToTheEnd",
                [](calc::Session& calc, FakeWindow& window) { Run(calc, window, "1000", false); }},
        MixCase{"StoppedByMinimumSearch",
                [](calc::Session& calc, FakeWindow& window) { Run(calc, window, "1000", true); }},
        // An add after the calculation empties the results of its rows, which stay shown.
        MixCase{"AnAddAfterTheCalculation",
                [](calc::Session& calc, FakeWindow& window) {
                  Run(calc, window, "1000", false);
                  window.Range("50", "60");
                  window.AddRepairsClick(calc);
                }},
        // A later calculation that stops at a zero divisor leaves the earlier one's states
        // below its own.
        MixCase{"AFailedCalculationOverAnother",
                [](calc::Session& calc, FakeWindow& window) {
                  window.texts[Control::StartCurrentDurabilityEnter] = "143863";
                  window.texts[Control::StartMaxDurabilityEnter] = "200000";
                  window.texts[Control::NewMaxDurabilityEnter] = "200000";
                  window.checked[Control::UseMinimumSearch] = true;
                  window.Range("1", "199999");
                  window.AddRepairsClick(calc);
                  window.Range("1", "1");
                  // So dear a first repair lets minimum search stop at once, and the first
                  // calculation ends without meeting the zero divisor.
                  window.texts[Control::SmithFeeEnter] = "2000000000";
                  window.AddRepairsClick(calc);
                  window.StartCalculationClick(calc);
                  window.checked[Control::UseSellingLabel] = false;
                  // Without minimum search the run goes on until the uses reach exactly 2^32,
                  // which is 0 in 32 bits, and throws.
                  window.checked[Control::UseMinimumSearch] = false;
                  // The exception is caught here, so the test carries on and exports the table the
                  // failed run left.
                  EXPECT_THROW(window.StartCalculationClick(calc), calc::ZeroDivideError);
                }},
        MixCase{"AfterClearing",
                [](calc::Session& calc, FakeWindow& window) {
                  Run(calc, window, "300", false);
                  window.ClearResultClick(calc);
                }}),
    [](const testing::TestParamInfo<MixCase>& p) { return std::string(p.param.name); });

// The supported maximum: every row is there, the last one included.
TEST(TableExport, LargestTable) {
  constexpr auto kRows = static_cast<std::int32_t>(calc::kMaxSupportedDurability);
  ResultTable table;
  Header(table);
  table.Presize(kRows);
  table.SetRowCount(kRows);
  // Row numbers go into the cells, so a lost or shifted row would show in the last line.
  for (std::int32_t row = 1; row < kRows; ++row) {
    table.SetUnsigned(0, row, static_cast<std::uint32_t>(row - 1));
    table.SetSigned(1, row, -row);
  }
  const std::string text = calc::TableAsCsv(table);
  // No cell holds a line feed, so their number is the number of rows, header included.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), kRows);
  // The last row is kRows - 1 = 1048558, which holds 1048557 and -1048558.
  EXPECT_TRUE(text.ends_with("\r\n1048557;-1048558;;;\r\n"));
}

}  // namespace
