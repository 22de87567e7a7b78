#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "calculated_states.h"
#include "schedule.h"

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

// Rows [First, Last] of a column, each segment with a value of its own; rows outside every
// segment have none. Segments are kept in order, none overlapping another, and adjacent ones
// of the same value are one.
template <typename Value>
class RowSegments {
 public:
  struct Segment {
    std::int32_t First = 0;
    std::int32_t Last = 0;
    Value Of{};
  };

  // Rows first to last take `of`; Value{} takes their value away.
  void Assign(std::int32_t first, std::int32_t last, const Value& of);
  // The value of the row, or null.
  const Value* Find(std::int32_t row) const;
  // The first segment that does not end before the row.
  typename std::vector<Segment>::const_iterator From(std::int32_t row) const;
  bool Empty() const { return segments_.empty(); }
  auto end() const { return segments_.end(); }
  std::size_t MemoryUsed() const { return segments_.capacity() * sizeof(Segment); }

 private:
  std::vector<Segment> segments_;
};

// The result table: text cells addressed column first, kept apart from the count of visible
// rows. What the program writes in ranges of rows is kept as those ranges, not cell by cell:
// an add's rows (the repair number, the percent and the fee in columns 0, 3 and 4) as the
// ranges of repairs themselves, a calculation's states (columns 1 and 2) as the means to
// compute them again (CalculatedStates), and what emptied part of a column as the rows it
// emptied. A cell written on its own keeps a number and the form to print it in, rows in
// pages of their own; any other text, and every cell right of the five columns or below the
// pages, lives in a side map. A cell reads as the last of these that wrote it.
class ResultTable {
 public:
  static constexpr std::int32_t kColumns = 5;
  // Rows below this keep the cells written on their own in pages; the few cells written one by
  // one further down, like those right of the five columns, go to the side map.
  static constexpr std::int32_t kDenseRows = 1 << 21;

  // How a cell keeps what was written to it.
  enum class Form : std::uint8_t { Empty, Signed, Unsigned, Percent, Text };
  // The longest text of a number in any form: "-2147483648" or "4294967295%".
  static constexpr std::size_t kMaxNumberChars = 11;

  ResultTable();
  // A value: a copy holds the same cells (the ranges and calculations shared, they never
  // change).
  ResultTable(const ResultTable& other);
  ResultTable& operator=(const ResultTable& other);
  ResultTable(ResultTable&&) noexcept = default;
  ResultTable& operator=(ResultTable&&) noexcept = default;

  // The text last written to the cell, or the empty text; any row and column.
  std::string Cell(std::int32_t col, std::int32_t row) const;
  // Appends the same text to `out`: a number is formatted there, with no string of its own.
  void AppendCell(std::int32_t col, std::int32_t row, std::string& out) const;
  // The cell unformatted: the form and value of a number, or Form::Text (its text read with
  // Cell or AppendCell), or Form::Empty.
  std::pair<Form, std::uint32_t> Stored(std::int32_t col, std::int32_t row) const;
  // Writes the text of a number in one of the number forms at `at` and returns its end; at
  // most kMaxNumberChars characters.
  static char* FormatNumber(Form form, std::uint32_t value, char* at);
  bool IsCellEmpty(std::int32_t col, std::int32_t row) const;
  // The first row of [firstRow, lastRow] whose cell in this column is empty, found a stretch
  // of rows at a time; none when every one holds something.
  std::optional<std::int32_t> FirstEmptyRow(std::int32_t col, std::int32_t firstRow,
                                            std::int32_t lastRow) const;

  // Writing never changes the row count; the empty text empties the cell.
  void SetCell(std::int32_t col, std::int32_t row, std::string_view text);
  void SetSigned(std::int32_t col, std::int32_t row, std::int32_t value) {
    SetNumber(col, row, Form::Signed, static_cast<std::uint32_t>(value));
  }
  void SetUnsigned(std::int32_t col, std::int32_t row, std::uint32_t value) {
    SetNumber(col, row, Form::Unsigned, value);
  }
  void SetPercent(std::int32_t col, std::int32_t row, std::uint32_t percent) {  // "60%"
    SetNumber(col, row, Form::Percent, percent);
  }
  void ClearCell(std::int32_t col, std::int32_t row);

  // The rows of one add's range, rows from + 1 to to + 1: each row's repair number, no uses or
  // cost, the percent and the fee, kept as the range; the rows are marked changed once.
  void SetRepairRows(std::uint32_t from, std::uint32_t to, std::uint32_t percent,
                     std::uint32_t fee);
  // The rows of each of these ranges in turn; on a table with nothing written in their rows
  // yet (a hand-over's, after clearing), kept as the list itself, without a copy.
  void SetRepairRows(const RepairRanges& ranges);
  // The uses and the cost of one use of each state a calculation kept, in columns 1 and 2:
  // the state after k repairs in row k + 1, rows 1 to states->Count(); the rows are marked
  // changed once. Only the states' means of computing them again are kept.
  void SetResults(std::shared_ptr<const CalculatedStates> states);

  // Empties columns [firstCol, lastCol] of the rows [firstRow, lastRow].
  void ClearCells(std::int32_t firstCol, std::int32_t lastCol, std::int32_t firstRow,
                  std::int32_t lastRow);
  // Empties every cell in rows at or below firstRow, and releases their memory.
  void ClearRowsFrom(std::int32_t firstRow);

  // Visible rows, the header row included. Setting it hides or shows rows and never
  // touches a cell; a count below 1 is taken as 1.
  std::int32_t RowCount() const { return rowCount_; }
  void SetRowCount(std::int32_t count);

  // Takes room for cells written one by one in rows [0, rows) ahead of writing them, so that
  // writing them allocates nothing.
  void Presize(std::int32_t rows);
  // Gives back the room of pages no cell is written in any more; no cell changes.
  void ReleaseSpare() noexcept;
  std::size_t MemoryUsed() const;

  // Rows whose five cells come from the same sources, for writers of many rows, which then
  // format them without asking cell by cell. A stretch of one row with Single set holds cells
  // written on their own: read it with Stored and AppendCell.
  struct Stretch {
    std::int32_t First = 0;
    std::int32_t Last = 0;
    bool Single = false;
    // Column 0 holds the row's repair number, row - 1.
    bool RepairNumbers = false;
    // Columns 3 and 4 hold the percent and the fee of this range, each where shown; null for
    // neither.
    const RepairRange* Terms = nullptr;
    bool Percent = false;
    bool Fee = false;
    // Columns 1 and 2 hold the uses and the cost of one use of these states, from the state
    // after First - 1 repairs on; null where empty.
    const CalculatedStates* Uses = nullptr;
    const CalculatedStates* Cost = nullptr;
  };
  // The stretch that starts at `row` and ends at `last` or before.
  Stretch StretchAt(std::int32_t row, std::int32_t last) const;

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
  // A cell's own form in a page row, three bits a column: Unwritten lets the column's ranges
  // show through, the rest are a Form one up.
  static constexpr unsigned kUnwritten = 0;
  static constexpr unsigned kOwnEmpty = 1;
  static constexpr unsigned OwnForm(Form form) { return static_cast<unsigned>(form) + 1; }
  static constexpr unsigned kOwnText = static_cast<unsigned>(Form::Text) + 1;

  // 20 bytes: the values of columns 1 to 4 and the own forms of all five. Column 0 holds its
  // row's repair number, one less than the row, so its form alone keeps it; any other number
  // there is kept as its text.
  struct Row {
    std::array<std::uint32_t, kColumns - 1> value{};
    std::uint16_t forms = 0;

    unsigned FormOf(std::int32_t col) const { return (forms >> (3 * col)) & 7u; }
    void SetForm(std::int32_t col, unsigned form) {
      const auto shift = static_cast<unsigned>(3 * col);
      forms = static_cast<std::uint16_t>((forms & ~(7u << shift)) | (form << shift));
    }
  };
  static_assert(sizeof(Row) == 20);
  static constexpr std::int32_t kPageRows = 1024;
  using Page = std::array<Row, kPageRows>;

  // A cell of the side map: a number and its form, a text, or Form::Empty where a cell of the
  // ranges below the pages was emptied on its own.
  struct SideCell {
    Form form = Form::Empty;
    std::uint32_t value = 0;
    std::string text;
  };

  static std::uint32_t RepairNumber(std::int32_t row) {
    return static_cast<std::uint32_t>(row) - 1u;
  }
  static std::uint64_t Key(std::int32_t col, std::int32_t row) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(row)) << 32) |
           static_cast<std::uint32_t>(col);
  }
  static std::string Format(Form form, std::uint32_t value) {
    char buffer[kMaxNumberChars];
    return std::string(buffer, FormatNumber(form, value, buffer));
  }
  // Kept in a page when written on its own.
  static bool InPages(std::int32_t col, std::int32_t row) {
    return col >= 0 && col < kColumns && row >= 0 && row < kDenseRows;
  }
  const Row* PageRow(std::int32_t row) const;
  Row& PageRowForWrite(std::int32_t row);
  // What the column's ranges show in the row, cells written on their own aside.
  std::pair<Form, std::uint32_t> RangesShow(std::int32_t col, std::int32_t row) const;
  bool RangesShowIn(std::int32_t col, std::int32_t firstRow, std::int32_t lastRow) const;
  // The last row from `row` on, up to `last`, through which the column's ranges stay one
  // source: one range (with `coverage`, ranges that follow each other without a gap), one
  // calculation, or nothing.
  std::int32_t RangesRunEnd(std::int32_t col, std::int32_t row, std::int32_t last,
                            bool coverage = false) const;
  // The first row from `row` on, up to `last`, with a cell of this column (of any of the five
  // for a column of -1) written on its own, or last + 1.
  std::int64_t NextOwnRow(std::int32_t col, std::int32_t row, std::int32_t last) const;
  void SetNumber(std::int32_t col, std::int32_t row, Form form, std::uint32_t value);
  // Forgets the cells of columns [firstCol, lastCol] written on their own in rows
  // [firstRow, lastRow], so that the ranges show there; whether one held something.
  bool ForgetOwnCells(std::int32_t firstCol, std::int32_t lastCol, std::int32_t firstRow,
                      std::int32_t lastRow);
  void Flush();

  void Touch(std::int32_t firstRow, std::int32_t lastRow) {
    if (firstRow < changedFirst_) changedFirst_ = firstRow;
    if (lastRow > changedLast_) changedLast_ = lastRow;
    if (batchDepth_ == 0) Flush();
  }

  std::vector<std::unique_ptr<Page>> pages_;
  std::unordered_map<std::uint64_t, SideCell> side_;
  // Columns 0, 3 and 4 of rows n + 1 for each repair n of these ranges, except where emptied.
  RepairRanges repairs_;
  std::array<RowSegments<bool>, 3> repairsEmptied_;  // columns 0, 3, 4
  // Columns 1 and 2: the calculations whose states they show.
  std::array<RowSegments<std::shared_ptr<const CalculatedStates>>, 2> results_;
  std::int32_t rowCount_ = 2;

  TableObserver* observer_ = nullptr;
  int batchDepth_ = 0;
  // What changed since the last notification.
  std::int32_t changedFirst_ = INT32_MAX;
  std::int32_t changedLast_ = -1;
  std::int32_t notifiedRowCount_ = 2;
};

}  // namespace calc
