#include "session.h"

#include <algorithm>
#include <new>

#include "convert.h"
#include "errors.h"
#include "memory_room.h"
#include "messages.h"

namespace calc {

static_assert(kMaxSupportedDurability < ResultTable::kDenseRows,
              "every row of the largest table is stored densely");

Session::Session() {
  enabled_.fill(true);
  enabled_[static_cast<std::size_t>(FormPart::Calculate)] = false;
  ResultTable::Batch batch(table_);
  const char* const headers[] = {"Ремонт", "Боев", "Цена", "%Ремонта", "За ремонт"};
  for (std::int32_t col = 0; col < ResultTable::kColumns; ++col) {
    table_.SetCell(col, 0, headers[col]);
  }
}

void Session::BeginOperation() {
  changeCount_ = 0;
  writes_ = {};
}

void Session::SetEnabled(FormPart part, bool enabled) {
  enabled_[static_cast<std::size_t>(part)] = enabled;
  if (changeCount_ < changes_.size()) changes_[changeCount_++] = {part, enabled};
}

void Session::ToggleResale(bool withResale) {
  BeginOperation();
  SetEnabled(FormPart::SellingPrice, withResale);
  SetEnabled(FormPart::NewMaxDurability, withResale);
}

Outcome Session::AddRange(const ItemTexts& item, const RangeTexts& range) {
  BeginOperation();
  ResultTable::Batch batch(table_);
  WorkingValues& v = values_;

  // 1. Read the eight fields, storing each at once: a failing field leaves the values read
  // before it changed and those after it as they were.
  std::uint32_t from = 0;
  std::uint32_t to = 0;
  const bool read = ReadUnderGuard([&] {
    ReadItemFields(item, v, &range.Fee);
    from = TextBits(range.From);
    to = TextBits(range.To);
  });
  if (!read) return {messages::kBadNumbers, {}};

  // 2. The checks, all on unsigned values: a negative text counts as 2^32 plus its value.
  if (CurrentAboveMax(v)) return {messages::kStartAboveMax, {}};
  if (BadRange(from, to, v.StartMaxDurability)) return {messages::kBadRange, {}};
  if (MaxAboveNew(v)) return {messages::kStartAboveMax, {}};

  // The room the add needs, taken before anything changes: when memory is short it fails with
  // the form, the schedule and the table as they were.
  TakeRoomForAdd();

  // 3. The last repair number of a schedule is never added: a repair at maximum durability 1
  // would restore nothing.
  if (to > v.StartMaxDurability - 1) {
    to = v.StartMaxDurability - 1;
    writes_.To = UIntToStr(to);
  }

  // 4-6. Lock the item; the first add of a schedule sizes the schedule and the table.
  LockItemAndStartSchedule();

  // 7. One entry and one row per repair number of the range, at the percent chosen.
  WriteRepairs({from, to, v.SmithFee, range.Percent});
  return {};
}

void Session::LockItemAndStartSchedule(Schedule* ready) {
  const WorkingValues& v = values_;
  for (const FormPart part : kItemParts) SetEnabled(part, false);
  if (!ScheduleStarted()) {
    schedule_ = ready != nullptr ? std::move(*ready)
                                 : Schedule(static_cast<std::int32_t>(v.StartMaxDurability));
    table_.SetRowCount(static_cast<std::int32_t>(v.StartMaxDurability + 1));
    table_.SetCell(0, 1, "0");
  }
  SetEnabled(FormPart::Calculate, true);
}

void Session::WriteRepairs(const RepairRange& range) {
  schedule_.Add(range);
  table_.SetRepairRows(range.From, range.To, range.Percent, range.Fee);
}

// The first add of a schedule takes the toolkit's headroom for the grid's new rows; a later
// one, the headroom alone. The table keeps the add's rows as its range, so it needs no room of
// its own per row. An item above the supported maximum is left to the range check.
void Session::TakeRoomForAdd() {
  const std::uint32_t maxDurability = values_.StartMaxDurability;
  if (ScheduleStarted() || maxDurability > kMaxSupportedDurability) {
    RequireToolkitHeadroom();
    return;
  }
  RequireToolkitHeadroom(static_cast<std::int32_t>(maxDurability));
}

void Session::Clear() {
  BeginOperation();
  ResultTable::Batch batch(table_);
  // Forget the whole earlier schedule, hidden rows included, so that nothing of it can count
  // as specified for the next one; the header row stays.
  table_.ClearRowsFrom(1);
  ClearSteps();
}

// What clearing does besides emptying the rows.
void Session::ClearSteps() {
  for (const FormPart part : kItemParts) SetEnabled(part, true);
  SetEnabled(FormPart::Calculate, false);
  schedule_ = Schedule();
  walk_.reset();
  pendingWalk_.reset();
  table_.SetRowCount(2);
  table_.SetCell(0, 1, "0");
  totals_ = {};
  writes_.Totals = true;
}

// The run itself, on a copy of the values that stays in registers and goes back to the shared
// ones however the run ends. The states it keeps go to the table once, also when the run stops
// at a zero divisor: rows 1 to the row of the last state kept, kept as the means to compute
// them again. A function of its own, so that the loop's values are not crowded out of the
// registers by the rest of the calculation's.
bool Session::Run(bool minimumSearch, std::int64_t* zeroDividend) {
  WorkingValues s = values_;
  std::shared_ptr<CalculatedStates> states;
  try {
    states = std::make_shared<CalculatedStates>(s, schedule_);
  } catch (const std::bad_alloc&) {
    throw OutOfMemoryError();
  }
  const auto keep = [&](const WorkingValues& state) { states->Keep(state); };
  const auto end = [&] {
    values_ = s;
    // The walk keeps the state it starts from, whatever follows.
    states->KeptUpTo(s.RecordedRepairs);
    table_.SetResults(std::move(states));
  };
  bool divided = false;
  try {
    divided = WalkCalculation(s, schedule_, minimumSearch, keep, zeroDividend);
  } catch (...) {
    end();
    throw;
  }
  end();
  return divided;
}

std::optional<std::size_t> Session::MissingRepairRow() const {
  const std::uint32_t rows = std::min<std::uint32_t>(values_.StartMaxDurability, INT32_MAX);
  const auto gap = table_.FirstEmptyRow(0, 1, static_cast<std::int32_t>(rows));
  if (!gap) return std::nullopt;
  return static_cast<std::size_t>(*gap);
}

std::optional<std::size_t> Session::FirstMissingRepairRow() const {
  if (!ScheduleStarted()) return std::nullopt;
  return MissingRepairRow();
}

Outcome Session::Calculate(const ItemTexts& texts, const Options& options) {
  BeginOperation();
  ResultTable::Batch batch(table_);
  WorkingValues& v = values_;
  // The run takes a few kilobytes for what it keeps, the views it changes may take more.
  RequireToolkitHeadroom();

  // Every repair number of the schedule must have been added: row n + 1 holds n.
  const std::optional<std::size_t> gap = MissingRepairRow();
  if (gap || v.StartMaxDurability > INT32_MAX) return Outcome{messages::kUnspecifiedRepairs, gap};

  const auto read = [](const FieldText& text) { return StrToInt(TextOf(text)); };
  v.StartCurrentDurability = static_cast<std::uint32_t>(read(texts.CurrentDurability));
  v.StartMaxDurability = static_cast<std::uint32_t>(read(texts.MaxDurability));
  v.StartCost = read(texts.Cost);
  v.StartSellingPrice = read(texts.SellingPrice);
  v.NewMaxDurability = static_cast<std::uint32_t>(read(texts.NewMaxDurability));
  const Item item = ItemOf(v);

  // The start state, into the shared values: a zero divisor leaves them set up to it.
  std::int64_t zeroDividend = 0;
  if (!TryStartState(item, options, v, &zeroDividend)) rules::ThrowZeroDivisor(zeroDividend);

  const WorkingValues start = v;
  if (!Run(options.MinimumSearch, &zeroDividend)) rules::ThrowZeroDivisor(zeroDividend);

  totals_ = TotalsOf(v);
  writes_.Totals = true;

  // The table shows exactly this run's result: nothing of an earlier run stays below it,
  // and every row of it is visible.
  const auto firstAfter = static_cast<std::int64_t>(v.RecordedRepairs) + 2;
  if (firstAfter <= v.StartMaxDurability) {
    table_.ClearCells(1, 2, static_cast<std::int32_t>(firstAfter),
                      static_cast<std::int32_t>(v.StartMaxDurability));
  }
  table_.SetRowCount(static_cast<std::int32_t>(firstAfter));

  // Only a run that succeeds replaces the walk. It is finished when first asked for, from the
  // run's own start and schedule, as minimum search off makes it.
  walk_.reset();
  pendingWalk_ = PendingWalk{start, v, schedule_};
  return {};
}

std::shared_ptr<const CostWalk> Session::Walk() const {
  FinishWalk();
  return walk_;
}

void Session::FinishWalk() const {
  if (!pendingWalk_) return;
  const Schedule& repairs = pendingWalk_->Repairs;
  WalkRecorder walk(repairs);
  if (!walk.HasRoom()) throw OutOfMemoryError();
  const WorkingValues& stop = pendingWalk_->Stop;
  std::shared_ptr<const CostWalk> finished =
      walk.Finish(pendingWalk_->Start, repairs, stop.RecordedRepairs);
  if (!finished) throw OutOfMemoryError();
  walk_ = std::move(finished);
  pendingWalk_.reset();
}

Outcome Session::FindCheapestSmiths(const ItemTexts& item, const Options& options) {
  found_.reset();
  verdict_.reset();
  searched_.clear();
  SmithListReading reading = ReadSmithList(item, options.WithResale, smiths_);
  if (!reading.Problem) {
    return {std::move(reading.Message), reading.Row, reading.Column};
  }
  auto found = std::make_shared<const SmithSchedule>(FindCheapestSchedule(*reading.Problem));
  SmithVerdict verdict = MakeSmithVerdict(*found, reading.Problem->Smiths, smiths_);
  searched_ = smiths_;
  verdict_ = std::move(verdict);
  found_ = std::move(found);
  return {};
}

unsigned Session::FoundStaleness(const ItemTexts& texts, const Options& options) const {
  if (!found_) return kFresh;
  unsigned reasons = kFresh;
  WorkingValues read;
  const bool converted = ReadUnderGuard([&] { ReadItemFields(texts, read); });
  if (!converted || ItemOf(read) != found_->Item) reasons |= kItemChanged;
  if (options.WithResale != found_->WithResale) reasons |= kResaleChanged;
  if (smiths_ != searched_) reasons |= kListChanged;
  return reasons;
}

// Clearing, then one add per range, without an operation per range: the item is read and
// compared once, and each range goes through the add's own per-range step. A schedule fits
// only the item it was found for, so another item gets the message asking for a new search.
Outcome Session::HandOver(std::shared_ptr<const SmithSchedule> found, const ItemTexts& texts,
                          const Options& options) {
  BeginOperation();
  const SmithSchedule& schedule = *found;
  WorkingValues read;
  const bool converted = ReadUnderGuard([&] { ReadItemFields(texts, read); });
  const Item item = ItemOf(read);
  if (!converted || item != schedule.Item || options.WithResale != schedule.WithResale) {
    return {messages::kItemChangedSinceSearch, {}};
  }

  // The new schedule, which keeps the found ranges without a copy, and the toolkit's headroom
  // beside it, taken before the earlier one is cleared: short of memory it fails with
  // everything as it was.
  const auto length = static_cast<std::int32_t>(item.MaxDurability);
  Schedule handed(length, std::shared_ptr<const std::vector<RepairRange>>(found, &found->Ranges));
  RequireToolkitHeadroom(length);
  ResultTable::Batch batch(table_);
  table_.ClearRowsFrom(1);
  ClearSteps();

  // What the adds would have stored: the item, and the fee of the last range.
  WorkingValues& v = values_;
  v.StartCurrentDurability = item.CurrentDurability;
  v.StartMaxDurability = item.MaxDurability;
  v.StartCost = item.Cost;
  v.StartSellingPrice = item.SellingPrice;
  v.NewMaxDurability = item.NewMaxDurability;
  if (!schedule.Ranges.empty()) v.SmithFee = schedule.Ranges.back().Fee;

  // As the first add of the item: locked, the schedule and the table sized, "Считать" enabled,
  // also for an item of maximum durability 1, which has no repair to add.
  LockItemAndStartSchedule(&handed);
  // The table shares the schedule's ranges too.
  table_.SetRepairRows(schedule_.RangeList());
  // Without a repair to add, the fields show what an add of the item leaves: the range's end
  // lowered to none.
  if (schedule.Ranges.empty()) {
    writes_.To = UIntToStr(item.MaxDurability - 1);
    return {};
  }

  // The fields show the last range as it was added; the fee in a form that converts back to
  // the same bits (a fee of 2^31 or more as its negative text).
  const RepairRange& last = schedule.Ranges.back();
  writes_.Fee = IntToStr(static_cast<std::int32_t>(last.Fee));
  writes_.Percent = last.Percent;
  writes_.From = UIntToStr(last.From);
  writes_.To = UIntToStr(last.To);
  return {};
}

std::array<std::string, 3> TotalsTexts(const Totals& totals) {
  return {UIntToStr(totals.Repairs), IntToStr(totals.Uses), IntToStr(totals.PrimeCost)};
}

}  // namespace calc
