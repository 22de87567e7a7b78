/*
 * Describes changes of the smith list as values, applies them, and keeps the undo history. An edit
 * is built against a particular list and applied to it; for a list that has changed since, it is
 * rebased first, because applying trusts the positions. Undo and redo hand out edits and do not
 * touch the list themselves, so the caller has to apply what it gets.
 */
#include "smith_list_edits.h"

#include <algorithm>

namespace calc {

SmithListEdit AppendEdit(const std::vector<SmithRow>& rows, SmithRow row) {
  SmithListEdit edit;
  edit.Inserted.emplace_back(rows.size(), std::move(row));
  return edit;
}

SmithListEdit RemoveEdit(const std::vector<SmithRow>& rows, std::span<const std::size_t> positions) {
  std::vector<std::size_t> sorted(positions.begin(), positions.end());
  std::sort(sorted.begin(), sorted.end());
  // ApplyEdit walks the removed rows once, side by side with the list, so they must ascend without
  // repeats.
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  SmithListEdit edit;
  for (const std::size_t at : sorted) {
    if (at < rows.size()) edit.Removed.emplace_back(at, rows[at]);
  }
  return edit;
}

SmithListEdit ChangeEdit(const std::vector<SmithRow>& rows, std::size_t position, SmithRow value) {
  SmithListEdit edit;
  // A position past the end or an unchanged value gives an empty edit, which Record ignores: it
  // adds no undo step and keeps what can be redone.
  if (position >= rows.size() || rows[position] == value) return edit;
  edit.Removed.emplace_back(position, rows[position]);
  edit.Inserted.emplace_back(position, std::move(value));
  return edit;
}

SmithListEdit ReplaceEdit(const std::vector<SmithRow>& rows, std::vector<SmithRow> with) {
  SmithListEdit edit;
  edit.Removed.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) edit.Removed.emplace_back(i, rows[i]);
  edit.Inserted.reserve(with.size());
  for (std::size_t i = 0; i < with.size(); ++i) edit.Inserted.emplace_back(i, std::move(with[i]));
  return edit;
}

void ApplyEdit(std::vector<SmithRow>& rows, const SmithListEdit& edit) {
  if (edit.ChangesOneRow() && edit.Removed[0].first < rows.size()) {
    rows[edit.Removed[0].first] = edit.Inserted[0].second;
    return;
  }
  if (!edit.Removed.empty()) {
    // Closes the gaps in place by moving each kept row down. A removed position out of ascending
    // order would stop the matching there, and the rows after it would stay.
    std::size_t next = 0;  // the next of the edit's rows out
    std::size_t kept = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (next < edit.Removed.size() && edit.Removed[next].first == i) {
        ++next;
        continue;
      }
      if (kept != i) rows[kept] = std::move(rows[i]);
      ++kept;
    }
    rows.resize(kept);
  }
  if (edit.Inserted.empty()) return;
  if (edit.Inserted.front().first >= rows.size()) {
    for (const auto& [at, row] : edit.Inserted) rows.push_back(row);
    return;
  }
  std::vector<SmithRow> out;
  out.reserve(rows.size() + edit.Inserted.size());
  std::size_t next = 0;
  std::size_t from = 0;
  while (from < rows.size() || next < edit.Inserted.size()) {
    // The size of the output is the position the next row will get. Putting X at 1 and Y at 3 into
    // A, B, C gives A, X, B, Y, C. The second condition appends what remains once the old rows run
    // out, so rows is not read past its end.
    if (next < edit.Inserted.size() && (edit.Inserted[next].first <= out.size() || from == rows.size())) {
      out.push_back(edit.Inserted[next++].second);
    } else {
      out.push_back(std::move(rows[from++]));
    }
  }
  rows = std::move(out);
}

SmithListEdit InverseEdit(SmithListEdit edit) {
  // Swapping is enough because removed positions refer to the list before the change and inserted
  // ones to the list after it, and undoing exchanges the two.
  std::swap(edit.Removed, edit.Inserted);
  return edit;
}

namespace {

// The row of this value nearest `at` that no earlier row out took.
std::optional<std::size_t> Nearest(const std::vector<SmithRow>& rows,
                                   const std::vector<bool>& taken, std::size_t at,
                                   const SmithRow& row) {
  const std::size_t n = rows.size();
  if (n == 0) return std::nullopt;
  const auto fits = [&](std::size_t j) { return !taken[j] && rows[j] == row; };
  const std::size_t start = std::min(at, n - 1);
  // Looks outwards from the clamped position, the later row first at equal distance, until both
  // sides are exhausted.
  for (std::size_t d = 0; start + d < n || d <= start; ++d) {
    if (start + d < n && fits(start + d)) return start + d;
    if (d > 0 && d <= start && fits(start - d)) return start - d;
  }
  return std::nullopt;
}

}  // namespace

SmithListEdit RebaseEdit(const SmithListEdit& edit, const std::vector<SmithRow>& rows) {
  SmithListEdit out;
  std::vector<bool> taken(edit.Removed.empty() ? 0 : rows.size());
  for (const auto& [at, row] : edit.Removed) {
    const std::optional<std::size_t> found = Nearest(rows, taken, at, row);
    if (!found) continue;
    // Marking the row lets two equal removed rows find two different rows of the list.
    taken[*found] = true;
    out.Removed.emplace_back(*found, row);
  }
  // Rows that changed places are found out of order: taking out A at 0 and B at 1 from a list B, A
  // finds 1, then 0.
  std::sort(out.Removed.begin(), out.Removed.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  const std::size_t left = rows.size() - out.Removed.size();
  for (std::size_t k = 0; k < edit.Inserted.size(); ++k) {
    // The limit is the list's length once the k earlier rows are in: with 2 rows left, positions 5
    // and 6 become 2 and 3.
    out.Inserted.emplace_back(std::min(edit.Inserted[k].first, left + k), edit.Inserted[k].second);
  }
  return out;
}

void SmithListHistory::Record(SmithListEdit edit) {
  if (edit.Empty()) return;
  done_.push_back(std::move(edit));
  undone_.clear();
}

std::optional<SmithListEdit> SmithListHistory::Undo() {
  if (done_.empty()) return std::nullopt;
  SmithListEdit last = std::move(done_.back());
  done_.pop_back();
  // Kept in its forward direction, so that Redo can return it as it was recorded.
  undone_.push_back(last);
  return InverseEdit(std::move(last));
}

std::optional<SmithListEdit> SmithListHistory::Redo() {
  if (undone_.empty()) return std::nullopt;
  SmithListEdit next = std::move(undone_.back());
  undone_.pop_back();
  done_.push_back(next);
  return next;
}

void SmithListHistory::Clear() {
  done_.clear();
  undone_.clear();
}

}  // namespace calc
