#include "result_table.h"

#include <algorithm>
#include <new>

#include "convert.h"
#include "errors.h"

namespace calc {

char* ResultTable::FormatNumber(Form form, std::uint32_t value, char* at) {
  switch (form) {
    case Form::Signed: return IntToChars(static_cast<std::int32_t>(value), at);
    case Form::Unsigned: return UIntToChars(value, at);
    case Form::Percent: {
      char* digits = UIntToChars(value, at);
      *digits = '%';
      return digits + 1;
    }
    case Form::Empty:
    case Form::Text: break;
  }
  return at;
}

ResultTable::ResultTable() = default;

std::string ResultTable::Cell(std::int32_t col, std::int32_t row) const {
  std::string text;
  AppendCell(col, row, text);
  return text;
}

void ResultTable::AppendCell(std::int32_t col, std::int32_t row, std::string& out) const {
  const auto [form, value] = Stored(col, row);
  if (form == Form::Empty) return;
  if (form != Form::Text) {
    char buffer[kMaxNumberChars];
    const char* end = FormatNumber(form, value, buffer);
    out.append(buffer, static_cast<std::size_t>(end - buffer));
    return;
  }
  const auto it = texts_.find(Key(col, row));
  if (it != texts_.end()) out += it->second;
}

bool ResultTable::IsCellEmpty(std::int32_t col, std::int32_t row) const {
  return Stored(col, row).first == Form::Empty;
}

std::optional<std::int32_t> ResultTable::FirstEmptyRow(std::int32_t col, std::int32_t firstRow,
                                                       std::int32_t lastRow) const {
  std::int64_t row = std::max(firstRow, 0);
  if (col >= 0 && col < kColumns) {
    const auto shift = static_cast<unsigned>(3 * col);
    const std::int64_t stored = std::min<std::int64_t>(lastRow, std::ssize(rows_) - 1);
    for (; row <= stored; ++row) {
      if (((static_cast<unsigned>(rows_[static_cast<std::size_t>(row)].forms) >> shift) & 7u) == 0) {
        return static_cast<std::int32_t>(row);
      }
    }
  }
  // Past the stored rows only the side map holds cells: the first row it lacks is empty.
  for (; row <= lastRow; ++row) {
    if (IsCellEmpty(col, static_cast<std::int32_t>(row))) return static_cast<std::int32_t>(row);
  }
  return std::nullopt;
}

void ResultTable::SetCell(std::int32_t col, std::int32_t row, std::string_view text) {
  if (text.empty()) {
    ClearCell(col, row);
    return;
  }
  // The row first: a side-map cell of the dense part always has its row stored.
  Row* dense = FitsDense(col, row) ? &RowForWrite(row) : nullptr;
  texts_.insert_or_assign(Key(col, row), std::string(text));
  if (dense != nullptr) dense->SetForm(static_cast<std::size_t>(col), Form::Text);
  Touch(row, row);
}

void ResultTable::SetNumberSlow(std::int32_t col, std::int32_t row, Form form,
                                std::uint32_t value) {
  // Kept as text: cells outside the dense part (nothing the program writes there), and a
  // number in column 0 other than the row's repair number.
  if (!FitsDense(col, row) || (col == 0 && (form != Form::Unsigned || value != RepairNumber(row)))) {
    SetCell(col, row, Format(form, value));
    return;
  }
  Row& r = RowForWrite(row);
  const auto c = static_cast<std::size_t>(col);
  if (r.FormOf(c) == Form::Text) texts_.erase(Key(col, row));
  r.SetForm(c, form);
  if (c > 0) r.value[c - 1] = value;
  Touch(row, row);
}

void ResultTable::SetRepairRows(std::uint32_t from, std::uint32_t to, std::uint32_t percent,
                                std::uint32_t fee) {
  if (to < from) return;
  // The repair number is the row's own, so every row of the range is the same.
  const Row written{{0, 0, percent, fee}, kRepairRowForms};
  const std::size_t first = std::size_t{from} + 1;
  const std::size_t end = std::size_t{to} + 2;
  const std::size_t dense = std::min<std::size_t>(end, kDenseRows);
  std::size_t index = first;
  for (; index < std::min(dense, rows_.size()); ++index) {
    Row& r = rows_[index];
    if (r.HasText()) [[unlikely]] EraseTexts(index);
    r = written;
  }
  if (index < dense) {
    if (index > rows_.size()) rows_.resize(index);
    rows_.resize(dense, written);
    index = dense;
  }
  for (; index < end; ++index) SetRowSlow(index, written);
  Touch(static_cast<std::int32_t>(first), static_cast<std::int32_t>(end - 1));
}

// Past the dense part: each cell as any single write would store it.
void ResultTable::SetRowSlow(std::size_t index, const Row& written) {
  const auto row = static_cast<std::int32_t>(index);
  for (std::int32_t col = 0; col < kColumns; ++col) {
    const Form form = written.FormOf(static_cast<std::size_t>(col));
    if (form == Form::Empty) {
      ClearCell(col, row);
    } else {
      SetNumberSlow(col, row, form, written.ValueOf(col, row));
    }
  }
}

void ResultTable::EraseTexts(std::size_t index) {
  Row& r = rows_[index];
  for (std::int32_t col = 0; col < kColumns; ++col) {
    if (r.FormOf(static_cast<std::size_t>(col)) == Form::Text) {
      texts_.erase(Key(col, static_cast<std::int32_t>(index)));
    }
  }
}

// The cell holds something.
void ResultTable::EmptyCell(std::int32_t col, std::int32_t row) {
  if (IsDense(col, row)) {
    Row& r = rows_[static_cast<std::size_t>(row)];
    const auto c = static_cast<std::size_t>(col);
    if (r.FormOf(c) == Form::Text) texts_.erase(Key(col, row));
    r.SetForm(c, Form::Empty);
    if (c > 0) r.value[c - 1] = 0;
  } else {
    texts_.erase(Key(col, row));
  }
  Touch(row, row);
}

void ResultTable::ClearCells(std::int32_t firstCol, std::int32_t lastCol, std::int32_t firstRow,
                             std::int32_t lastRow) {
  firstRow = std::max(firstRow, 0);
  firstCol = std::max(firstCol, 0);
  // Rows past the stored ones hold nothing in the five columns; only the side map may.
  const std::int32_t storedEnd = static_cast<std::int32_t>(rows_.size()) - 1;
  const std::int32_t denseLast = std::min(lastRow, storedEnd);
  const std::int32_t denseLastCol = std::min(lastCol, kColumns - 1);
  unsigned columns = 0;
  for (std::int32_t col = firstCol; col <= denseLastCol; ++col) {
    columns |= kAnyForm << (3 * col);
  }
  bool changed = false;
  for (std::int32_t row = firstRow; row <= denseLast; ++row) {
    Row& r = rows_[static_cast<std::size_t>(row)];
    if ((r.forms & columns) == 0) continue;  // nothing to empty: one test a row
    for (std::int32_t col = firstCol; col <= denseLastCol; ++col) {
      const auto c = static_cast<std::size_t>(col);
      const Form form = r.FormOf(c);
      if (form == Form::Empty) continue;
      if (form == Form::Text) texts_.erase(Key(col, row));
      r.SetForm(c, Form::Empty);
      if (c > 0) r.value[c - 1] = 0;
    }
    changed = true;
  }
  if (lastCol >= kColumns || lastRow > storedEnd) {
    changed |= std::erase_if(texts_, [&](const auto& entry) {
      const auto col = static_cast<std::int32_t>(entry.first & 0xFFFFFFFFu);
      const auto row = static_cast<std::int32_t>(entry.first >> 32);
      return col >= firstCol && col <= lastCol && row >= firstRow && row <= lastRow &&
             (col >= kColumns || row > storedEnd);
    }) > 0;
  }
  if (changed) Touch(firstRow, lastRow);
}

void ResultTable::ClearRowsFrom(std::int32_t firstRow, std::int32_t room) {
  firstRow = std::max(firstRow, 0);
  bool changed = false;
  const std::size_t kept = std::min(static_cast<std::size_t>(firstRow), rows_.size());
  if (room > 0 && rows_.capacity() >= static_cast<std::size_t>(room)) {
    // The room is there already: the rows go, and their memory stays for the new ones.
    changed = kept < rows_.size();
    rows_.resize(kept);
  } else if (room > 0) {
    std::vector<Row> rows;
    try {
      rows.reserve(std::max(static_cast<std::size_t>(room), kept));
    } catch (const std::bad_alloc&) {
      throw OutOfMemoryError();
    }
    rows.assign(rows_.begin(), rows_.begin() + static_cast<std::ptrdiff_t>(kept));
    changed = kept < rows_.size();
    rows_.swap(rows);
  } else if (kept < rows_.size()) {
    rows_.resize(kept);
    rows_.shrink_to_fit();
    changed = true;
  }
  changed |= std::erase_if(texts_, [&](const auto& entry) {
    return static_cast<std::int32_t>(entry.first >> 32) >= firstRow;
  }) > 0;
  if (changed) Touch(firstRow, INT32_MAX);
}

void ResultTable::SetRowCount(std::int32_t count) {
  count = std::max(count, 1);
  if (count == rowCount_) return;
  rowCount_ = count;
  if (batchDepth_ == 0) Flush();
}

void ResultTable::Presize(std::int32_t rows) {
  if (rows > 0) rows_.reserve(static_cast<std::size_t>(rows));
}

void ResultTable::ReleaseSpare() noexcept {
  if (rows_.capacity() == rows_.size()) return;
  try {
    rows_.shrink_to_fit();
  } catch (const std::bad_alloc&) {
    // The spare room stays; nothing else depends on its size.
  }
}

std::size_t ResultTable::MemoryUsed() const {
  std::size_t bytes = rows_.capacity() * sizeof(Row);
  for (const auto& [key, text] : texts_) bytes += sizeof key + sizeof text + text.capacity();
  return bytes;
}

ResultTable::Row& ResultTable::RowForWrite(std::int32_t row) {
  const auto index = static_cast<std::size_t>(row);
  if (index >= rows_.size()) rows_.resize(index + 1);
  return rows_[index];
}

ResultTable::Batch::Batch(ResultTable& table) : table_(table) { ++table_.batchDepth_; }

ResultTable::Batch::~Batch() {
  if (--table_.batchDepth_ == 0) table_.Flush();
}

void ResultTable::Flush() {
  const TableChange change{changedFirst_, changedLast_, notifiedRowCount_, rowCount_};
  changedFirst_ = INT32_MAX;
  changedLast_ = -1;
  notifiedRowCount_ = rowCount_;
  if (observer_ != nullptr && (change.CellsChanged() || change.oldRowCount != change.newRowCount)) {
    observer_->TableChanged(change);
  }
}

}  // namespace calc
