#include "smith_search.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <limits>
#include <optional>

#include "calculation.h"
#include "cost_rules.h"
#include "working_values.h"
#include "wrap_point.h"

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
// Which states count. The table's totals are 32-bit: a state counts when its money spent and
// its uses, summed exactly, stay within 2^31 - 1 (both only grow, so the state's own sums
// decide). Those are hard to search directly: the limit ties the repairs' choices together.
// So the passes search a larger set with no limit, in exact arithmetic, and the state they
// choose is checked against it:
//  - no state counts after K_max repairs, the last K at which the cheapest fee and the fewest
//    uses of each repair so far still fit;
//  - a smith cannot be part of a state that counts at repair n when its fee, or what it
//    restores there, would pass the limit even with the cheapest fee and the fewest uses at
//    every repair before n. Both only tighten from one repair to the next, so each smith keeps
//    a stretch of its range, from its first repair on; beyond it (and where it restores
//    nothing) it is dropped. A smith that no state that counts can use shortens nothing.
// When the state chosen in that set fits, it is the answer over every state that counts. When
// it does not (nor with equal choices taken the other way), the search falls back to the
// repairs up to the first at which the dearest fee and the most uses of the smiths kept could
// pass the limit, where every state counts, and says how far it searched.
//
// Sums: fees below 2^32 a repair and uses below 2^20, lambda within 2^31 + 1 of zero; the
// running sums of fee - lambda restored and D - lambda U of a state are kept in 128 bits where
// a state outside the limit could pass 2^63 there. Nothing is decided in floating point.
//
// The schedule after the answer's repairs only fills the table. It takes, repair by repair,
// the smith that adds least to D - lambda U at the answer's threshold among all the smiths,
// which changes only where one smith overtakes another: a run of repairs is taken at once
// where the rounding of the uses restored cannot change the choice (see Fill).

namespace calc {
namespace {

__extension__ typedef __int128 Wide;

constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
// After one repair or more the uses are at least 2 and |D| is below 2^32, so trunc(D / U) is
// at least -2^31 + 1: no lower threshold can be reached.
constexpr std::int64_t kLowestTrunc = -(std::int64_t{1} << 31) + 1;
constexpr int kPercents = 9;

// "trunc(D / U) <= t" as a test of the excess D - lambda U.
struct Threshold {
  std::int64_t lambda = 0;
  bool strict = false;

  bool Holds(Wide excess) const { return strict ? excess < 0 : excess <= 0; }
};

Threshold AtMost(std::int64_t t) {
  return t >= 0 ? Threshold{t + 1, true} : Threshold{t, false};
}

// The smiths of one percent available over a segment.
struct Lane {
  std::uint32_t percent = 0;
  std::uint32_t fee = 0;      // the cheapest, the only one a search takes
  std::uint32_t dearest = 0;  // what the fallback's bound counts

  bool operator==(const Lane&) const = default;
};

// Repairs first..last, for which the same smiths are available; lanes by percent, highest
// first, so that the first of equal choices is the higher percent.
struct Segment {
  std::uint32_t first = 0;
  std::uint32_t last = 0;
  std::array<Lane, kPercents> lanes{};
  int count = 0;
};

// A smith as the segments take it: available for repairs from..to.
struct Offer {
  std::uint32_t fee = 0;
  std::uint32_t percent = 0;
  std::uint32_t from = 0;
  std::uint32_t to = 0;
};

// The cut points of the offers' ranges, then one sweep with a heap per percent: the cheapest
// (and, when asked, the dearest) fee of the offers available; neighbours with the same lanes
// merged. Takes time in proportion to the offers, times their logarithm.
std::vector<Segment> MakeSegments(std::vector<Offer> offers, std::uint32_t repairs,
                                  bool withDearest) {
  std::vector<Segment> segments;
  if (repairs == 0) return segments;
  std::vector<std::uint32_t> cuts{1, repairs + 1};
  cuts.reserve(2 * offers.size() + 2);
  for (const Offer& offer : offers) {
    cuts.push_back(offer.from);
    cuts.push_back(offer.to + 1);
  }
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  std::sort(offers.begin(), offers.end(),
            [](const Offer& a, const Offer& b) { return a.from < b.from; });

  struct Entry {
    std::uint32_t fee;
    std::uint32_t to;
  };
  const auto cheaper = [](const Entry& a, const Entry& b) { return a.fee > b.fee; };
  const auto dearer = [](const Entry& a, const Entry& b) { return a.fee < b.fee; };
  std::array<std::vector<Entry>, kPercents> cheapest;
  std::array<std::vector<Entry>, kPercents> dearest;
  const auto top = [](std::vector<Entry>& heap, auto order, std::uint32_t first) {
    while (!heap.empty() && heap.front().to < first) {
      std::pop_heap(heap.begin(), heap.end(), order);
      heap.pop_back();
    }
    return heap.empty() ? nullptr : &heap.front();
  };

  std::size_t next = 0;
  for (std::size_t i = 0; i + 1 < cuts.size() && cuts[i] <= repairs; ++i) {
    Segment segment;
    segment.first = cuts[i];
    segment.last = cuts[i + 1] - 1;
    for (; next < offers.size() && offers[next].from <= segment.first; ++next) {
      const Offer& offer = offers[next];
      const auto lane = static_cast<std::size_t>(offer.percent / 10 - 1);
      cheapest[lane].push_back({offer.fee, offer.to});
      std::push_heap(cheapest[lane].begin(), cheapest[lane].end(), cheaper);
      if (withDearest) {
        dearest[lane].push_back({offer.fee, offer.to});
        std::push_heap(dearest[lane].begin(), dearest[lane].end(), dearer);
      }
    }
    for (std::size_t lane = kPercents; lane-- > 0;) {
      const Entry* cheap = top(cheapest[lane], cheaper, segment.first);
      if (cheap == nullptr) continue;
      const Entry* dear = withDearest ? top(dearest[lane], dearer, segment.first) : nullptr;
      segment.lanes[static_cast<std::size_t>(segment.count++)] = {
          static_cast<std::uint32_t>((lane + 1) * 10), cheap->fee,
          dear != nullptr ? dear->fee : 0};
    }
    if (!segments.empty() && segments.back().count == segment.count &&
        segments.back().lanes == segment.lanes) {
      segments.back().last = segment.last;
    } else {
      segments.push_back(segment);
    }
  }
  return segments;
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

inline std::int64_t Value(const Lane& lane, std::uint32_t maxDurability, std::int64_t lambda) {
  return std::int64_t{lane.fee} -
         lambda * std::int64_t{rules::RestoredUses(lane.percent, maxDurability)};
}

// The lane with the least fee - lambda restored; on ties the first, or the last when
// kLastOnTies. Every lane restores at least one use.
template <bool kLastOnTies = false>
inline int Choose(const Lane* lanes, int count, std::uint32_t maxDurability, std::int64_t lambda) {
  int best = 0;
  std::int64_t least = Value(lanes[0], maxDurability, lambda);
  for (int i = 1; i < count; ++i) {
    const std::int64_t value = Value(lanes[i], maxDurability, lambda);
    if (kLastOnTies ? value <= least : value < least) {
      least = value;
      best = i;
    }
  }
  return best;
}

// Only the lanes that restore something make the repair; when none does, the walk ends there
// and the choice (by fee alone) only fills the schedule.
int ChooseMaking(const Segment& segment, std::uint32_t maxDurability, std::int64_t lambda) {
  int best = -1;
  bool makes = false;
  std::int64_t least = 0;
  for (int i = 0; i < segment.count; ++i) {
    const Lane& lane = segment.lanes[static_cast<std::size_t>(i)];
    const std::uint32_t restored = rules::RestoredUses(lane.percent, maxDurability);
    if (restored == 0 && makes) continue;
    const std::int64_t value = Value(lane, maxDurability, lambda);
    if (best < 0 || (restored != 0 && !makes) || value < least) {
      best = i;
      least = value;
      makes = restored != 0;
    }
  }
  return best;
}

// Repairs from..to at one smith, after the ranges found so far.
void Take(std::vector<RepairRange>& ranges, std::uint32_t from, std::uint32_t to,
          const Lane& lane) {
  AppendRepairs(ranges, {from, to, lane.fee, lane.percent});
}

std::int64_t CeilDivide(std::int64_t a, std::int64_t b) {  // b > 0
  return a / b + ((a % b) > 0 ? 1 : 0);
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
  // The schedule up to the first state that reaches a threshold, and that state.
  struct Prefix {
    std::uint32_t repairs = 0;
    std::int64_t fees = 0;
    std::int64_t uses = 0;
    std::vector<RepairRange> ranges;
  };

  std::uint32_t MaxDurabilityBefore(std::uint32_t repair) const {
    return item_.MaxDurability - repair + 1;
  }
  std::int64_t Resale(std::uint32_t repairs) const {
    return withResale_ ? resale_[repairs] : 0;
  }
  bool Fits(const Prefix& prefix) const {
    return item_.Cost + prefix.fees <= kInt32Max && prefix.uses <= kInt32Max;
  }
  void FindWalkEnd();
  void Relax(const std::vector<Smith>& smiths);
  void ComputeResale();
  std::uint32_t FallbackBound() const;
  Least Minimise(Threshold threshold, std::uint32_t limit) const;
  template <typename Sum>
  Least MinimiseIn(Threshold threshold, std::uint32_t limit) const;
  std::optional<std::int64_t> LowestTrunc(std::uint32_t limit) const;
  Prefix Reach(Threshold threshold, std::uint32_t limit, bool lastOnTies) const;
  void Fill(std::uint32_t from, Threshold threshold, std::vector<RepairRange>& ranges) const;

  Item item_;
  bool withResale_ = false;
  std::uint32_t repairs_ = 0;      // M
  std::vector<Segment> segments_;  // every smith, for the schedule
  std::int32_t startCost_ = 0;  // the start state's cost of one use, as the table shows it
  // The start state counts: its cost of one use, as its other figures, fits 32 bits.
  bool startCounts_ = true;
  // The last repair made at a maximum durability of 10 or more, where every percent restores.
  std::uint32_t bulkLast_ = 0;
  std::uint32_t walkEnd_ = 0;  // the last repair some smith restores something at, and all before
  // The smiths that states within the limit can use, with the stretches they can use them
  // for; they restore something at every repair of a segment, and cover repairs 1..limit_.
  std::vector<Segment> kept_;
  std::uint32_t limit_ = 0;
  std::vector<std::int32_t> resale_;  // after K repairs, K = 0..limit_, when resale counts
  // No state after a repair has a lower trunc(D / U): 0 when the money less resale can never
  // fall below zero, the fees being never negative.
  std::int64_t lowestTrunc_ = kLowestTrunc;
};

Search::Search(const SmithProblem& problem)
    : item_(problem.Item),
      withResale_(problem.WithResale),
      repairs_(problem.Item.MaxDurability - 1) {
  assert(item_.MaxDurability >= 1 && item_.MaxDurability <= kMaxSupportedDurability);
  // The start state exactly as the calculation computes it; it throws as the calculation does.
  const WorkingValues start = StartState(item_, Options{withResale_, false});
  startCost_ = start.PrimeCost;
  startCounts_ = !FirstWrappedState(start, Schedule()).has_value();

  std::vector<Offer> offers;
  offers.reserve(problem.Smiths.size());
  for (const Smith& smith : problem.Smiths) {
    if (smith.From > smith.To || smith.From > repairs_) continue;
    offers.push_back({smith.Fee, smith.Percent, smith.From, std::min(smith.To, repairs_)});
  }
  segments_ = MakeSegments(std::move(offers), repairs_, false);
  bulkLast_ = item_.MaxDurability >= 10 ? item_.MaxDurability - 9 : 0;
  FindWalkEnd();
  Relax(problem.Smiths);
  ComputeResale();
}

void Search::FindWalkEnd() {
  std::uint32_t next = 1;
  for (const Segment& segment : segments_) {
    // A repair no smith is available for; ReadSmithList lets none through.
    if (segment.first != next || segment.count == 0) break;
    // Every percent restores something up to bulkLast_; after it the highest restores most.
    next = std::max(next, std::min(segment.last, bulkLast_) + 1);
    for (; next <= segment.last; ++next) {
      if (rules::RestoredUses(segment.lanes[0].percent, MaxDurabilityBefore(next)) == 0) {
        walkEnd_ = next - 1;
        return;
      }
    }
  }
  walkEnd_ = next - 1;
}

void Search::Relax(const std::vector<Smith>& smiths) {
  // What the money and the uses may still grow by at repair n, after the cheapest fee and the
  // fewest uses at every repair before it: slackFee[n], slackUses[n] for n = 1..K_max.
  std::vector<std::int64_t> slackFee{0};
  std::vector<std::int64_t> slackUses{0};
  slackFee.reserve(std::size_t{walkEnd_} + 2);
  slackUses.reserve(std::size_t{walkEnd_} + 2);
  std::int64_t spent = item_.Cost;
  std::int64_t obtained = item_.CurrentDurability;
  std::uint32_t n = 1;
  for (const Segment& segment : segments_) {
    if (n > walkEnd_) break;
    std::uint32_t cheapest = segment.lanes[0].fee;
    for (int i = 1; i < segment.count; ++i) {
      cheapest = std::min(cheapest, segment.lanes[static_cast<std::size_t>(i)].fee);
    }
    const Lane& lowest = segment.lanes[static_cast<std::size_t>(segment.count - 1)];
    bool fits = true;
    for (; n <= segment.last && n <= walkEnd_; ++n) {
      const std::uint32_t maxDurability = MaxDurabilityBefore(n);
      std::int64_t fee = cheapest;
      std::int64_t restored = rules::RestoredUses(lowest.percent, maxDurability);
      if (n > bulkLast_) {
        fee = std::numeric_limits<std::int64_t>::max();
        restored = fee;
        for (int i = 0; i < segment.count; ++i) {
          const Lane& lane = segment.lanes[static_cast<std::size_t>(i)];
          const std::uint32_t r = rules::RestoredUses(lane.percent, maxDurability);
          if (r == 0) continue;
          fee = std::min<std::int64_t>(fee, lane.fee);
          restored = std::min<std::int64_t>(restored, r);
        }
      }
      slackFee.push_back(kInt32Max - spent);
      slackUses.push_back(kInt32Max - obtained);
      if (fee > slackFee.back() || restored > slackUses.back()) {
        fits = false;
        break;
      }
      spent += fee;
      obtained += restored;
    }
    if (!fits) break;
  }
  const std::uint32_t kMax = n - 1;

  // Each smith's stretch: usable at repair j while its fee and what it restores there fit the
  // slack, and it restores something. The slack of the fee only shrinks; what a smith
  // restores falls by at most one a repair while the slack of the uses falls by one or more.
  // So a smith stays usable from its first repair up to some last one, found by bisection.
  std::vector<Offer> offers;
  for (const Smith& smith : smiths) {
    if (smith.From > smith.To || smith.From > kMax) continue;
    const auto usable = [&](std::uint32_t j) {
      const std::uint32_t restored = rules::RestoredUses(smith.Percent, MaxDurabilityBefore(j));
      return smith.Fee <= slackFee[j] && restored >= 1 && restored <= slackUses[j];
    };
    if (!usable(smith.From)) continue;
    std::uint32_t low = smith.From;                  // usable
    std::uint32_t high = std::min(smith.To, kMax);  // the last candidate
    while (low < high) {
      const std::uint32_t middle = low + (high - low + 1) / 2;
      if (usable(middle)) {
        low = middle;
      } else {
        high = middle - 1;
      }
    }
    offers.push_back({smith.Fee, smith.Percent, smith.From, low});
  }
  kept_ = MakeSegments(std::move(offers), kMax, true);

  // A repair no kept smith can make ends every state that counts before it.
  std::uint32_t next = 1;
  for (const Segment& segment : kept_) {
    if (segment.first != next || segment.count == 0) break;
    next = segment.last + 1;
  }
  limit_ = next - 1;
  while (!kept_.empty() && kept_.back().first > limit_) kept_.pop_back();
}

void Search::ComputeResale() {
  if (!withResale_) {
    if (item_.Cost >= 0) lowestTrunc_ = 0;
    return;
  }
  // The resale value after K repairs as the calculation steps it, the share of the price
  // following the maximum durability down with no division per repair.
  WorkingValues v = StartState(item_, Options{withResale_, false});
  rules::SteppedQuotient share = ResaleShare(v);
  resale_.resize(std::size_t{limit_} + 1);
  std::int64_t dearest = std::numeric_limits<std::int64_t>::min();
  for (std::uint32_t k = 0; k <= limit_; ++k) {
    if (k > 0) {
      v.MaxDurability -= 1;
      share.StepDown();
      SetSellingPrice(v, share.Truncated());
    }
    resale_[k] = v.SellingPrice;
    dearest = std::max<std::int64_t>(dearest, resale_[k]);
  }
  if (item_.Cost - dearest >= 0) lowestTrunc_ = 0;
}

// The first repair at which the dearest fee of a kept smith and the most one restores, at
// every repair so far, could pass 2^31 - 1: up to it every state of the kept smiths counts.
std::uint32_t Search::FallbackBound() const {
  std::int64_t spent = item_.Cost;
  std::int64_t obtained = item_.CurrentDurability;
  for (const Segment& segment : kept_) {
    std::uint32_t dearest = 0;
    for (int i = 0; i < segment.count; ++i) {
      dearest = std::max(dearest, segment.lanes[static_cast<std::size_t>(i)].dearest);
    }
    for (std::uint32_t n = segment.first; n <= segment.last && n <= limit_; ++n) {
      spent += dearest;
      obtained += rules::RestoredUses(segment.lanes[0].percent, MaxDurabilityBefore(n));
      if (spent > kInt32Max || obtained > kInt32Max) return n - 1;
    }
  }
  return limit_;
}

// Sums in 64 bits where they cannot pass 2^62: each repair adds less than 2^32 + |lambda| x
// the maximum durability to them, and the start state's part is below 2^53.
Search::Least Search::Minimise(Threshold threshold, std::uint32_t limit) const {
  const Wide magnitude = threshold.lambda < 0 ? -Wide{threshold.lambda} : Wide{threshold.lambda};
  const Wide most =
      Wide{limit} * ((Wide{1} << 32) + magnitude * item_.MaxDurability) + (Wide{1} << 53);
  return most < (Wide{1} << 62) ? MinimiseIn<std::int64_t>(threshold, limit)
                                 : MinimiseIn<Wide>(threshold, limit);
}

template <typename Sum>
Search::Least Search::MinimiseIn(Threshold threshold, std::uint32_t limit) const {
  const std::int64_t lambda = threshold.lambda;
  const std::int64_t startExcess =
      std::int64_t{item_.Cost} - lambda * std::int64_t{item_.CurrentDurability};
  Sum sum = 0;  // of fee - lambda restored
  std::int64_t fees = 0;
  std::int64_t restored = 0;
  Sum leastExcess = 0;
  std::uint32_t leastRepairs = 0;
  Least least;
  for (const Segment& segment : kept_) {
    if (segment.first > limit) break;
    Lane lanes[kPercents];
    const int count = UndominatedLanes(segment, lambda, lanes);
    const std::uint32_t last = std::min(segment.last, limit);
    for (std::uint32_t n = segment.first; n <= last; ++n) {
      const std::uint32_t maxDurability = MaxDurabilityBefore(n);
      const Lane& lane = lanes[Choose(lanes, count, maxDurability, lambda)];
      const std::uint32_t r = rules::RestoredUses(lane.percent, maxDurability);
      sum += std::int64_t{lane.fee} - lambda * std::int64_t{r};
      fees += lane.fee;
      restored += r;
      const Sum excess = sum + (startExcess - Resale(n));
      if (leastRepairs == 0 || excess < leastExcess) {
        leastExcess = excess;
        leastRepairs = n;
        least.spentLessResale = item_.Cost + fees - Resale(n);
        least.uses = std::int64_t{item_.CurrentDurability} + restored;
      }
    }
  }
  least.holds = leastRepairs != 0 && threshold.Holds(Wide{leastExcess});
  return least;
}

// The lowest trunc(D / U) after 1..limit repairs of the kept smiths, when it costs less than
// the start state, or at all when the start state does not count (see Run).
std::optional<std::int64_t> Search::LowestTrunc(std::uint32_t limit) const {
  // Against a start state that does not count, any state after a repair that counts.
  const std::int64_t below = startCounts_ ? std::int64_t{startCost_} - 2 : kInt32Max - 1;
  if (limit < 1 || below < lowestTrunc_) return std::nullopt;
  Least least = Minimise(AtMost(below), limit);
  if (!least.holds) return std::nullopt;
  std::int64_t t = least.spentLessResale / least.uses;
  while (t - 1 >= lowestTrunc_) {
    least = Minimise(AtMost(t - 1), limit);
    if (!least.holds) break;
    const std::int64_t lower = least.spentLessResale / least.uses;
    assert(lower < t);
    t = lower;
  }
  return t;
}

Search::Prefix Search::Reach(Threshold threshold, std::uint32_t limit, bool lastOnTies) const {
  const std::int64_t lambda = threshold.lambda;
  Prefix prefix;
  prefix.uses = item_.CurrentDurability;
  for (const Segment& segment : kept_) {
    const std::uint32_t last = std::min(segment.last, limit);
    for (std::uint32_t n = segment.first; n <= last; ++n) {
      const std::uint32_t maxDurability = MaxDurabilityBefore(n);
      const Lane* lanes = segment.lanes.data();
      const int c = lastOnTies ? Choose<true>(lanes, segment.count, maxDurability, lambda)
                               : Choose(lanes, segment.count, maxDurability, lambda);
      const Lane& lane = lanes[c];
      Take(prefix.ranges, n, n, lane);
      prefix.fees += lane.fee;
      prefix.uses += rules::RestoredUses(lane.percent, maxDurability);
      const std::int64_t d = item_.Cost + prefix.fees - Resale(n);
      if (threshold.Holds(Wide{d} - Wide{lambda} * prefix.uses)) {
        prefix.repairs = n;
        return prefix;
      }
    }
  }
  assert(false);  // the threshold is one a pass reached
  return prefix;
}

// The schedule from repair `from` on, by the least fee - lambda restored among all smiths.
// Between two lanes the difference of the uses restored lies within one of
// (difference of percents) x maximum durability / 100, so the choice c stays ahead of a lane j
// wherever 100 (fee_j - fee_c) - 100 |lambda| - lambda (p_j - p_c) m >= 0: linear in the
// maximum durability m, so a run of repairs is known at once from its ends.
void Search::Fill(std::uint32_t from, Threshold threshold, std::vector<RepairRange>& ranges) const {
  const std::int64_t lambda = threshold.lambda;
  const std::int64_t magnitude = lambda < 0 ? -lambda : lambda;
  for (const Segment& segment : segments_) {
    if (segment.last < from) continue;
    assert(segment.count > 0);
    std::uint32_t n = std::max(segment.first, from);
    Lane lanes[kPercents];
    const int count = UndominatedLanes(segment, lambda, lanes);
    const std::uint32_t bulk = std::min(segment.last, bulkLast_);
    while (n <= bulk) {
      const std::uint32_t high = MaxDurabilityBefore(n);
      const int c = Choose(lanes, count, high, lambda);
      std::int64_t low = MaxDurabilityBefore(bulk);  // the lowest m the run may reach
      for (int j = 0; j < count && low < high; ++j) {
        if (j == c) continue;
        const std::int64_t a = 100 * (std::int64_t{lanes[j].fee} - lanes[c].fee) - 100 * magnitude;
        const std::int64_t b =
            lambda * (std::int64_t{lanes[j].percent} - std::int64_t{lanes[c].percent});
        if (a - b * high < 0) {
          low = high;  // too close to call beyond this repair
        } else if (b < 0 && a < 0) {
          low = std::max(low, CeilDivide(-a, -b));
        }
      }
      const auto to = static_cast<std::uint32_t>(n + (high - low));
      Take(ranges, n, to, lanes[c]);
      n = to + 1;
    }
    for (; n <= segment.last; ++n) {
      const int c = ChooseMaking(segment, MaxDurabilityBefore(n), lambda);
      Take(ranges, n, n, segment.lanes[static_cast<std::size_t>(c)]);
    }
  }
}

SmithSchedule Search::Run() const {
  SmithSchedule out;
  out.Item = item_;
  out.WithResale = withResale_;
  out.RepairNumbers = repairs_;
  out.SearchedRepairs = walkEnd_;
  out.Lowest = {0, startCost_};
  out.Uses = static_cast<std::int32_t>(item_.CurrentDurability);

  // The start state is taken as the table shows it. Only there can its cost of one use wrap:
  // its uses may be 1, so the quotient may leave 32 bits; then it does not count, and any
  // state after a repair that counts is the answer before it. After a repair the uses are 2 or
  // more and, within the limit, the quotient stays within 32 bits, so there the cost is
  // trunc(D / U) + 1 and trunc is monotone: the lowest cost belongs to the lowest trunc(D / U).
  Threshold final = AtMost(std::int64_t{startCost_} - 1);
  std::optional<std::int64_t> t = LowestTrunc(limit_);
  std::optional<Prefix> answer;
  if (t) {
    // Of equal choices the higher percent, as the schedule after the answer takes them; when
    // that passes the limit, the lower percent, which for lambda > 0 costs and restores less.
    answer = Reach(AtMost(*t), limit_, false);
    if (!Fits(*answer)) {
      Prefix other = Reach(AtMost(*t), limit_, true);
      answer = Fits(other) ? std::optional<Prefix>(std::move(other)) : std::nullopt;
    }
    if (!answer) {
      out.Bounded = true;
      out.SearchedRepairs = FallbackBound();
      assert(out.SearchedRepairs < limit_);
      t = LowestTrunc(out.SearchedRepairs);
      if (t) answer = Reach(AtMost(*t), out.SearchedRepairs, false);
    }
  }
  out.StartWraps = !answer && !startCounts_;
  if (answer) {
    final = AtMost(*t);
    out.Lowest = {answer->repairs, static_cast<std::int32_t>(*t + 1)};
    out.Uses = static_cast<std::int32_t>(answer->uses);
    out.Ranges = std::move(answer->ranges);
  }
  Fill(out.Lowest.Repairs + 1, final, out.Ranges);
  return out;
}

}  // namespace

SmithSchedule FindCheapestSchedule(const SmithProblem& problem) {
  return Search(problem).Run();
}

}  // namespace calc
