#include "calc/table_export.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "calc/session.h"
#include "calc/schedule.h"
#include "fake_window.h"

namespace {

using calc::ResultTable;

constexpr const char* kBom = "\xEF\xBB\xBF";

struct ExportCase {
  const char* name;
  std::function<void(ResultTable&)> fill;
  std::string tabSeparated;
  std::string csv;  // after the byte-order mark
};

void PrintTo(const ExportCase& c, std::ostream* os) { *os << c.name; }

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
                     table.SetSigned(2, 1, INT32_MIN);
                     table.SetPercent(3, 1, 60);
                     table.SetUnsigned(4, 1, 0xFFFFFFFFu);
                   },
                   "\t\t\t\t\n0\t-113\t-2147483648\t60%\t4294967295\n",
                   ";;;;\r\n0;-113;-2147483648;60%;4294967295\r\n"},
        // Empty cells between and after written ones keep their fields.
        ExportCase{"GapsKeepTheirFields",
                   [](ResultTable& table) {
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
                     table.SetCell(5, 1, "right");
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
                     table.SetCell(0, 1, "a;b");
                     table.SetCell(1, 1, "a\tb");
                     table.SetCell(2, 1, "a,b");
                   },
                   "\t\t\t\t\na;b\t\"a\tb\"\ta,b\t\t\n", ";;;;\r\n\"a;b\";a\tb;a,b;;\r\n"},
        ExportCase{"QuotesDoubled",
                   [](ResultTable& table) {
                     table.SetCell(0, 1, "\"");
                     table.SetCell(1, 1, "say \"hi\"");
                   },
                   "\t\t\t\t\n\"\"\"\"\t\"say \"\"hi\"\"\"\t\t\t\n",
                   ";;;;\r\n\"\"\"\";\"say \"\"hi\"\"\";;;\r\n"},
        ExportCase{"LineBreaksInAField",
                   [](ResultTable& table) {
                     table.SetCell(0, 1, "two\nlines");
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
  window.checked[Control::UseMinimumSearch] = false;
  window.AddRepairsClick(calc);
  window.StartCalculationClick(calc);
  ASSERT_TRUE(window.messages.empty());
  EXPECT_EQ(calc::TableAsTabSeparated(calc.Table()),
            "Ремонт\tБоев\tЦена\t%Ремонта\tЗа ремонт\n"
            "0\t3\t3435\t\t\n"
            "1\t4\t7115\t60%\t11776\n"
            "2\t5\t9323\t60%\t11776\n");
}

// The supported maximum: every row is there, the last one included.
TEST(TableExport, LargestTable) {
  constexpr auto kRows = static_cast<std::int32_t>(calc::kMaxSupportedDurability);
  ResultTable table;
  Header(table);
  table.Presize(kRows);
  table.SetRowCount(kRows);
  for (std::int32_t row = 1; row < kRows; ++row) {
    table.SetUnsigned(0, row, static_cast<std::uint32_t>(row - 1));
    table.SetSigned(1, row, -row);
  }
  const std::string text = calc::TableAsCsv(table);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), kRows);
  EXPECT_TRUE(text.ends_with("\r\n1048557;-1048558;;;\r\n"));
}

}  // namespace
