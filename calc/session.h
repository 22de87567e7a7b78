#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "calculation.h"
#include "cost_walk.h"
#include "item.h"
#include "item_fields.h"
#include "result_table.h"
#include "schedule.h"
#include "smith_list.h"
#include "smith_search.h"
#include "smith_verdict.h"
#include "working_values.h"

namespace calc {

// The parts of the main form whose enabled state the session keeps: the seven that lock with
// the item, in the order an add locks them and clearing unlocks them, and the calculation's
// button, enabled exactly while a schedule is started.
enum class FormPart : std::uint8_t {
  CurrentDurability,
  MaxDurability,
  Cost,
  MinimumSearch,
  WithResale,
  NewMaxDurability,
  SellingPrice,
  Calculate,
  Count,  // not a part: how many there are, so it stays last
};
inline constexpr FormPart kItemParts[] = {
    FormPart::CurrentDurability, FormPart::MaxDurability,    FormPart::Cost,
    FormPart::MinimumSearch,     FormPart::WithResale,       FormPart::NewMaxDurability,
    FormPart::SellingPrice,
};

// One enabled state an operation set, in the order it set them: a front end that moves the
// focus away from a control as it is disabled sets them in the same order.
struct EnabledChange {
  FormPart Part = FormPart::Calculate;
  bool Enabled = false;

  bool operator==(const EnabledChange&) const = default;
};

// What an operation wrote into the form's fields: the smith's fields it set, each replacing
// the field's text or the percent chosen, and whether it set the totals (ShownTotals).
struct FormWrites {
  std::optional<std::string> Fee;
  std::optional<std::uint32_t> Percent;
  std::optional<std::string> From;
  std::optional<std::string> To;
  bool Totals = false;

  bool operator==(const FormWrites&) const = default;
};

// How an operation ended: with a refusal, its message and the row it is about, if any (for a
// calculation, the result table's row of the first repair number missing; for a search, the
// smiths' list row, and the column of the cell that does not convert), or with nothing to say.
struct Outcome {
  Outcome() = default;
  Outcome(std::string message, std::optional<std::size_t> row = {},
          std::optional<SmithColumn> column = {})
      : Message(std::move(message)), Row(row), Column(column) {}

  std::string Message;
  std::optional<std::size_t> Row;
  std::optional<SmithColumn> Column;

  bool Refused() const { return !Message.empty(); }
  bool operator==(const Outcome&) const = default;
};

// Everything the main window's handlers share for a run, outside any window: the working
// values, the repair schedule, the result table and the walk of the last calculation, whether
// the item is locked and a schedule started (the enabled states of the form), the totals, the
// smiths' list and the schedule last found for it. A front end passes the texts and check
// boxes it holds to each operation, shows the Outcome's message, and then shows what the
// session says: the enabled states (EnabledChanges), the fields written (Writes), the totals
// and the table. Operations that end in an error of the common error type (a schedule too
// long, no memory, a zero divisor) throw it, with what they did before it kept, as the
// window's handlers do; the state they leave is shown all the same.
class Session {
 public:
  // The result table with its header row, the item open, no schedule.
  Session();

  // --- The main window's operations (its handler in brackets).

  // The two resale fields follow the resale check box [UseSellingLabelClick].
  void ToggleResale(bool withResale);
  // Reads the item and one range of repair numbers, checks them and adds one smith's terms
  // for that range; the first add of a schedule sizes the schedule and the table and locks
  // the item [AddRepairsClick].
  Outcome AddRange(const ItemTexts& item, const RangeTexts& range);
  // Walks the schedule repair by repair and puts the uses and cost of one use of each state
  // kept into the table and the result into the totals [StartCalculationClick]. Refuses while
  // a repair number has no smith.
  Outcome Calculate(const ItemTexts& item, const Options& options);
  // Unlocks the item, forgets the schedule and the walk, and empties the result below the
  // header row [ClearResultClick].
  void Clear();

  // --- The smiths.

  // The smiths the player knows, as the smiths' window edits them.
  std::vector<SmithRow>& Smiths() { return smiths_; }
  const std::vector<SmithRow>& Smiths() const { return smiths_; }
  // Reads the list for the item of these fields and finds its cheapest schedule, which Found()
  // then gives; refused (the row named where one is at fault) with nothing found.
  Outcome FindCheapestSmiths(const ItemTexts& item, const Options& options);
  // The schedule the last search found, or null.
  const std::shared_ptr<const SmithSchedule>& Found() const { return found_; }
  // What the window says of it (smith_verdict.h), made with the list as it was searched; null
  // with no schedule found.
  const SmithVerdict* Verdict() const { return verdict_ ? &*verdict_ : nullptr; }
  // Why the schedule found no longer answers for what the fields and the list hold now: a set
  // of StaleReason (the item's fields read to another item or not converting, the resale box
  // changed, the list changed since the search); kFresh with nothing found.
  unsigned FoundStaleness(const ItemTexts& item, const Options& options) const;
  // Puts a found schedule in place of the schedule, as clearing and one add per range would:
  // the same schedule, table rows, locked item and working values, and the smith's fields
  // showing the last range. It does not calculate. Refused, with nothing changed, when the
  // fields no longer give the item searched (or do not convert). The room for the new schedule
  // is taken before anything changes: short of memory it throws with the earlier one kept.
  // The schedule is kept as it is, not copied.
  Outcome HandOver(std::shared_ptr<const SmithSchedule> schedule, const ItemTexts& item,
                   const Options& options);

  // --- What a front end shows.

  bool IsEnabled(FormPart part) const { return enabled_[static_cast<std::size_t>(part)]; }
  // The seven item parts are disabled: the item is fixed for the schedule.
  bool ItemLocked() const { return !IsEnabled(FormPart::Cost); }
  // "Считать" can run: a schedule has been started.
  bool ScheduleStarted() const { return IsEnabled(FormPart::Calculate); }
  // The enabled states the last operation set, in order, also those it set to what they were.
  std::span<const EnabledChange> EnabledChanges() const {
    return std::span(changes_).first(changeCount_);
  }
  // What the last operation wrote into the fields.
  const FormWrites& Writes() const { return writes_; }
  // What the three totals show: "0" each until the first calculation and after clearing.
  const Totals& ShownTotals() const { return totals_; }
  // The table row of the first repair number without a smith, where "Считать" would stop:
  // rows 1 to the maximum durability last read must hold one in column 0. None before a
  // schedule is started, or when every repair number has one.
  std::optional<std::size_t> FirstMissingRepairRow() const;

  // The result table. Only the session writes it; its observer hears of each operation's
  // changes once.
  const ResultTable& Table() const { return table_; }
  void SetTableObserver(TableObserver* observer) { table_.SetObserver(observer); }
  // The whole walk of the last calculation that succeeded since the start or the last
  // clearing, as minimum search off makes it; null when there is none, or when it was
  // forgotten for want of memory. It is finished when first asked for, and stays that of its
  // calculation whatever follows; when it cannot be stored yet, OutOfMemoryError, and a later
  // call tries again.
  std::shared_ptr<const CostWalk> Walk() const;

  // The model under them: the working values and the schedule.
  const WorkingValues& Values() const { return values_; }
  const Schedule& Repairs() const { return schedule_; }

 private:
  void BeginOperation();
  // The first empty row of column 0 among rows 1 to the maximum durability last read.
  std::optional<std::size_t> MissingRepairRow() const;
  // The calculation's walk from the start state in the working values, into the table.
  bool Run(bool minimumSearch, std::int64_t* zeroDividend);
  void SetEnabled(FormPart part, bool enabled);
  // Steps an add and a hand-over share.
  void TakeRoomForAdd();
  void LockItemAndStartSchedule(Schedule* ready = nullptr);
  void ClearSteps();
  void WriteRepairs(const RepairRange& range);

  // Finishes the walk of the last calculation, if that is still to do, from that
  // calculation's own start and schedule. OutOfMemoryError when there is no room for it, or
  // for the toolkit beside it.
  void FinishWalk() const;

  WorkingValues values_;
  Schedule schedule_;
  ResultTable table_;
  std::array<bool, static_cast<std::size_t>(FormPart::Count)> enabled_{};
  std::array<EnabledChange, 2 * static_cast<std::size_t>(FormPart::Count)> changes_{};
  std::size_t changeCount_ = 0;
  FormWrites writes_;
  Totals totals_;
  std::vector<SmithRow> smiths_;
  std::shared_ptr<const SmithSchedule> found_;
  std::optional<SmithVerdict> verdict_;
  std::vector<SmithRow> searched_;  // the list as it was searched

  // The walk of the last calculation, once finished; until then, where that calculation
  // started and stopped and the schedule it walked (a copy that shares its ranges), which
  // nothing after it changes.
  struct PendingWalk {
    WorkingValues Start;
    WorkingValues Stop;
    Schedule Repairs;
  };
  mutable std::shared_ptr<const CostWalk> walk_;
  mutable std::optional<PendingWalk> pendingWalk_;
};

// The totals' texts as the window shows them: repairs unsigned, uses and cost signed.
std::array<std::string, 3> TotalsTexts(const Totals& totals);

}  // namespace calc
