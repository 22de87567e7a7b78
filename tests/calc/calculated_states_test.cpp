// The states a calculation keeps are computed again when read, from a mark every 128 states:
// each, read at random or in turn from anywhere, is the state the calculation reached.
#include "calc/calculated_states.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

#include "calc/calculation.h"
#include "calc/cost_walk.h"
#include "calculation_input.h"

namespace {

struct StatesCase {
  const char* name;
  Item item;
  std::vector<Add> adds;
  bool resale;
  bool minimum;
};

void PrintTo(const StatesCase& c, std::ostream* os) { *os << c.name; }

class CalculatedStatesTest : public testing::TestWithParam<StatesCase> {};

TEST_P(CalculatedStatesTest, AreTheStatesTheCalculationReached) {
  const StatesCase& c = GetParam();
  const calc::Item item = ModelItem(c.item);
  const calc::Schedule schedule = ModelSchedule(c.item, c.adds);
  const calc::Options options{c.resale, c.minimum};
  const calc::WorkingValues start = calc::StartState(item, options);

  // What the calculation keeps, state by state, up to its stop or its zero divisor.
  std::vector<calc::WalkState> expected;
  calc::CalculatedStates states(start, schedule);
  calc::WorkingValues s = start;
  std::int64_t zeroDividend = 0;
  calc::WalkCalculation(
      s, schedule, c.minimum,
      [&](const calc::WorkingValues& v) {
        expected.push_back({v.RecordedUses, v.RecordedPrimeCost});
        states.Keep(v);
      },
      &zeroDividend);
  states.KeptUpTo(s.RecordedRepairs);
  ASSERT_EQ(states.Count(), expected.size());

  for (std::uint32_t k = 0; k < states.Count(); ++k) {
    ASSERT_EQ(states.At(k), expected[k]) << "state " << k;
  }
  // In turn from the first state, from a mark, and from just before and after one.
  for (const std::uint32_t first : {0u, 128u, 127u, 129u, states.Count() - 1}) {
    if (first >= states.Count()) continue;
    calc::CalculatedStates::Reader reader(states, first);
    for (std::uint32_t k = first; k < states.Count(); ++k) {
      ASSERT_EQ(reader.Current(), expected[k]) << "state " << k << " from " << first;
      if (k + 1 < states.Count()) reader.Advance();
    }
  }
}

const Item kLarge{"3000", "3000", "29440", "19136", "3000"};

INSTANTIATE_TEST_SUITE_P(
    Cases, CalculatedStatesTest,
    testing::Values(StatesCase{"Defaults", {}, kDefaultAdds, true, true},
                    StatesCase{"DefaultsToTheEnd", {}, kDefaultAdds, true, false},
                    StatesCase{"WithoutResale", kLarge, {{"1", "2999", 60, "11776"}}, false, false},
                    StatesCase{"ManyRangesAcrossMarks",
                               kLarge,
                               {{"1", "2999", 30, "500"},
                                {"100", "140", 90, "20000"},
                                {"127", "129", 10, "1"},
                                {"1000", "2000", 50, "-7"}},
                               true,
                               false},
                    StatesCase{"NegativePrice",
                               {"3000", "3000", "29440", "-19136", "3000"},
                               {{"1", "2999", 60, "11776"}},
                               true,
                               false},
                    StatesCase{"WornItem",
                               {"1", "3000", "1000000000", "19136", "4000"},
                               {{"1", "2999", 40, "3000"}},
                               true,
                               false},
                    // The uses wrap to zero: the states before the zero divisor are kept.
                    StatesCase{"UpToAZeroDivisor",
                               {"143863", "200000", "29440", "19136", "200000"},
                               {{"1", "199999", 60, "11776"}, {"1", "1", 60, "2000000000"}},
                               false,
                               false}),
    [](const testing::TestParamInfo<StatesCase>& p) { return std::string(p.param.name); });

}  // namespace
