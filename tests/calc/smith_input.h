#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "calc/session.h"
#include "calc/convert.h"
#include "calc/smith_list.h"
#include "calc/smith_search.h"
#include "calculation_input.h"
#include "fake_window.h"

// An item in the main window and a list of smiths, for the tests of the smith search and of
// handing its schedule to the main window.

// The window with the item entered, resale as given and minimum search off.
inline FakeWindow ItemWindow(const Item& item, bool resale) {
  calc::Session unused;
  FakeWindow window;
  Prepare(unused, window, item, {}, resale, false);
  return window;
}

// The problem the list gives for the window's item; the test fails when a check rejects it.
inline calc::SmithProblem Problem(const FakeWindow& window,
                                  const std::vector<calc::SmithRow>& rows) {
  calc::SmithListReading reading =
      calc::ReadSmithList(window.ItemTexts(), window.Options().WithResale, rows);
  EXPECT_EQ(reading.Message, "");
  return reading.Problem.value_or(calc::SmithProblem{});
}

// Adds each range through the real add, typed as a user would type it. An item of maximum
// durability 1 has no repair to add: it gets the one range an add accepts for it, 1 to 1,
// which the add lowers to none.
inline void AddRanges(calc::Session& calc, FakeWindow& window,
                      const std::vector<calc::RepairRange>& ranges) {
  if (ranges.empty()) {
    window.Range("1", "1");
    window.AddRepairsClick(calc);
  }
  for (const calc::RepairRange& range : ranges) {
    window.Range(calc::UIntToStr(range.From), calc::UIntToStr(range.To));
    window.Percent(static_cast<int>(range.Percent));
    window.texts[Control::SmithFeeEnter] =
        calc::IntToStr(static_cast<std::int32_t>(range.Fee));
    window.AddRepairsClick(calc);
  }
}
