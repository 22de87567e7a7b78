#pragma once

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <vector>

#include "calc/calculation.h"
#include "calc/convert.h"
#include "calc/session.h"
#include "fake_window.h"

namespace calc {
// Every test that compares marks of a walk includes this, so they all print them alike.
inline void PrintTo(const WalkMark& mark, std::ostream* os) {
  *os << mark.PrimeCost << " after " << mark.Repairs;
}
}  // namespace calc

// An item and the ranges of repairs added for it, as a user enters them, for the tests that
// run calculations.

struct Add {
  const char* from;
  const char* to;
  int percent;
  const char* fee;
};

struct Item {
  const char* current = "80";
  const char* max = "80";
  const char* cost = "29440";
  const char* resale = "19136";
  const char* newMax = "80";
};

inline const std::vector<Add> kDefaultAdds = {{"1", "79", 60, "11776"}};

// Enters the item, adds every range in turn; the calculation is left to the test.
inline void Prepare(calc::Session& calc, FakeWindow& window, const Item& item,
                    const std::vector<Add>& adds, bool resale, bool minimum) {
  window.texts[Control::StartCurrentDurabilityEnter] = item.current;
  window.texts[Control::StartMaxDurabilityEnter] = item.max;
  window.texts[Control::StartCostEnter] = item.cost;
  window.texts[Control::StartSellingPriceEnter] = item.resale;
  window.texts[Control::NewMaxDurabilityEnter] = item.newMax;
  window.checked[Control::UseSellingLabel] = resale;
  window.checked[Control::UseMinimumSearch] = minimum;
  for (const Add& add : adds) {
    window.Range(add.from, add.to);
    window.Percent(add.percent);
    window.texts[Control::SmithFeeEnter] = add.fee;
    window.AddRepairsClick(calc);
  }
}

// The same item and adds as the model takes them, with no window: the item's numbers, and the
// schedule of the adds, each range's end lowered as the add lowers it.
inline calc::Item ModelItem(const Item& item) {
  const auto bits = [](const char* text) { return static_cast<std::uint32_t>(calc::StrToInt(text)); };
  return {bits(item.current), bits(item.max), calc::StrToInt(item.cost),
          calc::StrToInt(item.resale), bits(item.newMax)};
}

inline calc::Schedule ModelSchedule(const Item& item, const std::vector<Add>& adds) {
  const std::uint32_t max = ModelItem(item).MaxDurability;
  calc::Schedule schedule(static_cast<std::int32_t>(max));
  for (const Add& add : adds) {
    const auto from = static_cast<std::uint32_t>(calc::StrToInt(add.from));
    const auto to = std::min(static_cast<std::uint32_t>(calc::StrToInt(add.to)), max - 1);
    schedule.Add({from, to, static_cast<std::uint32_t>(calc::StrToInt(add.fee)),
                  static_cast<std::uint32_t>(add.percent)});
  }
  return schedule;
}
