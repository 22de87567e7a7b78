#include "smith_search.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <limits>

#include "cost_rules.h"
#include "working_values.h"

// How the search works. Write D for the money spent less the resale value and U for the uses
// of a state. For a threshold t, "trunc(D / U) <= t" is the sign of D - lambda U (U > 0): for
// t >= 0 it is D - (t + 1) U < 0, for t < 0 it is D - t U <= 0. The resale value depends only
// on the number of repairs K, so the least D - lambda U after K repairs is a constant of K plus
// a running sum of one independent choice per repair, the least fee - lambda restored. One pass
// over the repairs thus tells whether some schedule reaches trunc(D / U) <= t at some K >= 1,
// and gives the state that reaches the least D - lambda U. The lowest t comes from Dinkelbach's
// iteration: test one below the best t found so far; the state the pass gives has a lower
// trunc(D / U), which becomes the new t, until the test fails. A last pass at the lowest t finds
// the fewest repairs that reach it and the schedule. The start state is compared apart: only
// there can the table's 32-bit cost of one use wrap (see Run).
//
// Every sum stays inside 64 bits: up to the 32-bit bound the fees add up to less than 2^32 and
// the uses to less than 2^31, and every lambda tried lies within 2^31 + 1 of zero, so
// |D - lambda U| stays below 2^63. Nothing is decided in floating point.

namespace calc {
namespace {

constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
// After one repair or more the uses are at least 2 and |D| is below 2^32, so trunc(D / U) is
// at least -2^31 + 1: no lower threshold can be reached.
constexpr std::int64_t kLowestTrunc = -(std::int64_t{1} << 31) + 1;
constexpr int kPercents = 9;

// "trunc(D / U) <= t" as a test of the excess D - lambda U.
struct Threshold {
  std::int64_t lambda = 0;
  bool strict = false;

  bool Holds(std::int64_t excess) const { return strict ? excess < 0 : excess <= 0; }
};

Threshold AtMost(std::int64_t t) {
  return t >= 0 ? Threshold{t + 1, true} : Threshold{t, false};
}

// The smiths of one percent available over a segment.
struct Lane {
  std::uint32_t percent = 0;
  std::uint32_t fee = 0;      // the cheapest, the only one a search takes
  std::uint32_t dearest = 0;  // what the 32-bit bound counts
};

// Repairs first..last, for which the same smiths are available; lanes by percent, highest
// first, so that the first of equal choices is the higher percent.
struct Segment {
  std::uint32_t first = 0;
  std::uint32_t last = 0;
  std::array<Lane, kPercents> lanes{};
  int count = 0;
};

// One repair's choice: the least fee - lambda restored, the first lane on ties.
struct Choice {
  std::int64_t value = std::numeric_limits<std::int64_t>::max();
  std::uint32_t fee = 0;
  std::uint32_t restored = 0;
  std::uint32_t percent = 0;
};

// Every lane restores at least one use (maximum durability 10 or more).
inline Choice Choose(const Lane* lanes, int count, std::uint32_t maxDurability,
                     std::int64_t lambda) {
  Choice best;
  for (int i = 0; i < count; ++i) {
    const std::uint32_t restored = rules::RestoredUses(lanes[i].percent, maxDurability);
    const std::int64_t value = std::int64_t{lanes[i].fee} - lambda * std::int64_t{restored};
    if (value < best.value) best = {value, lanes[i].fee, restored, lanes[i].percent};
  }
  return best;
}

// Only the lanes that restore something make the repair; when none does, the walk ends there
// and the choice (by fee alone) only fills the schedule.
inline Choice ChooseMaking(const Segment& segment, std::uint32_t maxDurability,
                           std::int64_t lambda, bool* makes) {
  Choice best;
  *makes = false;
  for (int i = 0; i < segment.count; ++i) {
    const Lane& lane = segment.lanes[static_cast<std::size_t>(i)];
    const std::uint32_t restored = rules::RestoredUses(lane.percent, maxDurability);
    if (restored == 0 && *makes) continue;
    const std::int64_t value = std::int64_t{lane.fee} - lambda * std::int64_t{restored};
    if ((restored != 0 && !*makes) || value < best.value) {
      best = {value, lane.fee, restored, lane.percent};
      *makes = restored != 0;
    }
  }
  return best;
}

// For lambda >= 0 a lane never wins against a higher percent that costs no more: it restores
// no more, and ties go to the higher percent. Keeps the others, in order.
int UndominatedLanes(const Segment& segment, std::int64_t lambda, Lane* out) {
  int count = 0;
  std::uint32_t cheapest = std::numeric_limits<std::uint32_t>::max();
  for (int i = 0; i < segment.count; ++i) {
    const Lane& lane = segment.lanes[static_cast<std::size_t>(i)];
    if (lambda >= 0 && count > 0 && lane.fee >= cheapest) continue;
    cheapest = std::min(cheapest, lane.fee);
    out[count++] = lane;
  }
  return count;
}

std::vector<Segment> MakeSegments(const std::vector<Smith>& smiths, std::uint32_t repairs) {
  std::vector<std::uint32_t> cuts{1, repairs + 1};
  for (const Smith& smith : smiths) {
    if (smith.From > smith.To) continue;
    cuts.push_back(smith.From);
    cuts.push_back(smith.To + 1);
  }
  std::ranges::sort(cuts);
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

  std::vector<Segment> segments;
  for (std::size_t i = 0; i + 1 < cuts.size() && cuts[i] <= repairs; ++i) {
    Segment segment;
    segment.first = cuts[i];
    segment.last = cuts[i + 1] - 1;
    for (std::uint32_t percent = 90; percent >= 10; percent -= 10) {
      Lane lane{percent, 0, 0};
      bool any = false;
      for (const Smith& smith : smiths) {
        if (smith.Percent != percent || smith.From > segment.first || smith.To < segment.last) {
          continue;
        }
        lane.fee = any ? std::min(lane.fee, smith.Fee) : smith.Fee;
        lane.dearest = any ? std::max(lane.dearest, smith.Fee) : smith.Fee;
        any = true;
      }
      if (any) segment.lanes[static_cast<std::size_t>(segment.count++)] = lane;
    }
    segments.push_back(segment);
  }
  return segments;
}

class Search {
 public:
  explicit Search(const SmithProblem& problem);
  SmithSchedule Run() const;

 private:
  // The state a pass found with the least D - lambda U.
  struct Least {
    bool holds = false;  // it reaches the threshold
    std::int64_t spentLessResale = 0;
    std::int64_t uses = 0;
  };

  std::uint32_t MaxDurabilityBefore(std::uint32_t repair) const {
    return item_.MaxDurability - repair + 1;
  }
  std::int64_t Resale(std::uint32_t repairs) const {
    return withResale_ ? resale_[repairs] : 0;
  }
  void FindBound();
  void ComputeResale();
  Least Minimise(Threshold threshold) const;
  void Build(Threshold threshold, bool findRepairs, SmithSchedule& out) const;

  Item item_;
  bool withResale_ = false;
  std::uint32_t repairs_ = 0;  // M
  std::vector<Segment> segments_;
  std::int32_t startCost_ = 0;  // the start state's cost of one use, as the table shows it
  std::uint32_t searched_ = 0;  // R
  bool bounded_ = false;
  // The last repair made at a maximum durability of 10 or more, where every percent restores.
  std::uint32_t bulkLast_ = 0;
  std::vector<std::int32_t> resale_;  // after K repairs, K = 0..R, when resale counts
};

Search::Search(const SmithProblem& problem)
    : item_(problem.Item),
      withResale_(problem.WithResale),
      repairs_(problem.Item.MaxDurability - 1) {
  assert(item_.MaxDurability >= 1 && item_.MaxDurability <= kMaxSupportedDurability);
  // The start state exactly as the calculation computes it; it throws as the calculation does.
  WorkingValues v;
  v.StartSellingPrice = item_.SellingPrice;
  v.NewMaxDurability = item_.NewMaxDurability;
  v.MaxDurability = item_.MaxDurability;
  ComputeSellingPrice(v);
  v.TotalCost = item_.Cost;
  v.TotalUses = static_cast<std::int32_t>(item_.CurrentDurability);
  v.SellingUsed = withResale_ ? 1u : 0u;
  ComputePrimeCost(v);
  startCost_ = v.PrimeCost;

  segments_ = MakeSegments(problem.Smiths, repairs_);
  bulkLast_ = item_.MaxDurability >= 10 ? item_.MaxDurability - 9 : 0;
  FindBound();
  ComputeResale();
}

void Search::FindBound() {
  std::int64_t spent = item_.Cost;
  std::int64_t obtained = item_.CurrentDurability;
  std::uint32_t next = 1;  // the repair to test
  const auto stop = [&](bool bounded) {
    searched_ = next - 1;
    bounded_ = bounded;
  };
  for (const Segment& segment : segments_) {
    // A repair no smith is available for; ReadSmithList lets none through.
    if (segment.first != next || segment.count == 0) return stop(false);
    std::uint32_t dearest = 0;
    for (int i = 0; i < segment.count; ++i) {
      dearest = std::max(dearest, segment.lanes[static_cast<std::size_t>(i)].dearest);
    }
    for (; next <= segment.last; ++next) {
      const std::uint32_t maxDurability = MaxDurabilityBefore(next);
      if (next <= bulkLast_) {
        // Every lane makes the repair; the highest percent restores the most.
        spent += dearest;
        obtained += rules::RestoredUses(segment.lanes[0].percent, maxDurability);
      } else {
        std::int64_t fee = -1;
        std::uint32_t restored = 0;
        for (int i = 0; i < segment.count; ++i) {
          const Lane& lane = segment.lanes[static_cast<std::size_t>(i)];
          const std::uint32_t r = rules::RestoredUses(lane.percent, maxDurability);
          if (r == 0) continue;
          fee = std::max<std::int64_t>(fee, lane.dearest);
          restored = std::max(restored, r);
        }
        if (fee < 0) return stop(false);  // no smith restores anything: the walk ends
        spent += fee;
        obtained += restored;
      }
      if (spent > kInt32Max || obtained > kInt32Max) return stop(true);
    }
  }
  stop(false);
}

void Search::ComputeResale() {
  if (!withResale_) return;
  // trunc(price x maximum durability / new maximum) as the maximum durability falls by one a
  // repair, kept as quotient and remainder of the magnitude: no division per repair.
  const std::int64_t price = item_.SellingPrice;
  const std::int64_t magnitude = price < 0 ? -price : price;
  const std::int64_t divisor = item_.NewMaxDurability;
  const std::int64_t stepQuotient = magnitude / divisor;
  const std::int64_t stepRemainder = magnitude % divisor;
  std::int64_t numerator = magnitude * item_.MaxDurability;
  std::int64_t quotient = numerator / divisor;
  std::int64_t remainder = numerator % divisor;
  const std::int64_t floor = price / 4;
  resale_.resize(std::size_t{searched_} + 1);
  for (std::uint32_t k = 0; k <= searched_; ++k) {
    const std::int64_t scaled = price < 0 ? -quotient : quotient;
    resale_[k] = rules::Wrap(std::max(scaled, floor));
    quotient -= stepQuotient;
    remainder -= stepRemainder;
    if (remainder < 0) {
      remainder += divisor;
      quotient -= 1;
    }
  }
}

Search::Least Search::Minimise(Threshold threshold) const {
  const std::int64_t lambda = threshold.lambda;
  std::int64_t fees = 0;
  std::int64_t restored = 0;
  std::int64_t leastExcess = std::numeric_limits<std::int64_t>::max();
  Least least;
  const auto state = [&](std::uint32_t repairs) {
    const std::int64_t d = item_.Cost + fees - Resale(repairs);
    const std::int64_t u = std::int64_t{item_.CurrentDurability} + restored;
    const std::int64_t excess = d - lambda * u;
    if (excess < leastExcess) {
      leastExcess = excess;
      least.spentLessResale = d;
      least.uses = u;
    }
  };
  for (const Segment& segment : segments_) {
    if (segment.first > searched_) break;
    Lane lanes[kPercents];
    const int count = UndominatedLanes(segment, lambda, lanes);
    const std::uint32_t last = std::min(segment.last, searched_);
    std::uint32_t n = segment.first;
    for (const std::uint32_t bulk = std::min(last, bulkLast_); n <= bulk; ++n) {
      const Choice choice = Choose(lanes, count, MaxDurabilityBefore(n), lambda);
      fees += choice.fee;
      restored += choice.restored;
      state(n);
    }
    for (; n <= last; ++n) {
      bool makes = false;
      const Choice choice = ChooseMaking(segment, MaxDurabilityBefore(n), lambda, &makes);
      assert(makes);  // the bound ends the search where no smith restores anything
      fees += choice.fee;
      restored += choice.restored;
      state(n);
    }
  }
  least.holds = threshold.Holds(leastExcess);
  return least;
}

void Search::Build(Threshold threshold, bool findRepairs, SmithSchedule& out) const {
  const std::int64_t lambda = threshold.lambda;
  std::int64_t fees = 0;
  std::int64_t restored = 0;
  bool found = !findRepairs;
  const auto take = [&](std::uint32_t n, const Choice& choice) {
    if (!out.Ranges.empty()) {
      RepairRange& range = out.Ranges.back();
      if (range.Fee == choice.fee && range.Percent == choice.percent && range.To + 1 == n) {
        range.To = n;
        return;
      }
    }
    out.Ranges.push_back({n, n, choice.fee, choice.percent});
  };
  const auto state = [&](std::uint32_t n, const Choice& choice) {
    if (found || n > searched_) return;
    fees += choice.fee;
    restored += choice.restored;
    const std::int64_t d = item_.Cost + fees - Resale(n);
    const std::int64_t u = std::int64_t{item_.CurrentDurability} + restored;
    if (threshold.Holds(d - lambda * u)) {
      found = true;
      out.Lowest.Repairs = n;
      out.Uses = static_cast<std::int32_t>(u);
    }
  };
  for (const Segment& segment : segments_) {
    assert(segment.count > 0);
    Lane lanes[kPercents];
    const int count = UndominatedLanes(segment, lambda, lanes);
    std::uint32_t n = segment.first;
    for (const std::uint32_t bulk = std::min(segment.last, bulkLast_); n <= bulk; ++n) {
      const Choice choice = Choose(lanes, count, MaxDurabilityBefore(n), lambda);
      state(n, choice);
      take(n, choice);
    }
    for (; n <= segment.last; ++n) {
      bool makes = false;
      const Choice choice = ChooseMaking(segment, MaxDurabilityBefore(n), lambda, &makes);
      if (makes) state(n, choice);
      take(n, choice);
    }
  }
  assert(found);
}

SmithSchedule Search::Run() const {
  SmithSchedule out;
  out.Item = item_;
  out.WithResale = withResale_;
  out.RepairNumbers = repairs_;
  out.SearchedRepairs = searched_;
  out.Bounded = bounded_;
  out.Lowest = {0, startCost_};
  out.Uses = static_cast<std::int32_t>(item_.CurrentDurability);

  // The start state is taken as the table shows it. Only there can its cost of one use wrap:
  // its uses may be 1, so the quotient may leave 32 bits. After a repair the uses are 2 or
  // more and the quotient stays within 32 bits, so there the cost is trunc(D / U) + 1 and
  // trunc is monotone: the lowest cost belongs to the lowest trunc(D / U).
  bool later = false;
  Threshold final = AtMost(std::int64_t{startCost_} - 1);
  if (searched_ >= 1 && std::int64_t{startCost_} - 2 >= kLowestTrunc) {
    // Does some state after a repair cost less than the start state?
    Least least = Minimise(AtMost(std::int64_t{startCost_} - 2));
    if (least.holds) {
      std::int64_t t = least.spentLessResale / least.uses;
      while (t - 1 >= kLowestTrunc) {
        least = Minimise(AtMost(t - 1));
        if (!least.holds) break;
        const std::int64_t lower = least.spentLessResale / least.uses;
        assert(lower < t);
        t = lower;
      }
      later = true;
      final = AtMost(t);
      out.Lowest.PrimeCost = static_cast<std::int32_t>(t + 1);
    }
  }
  Build(final, later, out);
  return out;
}

}  // namespace

SmithSchedule FindCheapestSchedule(const SmithProblem& problem) {
  return Search(problem).Run();
}

}  // namespace calc
