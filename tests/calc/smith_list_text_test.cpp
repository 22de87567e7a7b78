#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "calc/smith_list.h"
#include "calc/smith_list_csv.h"
#include "calc/smith_list_edits.h"
#include "calc/smith_list_text.h"
#include "calc/text_encoding.h"

namespace calc {
// A row as its fields, for the failures' messages.
void PrintTo(const SmithRow& row, std::ostream* os) {
  *os << '{' << row.Name << '|' << row.Fee << '|' << row.Percent << '|' << row.From << '|'
      << row.To << '}';
}
}  // namespace calc

namespace {

using calc::SmithListEdit;
using calc::SmithRow;

const std::vector<SmithRow> kRows = {
    {"11776", 60, "", "", "Иван"},
    {"5000", 30, "1", "40", ""},
    // Every character the format escapes, and blanks at the ends that must stay.
    {" -1 ", 90, "x;y", "\\", "a;b\\c\td\x7F"},
};

// The store's text reads back as the rows it was written from, whole.
TEST(SmithListText, ReadsBackWhatItWrites) {
  const std::string text = calc::SmithListText(kRows);
  const calc::SmithListTextReading reading = calc::ReadSmithListText(text);
  EXPECT_TRUE(reading.Whole()) << calc::SmithListTextProblems(reading);
  EXPECT_EQ(reading.Rows, kRows);
  // One line a row: the size of the text follows the rows.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'),
            static_cast<std::ptrdiff_t>(kRows.size()) + 4);
  EXPECT_TRUE(calc::ReadSmithListText("").Whole());
  EXPECT_TRUE(calc::ReadSmithListText(calc::SmithListText({})).Rows.empty());
}

// A copy saved again by an editor in UTF-16, with its byte-order mark, is the same list.
TEST(SmithListText, ReadsAUtf16Copy) {
  const std::string text = calc::SmithListText(kRows);
  std::string utf16le = "\xFF\xFE";
  for (std::size_t i = 0; i < text.size();) {
    // The rows' texts are within the BMP: one code unit each.
    char32_t c = static_cast<unsigned char>(text[i]);
    std::size_t length = 1;
    if (c >= 0xE0) {
      c = ((c & 0x0F) << 12) | ((text[i + 1] & 0x3F) << 6) | (text[i + 2] & 0x3F);
      length = 3;
    } else if (c >= 0xC0) {
      c = ((c & 0x1F) << 6) | (text[i + 1] & 0x3F);
      length = 2;
    }
    utf16le += static_cast<char>(c & 0xFF);
    utf16le += static_cast<char>(c >> 8);
    i += length;
  }
  const calc::SmithListTextReading reading =
      calc::ReadSmithListText(calc::FileTextAsUtf8(utf16le));
  EXPECT_TRUE(reading.Whole()) << calc::SmithListTextProblems(reading);
  EXPECT_EQ(reading.Rows, kRows);
}

// The list as the program kept it before, through QSettings.
TEST(SmithListText, ReadsTheEarlierSettingsFormat) {
  const calc::SmithListTextReading reading = calc::ReadSmithListText(
      "[General]\nx=1\n\n[smiths]\n1\\fee=11776\n1\\percent=60\n1\\from=\n1\\to=\n"
      "2\\fee=5000\n2\\percent=30\n2\\from=1\n2\\to=40\nsize=2\n");
  EXPECT_EQ(reading.Rows, (std::vector<SmithRow>{{"11776", 60, "", ""}, {"5000", 30, "1", "40"}}));
}

// What a damaged list keeps, and that it is not whole, so that the store keeps the file aside.
struct DamagedCase {
  const char* name;
  std::string text;
  std::vector<SmithRow> rows;
};

void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class SmithListDamagedTest : public testing::TestWithParam<DamagedCase> {};

TEST_P(SmithListDamagedTest, KeepsEveryRowItCanReadAndSaysItIsNotWhole) {
  const DamagedCase& c = GetParam();
  const calc::SmithListTextReading reading = calc::ReadSmithListText(c.text);
  EXPECT_FALSE(reading.Whole());
  EXPECT_EQ(reading.Rows, c.rows);
  EXPECT_FALSE(calc::SmithListTextProblems(reading).empty());
}

const std::string kWhole = calc::SmithListText(kRows);

INSTANTIATE_TEST_SUITE_P(
    StoreTexts, SmithListDamagedTest,
    testing::Values(
        // Cut in the middle of its third row: two rows, and the count says three.
        DamagedCase{"CutInTheMiddle", kWhole.substr(0, kWhole.size() - 12),
                    {kRows[0], kRows[1]}},
        DamagedCase{"EarlierFormatWithoutSize",
                    "[smiths]\n1\\fee=11776\n1\\percent=60\n1\\from=\n1\\to=\n",
                    {{"11776", 60, "", ""}}},
        DamagedCase{"EarlierFormatNegativeSize",
                    "[smiths]\n1\\fee=11776\n1\\percent=60\n1\\from=\n1\\to=\nsize=-3\n",
                    {{"11776", 60, "", ""}}},
        // The size claims two billion rows; reading takes the time of the two there are.
        DamagedCase{"EarlierFormatHugeSize",
                    "[smiths]\n1\\fee=1\n1\\percent=60\n1\\from=\n1\\to=\n2\\fee=2\n"
                    "2\\percent=30\n2\\from=\n2\\to=\nsize=2147483647\n",
                    {{"1", 60, "", ""}, {"2", 30, "", ""}}},
        DamagedCase{"HugeCount", "[smiths]\nformat=2\ncount=2147483647\nsmith=;1;60;;\n",
                    {{"1", 60, "", ""}}},
        // A percent the list does not have: that row is left out, the others kept.
        DamagedCase{"PercentNotInTheList",
                    "[smiths]\nformat=2\ncount=2\nsmith=;1;60;;\nsmith=;2;55;;\n",
                    {{"1", 60, "", ""}}},
        DamagedCase{"GarbageLine",
                    "[smiths]\nformat=2\ncount=1\nsmith=;1;60;;\n\x01\x02garbage\n",
                    {{"1", 60, "", ""}}},
        DamagedCase{"NoSection", "just some text\n", {}},
        DamagedCase{"UnreadableBytes", std::string("\xFF\xFE\x00[smiths\n=\n", 11), {}}),
    [](const testing::TestParamInfo<DamagedCase>& p) { return std::string(p.param.name); });

// Removing selected rows takes out exactly those rows, wherever they are, and nothing else.
TEST(SmithListEdits, RemoveTakesOutExactlyTheSelectedRows) {
  const std::vector<SmithRow> rows = {{"1", 10}, {"2", 20}, {"3", 30}, {"4", 40}, {"5", 50}};
  const struct {
    std::vector<std::size_t> selected;
    std::vector<SmithRow> left;
  } cases[] = {
      {{1, 3}, {rows[0], rows[2], rows[4]}},
      {{4, 0}, {rows[1], rows[2], rows[3]}},
      {{2, 2, 3, 9}, {rows[0], rows[1], rows[4]}},
      {{0, 1, 2, 3, 4}, {}},
  };
  for (const auto& c : cases) {
    std::vector<SmithRow> list = rows;
    const SmithListEdit edit = calc::RemoveEdit(list, c.selected);
    calc::ApplyEdit(list, edit);
    EXPECT_EQ(list, c.left) << testing::PrintToString(c.selected);
    calc::ApplyEdit(list, calc::InverseEdit(edit));
    EXPECT_EQ(list, rows) << testing::PrintToString(c.selected);
  }
}

// Ctrl+Z and Ctrl+Y over an add, an edit of a cell and a removal, each undone to the list as
// it was before it and made again; a new change forgets what was undone.
TEST(SmithListEdits, UndoAndRedoWalkTheChangesBackAndForth) {
  std::vector<SmithRow> list = {{"1", 10}, {"2", 20}};
  calc::SmithListHistory history;
  std::vector<std::vector<SmithRow>> states = {list};
  const auto make = [&](SmithListEdit edit) {
    calc::ApplyEdit(list, edit);
    history.Record(std::move(edit));
    states.push_back(list);
  };
  make(calc::AppendEdit(list, {"3", 30}));
  make(calc::ChangeEdit(list, 0, {"9", 90, "", "", "Иван"}));
  const std::size_t removed[] = {0, 2};
  make(calc::RemoveEdit(list, removed));
  ASSERT_EQ(list, (std::vector<SmithRow>{{"2", 20}}));

  for (std::size_t back = states.size() - 1; back-- > 0;) {
    const std::optional<SmithListEdit> undo = history.Undo();
    ASSERT_TRUE(undo);
    calc::ApplyEdit(list, calc::RebaseEdit(*undo, list));
    EXPECT_EQ(list, states[back]) << "undone to state " << back;
  }
  EXPECT_FALSE(history.Undo());
  for (std::size_t forth = 1; forth < states.size(); ++forth) {
    const std::optional<SmithListEdit> redo = history.Redo();
    ASSERT_TRUE(redo);
    calc::ApplyEdit(list, calc::RebaseEdit(*redo, list));
    EXPECT_EQ(list, states[forth]) << "made again to state " << forth;
  }
  EXPECT_FALSE(history.Redo());

  ASSERT_TRUE(history.Undo());
  history.Record(calc::AppendEdit(list, {"4", 40}));
  EXPECT_FALSE(history.CanRedo());
}

// Another program changed the list meanwhile: the edit takes out the rows it meant, found by
// their values, and leaves the other program's rows alone.
TEST(SmithListEdits, RebasedEditKeepsTheOtherProgramsRows) {
  const std::vector<SmithRow> mine = {{"1", 10}, {"2", 20}, {"3", 30}};
  const std::size_t second[] = {1};
  const SmithListEdit remove = calc::RemoveEdit(mine, second);
  const SmithListEdit add = calc::AppendEdit(mine, {"4", 40});

  std::vector<SmithRow> theirs = {{"0", 90}, {"1", 10}, {"2", 20}, {"3", 30}, {"8", 80}};
  calc::ApplyEdit(theirs, calc::RebaseEdit(remove, theirs));
  calc::ApplyEdit(theirs, calc::RebaseEdit(add, theirs));
  // The row added goes where it went in this program's list.
  EXPECT_EQ(theirs,
            (std::vector<SmithRow>{{"0", 90}, {"1", 10}, {"3", 30}, {"4", 40}, {"8", 80}}));

  // A row the other program removed already is not removed twice.
  std::vector<SmithRow> gone = {{"1", 10}, {"3", 30}};
  calc::ApplyEdit(gone, calc::RebaseEdit(remove, gone));
  EXPECT_EQ(gone, (std::vector<SmithRow>{{"1", 10}, {"3", 30}}));
}

// "Экспорт CSV…" and back: the same rows, names and blanks within fields included.
TEST(SmithListCsv, ReadsBackWhatItWrites) {
  const std::vector<SmithRow> rows = {
      {"11776", 60, "", "", "Иван"}, {"5000", 30, "1", "40", ""}, {"-1", 90, "2", "3", "a;b \"c\""}};
  const std::string csv = calc::SmithListAsCsv(rows);
  EXPECT_EQ(csv.rfind("\xEF\xBB\xBF", 0), 0u) << csv;  // the mark spreadsheets look for
  const calc::SmithCsvReading reading = calc::ReadSmithListCsv(csv);
  EXPECT_EQ(reading.Rows, rows);
  EXPECT_EQ(reading.BadLineCount, 0u);
}

// A spreadsheet's own file: columns in another order, commas, a percent as a fraction, a line
// that cannot be a smith counted and named.
TEST(SmithListCsv, ReadsASpreadsheetsFile) {
  const calc::SmithCsvReading reading = calc::ReadSmithListCsv(
      "%Ремонта,За ремонт,Имя\r\n60%,11776,Иван\r\n\"0,3\",5000,\r\n55%,1,x\r\n");
  EXPECT_EQ(reading.Rows,
            (std::vector<SmithRow>{{"11776", 60, "", "", "Иван"}, {"5000", 30, "", "", ""}}));
  EXPECT_EQ(reading.BadLines, (std::vector<std::size_t>{4}));
  EXPECT_FALSE(calc::SmithCsvProblems(reading).empty());
}

}  // namespace
