#pragma once

#include <memory>
#include <optional>
#include <string>

#include "cost_walk.h"
#include "result_table.h"
#include "schedule.h"
#include "window_port.h"
#include "working_values.h"

namespace calc {

struct SmithSchedule;

// Owns everything the window's handlers share for the whole run: the working values, the
// repair schedule and the result table. Each handler is one method that reads and writes the
// window only through the port; the table announces its changes once per handler.
class Calculator {
 public:
  // Writes the header row of the result table.
  void FormCreate(WindowPort& window);
  // The two resale fields follow the resale check box.
  void UseSellingLabelClick(WindowPort& window);
  // Reads the item and one range of repair numbers, checks them and adds one smith's terms
  // for that range; the first add of a schedule sizes the schedule and the table.
  void AddRepairsClick(WindowPort& window);
  // Walks the schedule repair by repair and shows the uses and cost of one use of each state.
  // A run that succeeds also records the whole walk, as minimum search off would make it.
  void StartCalculationClick(WindowPort& window);
  // The table row (repair number + 1) of the first repair number the last calculation found
  // missing, when it stopped for that; the window moves the grid there.
  std::optional<std::int32_t> MissingRepairRow() const { return missingRepairRow_; }
  // Unlocks the item, forgets the schedule and the walk, and empties the result below the
  // header row.
  void ClearResultClick(WindowPort& window);
  // Hands a schedule the smith search found to the main window, as "Очистить все" and then
  // "Добавить кузнеца" once per range would: the same schedule, table rows, locked controls
  // and working values, and the fee, percent and range fields showing the last range. It does
  // not calculate. Gives the empty text when applied. When the item fields or the resale check
  // box no longer give the item searched (or do not convert), it changes nothing and gives
  // messages::kItemChangedSinceSearch for the window to show. A schedule without ranges
  // (maximum durability 1) only clears. Errors of sizing the schedule throw as in an add.
  std::string ApplySmithSchedule(WindowPort& window, const SmithSchedule& schedule);

  const WorkingValues& Values() const { return values_; }
  const Schedule& Repairs() const { return repairs_; }
  const ResultTable& Table() const { return table_; }
  // The one who hears of the table's changes, once per handler; null for none. Only the core
  // writes the table.
  void SetTableObserver(TableObserver* observer) { table_.SetObserver(observer); }
  // The whole walk of the last calculation that succeeded since the start or the last
  // clearing; null when there is none, or when it was forgotten for want of memory (see
  // FinishOrForgetWalk). It is finished when first asked for, and stays that of its
  // calculation whatever follows; when it cannot be stored yet, OutOfMemoryError, and a later
  // call tries again.
  std::shared_ptr<const CostWalk> Walk() const;

 private:
  // The walk of a run from the start state in the working values.
  void Run(WindowPort& window);

  // Finishes the walk of the last calculation, if that is still to do, from the table and
  // the schedule as that calculation left them; whatever changes either calls it first.
  // OutOfMemoryError when there is no room for it, or for the toolkit beside it.
  void FinishWalk() const;
  // The same, except that a walk with no room is forgotten.
  void FinishOrForgetWalk() const;
  // Two runs from these values walk the same states along the same schedule.
  static bool SameStart(const WorkingValues& a, const WorkingValues& b);
  // The room an add of the item in the working values needs, with the toolkit's headroom;
  // OutOfMemoryError, with the schedule and the table as they were, when there is not enough.
  void TakeRoomForAdd(const WindowPort& window);
  // Steps of an add that an applied schedule takes too: lock the item and, on the first add
  // of a schedule, size the schedule and the table; then one range's entries and rows.
  void LockItemAndStartSchedule(WindowPort& window);
  void WriteRepairs(std::uint32_t from, std::uint32_t to, std::uint32_t percent,
                    std::uint32_t fee);

  WorkingValues values_;
  Schedule repairs_;
  ResultTable table_;
  mutable std::shared_ptr<const CostWalk> walk_;
  // Where the last calculation stopped, while its walk is still to finish: its states before
  // that are the ones it wrote into columns 1 and 2 of the table.
  mutable std::optional<WorkingValues> walkStop_;
  std::optional<std::int32_t> missingRepairRow_;
};

}  // namespace calc
