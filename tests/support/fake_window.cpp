/*
 * Plays the main window as maps of texts, ticks and enabled states. The handlers hand what the
 * maps hold to a calc::Session through Run, which carries out the operation and then calls Show to
 * copy the session's reported changes back into the maps. A refusal of adding or calculating is
 * appended to messages, while ApplySmithSchedule returns its text instead.
 */
#include "fake_window.h"

FakeWindow::FakeWindow() {
  const calc::ItemTexts item;
  const calc::RangeTexts range;
  // ItemTexts, RangeTexts and Totals read these keys with at(), which throws for a missing key, so
  // each of them needs an entry from the start.
  texts = {
      {Control::StartCurrentDurabilityEnter, *item.CurrentDurability},
      {Control::StartMaxDurabilityEnter, *item.MaxDurability},
      {Control::StartCostEnter, *item.Cost},
      {Control::StartSellingPriceEnter, *item.SellingPrice},
      {Control::SmithFeeEnter, *range.Fee},
      {Control::NewMaxDurabilityEnter, *item.NewMaxDurability},
      {Control::RepairsFromEnter, *range.From},
      {Control::RepairsToEnter, *range.To},
      {Control::RepairingsAllShow, "0"},
      {Control::DurabilitiesAllShow, "0"},
      {Control::PrimeCostShow, "0"},
  };
  for (const auto& [control, text] : texts) enabled[control] = true;
  enabled[Control::RepairPercentEnter] = true;
  enabled[Control::UseSellingLabel] = true;
  enabled[Control::UseMinimumSearch] = true;
  // Starts disabled, unlike the others; Show switches it when the session reports a change for it.
  enabled[Control::StartCalculation] = false;
  checked = {{Control::UseSellingLabel, true}, {Control::UseMinimumSearch, true}};
}

calc::ItemTexts FakeWindow::ItemTexts() const {
  return {texts.at(Control::StartCurrentDurabilityEnter), texts.at(Control::StartMaxDurabilityEnter),
          texts.at(Control::StartCostEnter), texts.at(Control::StartSellingPriceEnter),
          texts.at(Control::NewMaxDurabilityEnter)};
}

calc::RangeTexts FakeWindow::RangeTexts() const {
  return {texts.at(Control::SmithFeeEnter), calc::PercentAt(percentIndex),
          texts.at(Control::RepairsFromEnter), texts.at(Control::RepairsToEnter)};
}

calc::Options FakeWindow::Options() const {
  return {checked.at(Control::UseSellingLabel), checked.at(Control::UseMinimumSearch)};
}

template <typename Operation>
calc::Outcome FakeWindow::Run(calc::Session& session, Operation operation) {
  calc::Outcome outcome;
  try {
    outcome = operation();
  } catch (...) {
    // Shown before the error goes on, so that what the session changed before it threw still
    // reaches the maps.
    Show(session);
    throw;
  }
  Show(session);
  return outcome;
}

void FakeWindow::Show(const calc::Session& session) {
  // Indexed by the number of change.Part, so the order here must be that of the session's
  // enumeration, and a part added there needs its control here.
  static constexpr Control kControlOf[] = {
      Control::StartCurrentDurabilityEnter, Control::StartMaxDurabilityEnter,
      Control::StartCostEnter,              Control::UseMinimumSearch,
      Control::UseSellingLabel,             Control::NewMaxDurabilityEnter,
      Control::StartSellingPriceEnter,      Control::StartCalculation,
  };
  for (const calc::EnabledChange& change : session.EnabledChanges()) {
    const Control control = kControlOf[static_cast<std::size_t>(change.Part)];
    enabled[control] = change.Enabled;
    enableLog.emplace_back(control, change.Enabled);
  }
  const calc::FormWrites& writes = session.Writes();
  // A write that is not set leaves its field as it was typed.
  if (writes.Fee) texts[Control::SmithFeeEnter] = *writes.Fee;
  if (writes.Percent) percentIndex = calc::IndexOfPercent(*writes.Percent);
  if (writes.From) texts[Control::RepairsFromEnter] = *writes.From;
  if (writes.To) texts[Control::RepairsToEnter] = *writes.To;
  if (writes.Totals) {
    const auto totals = calc::TotalsTexts(session.ShownTotals());
    texts[Control::RepairingsAllShow] = totals[0];
    texts[Control::DurabilitiesAllShow] = totals[1];
    texts[Control::PrimeCostShow] = totals[2];
  }
}

void FakeWindow::UseSellingLabelClick(calc::Session& session) {
  Run(session, [&] {
    // The tick is passed on as it stands and is not flipped here: a test sets checked first, then
    // calls this.
    session.ToggleResale(checked.at(Control::UseSellingLabel));
    return calc::Outcome{};
  });
}

void FakeWindow::AddRepairsClick(calc::Session& session) {
  const calc::Outcome outcome = Run(session, [&] { return session.AddRange(ItemTexts(), RangeTexts()); });
  if (outcome.Refused()) messages.push_back(outcome.Message);
}

void FakeWindow::StartCalculationClick(calc::Session& session) {
  // Cleared before the run, so that a calculation that throws does not leave the row of an earlier
  // refusal behind.
  refusedRow.reset();
  const calc::Outcome outcome = Run(session, [&] { return session.Calculate(ItemTexts(), Options()); });
  if (outcome.Refused()) messages.push_back(outcome.Message);
  refusedRow = outcome.Row;
}

void FakeWindow::ClearResultClick(calc::Session& session) {
  Run(session, [&] {
    session.Clear();
    return calc::Outcome{};
  });
}

std::string FakeWindow::ApplySmithSchedule(calc::Session& session,
                                           std::shared_ptr<const calc::SmithSchedule> schedule) {
  return Run(session, [&] {
           return session.HandOver(std::move(schedule), ItemTexts(), Options());
         }).Message;
}

std::vector<std::string> FakeWindow::Totals() const {
  return {texts.at(Control::RepairingsAllShow), texts.at(Control::DurabilitiesAllShow),
          texts.at(Control::PrimeCostShow)};
}

void FakeWindow::WholeRangeOfANewItem(unsigned maxDurability) {
  // For 5000, the current, maximum and new maximum durability all become "5000" and the range runs
  // from "1" to "5000".
  const std::string max = std::to_string(maxDurability);
  texts[Control::StartCurrentDurabilityEnter] = max;
  texts[Control::StartMaxDurabilityEnter] = max;
  texts[Control::NewMaxDurabilityEnter] = max;
  Range("1", max);
  checked[Control::UseMinimumSearch] = false;
}
