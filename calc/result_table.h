#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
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
  // Rows below this are stored densely; the few cells written further down, like those
  // right of the five columns, go to the side map.
  static constexpr std::int32_t kDenseRows = 1 << 21;

  // How a cell keeps what was written to it.
  enum class Form : std::uint8_t { Empty, Signed, Unsigned, Percent, Text };
  // The longest text of a number in any form: "-2147483648" or "4294967295%".
  static constexpr std::size_t kMaxNumberChars = 11;

  ResultTable();

  // The text last written to the cell, or the empty text; any row and column.
  std::string Cell(std::int32_t col, std::int32_t row) const;
  // Appends the same text to `out`: a number is formatted there, with no string of its own.
  void AppendCell(std::int32_t col, std::int32_t row, std::string& out) const;
  // The cell unformatted, for writers of many cells: the form and value of a number, or
  // Form::Text (its text read with Cell or AppendCell), or Form::Empty.
  std::pair<Form, std::uint32_t> Stored(std::int32_t col, std::int32_t row) const {
    if (IsDense(col, row)) {
      const Row& r = rows_[static_cast<std::size_t>(row)];
      return {r.FormOf(static_cast<std::size_t>(col)), r.ValueOf(col, row)};
    }
    // A cell of the dense part is stored with its row once written.
    if (FitsDense(col, row)) return {Form::Empty, 0};
    return {texts_.contains(Key(col, row)) ? Form::Text : Form::Empty, 0};
  }
  // Writes the text of a number in one of the number forms at `at` and returns its end; at
  // most kMaxNumberChars characters.
  static char* FormatNumber(Form form, std::uint32_t value, char* at);
  bool IsCellEmpty(std::int32_t col, std::int32_t row) const;
  // The first row of [firstRow, lastRow] whose cell in this column is empty, found in one pass
  // over the stored forms; none when every one holds something.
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
  void ClearCell(std::int32_t col, std::int32_t row) {
    if (!IsCellEmpty(col, row)) EmptyCell(col, row);
  }

  // The rows of one add's range, rows from + 1 to to + 1: each row's repair number, no uses or
  // cost, the percent and the fee, one store a row and the range marked changed once. Rows
  // past the stored ones are stored in order, so that a first add fills the table once.
  void SetRepairRows(std::uint32_t from, std::uint32_t to, std::uint32_t percent,
                     std::uint32_t fee);
  // The uses and the cost of one state of a walk, in columns 1 and 2 of its row, in one store;
  // it marks nothing, and the writer marks the rows it wrote once with MarkChanged.
  void SetResult(std::int32_t row, std::int32_t uses, std::int32_t cost) {
    const auto index = static_cast<std::size_t>(row);
    if (index < rows_.size() && (rows_[index].forms & kResultTextBits) == 0) [[likely]] {
      Row& r = rows_[index];
      r.forms = static_cast<std::uint16_t>((r.forms & ~kResultFormBits) | kResultForms);
      r.value[0] = static_cast<std::uint32_t>(uses);
      r.value[1] = static_cast<std::uint32_t>(cost);
    } else {
      SetSigned(1, row, uses);
      SetSigned(2, row, cost);
    }
  }
  // Tells the observer, with the next notification, that cells of these rows changed.
  void MarkChanged(std::int32_t firstRow, std::int32_t lastRow) { Touch(firstRow, lastRow); }

  // Empties columns [firstCol, lastCol] of the rows [firstRow, lastRow].
  void ClearCells(std::int32_t firstCol, std::int32_t lastCol, std::int32_t firstRow,
                  std::int32_t lastRow);
  // Empties every stored cell in rows at or below firstRow, and releases their memory. With
  // `room`, keeps room for rows [0, room) instead: the rows' own where it is enough, else taken
  // before anything is emptied (OutOfMemoryError, with the table as it was, when there is
  // none).
  void ClearRowsFrom(std::int32_t firstRow, std::int32_t room = 0);

  // Visible rows, the header row included. Setting it hides or shows rows and never
  // touches a cell; a count below 1 is taken as 1.
  std::int32_t RowCount() const { return rowCount_; }
  void SetRowCount(std::int32_t count);

  // Takes room for rows [0, rows) in one allocation ahead of filling them, so that writing
  // them allocates nothing; rows not yet written are empty.
  void Presize(std::int32_t rows);
  // Gives back the room taken beyond the rows stored; no cell changes.
  void ReleaseSpare() noexcept;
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
  // 20 bytes: the values of columns 1 to 4 and the forms of all five, three bits each.
  // Column 0 holds its row's repair number, one less than the row, so its form alone keeps
  // it; any other text or number there lives in the side map.
  struct Row {
    std::array<std::uint32_t, kColumns - 1> value{};
    std::uint16_t forms = 0;

    Form FormOf(std::size_t col) const { return static_cast<Form>((forms >> (3 * col)) & 7u); }
    void SetForm(std::size_t col, Form form) {
      const auto shift = static_cast<unsigned>(3 * col);
      forms = static_cast<std::uint16_t>((forms & ~(7u << shift)) |
                                         (static_cast<unsigned>(form) << shift));
    }
    std::uint32_t ValueOf(std::int32_t col, std::int32_t row) const {
      return col == 0 ? RepairNumber(row) : value[static_cast<std::size_t>(col - 1)];
    }
    // Form::Text is the only form with its third bit set.
    bool HasText() const { return (forms & kTextBits) != 0; }
  };
  static_assert(sizeof(Row) == 20);
  static_assert(static_cast<unsigned>(Form::Text) == 4);

  // Forms as bits of Row::forms: three a column, from column 0 up.
  static constexpr unsigned kAnyForm = 7;
  static constexpr unsigned kTextBits = 0b100'100'100'100'100;
  static constexpr unsigned kResultFormBits = (kAnyForm << 3) | (kAnyForm << 6);
  static constexpr unsigned kResultTextBits = kResultFormBits & kTextBits;
  static constexpr unsigned kSigned = static_cast<unsigned>(Form::Signed);
  static constexpr unsigned kUnsigned = static_cast<unsigned>(Form::Unsigned);
  static constexpr unsigned kPercent = static_cast<unsigned>(Form::Percent);
  static constexpr unsigned kResultForms = (kSigned << 3) | (kSigned << 6);
  static constexpr auto kRepairRowForms =
      static_cast<std::uint16_t>(kUnsigned | (kPercent << 9) | (kUnsigned << 12));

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
  // May be stored densely, and is within the rows stored so far.
  static bool FitsDense(std::int32_t col, std::int32_t row) {
    return col >= 0 && col < kColumns && row >= 0 && row < kDenseRows;
  }
  bool IsDense(std::int32_t col, std::int32_t row) const {
    return col >= 0 && col < kColumns && static_cast<std::size_t>(row) < rows_.size();
  }
  Row& RowForWrite(std::int32_t row);
  void SetNumberSlow(std::int32_t col, std::int32_t row, Form form, std::uint32_t value);
  void SetRowSlow(std::size_t index, const Row& written);
  void EraseTexts(std::size_t index);
  void EmptyCell(std::int32_t col, std::int32_t row);
  void Flush();

  // The common case stays inline: a number into one of the five columns of a stored row.
  void SetNumber(std::int32_t col, std::int32_t row, Form form, std::uint32_t value) {
    if (col == 0 || !IsDense(col, row)) {
      SetNumberSlow(col, row, form, value);
      return;
    }
    Row& r = rows_[static_cast<std::size_t>(row)];
    const auto c = static_cast<std::size_t>(col);
    if (r.FormOf(c) == Form::Text) [[unlikely]] texts_.erase(Key(col, row));
    r.SetForm(c, form);
    r.value[c - 1] = value;
    Touch(row, row);
  }

  void Touch(std::int32_t firstRow, std::int32_t lastRow) {
    if (firstRow < changedFirst_) changedFirst_ = firstRow;
    if (lastRow > changedLast_) changedLast_ = lastRow;
    if (batchDepth_ == 0) Flush();
  }

  std::vector<Row> rows_;
  std::unordered_map<std::uint64_t, std::string> texts_;
  std::int32_t rowCount_ = 2;

  TableObserver* observer_ = nullptr;
  int batchDepth_ = 0;
  // What changed since the last notification.
  std::int32_t changedFirst_ = INT32_MAX;
  std::int32_t changedLast_ = -1;
  std::int32_t notifiedRowCount_ = 2;
};

}  // namespace calc
