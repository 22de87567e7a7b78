#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "smith_list.h"

namespace calc {

// One change of the list of smiths, as the smiths' window makes it: rows taken out, at their
// positions in the list before the change, and rows put in, at their positions after it, each
// in ascending order. An add puts one row in at the end, "Удалить" takes the selected rows out,
// an edit of a cell takes a row out and puts its new value in at the same place, an import
// takes every row out and puts the file's in.
//
// The same change can be made again on a list that another program (or an undone change)
// changed meanwhile (Rebase): the rows it takes out are found by their values, the rows it
// puts in go where they went, or at the end. So the undo history and the store's merge with
// another program's changes share one kind of step.
struct SmithListEdit {
  std::vector<std::pair<std::size_t, SmithRow>> Removed;
  std::vector<std::pair<std::size_t, SmithRow>> Inserted;

  bool Empty() const { return Removed.empty() && Inserted.empty(); }
  // A change of one row in place: one row out and one in at the same position.
  bool ChangesOneRow() const {
    return Removed.size() == 1 && Inserted.size() == 1 && Removed[0].first == Inserted[0].first;
  }
  bool operator==(const SmithListEdit&) const = default;
};

SmithListEdit AppendEdit(const std::vector<SmithRow>& rows, SmithRow row);
// Takes out the rows at these positions (any order, each once however often named; those
// past the end ignored).
SmithListEdit RemoveEdit(const std::vector<SmithRow>& rows, std::span<const std::size_t> positions);
SmithListEdit ChangeEdit(const std::vector<SmithRow>& rows, std::size_t position, SmithRow value);
SmithListEdit ReplaceEdit(const std::vector<SmithRow>& rows, std::vector<SmithRow> with);

// Makes an edit made for exactly this list: its rows out are where it says. Time in
// proportion to the list and the edit.
void ApplyEdit(std::vector<SmithRow>& rows, const SmithListEdit& edit);
// The edit that undoes it.
SmithListEdit InverseEdit(SmithListEdit edit);
// The same edit for a list that may have changed since it was made: each row it takes out is
// found by its value, nearest its position, and left alone when none is there any more; each
// row it puts in keeps its position, or goes to the end of a shorter list. On the list it was
// made for, the edit as it is.
SmithListEdit RebaseEdit(const SmithListEdit& edit, const std::vector<SmithRow>& rows);

// The changes made to the list, for Ctrl+Z and Ctrl+Y: each edit made is recorded, Undo gives
// the edit that undoes the last one (the caller makes it, rebased on the list as it is), Redo
// the one that makes it again. A new edit forgets what was undone.
class SmithListHistory {
 public:
  void Record(SmithListEdit edit);
  bool CanUndo() const { return !done_.empty(); }
  bool CanRedo() const { return !undone_.empty(); }
  // The edit to make now; none when there is nothing to undo or redo.
  std::optional<SmithListEdit> Undo();
  std::optional<SmithListEdit> Redo();
  void Clear();

 private:
  std::vector<SmithListEdit> done_;
  std::vector<SmithListEdit> undone_;
};

}  // namespace calc
