#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace calc {

// What one batch of edits did to the table: a span of rows that holds every changed cell
// (any column, shown or hidden; it may be wider) and the row count before and after.
struct TableChange {
  std::int32_t firstRow = 0;
  std::int32_t lastRow = -1;  // lastRow < firstRow: no cell changed
  std::int32_t oldRowCount = 0;
  std::int32_t newRowCount = 0;

  bool CellsChanged() const { return lastRow >= firstRow; }
};

class TableObserver {
 public:
  virtual void TableChanged(const TableChange& change) noexcept = 0;

 protected:
  ~TableObserver() = default;
};

// The result table: text cells addressed column first, kept apart from the count of visible
// rows. Rows are stored densely; a cell keeps a number and the form to print it in, so a
// million written rows cost a few tens of megabytes and no allocation per cell. Any other
// text, and every cell right of the five columns, lives in a side map.
class ResultTable {
 public:
  static constexpr std::int32_t kColumns = 5;

  ResultTable();

  // The text last written to the cell, or the empty text; any row and column.
  std::string Cell(std::int32_t col, std::int32_t row) const;
  bool IsCellEmpty(std::int32_t col, std::int32_t row) const;

  // Writing never changes the row count; the empty text empties the cell.
  void SetCell(std::int32_t col, std::int32_t row, std::string_view text);
  void SetSigned(std::int32_t col, std::int32_t row, std::int32_t value);
  void SetUnsigned(std::int32_t col, std::int32_t row, std::uint32_t value);
  void SetPercent(std::int32_t col, std::int32_t row, std::uint32_t percent);  // "60%"

  // Empties columns [firstCol, lastCol] of the rows [firstRow, lastRow].
  void ClearCells(std::int32_t firstCol, std::int32_t lastCol, std::int32_t firstRow,
                  std::int32_t lastRow);
  // Empties every stored cell in rows at or below firstRow, and releases their memory.
  void ClearRowsFrom(std::int32_t firstRow);

  // Visible rows, the header row included. Setting it hides or shows rows and never
  // touches a cell; a count below 1 is taken as 1.
  std::int32_t RowCount() const { return rowCount_; }
  void SetRowCount(std::int32_t count);

  // Makes room for rows [0, rows) in one allocation, ahead of filling them.
  void Reserve(std::int32_t rows);
  std::size_t MemoryUsed() const;

  // At most one observer; it hears of each batch once, when the outermost batch ends.
  void SetObserver(TableObserver* observer) { observer_ = observer; }

  // Groups the edits of one handler into one notification. Nests.
  class Batch {
   public:
    explicit Batch(ResultTable& table);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    ResultTable& table_;
  };

 private:
  enum class Form : std::uint8_t { Empty, Signed, Unsigned, Percent, Text };

  struct Row {
    std::array<std::uint32_t, kColumns> value{};
    std::array<Form, kColumns> form{};
  };

  static std::uint64_t Key(std::int32_t col, std::int32_t row) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(row)) << 32) |
           static_cast<std::uint32_t>(col);
  }

  static std::string Format(Form form, std::uint32_t value);
  Row& RowForWrite(std::int32_t row);
  void SetNumber(std::int32_t col, std::int32_t row, Form form, std::uint32_t value);
  void EmptyCell(std::int32_t col, std::int32_t row);
  void Touch(std::int32_t row);
  void Touch(std::int32_t firstRow, std::int32_t lastRow);
  void Flush();

  std::vector<Row> rows_;
  std::unordered_map<std::uint64_t, std::string> texts_;
  std::int32_t rowCount_ = 2;

  TableObserver* observer_ = nullptr;
  int batchDepth_ = 0;
  TableChange pending_;
  bool pendingAny_ = false;
};

}  // namespace calc
