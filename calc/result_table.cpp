/*
 * Holds the grid's cells in two layers. Cells written on their own lie in pages of packed rows, or
 * in a side map when they are texts or outside the pages; beneath them, ranges of repairs and
 * shared blocks of calculated states fill many rows at once. Reading asks for the cell's own form
 * first and the ranges after it, so a cell cleared over a range must keep a mark of its emptiness.
 * Writing a range forgets the own cells it covers. Changes are reported to the observer by Flush,
 * once for a whole batch.
 */
#include "result_table.h"

#include <algorithm>
#include <new>

#include "convert.h"
#include "errors.h"

namespace calc {

// --- RowSegments

template <typename Value>
typename std::vector<typename RowSegments<Value>::Segment>::const_iterator RowSegments<Value>::From(
    std::int32_t row) const {
  // Segments lie in row order without overlap, so a binary search serves. The segment found may
  // still start after `row`, when `row` is in a gap.
  return std::lower_bound(segments_.begin(), segments_.end(), row,
                          [](const Segment& s, std::int32_t at) { return s.Last < at; });
}

template <typename Value>
const Value* RowSegments<Value>::Find(std::int32_t row) const {
  const auto at = From(row);
  return at != segments_.end() && at->First <= row ? &at->Of : nullptr;
}

// The default value stands for no segment at all. With rows 1 to 10 holding A, assigning B to 4 to
// 6 leaves 1 to 3 A, 4 to 6 B and 7 to 10 A.
template <typename Value>
void RowSegments<Value>::Assign(std::int32_t first, std::int32_t last, const Value& of) {
  if (last < first) return;
  const bool none = of == Value{};
  if (segments_.empty() && none) return;
  // The segments it overlaps, [from, to); their parts outside it stay.
  const auto from = std::lower_bound(segments_.begin(), segments_.end(), first,
                                     [](const Segment& s, std::int32_t at) { return s.Last < at; });
  const auto to = std::upper_bound(from, segments_.end(), last,
                                   [](std::int32_t at, const Segment& s) { return at < s.First; });
  // At most a rest above, the new piece and a rest below, copied out before the erasure destroys
  // the segments the rests come from. One segment may give both rests.
  Segment parts[3];
  std::size_t count = 0;
  if (from != to && from->First < first) parts[count++] = {from->First, first - 1, from->Of};
  if (!none) parts[count++] = {first, last, of};
  if (from != to && std::prev(to)->Last > last) {
    parts[count++] = {last + 1, std::prev(to)->Last, std::prev(to)->Of};
  }
  const auto at = segments_.erase(from, to);
  // A number rather than an iterator, because the insertion may move the whole vector.
  const auto index = at - segments_.begin();
  segments_.insert(at, parts, parts + count);
  // Neighbours of the same value that now touch become one, from the last pair down so that
  // the ones below stay where they are.
  const auto low = std::max<std::ptrdiff_t>(index - 1, 0);
  const auto high = std::min<std::ptrdiff_t>(index + static_cast<std::ptrdiff_t>(count),
                                             std::ssize(segments_) - 1);
  for (auto j = high; j > low; --j) {
    Segment& before = segments_[static_cast<std::size_t>(j - 1)];
    const Segment& after = segments_[static_cast<std::size_t>(j)];
    // In 64 bits, since a segment may end at INT32_MAX. States compare by pointer, so two blocks
    // with equal contents stay apart.
    if (std::int64_t{before.Last} + 1 == after.First && before.Of == after.Of) {
      before.Last = after.Last;
      segments_.erase(segments_.begin() + j);
    }
  }
}

template class RowSegments<bool>;
template class RowSegments<std::shared_ptr<const CalculatedStates>>;

// --- ResultTable

namespace {

// Index of a column among the three the repair ranges show.
std::size_t RepairColumn(std::int32_t col) {
  // Column 3 gives 1 and column 4 gives 2. Columns 1 and 2 belong to the results and must not come
  // here.
  return col == 0 ? 0 : static_cast<std::size_t>(col - 2);
}

}  // namespace

// Writes from `at` on and returns the place after the last character, so the caller gets the
// length by subtraction. Empty and Text write nothing and return `at` itself.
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

// Each page has a single owner and so is copied, absent ones staying absent; the calculated states
// are const and shared by both tables.
ResultTable::ResultTable(const ResultTable& other)
    : side_(other.side_),
      repairs_(other.repairs_),
      repairsEmptied_(other.repairsEmptied_),
      results_(other.results_),
      rowCount_(other.rowCount_),
      observer_(other.observer_),
      batchDepth_(other.batchDepth_),
      changedFirst_(other.changedFirst_),
      changedLast_(other.changedLast_),
      notifiedRowCount_(other.notifiedRowCount_) {
  pages_.resize(other.pages_.size());
  for (std::size_t page = 0; page < pages_.size(); ++page) {
    if (other.pages_[page] != nullptr) pages_[page] = std::make_unique<Page>(*other.pages_[page]);
  }
}

ResultTable& ResultTable::operator=(const ResultTable& other) {
  // The copy is complete before anything here changes, so running out of memory while copying
  // leaves this table as it was.
  if (this != &other) *this = ResultTable(other);
  return *this;
}

// Null means that the page was not made, which reads as a row without own cells. `row` must be 0
// or more.
const ResultTable::Row* ResultTable::PageRow(std::int32_t row) const {
  const auto page = static_cast<std::size_t>(row / kPageRows);
  if (page >= pages_.size() || pages_[page] == nullptr) return nullptr;
  return &(*pages_[page])[static_cast<std::size_t>(row % kPageRows)];
}

// Makes the page on the first write to one of its rows, with its cells unwritten. The reference
// survives growth of pages_, which moves only the pointers to the pages.
ResultTable::Row& ResultTable::PageRowForWrite(std::int32_t row) {
  const auto page = static_cast<std::size_t>(row / kPageRows);
  if (page >= pages_.size()) pages_.resize(page + 1);
  if (pages_[page] == nullptr) pages_[page] = std::make_unique<Page>();
  return (*pages_[page])[static_cast<std::size_t>(row % kPageRows)];
}

// What the ranges alone put in a cell, own cells left aside. Row n + 1 shows repair n, so row 0
// has nothing.
std::pair<ResultTable::Form, std::uint32_t> ResultTable::RangesShow(std::int32_t col,
                                                                    std::int32_t row) const {
  if (row < 1) return {Form::Empty, 0};
  if (col == 1 || col == 2) {
    const auto* states = results_[static_cast<std::size_t>(col - 1)].Find(row);
    if (states == nullptr) return {Form::Empty, 0};
    const WalkState state = (*states)->At(RepairNumber(row));
    // The bits travel as unsigned and FormatNumber turns them back: -5 goes as 4294967291 and
    // prints as -5.
    return {Form::Signed, static_cast<std::uint32_t>(col == 1 ? state.Uses : state.PrimeCost)};
  }
  if (col != 0 && col != 3 && col != 4) return {Form::Empty, 0};
  // Each of the three columns has its own emptied rows, so a fee can be cleared while the percent
  // of the same range stays.
  if (repairsEmptied_[RepairColumn(col)].Find(row) != nullptr) return {Form::Empty, 0};
  const RepairRange* range = repairs_.Find(RepairNumber(row));
  if (range == nullptr) return {Form::Empty, 0};
  if (col == 0) return {Form::Unsigned, RepairNumber(row)};
  if (col == 3) return {Form::Percent, range->Percent};
  return {Form::Unsigned, range->Fee};
}

std::pair<ResultTable::Form, std::uint32_t> ResultTable::Stored(std::int32_t col,
                                                                std::int32_t row) const {
  if (InPages(col, row)) {
    if (const Row* r = PageRow(row)) {
      const unsigned own = r->FormOf(col);
      if (own == kOwnText) return {Form::Text, 0};
      if (own == kOwnEmpty) return {Form::Empty, 0};
      if (own != kUnwritten) {
        // Own forms are stored one above their Form, which keeps 0 for unwritten. Column 0 has no
        // stored value: SetNumber admits only the row's repair number there and turns other
        // numbers into texts.
        return {static_cast<Form>(own - 1),
                col == 0 ? RepairNumber(row) : r->value[static_cast<std::size_t>(col - 1)]};
      }
    }
  } else {
    const auto it = side_.find(Key(col, row));
    if (it != side_.end()) return {it->second.form, it->second.value};
  }
  return RangesShow(col, row);
}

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
  const auto it = side_.find(Key(col, row));
  if (it != side_.end()) out += it->second.text;
}

bool ResultTable::IsCellEmpty(std::int32_t col, std::int32_t row) const {
  return Stored(col, row).first == Form::Empty;
}

// The first row from `row` to `last` with an own cell in `col`, or in one of the five columns when
// `col` is negative. `last` + 1 means none, in 64 bits because `last` may be INT32_MAX. A mark of
// emptiness counts as an own cell.
std::int64_t ResultTable::NextOwnRow(std::int32_t col, std::int32_t row, std::int32_t last) const {
  // Three bits a column: column 2 gives 7 << 6, or 0x1C0. From column 5 on the mask is 0 and the
  // pages are passed over.
  const unsigned mask = col < 0 ? 0x7FFFu : col < kColumns ? 7u << (3 * col) : 0u;
  std::int64_t found = std::int64_t{last} + 1;
  // The pages, a page at a time.
  const std::int32_t pagesLast = std::min(last, kDenseRows - 1);
  for (std::int32_t at = std::max(row, 0); at <= pagesLast && mask != 0;) {
    const auto page = static_cast<std::size_t>(at / kPageRows);
    const std::int32_t pageEnd =
        std::min(static_cast<std::int32_t>(page + 1) * kPageRows - 1, pagesLast);
    if (page >= pages_.size()) break;
    if (pages_[page] != nullptr) {
      for (std::int32_t r = at; r <= pageEnd; ++r) {
        if (((*pages_[page])[static_cast<std::size_t>(r % kPageRows)].forms & mask) != 0) return r;
      }
    }
    at = pageEnd + 1;
  }
  // Below the pages and right of the five columns, the side map.
  if (last >= kDenseRows || col < 0 || col >= kColumns) {
    // The whole map is searched for the smallest row. Texts of page cells lie here too, but the
    // pages have already answered for them.
    for (const auto& [key, cell] : side_) {
      const auto r = static_cast<std::int32_t>(key >> 32);
      const auto c = static_cast<std::int32_t>(key & 0xFFFFFFFFu);
      const bool column = col < 0 ? c < kColumns : c == col;
      if (column && r >= row && r <= last && (r >= kDenseRows || !InPages(c, r)) && r < found) {
        found = r;
      }
    }
  }
  return found;
}

// How far down from `row`, `last` at most, the ranges keep showing the same in this column. With
// `coverage` only shown or not shown matters, so adjoining repair ranges with different percents
// or fees make one run. Own cells are not considered.
std::int32_t ResultTable::RangesRunEnd(std::int32_t col, std::int32_t row, std::int32_t last,
                                       bool coverage) const {
  if (row < 1) return row;
  std::int32_t end = last;
  const auto bound = [&](const auto& segments) {
    const auto at = segments.From(row);
    if (at == segments.end()) return;
    end = std::min(end, at->First <= row ? at->Last : at->First - 1);
  };
  if (col == 1 || col == 2) {
    bound(results_[static_cast<std::size_t>(col - 1)]);
    return end;
  }
  if (col != 0 && col != 3 && col != 4) return end;
  bound(repairsEmptied_[RepairColumn(col)]);
  const std::span<const RepairRange> ranges = repairs_.View();
  const std::uint32_t n = RepairNumber(row);
  auto range = std::lower_bound(ranges.begin(), ranges.end(), n,
                                [](const RepairRange& r, std::uint32_t at) { return r.To < at; });
  if (range == ranges.end()) return end;
  // With From 5, repair 4 is the last one missing and stands in row 5, so the row equal to From is
  // still empty.
  if (range->From > n) {
    // The rows before the next range's first: nothing.
    return static_cast<std::int32_t>(std::min<std::int64_t>(end, range->From));
  }
  std::uint32_t to = range->To;
  if (coverage) {
    for (auto next = std::next(range); next != ranges.end() && next->From == to + 1; ++next) {
      to = next->To;
      if (std::int64_t{to} + 1 >= end) break;
    }
  }
  return static_cast<std::int32_t>(std::min<std::int64_t>(end, std::int64_t{to} + 1));
}

// Goes run by run, so the cost follows the number of ranges, not of rows. The 64-bit counter can
// pass INT32_MAX and so end the loop.
bool ResultTable::RangesShowIn(std::int32_t col, std::int32_t firstRow,
                               std::int32_t lastRow) const {
  for (std::int64_t row = std::max(firstRow, 1); row <= lastRow;) {
    const auto at = static_cast<std::int32_t>(row);
    if (RangesShow(col, at).first != Form::Empty) return true;
    row = std::int64_t{RangesRunEnd(col, at, lastRow, /*coverage=*/true)} + 1;
  }
  return false;
}

// Own cells are checked row by row, the ranges between them run by run. With ranges over rows 1 to
// 10 and row 4 cleared on its own, a search from row 1 makes a run to 3 and answers 4.
std::optional<std::int32_t> ResultTable::FirstEmptyRow(std::int32_t col, std::int32_t firstRow,
                                                       std::int32_t lastRow) const {
  for (std::int64_t row = std::max(firstRow, 0); row <= lastRow;) {
    const auto at = static_cast<std::int32_t>(row);
    const std::int64_t own = NextOwnRow(col, at, lastRow);
    if (own == at) {
      if (IsCellEmpty(col, at)) return at;
      ++row;
      continue;
    }
    if (RangesShow(col, at).first == Form::Empty) return at;
    // Up to the next cell written on its own, the ranges hold every row they hold here.
    const auto end = static_cast<std::int32_t>(std::min<std::int64_t>(own - 1, lastRow));
    row = std::int64_t{RangesRunEnd(col, at, end, /*coverage=*/true)} + 1;
  }
  return std::nullopt;
}

void ResultTable::SetCell(std::int32_t col, std::int32_t row, std::string_view text) {
  if (text.empty()) {
    ClearCell(col, row);
    return;
  }
  // The row first: a text of a page's cell always has its page.
  Row* own = InPages(col, row) ? &PageRowForWrite(row) : nullptr;
  side_.insert_or_assign(Key(col, row), SideCell{Form::Text, 0, std::string(text)});
  // Marked only once the text is in the map, so a failed insertion leaves no cell that promises a
  // text it lacks.
  if (own != nullptr) own->SetForm(col, kOwnText);
  Touch(row, row);
}

void ResultTable::SetNumber(std::int32_t col, std::int32_t row, Form form, std::uint32_t value) {
  if (!InPages(col, row)) {
    side_.insert_or_assign(Key(col, row), SideCell{form, value, {}});
    Touch(row, row);
    return;
  }
  // A number in column 0 other than the row's repair number is kept as its text.
  if (col == 0 && (form != Form::Unsigned || value != RepairNumber(row))) {
    SetCell(col, row, Format(form, value));
    return;
  }
  Row& r = PageRowForWrite(row);
  // The old text would otherwise stay in the side map with no form pointing to it.
  if (r.FormOf(col) == kOwnText) side_.erase(Key(col, row));
  r.SetForm(col, OwnForm(form));
  if (col > 0) r.value[static_cast<std::size_t>(col - 1)] = value;
  Touch(row, row);
}

void ResultTable::ClearCell(std::int32_t col, std::int32_t row) {
  if (IsCellEmpty(col, row)) return;
  // Where the ranges show something, the cell keeps its own emptiness.
  const bool ranges = RangesShow(col, row).first != Form::Empty;
  if (InPages(col, row)) {
    Row& r = PageRowForWrite(row);
    if (r.FormOf(col) == kOwnText) side_.erase(Key(col, row));
    r.SetForm(col, ranges ? kOwnEmpty : kUnwritten);
    if (col > 0) r.value[static_cast<std::size_t>(col - 1)] = 0;
  } else if (ranges) {
    side_.insert_or_assign(Key(col, row), SideCell{});
  } else {
    side_.erase(Key(col, row));
  }
  Touch(row, row);
}

// Removes own cells from the rectangle so that the ranges beneath show again. Returns whether one
// of them held a number or text; a mark of emptiness does not count, so ClearCells asks
// RangesShowIn about what comes into view.
bool ResultTable::ForgetOwnCells(std::int32_t firstCol, std::int32_t lastCol, std::int32_t firstRow,
                                 std::int32_t lastRow) {
  bool held = false;
  unsigned mask = 0;
  for (std::int32_t col = std::max(firstCol, 0); col <= std::min(lastCol, kColumns - 1); ++col) {
    mask |= 7u << (3 * col);
  }
  const std::int32_t pagesLast = std::min(lastRow, kDenseRows - 1);
  for (std::int32_t at = std::max(firstRow, 0); at <= pagesLast && mask != 0;) {
    const auto page = static_cast<std::size_t>(at / kPageRows);
    if (page >= pages_.size()) break;
    const std::int32_t pageEnd =
        std::min(static_cast<std::int32_t>(page + 1) * kPageRows - 1, pagesLast);
    if (pages_[page] != nullptr) {
      for (std::int32_t row = at; row <= pageEnd; ++row) {
        Row& r = (*pages_[page])[static_cast<std::size_t>(row % kPageRows)];
        if ((r.forms & mask) == 0) continue;  // one test a row
        for (std::int32_t col = std::max(firstCol, 0); col <= std::min(lastCol, kColumns - 1);
             ++col) {
          const unsigned own = r.FormOf(col);
          if (own == kUnwritten) continue;
          if (own != kOwnEmpty) held = true;
          if (own == kOwnText) side_.erase(Key(col, row));
          r.SetForm(col, kUnwritten);
          if (col > 0) r.value[static_cast<std::size_t>(col - 1)] = 0;
        }
      }
    }
    at = pageEnd + 1;
  }
  if (lastRow >= kDenseRows || lastCol >= kColumns) {
    // The first pass removes the cells that showed something, and its count goes into the result;
    // the second removes the marks of emptiness, which must not count.
    held |= std::erase_if(side_, [&](const auto& entry) {
              const auto col = static_cast<std::int32_t>(entry.first & 0xFFFFFFFFu);
              const auto row = static_cast<std::int32_t>(entry.first >> 32);
              return col >= firstCol && col <= lastCol && row >= firstRow && row <= lastRow &&
                     !InPages(col, row) && entry.second.form != Form::Empty;
            }) > 0;
    std::erase_if(side_, [&](const auto& entry) {
      const auto col = static_cast<std::int32_t>(entry.first & 0xFFFFFFFFu);
      const auto row = static_cast<std::int32_t>(entry.first >> 32);
      return col >= firstCol && col <= lastCol && row >= firstRow && row <= lastRow &&
             !InPages(col, row);
    });
  }
  return held;
}

// Gives repairs `from` to `to` one percent and fee, and lets nothing older show in their rows: own
// cells, emptied marks and calculated results go. A reversed range does nothing.
void ResultTable::SetRepairRows(std::uint32_t from, std::uint32_t to, std::uint32_t percent,
                                std::uint32_t fee) {
  if (to < from) return;
  repairs_.Add({from, to, fee, percent});
  // Repair 0 is row 1. Repair 2147483647 would be row 2147483648, so the rows stop at INT32_MAX.
  const auto first =
      static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{from} + 1, INT32_MAX));
  const auto last =
      static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{to} + 1, INT32_MAX));
  ForgetOwnCells(0, kColumns - 1, first, last);
  for (RowSegments<bool>& emptied : repairsEmptied_) emptied.Assign(first, last, false);
  for (auto& states : results_) states.Assign(first, last, nullptr);
  Touch(first, last);
}

void ResultTable::SetRepairRows(const RepairRanges& ranges) {
  const std::span<const RepairRange> list = ranges.View();
  if (list.empty()) return;
  const auto first = static_cast<std::int32_t>(
      std::min<std::int64_t>(std::int64_t{list.front().From} + 1, INT32_MAX));
  const auto last = static_cast<std::int32_t>(
      std::min<std::int64_t>(std::int64_t{list.back().To} + 1, INT32_MAX));
  // Taking the list whole replaces repairs_, so the table must hold no ranges, emptied marks or
  // results at all, and no own cell in these rows. Otherwise the ranges are laid over the old ones
  // singly.
  const bool untouched = repairs_.View().empty() &&
                         std::all_of(repairsEmptied_.begin(), repairsEmptied_.end(),
                                     [](const auto& s) { return s.Empty(); }) &&
                         std::all_of(results_.begin(), results_.end(),
                                     [](const auto& s) { return s.Empty(); }) &&
                         NextOwnRow(-1, first, last) > last;
  if (!untouched) {
    for (const RepairRange& range : list)
      SetRepairRows(range.From, range.To, range.Percent, range.Fee);
    return;
  }
  repairs_ = ranges;
  Touch(first, last);
}

// Both columns point to the same block, shared with the caller. State 0 shows in row 1, so the
// states fill rows 1 to Count; results already below them stay.
void ResultTable::SetResults(std::shared_ptr<const CalculatedStates> states) {
  if (states == nullptr || states->Count() == 0) return;
  const auto last = static_cast<std::int32_t>(std::min<std::uint32_t>(states->Count(), INT32_MAX));
  ForgetOwnCells(1, 2, 1, last);
  for (auto& column : results_) column.Assign(1, last, states);
  Touch(1, last);
}

void ResultTable::ClearCells(std::int32_t firstCol, std::int32_t lastCol, std::int32_t firstRow,
                             std::int32_t lastRow) {
  firstRow = std::max(firstRow, 0);
  firstCol = std::max(firstCol, 0);
  if (lastRow < firstRow || lastCol < firstCol) return;
  bool changed = ForgetOwnCells(firstCol, lastCol, firstRow, lastRow);
  for (std::int32_t col = firstCol; col <= std::min(lastCol, kColumns - 1); ++col) {
    if (!RangesShowIn(col, firstRow, lastRow)) continue;
    changed = true;
    if (col == 1 || col == 2) {
      results_[static_cast<std::size_t>(col - 1)].Assign(firstRow, lastRow, nullptr);
    } else {
      // The range itself must stay, as three columns draw on it; only this column's rows are
      // marked.
      repairsEmptied_[RepairColumn(col)].Assign(std::max(firstRow, 1), lastRow, true);
    }
  }
  if (changed) Touch(firstRow, lastRow);
}

void ResultTable::ClearRowsFrom(std::int32_t firstRow) {
  firstRow = std::max(firstRow, 0);
  bool changed = ForgetOwnCells(0, INT32_MAX, firstRow, INT32_MAX);
  // Pages no row of which is kept any more go.
  for (std::size_t page = static_cast<std::size_t>((firstRow + kPageRows - 1) / kPageRows);
       page < pages_.size(); ++page) {
    pages_[page].reset();
  }
  while (!pages_.empty() && pages_.back() == nullptr) pages_.pop_back();
  pages_.shrink_to_fit();
  // Asked before the ranges are cut, since afterwards they would show nothing here.
  for (std::int32_t col = 0; col < kColumns; ++col) {
    changed = changed || RangesShowIn(col, firstRow, INT32_MAX);
  }
  repairs_.DropFrom(firstRow > 0 ? RepairNumber(firstRow) : 0);
  for (RowSegments<bool>& emptied : repairsEmptied_) emptied.Assign(firstRow, INT32_MAX, false);
  for (auto& states : results_) states.Assign(firstRow, INT32_MAX, nullptr);
  if (changed) Touch(firstRow, INT32_MAX);
}

void ResultTable::SetRowCount(std::int32_t count) {
  count = std::max(count, 1);
  if (count == rowCount_) return;
  rowCount_ = count;
  // Inside a batch the report waits for its end, and a count changed and then changed back is no
  // change.
  if (batchDepth_ == 0) Flush();
}

// Makes the pages for the first `rows` rows ahead of time, so that writes there need no page
// allocation. Rows from kDenseRows on have no pages.
void ResultTable::Presize(std::int32_t rows) {
  const std::int32_t last = std::min(rows, kDenseRows) - 1;
  if (last < 0) return;
  try {
    const auto pages = static_cast<std::size_t>(last / kPageRows + 1);
    if (pages_.size() < pages) pages_.resize(pages);
    for (auto& page : pages_) {
      if (page == nullptr) page = std::make_unique<Page>();
    }
  } catch (const std::bad_alloc&) {
    throw OutOfMemoryError();
  }
}

// Drops the pages without a written cell, such as those Presize made and nothing filled; a missing
// page reads the same.
void ResultTable::ReleaseSpare() noexcept {
  for (auto& page : pages_) {
    if (page != nullptr && std::all_of(page->begin(), page->end(), [](const Row& r) { return r.forms == 0; })) {
      page.reset();
    }
  }
  while (!pages_.empty() && pages_.back() == nullptr) pages_.pop_back();
}

std::size_t ResultTable::MemoryUsed() const {
  std::size_t bytes = pages_.capacity() * sizeof(pages_[0]);
  for (const auto& page : pages_) {
    if (page != nullptr) bytes += sizeof(Page);
  }
  for (const auto& [key, cell] : side_) bytes += sizeof key + sizeof cell + cell.text.capacity();
  bytes += repairs_.MemoryUsed();
  for (const RowSegments<bool>& emptied : repairsEmptied_) bytes += emptied.MemoryUsed();
  // A block equal to the one just met is not counted again, so after one SetResults on an empty
  // table the two columns add it once.
  const CalculatedStates* counted = nullptr;
  for (const auto& column : results_) {
    bytes += column.MemoryUsed();
    for (auto at = column.From(0); at != column.end(); ++at) {
      if (at->Of.get() != counted) bytes += at->Of->MemoryUsed();
      counted = at->Of.get();
    }
  }
  return bytes;
}

// Describes rows from `row` on that look alike in the five columns, so they need not be read cell
// by cell. Single marks a row that must be: row 0, rows below the pages and rows with own cells.
// The pointers in the result own nothing and must not be used after the table changes.
ResultTable::Stretch ResultTable::StretchAt(std::int32_t row, std::int32_t last) const {
  Stretch stretch;
  stretch.First = row;
  stretch.Last = row;
  const Row* own = row < kDenseRows ? PageRow(row) : nullptr;
  if (row >= kDenseRows || row < 1 || (own != nullptr && own->forms != 0)) {
    stretch.Single = true;
    return stretch;
  }
  std::int32_t end = std::min(last, kDenseRows - 1);
  // Stops above the next row with an own cell; when there is none, `end` + 1 comes back and `end`
  // stays.
  end = static_cast<std::int32_t>(std::min<std::int64_t>(end, NextOwnRow(-1, row + 1, end) - 1));
  // Each column can only shorten the stretch, so what is read at `row` holds down to its end.
  for (std::int32_t col = 0; col < kColumns; ++col) end = RangesRunEnd(col, row, end);
  stretch.Last = end;
  stretch.RepairNumbers = RangesShow(0, row).first != Form::Empty;
  stretch.Terms = repairs_.Find(RepairNumber(row));
  stretch.Percent = stretch.Terms != nullptr && repairsEmptied_[1].Find(row) == nullptr;
  stretch.Fee = stretch.Terms != nullptr && repairsEmptied_[2].Find(row) == nullptr;
  if (!stretch.Percent && !stretch.Fee) stretch.Terms = nullptr;
  if (const auto* uses = results_[0].Find(row)) stretch.Uses = uses->get();
  if (const auto* cost = results_[1].Find(row)) stretch.Cost = cost->get();
  return stretch;
}

ResultTable::Batch::Batch(ResultTable& table) : table_(table) { ++table_.batchDepth_; }

ResultTable::Batch::~Batch() {
  // Batches may nest: the count reaches 0 with the outermost, and one report covers them all.
  if (--table_.batchDepth_ == 0) table_.Flush();
}

void ResultTable::Flush() {
  const TableChange change{changedFirst_, changedLast_, notifiedRowCount_, rowCount_};
  // Reset before the observer is called, so that a change it makes in turn starts a new record.
  // INT32_MAX and -1 form a span without rows.
  changedFirst_ = INT32_MAX;
  changedLast_ = -1;
  notifiedRowCount_ = rowCount_;
  if (observer_ != nullptr && (change.CellsChanged() || change.oldRowCount != change.newRowCount)) {
    observer_->TableChanged(change);
  }
}

}  // namespace calc
