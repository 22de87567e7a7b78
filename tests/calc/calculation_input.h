#pragma once

#include <ostream>
#include <vector>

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
