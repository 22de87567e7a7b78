#include "calc/result_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using calc::ResultTable;
using calc::TableChange;

class RecordingObserver final : public calc::TableObserver {
 public:
  void TableChanged(const TableChange& change) noexcept override { changes.push_back(change); }
  std::vector<TableChange> changes;
};

TEST(ResultTable, CellNeverWrittenIsEmptyAnywhere) {
  ResultTable table;
  EXPECT_EQ(table.Cell(0, 0), "");
  EXPECT_EQ(table.Cell(4, 1'048'559), "");
  EXPECT_EQ(table.Cell(7, 3), "");
  EXPECT_TRUE(table.IsCellEmpty(2, 2'000'000'000));
  EXPECT_EQ(table.RowCount(), 2);
}

TEST(ResultTable, CellsBeyondTheRowCountAreKeptAndTheCountStays) {
  ResultTable table;
  table.SetRowCount(13);
  table.SetCell(1, 50, "1992");
  table.SetCell(9, 50, "right of the table");
  table.SetSigned(2, 2'000'000'000, -7);  // far down, without storing every row above it
  EXPECT_EQ(table.Cell(1, 50), "1992");
  EXPECT_EQ(table.Cell(9, 50), "right of the table");
  EXPECT_EQ(table.Cell(2, 2'000'000'000), "-7");
  EXPECT_LT(table.MemoryUsed(), 100'000u);
  table.ClearCells(0, 4, 1'000'000'000, INT32_MAX);
  EXPECT_TRUE(table.IsCellEmpty(2, 2'000'000'000));
  EXPECT_EQ(table.RowCount(), 13);
}

TEST(ResultTable, HiddenRowsShowTheirTextsAgain) {
  ResultTable table;
  table.SetRowCount(81);
  for (int row = 1; row <= 80; ++row) table.SetUnsigned(0, row, static_cast<std::uint32_t>(row));
  table.SetRowCount(13);
  table.SetRowCount(81);
  EXPECT_EQ(table.Cell(0, 13), "13");
  EXPECT_EQ(table.Cell(0, 80), "80");
}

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
  table.ClearCells(1, 2, 2, 10);
  EXPECT_EQ(table.Cell(1, 1), "1");
  EXPECT_EQ(table.Cell(1, 2), "");
  EXPECT_EQ(table.Cell(2, 5), "");
  EXPECT_EQ(table.Cell(3, 5), "1");
  EXPECT_EQ(table.Cell(6, 4), "x");

  table.ClearRowsFrom(1);
  EXPECT_EQ(table.Cell(4, 0), "1");
  EXPECT_EQ(table.Cell(0, 1), "");
  EXPECT_EQ(table.Cell(3, 5), "");
  EXPECT_EQ(table.Cell(6, 4), "");
}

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
