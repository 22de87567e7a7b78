#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calc/session.h"

// The window's controls the core's tests read and set, named as in the window.
enum class Control : std::uint8_t {
  StartCurrentDurabilityEnter,
  StartMaxDurabilityEnter,
  StartCostEnter,
  StartSellingPriceEnter,
  SmithFeeEnter,
  NewMaxDurabilityEnter,
  RepairsFromEnter,
  RepairsToEnter,
  RepairPercentEnter,
  UseSellingLabel,
  UseMinimumSearch,
  StartCalculation,
  RepairingsAllShow,
  DurabilitiesAllShow,
  PrimeCostShow,
};

// The main window in memory, for the core's tests and benchmarks: it holds the stored defaults
// of the real one, runs the session's operations as the window's handlers run them and shows
// what the session says as the window shows it, and records the messages shown and the order
// in which enabled states were set. An operation's error is left to the caller, as the window
// leaves it to its guard, once what the session says has been shown.
class FakeWindow final {
 public:
  FakeWindow();

  void UseSellingLabelClick(calc::Session& session);
  void AddRepairsClick(calc::Session& session);
  void StartCalculationClick(calc::Session& session);
  void ClearResultClick(calc::Session& session);
  // "Перенести в расписание" of the smiths' window; gives the refusal's message, which the
  // smiths' window shows, or the empty text.
  std::string ApplySmithSchedule(calc::Session& session,
                                 std::shared_ptr<const calc::SmithSchedule> schedule);
  // The same with a copy of the schedule.
  std::string ApplySmithSchedule(calc::Session& session, const calc::SmithSchedule& schedule) {
    return ApplySmithSchedule(session, std::make_shared<const calc::SmithSchedule>(schedule));
  }

  // What the fields hold, as the window passes them to the session.
  calc::ItemTexts ItemTexts() const;
  calc::RangeTexts RangeTexts() const;
  calc::Options Options() const;

  // Sets the range fields and the percent ("10%" ... "90%" is index 0 ... 8) in one go.
  void Range(const std::string& from, const std::string& to) {
    texts[Control::RepairsFromEnter] = from;
    texts[Control::RepairsToEnter] = to;
  }
  void Percent(int percent) { percentIndex = calc::IndexOfPercent(static_cast<std::uint32_t>(percent)); }
  // A new item of this maximum durability with every repair in one range, minimum search
  // off, so that a calculation walks and writes every row.
  void WholeRangeOfANewItem(unsigned maxDurability);
  std::vector<std::string> Totals() const;

  std::map<Control, std::string> texts;
  std::map<Control, bool> enabled;
  std::map<Control, bool> checked;
  int percentIndex = calc::kDefaultPercentIndex;
  std::vector<std::string> messages;
  std::vector<std::pair<Control, bool>> enableLog;
  // The table row the last calculation's refusal was about.
  std::optional<std::size_t> refusedRow;

 private:
  template <typename Operation>
  calc::Outcome Run(calc::Session& session, Operation operation);
  void Show(const calc::Session& session);
};
