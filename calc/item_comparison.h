#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cost_walk.h"
#include "item_file.h"
#include "smith_list.h"
#include "smith_search.h"

namespace calc {

// Several items compared by what one battle costs with the smiths a player knows: for each,
// the cheapest schedule of the list of "Подбор кузнецов" as its search finds it, the lowest
// cost, after how many repairs, the uses and the money spent by then; and what an item is
// worth paying against the best of the others.

// One item's figures with a list of smiths.
struct ItemFigures {
  // Why there are none: the search's refusal ("Нет кузнеца для ремонта 85!") or the error
  // report's text of what it threw ("Floating point division by zero."); else empty.
  std::string Refusal;
  std::shared_ptr<const SmithSchedule> Found;  // set exactly when Refusal is empty
  std::int64_t MoneySpent = 0;                  // at the lowest state
};

// The figures "Подобрать" of the smiths' window gives for the item in the main window: the
// item read from the texts it shows when opened, the list read and searched the same way.
ItemFigures FiguresOf(const Item& item, bool withResale, std::span<const SmithRow> smiths);

// The money spent after this many repairs of a schedule that covers them: the item's cost
// and every fee, summed exactly.
std::int64_t MoneySpentAfter(const Item& item, std::span<const RepairRange> ranges,
                             std::uint32_t repairs);

// The states of the found schedule's walk, as minimum search off makes it, from the state
// before any repair up to the last one whose figures 32 bits still hold (FirstWrappedState):
// what the comparison's chart draws. Empty when the start state's already do not.
std::vector<WalkState> TrueWalkOf(const SmithSchedule& found);

struct ComparedItem {
  std::size_t Number = 0;  // from 1, in the order the items were added; never reused
  ItemFile File;
  ItemFigures Figures;
};

// The items compared and their figures, for one list of smiths at a time.
class Comparison {
 public:
  // Adds an item with its figures for this list; gives its number.
  std::size_t Add(ItemFile file, std::span<const SmithRow> smiths);
  void Remove(std::size_t number);
  // Every item's figures again, for this list.
  void Recompute(std::span<const SmithRow> smiths);

  std::span<const ComparedItem> Items() const { return items_; }
  const ComparedItem* Find(std::size_t number) const;
  // Cheapest first: by the lowest cost, then the fewer repairs, then the number; the refused
  // ones last, by number.
  std::vector<const ComparedItem*> Ranked() const;

 private:
  std::vector<ComparedItem> items_;
  std::size_t next_ = 1;
};

// The cost of one battle never falls as the purchase price rises, over the prices from 0 up to
// this one: the highest at which the state before any repair still keeps its figures within
// 32 bits (see docs/items.md for why, and where the claim stops).
std::int64_t HighestSearchedPrice(const Item& item, bool withResale);

// What an item is worth: the highest purchase price at which its cheapest battle costs no
// more than that of the best other item of the comparison.
struct ItemWorth {
  enum class Kind : std::uint8_t {
    Refused,  // Refusal says why
    Price,    // Price is the highest; Price + 1 costs more
    None,     // even at 0 it costs more
    Any,      // every price up to Price, the top of those searched, costs no more
  };
  Kind Answer = Kind::Refused;
  std::string Refusal;
  std::size_t Other = 0;          // the best other item's number
  std::int32_t OtherCost = 0;     // and its lowest cost
  std::int64_t Price = 0;
  std::int32_t CostAtPrice = 0;   // the item's lowest cost at Price
  std::int32_t CostAbove = 0;     // and at Price + 1 (Kind::Price only)
  // Some search on the way proved its answer only up to some repairs (SmithSchedule::Bounded):
  // there the cost is not proved never to fall, and neither is the price.
  bool Bounded = false;
};
ItemWorth WorthOf(const Comparison& comparison, std::size_t number,
                  std::span<const SmithRow> smiths);

// The highest price in 0..top at which cost(price) <= target, by bisection, for a cost that
// never falls as the price rises; none when even 0 costs more.
template <typename Cost>
std::optional<std::int64_t> HighestPriceAtMost(std::int64_t top, std::int64_t target, Cost&& cost) {
  if (top < 0 || cost(std::int64_t{0}) > target) return std::nullopt;
  if (cost(top) <= target) return top;
  std::int64_t low = 0;    // costs no more
  std::int64_t high = top;  // costs more
  while (high - low > 1) {
    const std::int64_t middle = low + (high - low) / 2;
    if (cost(middle) <= target) {
      low = middle;
    } else {
      high = middle;
    }
  }
  return low;
}

// The comparison's Russian texts, numbers in the chart's form, names as ShownName gives them.
// "«Топор» выгоден по цене не выше 25 000: бой с ним стоит не дороже, чем с «Меч» (262)."
std::string WorthVerdict(const ItemWorth& worth, const Comparison& comparison,
                         std::size_t number);
// "Проверка: при цене 25 000 бой стоит 262, при 25 001 — 263."
std::string WorthCheck(const ItemWorth& worth);

}  // namespace calc
