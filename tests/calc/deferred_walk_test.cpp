// The walk is finished only when first asked for; whatever happens between the calculation and
// that moment, it is the walk the calculation would have given at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "calc/session.h"
#include "calc/cost_walk.h"
#include "calc/errors.h"
#include "calculation_input.h"
#include "fake_window.h"

namespace {

struct Afterwards {
  const char* name;
  Item item;
  std::vector<Add> adds;
  bool resale;
  bool minimum;
  // What happens before the walk is asked for; none of it replaces the walk.
  std::function<void(calc::Session&, FakeWindow&)> then;
};

void PrintTo(const Afterwards& c, std::ostream* os) { *os << c.name; }

void ExpectSameWalk(const calc::CostWalk& walk, const calc::CostWalk& expected) {
  EXPECT_TRUE(std::ranges::equal(walk.States(), expected.States()));
  EXPECT_EQ(walk.Result(), expected.Result());
  EXPECT_EQ(walk.Lowest(), expected.Lowest());
}

class DeferredWalkTest : public testing::TestWithParam<Afterwards> {};

TEST_P(DeferredWalkTest, IsTheWalkOfItsCalculation) {
  const Afterwards& c = GetParam();
  calc::Session atOnce;
  FakeWindow atOnceWindow;
  Prepare(atOnce, atOnceWindow, c.item, c.adds, c.resale, c.minimum);
  atOnceWindow.StartCalculationClick(atOnce);
  const auto expected = atOnce.Walk();
  ASSERT_TRUE(expected);

  calc::Session later;
  FakeWindow window;
  Prepare(later, window, c.item, c.adds, c.resale, c.minimum);
  window.StartCalculationClick(later);
  c.then(later, window);
  const auto walk = later.Walk();
  ASSERT_TRUE(walk);
  ExpectSameWalk(*walk, *expected);
  EXPECT_EQ(later.Walk(), walk);  // finished once
}

const Item kWrapItem{"143863", "200000", "29440", "19136", "200000"};
const std::vector<Add> kWrapAdds = {{"1", "199999", 60, "11776"}, {"1", "1", 60, "2000000000"}};

void AddAgain(calc::Session& calc, FakeWindow& window, const char* from, const char* to,
              const char* fee) {
  window.Range(from, to);
  window.texts[Control::SmithFeeEnter] = fee;
  window.AddRepairsClick(calc);
}

INSTANTIATE_TEST_SUITE_P(
    Afterwards, DeferredWalkTest,
    testing::Values(
        // A cheap smith from repair 30 on would bring the cost down to 210.
        Afterwards{"AnAddChangesTheSchedule", {}, kDefaultAdds, false, false,
                   [](calc::Session& calc, FakeWindow& window) {
                     AddAgain(calc, window, "30", "79", "1000");
                   }},
        Afterwards{"AnAddAfterMinimumSearchStopped", {}, kDefaultAdds, false, true,
                   [](calc::Session& calc, FakeWindow& window) {
                     AddAgain(calc, window, "1", "79", "100");
                   }},
        Afterwards{"AnAddThatIsRefused", {}, kDefaultAdds, true, true,
                   [](calc::Session& calc, FakeWindow& window) {
                     AddAgain(calc, window, "0", "79", "100");
                     ASSERT_EQ(window.messages.size(), 1u);
                   }},
        // The same start walks the same states: the run rewrites the rows with what they
        // held, up to the zero divisor it meets after where the first run stopped.
        Afterwards{"ARunFromTheSameStartThatFails", kWrapItem, kWrapAdds, false, true,
                   [](calc::Session& calc, FakeWindow& window) {
                     window.checked[Control::UseMinimumSearch] = false;
                     EXPECT_THROW(window.StartCalculationClick(calc), calc::ZeroDivideError);
                   }},
        // With resale every state costs another amount: the run writes its states over the
        // first run's before it meets the zero divisor.
        Afterwards{"ARunFromAnotherStartThatFails", kWrapItem, kWrapAdds, false, true,
                   [](calc::Session& calc, FakeWindow& window) {
                     window.checked[Control::UseSellingLabel] = true;
                     window.checked[Control::UseMinimumSearch] = false;
                     EXPECT_THROW(window.StartCalculationClick(calc), calc::ZeroDivideError);
                   }},
        Afterwards{"TheSupportedMaximumAndAnAdd",
                   {"1048559", "1048559", "29440", "19136", "1048559"},
                   {{"1", "1048558", 60, "11776"}}, true, true,
                   [](calc::Session& calc, FakeWindow& window) {
                     AddAgain(calc, window, "1", "1048558", "1");
                   }}),
    [](const testing::TestParamInfo<Afterwards>& p) { return std::string(p.param.name); });

// Asked for after a later calculation, it is that calculation's walk, whether the first one's
// was ever finished or not.
TEST(DeferredWalk, ALaterCalculationReplacesAWalkNeverAskedFor) {
  calc::Session calc;
  FakeWindow window;
  Prepare(calc, window, {}, kDefaultAdds, false, true);
  window.StartCalculationClick(calc);
  AddAgain(calc, window, "30", "79", "1000");
  window.StartCalculationClick(calc);
  ASSERT_TRUE(calc.Walk());
  EXPECT_EQ(calc.Walk()->Lowest(), (calc::WalkMark{69, 210}));
  EXPECT_EQ(calc.Walk()->Result(), (calc::WalkMark{11, 279}));
}

}  // namespace
