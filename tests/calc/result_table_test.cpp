/*
 * Checks the table as a grid of texts that accepts cells far beyond its row count and stores
 * numbers, repair ranges and calculation results in compact forms. The simple tests write cells
 * and read them back as text, since that is what must hold whatever the storage. The two
 * parameterized suites and the last test compare a fast path with a slow reference: one pass for
 * the first empty row against asking cell by cell, one store per add against single cell writes,
 * and handed-over states against a separate calculation. A recording observer shows which rows a
 * batch reported and when.
 */
#include "calc/result_table.h"

#include "calc/calculation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using calc::ResultTable;
using calc::TableChange;

// Keeps a copy of each change in the order reported, so a test can count the reports and read them
// after the edit is over.
class RecordingObserver final : public calc::TableObserver {
 public:
  void TableChanged(const TableChange& change) noexcept override { changes.push_back(change); }
  std::vector<TableChange> changes;
};

// A new table has two rows, yet a read or an emptiness check outside them, to the right or two
// billion rows down, answers as for an empty cell and leaves the row count at 2.
TEST(ResultTable, CellNeverWrittenIsEmptyAnywhere) {
  ResultTable table;
  EXPECT_EQ(table.Cell(0, 0), "");
  EXPECT_EQ(table.Cell(4, 1'048'559), "");
  EXPECT_EQ(table.Cell(7, 3), "");
  EXPECT_TRUE(table.IsCellEmpty(2, 2'000'000'000));
  EXPECT_EQ(table.RowCount(), 2);
}

// The row count and the stored cells are independent: writing row 50 of a 13-row table neither
// fails nor grows it, and clearing a range down to INT32_MAX also reaches cells below the count.
TEST(ResultTable, CellsBeyondTheRowCountAreKeptAndTheCountStays) {
  ResultTable table;
  table.SetRowCount(13);
  table.SetCell(1, 50, "1992");
  table.SetCell(9, 50, "right of the table");
  table.SetSigned(2, 2'000'000'000, -7);  // far down, without storing every row above it
  EXPECT_EQ(table.Cell(1, 50), "1992");
  EXPECT_EQ(table.Cell(9, 50), "right of the table");
  EXPECT_EQ(table.Cell(2, 2'000'000'000), "-7");
  // At even one byte a row, storing down to row 2,000,000,000 would take about 2 GB, so this bound
  // fails for any layout that fills the rows between.
  EXPECT_LT(table.MemoryUsed(), 100'000u);
  table.ClearCells(0, 4, 1'000'000'000, INT32_MAX);
  EXPECT_TRUE(table.IsCellEmpty(2, 2'000'000'000));
  EXPECT_EQ(table.RowCount(), 13);
}

// Lowering the count to 13 leaves rows 0 to 12, so rows 13 and 80 are the first and last hidden
// ones; raising it again must bring their contents back.
TEST(ResultTable, HiddenRowsShowTheirTextsAgain) {
  ResultTable table;
  table.SetRowCount(81);
  for (int row = 1; row <= 80; ++row) table.SetUnsigned(0, row, static_cast<std::uint32_t>(row));
  table.SetRowCount(13);
  table.SetRowCount(81);
  EXPECT_EQ(table.Cell(0, 13), "13");
  EXPECT_EQ(table.Cell(0, 80), "80");
}

// The setter decides how the same bits read: 0xFFFFFFFF is 4294967295 when set as unsigned, where
// a signed reading would give -1. INT32_MIN is the signed edge, as its magnitude does not fit in
// 32 bits.
TEST(ResultTable, NumbersReadInTheirForm) {
  ResultTable table;
  table.SetSigned(1, 2, -1);
  table.SetUnsigned(4, 2, 0xFFFFFFFFu);
  table.SetPercent(3, 2, 60);
  table.SetSigned(2, 2, INT32_MIN);
  EXPECT_EQ(table.Cell(1, 2), "-1");
  EXPECT_EQ(table.Cell(4, 2), "4294967295");
  EXPECT_EQ(table.Cell(3, 2), "60%");
  EXPECT_EQ(table.Cell(2, 2), "-2147483648");
}

// One cell goes from text to number, to text, to empty. A form left over from an earlier write
// would show through here, and writing an empty text must count as clearing the cell.
TEST(ResultTable, LastWriteWinsWhateverItsKind) {
  ResultTable table;
  table.SetCell(0, 3, "Ремонт");
  table.SetUnsigned(0, 3, 7);
  EXPECT_EQ(table.Cell(0, 3), "7");
  table.SetCell(0, 3, "текст");
  EXPECT_EQ(table.Cell(0, 3), "текст");
  table.SetCell(0, 3, "");
  EXPECT_TRUE(table.IsCellEmpty(0, 3));
  EXPECT_EQ(table.Cell(0, 3), "");
  table.SetSigned(8, 3, -5);
  EXPECT_EQ(table.Cell(8, 3), "-5");
}

// Row 0 stays even when zero or a negative count is asked for.
TEST(ResultTable, RowCountBelowOneIsOne) {
  ResultTable table;
  table.SetRowCount(0);
  EXPECT_EQ(table.RowCount(), 1);
  table.SetRowCount(-5);
  EXPECT_EQ(table.RowCount(), 1);
}

TEST(ResultTable, ClearingKeepsWhatLiesOutsideTheRange) {
  ResultTable table;
  for (int row = 0; row < 6; ++row) {
    for (int col = 0; col < 5; ++col) table.SetUnsigned(col, row, 1);
  }
  table.SetCell(6, 4, "x");
  // The arguments are first and last column, then first and last row, both ends included. Columns
  // 1 and 2 lose rows 2 to 5, and a last row of 10, past the filled ones, is allowed.
  table.ClearCells(1, 2, 2, 10);
  EXPECT_EQ(table.Cell(1, 1), "1");
  EXPECT_EQ(table.Cell(1, 2), "");
  EXPECT_EQ(table.Cell(2, 5), "");
  EXPECT_EQ(table.Cell(3, 5), "1");
  EXPECT_EQ(table.Cell(6, 4), "x");

  // Takes whole rows, so the cell in column 6 goes too, while row 0 above the start stays.
  table.ClearRowsFrom(1);
  EXPECT_EQ(table.Cell(4, 0), "1");
  EXPECT_EQ(table.Cell(0, 1), "");
  EXPECT_EQ(table.Cell(3, 5), "");
  EXPECT_EQ(table.Cell(6, 4), "");
}

// Only the end of the outermost batch reports, and it merges the edits: the nested write to row 1
// and the loop over rows 2 to 80 come out as one span, 1 to 80, with the row count from before the
// first edit and after the last.
TEST(ResultTable, ObserverHearsOncePerBatch) {
  ResultTable table;
  RecordingObserver observer;
  table.SetObserver(&observer);
  {
    ResultTable::Batch batch(table);
    table.SetRowCount(81);
    for (int row = 2; row <= 80; ++row) table.SetUnsigned(0, row, 1);
    {
      ResultTable::Batch nested(table);
      table.SetCell(1, 1, "80");
    }
    EXPECT_TRUE(observer.changes.empty());
  }
  ASSERT_EQ(observer.changes.size(), 1u);
  const TableChange& change = observer.changes[0];
  EXPECT_EQ(change.firstRow, 1);
  EXPECT_EQ(change.lastRow, 80);
  EXPECT_EQ(change.oldRowCount, 2);
  EXPECT_EQ(change.newRowCount, 81);

  // Outside a batch every edit is its own batch; an edit that changes nothing is silent.
  table.SetRowCount(81);
  // The cell is already empty, so there is nothing to report, just as with the unchanged row count
  // above and the empty range below.
  table.SetCell(0, 90, "");
  table.ClearCells(3, 4, 100, 200);
  EXPECT_EQ(observer.changes.size(), 1u);
  table.SetRowCount(13);
  ASSERT_EQ(observer.changes.size(), 2u);
  EXPECT_FALSE(observer.changes[1].CellsChanged());
  EXPECT_EQ(observer.changes[1].oldRowCount, 81);
  EXPECT_EQ(observer.changes[1].newRowCount, 13);
}

}  // namespace

namespace {

// A table of rows 0 to 60 with repair numbers in column 0, as a first add of 1 to 59 leaves it,
// before any change of a case.
ResultTable NumberedTable() {
  ResultTable table;
  table.Presize(61);
  for (std::int32_t row = 1; row <= 60; ++row) {
    table.SetUnsigned(0, row, static_cast<std::uint32_t>(row - 1));
  }
  return table;
}

// One table state and one query. The change in make is applied to the numbered table, then column
// col is searched from firstRow to lastRow, both included.
struct GapCase {
  const char* name;
  void (*make)(ResultTable& table);
  std::int32_t col;
  std::int32_t firstRow;
  std::int32_t lastRow;
};

// GoogleTest finds this by argument type and prints the case's name in failures instead of the raw
// bytes of the struct.
void PrintTo(const GapCase& c, std::ostream* os) { *os << c.name; }

class FirstEmptyRowTest : public testing::TestWithParam<GapCase> {};

// The one pass over the stored forms finds the row that asking cell by cell finds.
TEST_P(FirstEmptyRowTest, IsTheFirstRowWhoseCellIsEmpty) {
  const GapCase& c = GetParam();
  ResultTable table = NumberedTable();
  c.make(table);
  std::optional<std::int32_t> expected;
  // The reference answer, left without a value if no cell is empty. A negative first row starts at
  // 0, and the 64-bit counter can step past INT32_MAX, so a range ending there still ends.
  for (std::int64_t row = std::max(c.firstRow, 0); row <= c.lastRow && !expected; ++row) {
    if (table.IsCellEmpty(c.col, static_cast<std::int32_t>(row))) {
      expected = static_cast<std::int32_t>(row);
    }
  }
  EXPECT_EQ(table.FirstEmptyRow(c.col, c.firstRow, c.lastRow), expected);
}

// Three rows past the last densely stored one, so a cell here is kept outside the dense rows.
constexpr std::int32_t kFar = ResultTable::kDenseRows + 3;

// Some answers: rows 1 to 100 give 61, the first row after the stored ones; the result column with
// only row 1 filled gives 2; the range 10 to 9 gives no row.
INSTANTIATE_TEST_SUITE_P(
    Gaps, FirstEmptyRowTest,
    testing::Values(
        GapCase{"NoGap", [](ResultTable&) {}, 0, 1, 60},
        GapCase{"GapAtTheFirstRow", [](ResultTable& table) { table.ClearCell(0, 1); }, 0, 1, 60},
        GapCase{"GapInTheMiddle", [](ResultTable& table) { table.ClearCell(0, 25); }, 0, 1, 60},
        GapCase{"GapAtTheLastRow", [](ResultTable& table) { table.ClearCell(0, 60); }, 0, 1, 60},
        GapCase{"GapsOutsideTheRange",
                [](ResultTable& table) {
                  // Rows 4 and 50 lie just outside the searched 5 to 49, so an off-by-one at
                  // either end would find a gap.
                  table.ClearCell(0, 4);
                  table.ClearCell(0, 50);
                },
                0, 5, 49},
        GapCase{"TextCountsAsHeld", [](ResultTable& table) { table.SetCell(0, 1, "0"); }, 0, 1, 60},
        GapCase{"NumberNotTheRowsOwnCountsAsHeld", [](ResultTable& table) { table.SetUnsigned(0, 7, 99); },
                0, 1, 60},
        GapCase{"OtherColumnsDoNotCount",
                [](ResultTable& table) {
                  // Row 30 is still the answer for column 0, though columns 1 and 3 of that row
                  // hold values.
                  table.ClearCell(0, 30);
                  table.SetPercent(3, 30, 60);
                  table.SetSigned(1, 30, 5);
                },
                0, 1, 60},
        GapCase{"RowsPastTheStoredOnes", [](ResultTable&) {}, 0, 1, 100},
        GapCase{"ResultColumn", [](ResultTable& table) { table.SetSigned(1, 1, 80); }, 1, 1, 60},
        GapCase{"ColumnRightOfTheTable",
                [](ResultTable& table) {
                  for (std::int32_t row = 0; row < 6; ++row) table.SetCell(7, row, "x");
                },
                7, 0, 60},
        GapCase{"FarDownInTheSideMap", [](ResultTable& table) { table.SetCell(0, kFar, "x"); }, 0, kFar,
                kFar + 1},
        GapCase{"FromBelowTheFirstRow", [](ResultTable& table) { table.SetCell(0, 0, "Ремонт"); }, 0, -5,
                60},
        GapCase{"EmptyRange", [](ResultTable&) {}, 0, 10, 9},
        GapCase{"UpToTheLastRowThereIs", [](ResultTable& table) { table.SetCell(0, INT32_MAX, "x"); }, 0,
                INT32_MAX - 1, INT32_MAX}),
    [](const testing::TestParamInfo<GapCase>& p) { return std::string(p.param.name); });

// One add's range as the rows were written cell by cell before they were written in one
// store each.
void AddCellByCell(ResultTable& table, std::uint32_t from, std::uint32_t to,
                   std::uint32_t percent, std::uint32_t fee) {
  // Repair n belongs in row n + 1. Columns 1 and 2 are emptied because an add discards the results
  // in its rows.
  for (std::uint32_t n = from; n <= to; ++n) {
    const auto row = static_cast<std::int32_t>(n + 1);
    table.SetUnsigned(0, row, n);
    table.ClearCell(1, row);
    table.ClearCell(2, row);
    table.SetPercent(3, row, percent);
    table.SetUnsigned(4, row, fee);
  }
}

struct RangeCase {
  const char* name;
  void (*before)(ResultTable& table);
  std::vector<std::array<std::uint32_t, 4>> adds;  // from, to, percent, fee
  std::int32_t lastRow;                             // rows 0 to this one are compared
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class RepairRowsTest : public testing::TestWithParam<RangeCase> {};

// Both tables start alike, then one takes whole ranges and the other single cells. The observer is
// attached after the setup, so it hears the adds alone.
TEST_P(RepairRowsTest, HoldWhatTheCellByCellWritesHeld) {
  const RangeCase& c = GetParam();
  ResultTable rows;
  ResultTable cells;
  for (ResultTable* table : {&rows, &cells}) {
    table->Presize(c.lastRow + 1);
    table->SetCell(0, 1, "0");
    c.before(*table);
  }
  RecordingObserver observer;
  rows.SetObserver(&observer);
  const std::size_t before = rows.MemoryUsed();
  for (const auto& [from, to, percent, fee] : c.adds) {
    rows.SetRepairRows(from, to, percent, fee);
    AddCellByCell(cells, from, to, percent, fee);
    ASSERT_FALSE(observer.changes.empty());
    // The report may be wider than the rows written but must not be narrower: repairs 10 to 20
    // need at least rows 11 to 21.
    EXPECT_LE(observer.changes.back().firstRow, static_cast<std::int32_t>(from + 1));
    EXPECT_GE(observer.changes.back().lastRow, static_cast<std::int32_t>(to + 1));
  }
  for (std::int32_t row = 0; row <= c.lastRow; ++row) {
    for (std::int32_t col = 0; col < 7; ++col) {
      ASSERT_EQ(rows.Cell(col, row), cells.Cell(col, row)) << "column " << col << ", row " << row;
      // Equal texts are not enough, since a text "60%" and a percent of 60 read alike; the stored
      // forms must match too.
      ASSERT_EQ(rows.Stored(col, row).first, cells.Stored(col, row).first)
          << "column " << col << ", row " << row;
    }
  }
  // The rows are kept as their ranges, a few bytes an add, not cell by cell.
  EXPECT_LE(rows.MemoryUsed(), before + 64 * c.adds.size());
}

// The last row in dense storage. The case built on it writes rows from two before this one to two
// after it, so a single add spans both kinds of storage.
constexpr std::uint32_t kLastDense = ResultTable::kDenseRows - 1;

// In the overlapping adds, repair 40 (row 41) is covered by all three, and the last must win: 10%
// and 4294967295.
INSTANTIATE_TEST_SUITE_P(
    Ranges, RepairRowsTest,
    testing::Values(
        RangeCase{"FirstAddFromOne", [](ResultTable&) {}, {{1, 79, 60, 11776}}, 81},
        RangeCase{"FirstAddFromTheMiddle", [](ResultTable&) {}, {{10, 20, 30, 7}}, 81},
        RangeCase{"OverlappingAdds", [](ResultTable&) {},
                  {{1, 50, 60, 100}, {30, 79, 90, 5}, {40, 40, 10, 0xFFFFFFFFu}}, 81},
        RangeCase{"OverResultsAndTexts",
                  [](ResultTable& table) {
                    // The add of 1 to 10 covers rows 2 to 11, so the results in row 1 and rows 12
                    // to 20 must survive it, as must the text in column 6 of row 8.
                    for (std::int32_t row = 1; row <= 20; ++row) table.SetSigned(1, row, -row);
                    table.SetCell(2, 5, "текст");
                    table.SetCell(3, 6, "60%");
                    table.SetCell(0, 7, "семь");
                    table.SetCell(6, 8, "right of the table");
                  },
                  {{1, 10, 60, 11776}}, 21},
        RangeCase{"AcrossTheEndOfTheDenseRows", [](ResultTable&) {},
                  {{kLastDense - 3, kLastDense + 1, 60, 11776}},
                  static_cast<std::int32_t>(kLastDense) + 3}),
    [](const testing::TestParamInfo<RangeCase>& p) { return std::string(p.param.name); });

// A calculation's states replace whatever their cells held, each read as the calculation
// reached it, and leave the rest of their rows as they were.
TEST(ResultTable, ResultsReplaceWhateverTheirCellsHeld) {
  ResultTable table = NumberedTable();
  table.SetCell(1, 3, "x");
  table.SetPercent(2, 4, 60);
  table.SetCell(2, 600, "below the states");
  const calc::Item item{500, 500, 29440, 19136, 500};
  const calc::Options options{/*WithResale=*/true, /*MinimumSearch=*/false};
  calc::Schedule schedule(500);
  schedule.Add({1, 499, 11776, 60});
  auto states = std::make_shared<calc::CalculatedStates>(calc::StartState(item, options), schedule);
  calc::WorkingValues s = states->Start();
  std::int64_t zeroDividend = 0;
  // Advances s in place and hands the states to Keep. The walk has to succeed first, because the
  // count of kept states is then taken from where s ended.
  ASSERT_TRUE(calc::WalkCalculation(s, schedule, false,
                                    [&](const calc::WorkingValues& v) { states->Keep(v); },
                                    &zeroDividend));
  states->KeptUpTo(s.RecordedRepairs);
  table.SetResults(states);
  const calc::Calculation expected = calc::Calculate(item, schedule, options);
  ASSERT_EQ(states->Count(), expected.Walk.size());
  // State k, the one after k repairs, is read in row k + 1: uses in column 1, prime cost in column
  // 2.
  for (std::size_t k = 0; k < expected.Walk.size(); ++k) {
    const auto row = static_cast<std::int32_t>(k + 1);
    ASSERT_EQ(table.Cell(1, row), std::to_string(expected.Walk[k].Uses)) << "row " << row;
    ASSERT_EQ(table.Cell(2, row), std::to_string(expected.Walk[k].PrimeCost)) << "row " << row;
  }
  // This cell held the text "x", so its form shows that the result replaced the text.
  EXPECT_EQ(table.Stored(1, 3).first, ResultTable::Form::Signed);
  EXPECT_EQ(table.Cell(0, 3), "2");  // the rest of the row as it was
  EXPECT_EQ(table.Cell(2, 600), "below the states");
  EXPECT_LT(table.MemoryUsed(), 100'000u);
}

}  // namespace
