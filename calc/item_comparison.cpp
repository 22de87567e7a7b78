/*
 * Compares items by the lowest cost of one battle that a search over the smiths finds for them,
 * and works out the purchase price up to which one item keeps level with the best of the others.
 * FiguresOf runs that search for one item; Comparison stores the outcome, and ranking and lookup
 * use the stored figures without searching again. WorthOf takes its target cost from the ranking
 * but searches anew at trial prices, so it needs the same list of smiths the stored figures were
 * made with. WorthVerdict and WorthCheck then put its answer into words.
 */
#include "item_comparison.h"

#include <algorithm>
#include <new>

#include "calculation.h"
#include "errors.h"
#include "walk_labels.h"
#include "wrap_point.h"

namespace calc {

// A refusal comes by two routes: the reader's message as it stands, or the text of a thrown error
// closed by ErrorReportText, so that "Out of memory" becomes "Out of memory.".
ItemFigures FiguresOf(const Item& item, bool withResale, std::span<const SmithRow> smiths) {
  ItemFigures figures;
  try {
    SmithListReading reading = ReadSmithList(TextsOf(item), withResale, smiths);
    if (!reading.Problem) {
      figures.Refusal = std::move(reading.Message);
      return figures;
    }
    auto found = std::make_shared<const SmithSchedule>(FindCheapestSchedule(*reading.Problem));
    figures.MoneySpent = MoneySpentAfter(item, found->Ranges, found->Lowest.Repairs);
    // Assigned last: an error thrown earlier leaves Found null beside the refusal, and the sum
    // above still needs `found` before the move empties it.
    figures.Found = std::move(found);
  } catch (const Error& error) {
    // As the error report of the smiths' window words it.
    figures.Refusal = ErrorReportText(error.Text());
  } catch (const std::bad_alloc&) {
    figures.Refusal = ErrorReportText(OutOfMemoryError().Text());
  }
  return figures;
}

// Expects the ranges in rising order of From, since the loop stops at the first one that begins
// after `repairs`. With a cost of 1000, a fee of 50 for repairs 1 to 10 and of 70 for 11 to 20, 12
// repairs give 1000 + 500 + 140 = 1640.
std::int64_t MoneySpentAfter(const Item& item, std::span<const RepairRange> ranges,
                             std::uint32_t repairs) {
  std::int64_t spent = item.Cost;
  for (const RepairRange& range : ranges) {
    if (range.From > repairs) break;
    const std::uint32_t last = std::min(range.To, repairs);
    // The test passes over a range whose To is below its From, where the unsigned count would
    // wrap. The fee is widened first so that the product is formed in 64 bits.
    if (last >= range.From) spent += std::int64_t{range.Fee} * (last - range.From + 1);
  }
  return spent;
}

std::vector<WalkState> TrueWalkOf(const SmithSchedule& found) {
  const Item& item = found.Item;
  const Options options{found.WithResale, false};
  const auto length = static_cast<std::int32_t>(item.MaxDurability);
  const Schedule whole(length, found.Ranges);
  WorkingValues start;
  std::int64_t zeroDividend = 0;
  if (!TryStartState(item, options, start, &zeroDividend)) return {};
  const std::optional<std::uint32_t> wrapped = FirstWrappedState(start, whole);
  if (!wrapped) return Calculate(item, whole, options).Walk;
  if (*wrapped == 0) return {};
  // Only the repairs before the first state that wraps: the walk ends where they do.
  std::vector<RepairRange> kept;
  for (const RepairRange& range : found.Ranges) {
    if (range.From >= *wrapped) break;
    // If the state after 40 repairs is the first to wrap, a range 30 to 60 is cut to 30 to 39, and
    // the last state kept is the one after 39 repairs.
    kept.push_back({range.From, std::min(range.To, *wrapped - 1), range.Fee, range.Percent});
  }
  return Calculate(item, Schedule(length, kept), options).Walk;
}

std::size_t Comparison::Add(ItemFile file, std::span<const SmithRow> smiths) {
  ComparedItem item;
  item.Number = next_++;
  item.Figures = FiguresOf(file.Item, file.Options.WithResale, smiths);
  // Moved only after FiguresOf has read the item and its resale option from `file`.
  item.File = std::move(file);
  items_.push_back(std::move(item));
  return items_.back().Number;
}

// A number that is not there changes nothing. next_ is left alone, so a removed number is not
// given out again.
void Comparison::Remove(std::size_t number) {
  items_.erase(std::remove_if(items_.begin(), items_.end(),
                              [&](const ComparedItem& item) { return item.Number == number; }),
               items_.end());
}

void Comparison::Recompute(std::span<const SmithRow> smiths) {
  for (ComparedItem& item : items_) {
    item.Figures = FiguresOf(item.File.Item, item.File.Options.WithResale, smiths);
  }
}

// The pointer leads into items_, as do those of Ranked: an Add or Remove can leave it dangling.
const ComparedItem* Comparison::Find(std::size_t number) const {
  for (const ComparedItem& item : items_) {
    if (item.Number == number) return &item;
  }
  return nullptr;
}

std::vector<const ComparedItem*> Comparison::Ranked() const {
  std::vector<const ComparedItem*> ranked;
  ranked.reserve(items_.size());
  for (const ComparedItem& item : items_) ranked.push_back(&item);
  std::sort(ranked.begin(), ranked.end(), [](const ComparedItem* a, const ComparedItem* b) {
    const SmithSchedule* x = a->Figures.Found.get();
    const SmithSchedule* y = b->Figures.Found.get();
    // Past this line x and y are both null or both set, so the tests below need to look at x
    // alone.
    if ((x == nullptr) != (y == nullptr)) return x != nullptr;
    if (x != nullptr && x->Lowest.PrimeCost != y->Lowest.PrimeCost) {
      return x->Lowest.PrimeCost < y->Lowest.PrimeCost;
    }
    if (x != nullptr && x->Lowest.Repairs != y->Lowest.Repairs) {
      return x->Lowest.Repairs < y->Lowest.Repairs;
    }
    // Numbers are unique, so no two items compare equal and the unstable sort still gives one
    // fixed order.
    return a->Number < b->Number;
  });
  return ranked;
}

// The state before any repair has the cost trunc((price - resale) / uses) + 1 in 32 bits,
// with uses its current durability: the highest price keeps the quotient plus one within
// 2^31 - 1. After a repair the uses are 2 or more and the search keeps to sums within 32 bits.
std::int64_t HighestSearchedPrice(const Item& item, bool withResale) {
  constexpr std::int64_t kTop = INT32_MAX;
  if (item.CurrentDurability == 0) return kTop;
  WorkingValues start;
  std::int64_t zeroDividend = 0;
  if (!TryStartState(item, Options{withResale, false}, start, &zeroDividend)) return kTop;
  const std::int64_t resale = withResale ? start.SellingPrice : 0;
  const std::int64_t uses = item.CurrentDurability;
  // trunc(d / uses) <= 2^31 - 2 exactly while d <= (2^31 - 1) uses - 1, for d >= 0.
  return std::min(kTop, (kTop * uses - 1) + resale);
}

ItemWorth WorthOf(const Comparison& comparison, std::size_t number,
                  std::span<const SmithRow> smiths) {
  // Answer starts as Refused, so the early returns below have only Refusal to fill in.
  ItemWorth worth;
  const ComparedItem* chosen = comparison.Find(number);
  if (chosen == nullptr) {
    worth.Refusal = "Нет предмета " + std::to_string(number) + ".";
    return worth;
  }
  if (!chosen->Figures.Found) {
    worth.Refusal = chosen->Figures.Refusal;
    return worth;
  }
  const ComparedItem* best = nullptr;
  // The ranking is cheapest first, so the first other item with a schedule is the one to beat.
  for (const ComparedItem* item : comparison.Ranked()) {
    if (item != chosen && item->Figures.Found) {
      best = item;
      break;
    }
  }
  if (best == nullptr) {
    worth.Refusal = "Сравнивать не с чем: добавьте предмет, для которого кузнецы подобраны.";
    return worth;
  }
  worth.Other = best->Number;
  worth.OtherCost = best->Figures.Found->Lowest.PrimeCost;

  const ItemFile& file = chosen->File;
  SmithListReading reading = ReadSmithList(TextsOf(file.Item), file.Options.WithResale, smiths);
  if (!reading.Problem) {
    worth.Refusal = reading.Message;
    return worth;
  }
  SmithProblem problem = std::move(*reading.Problem);
  // The price alone changes: the list's checks do not read it.
  struct Seen {
    std::int32_t cost;
    bool bounded;
  };
  // One whole search at a trial price. Bounded stays set once any probe was bounded, because the
  // bisection rests on all of them. The cast keeps the value: the prices tried lie between 0 and
  // INT32_MAX.
  const auto at = [&](std::int64_t price) {
    problem.Item.Cost = static_cast<std::int32_t>(price);
    const SmithSchedule found = FindCheapestSchedule(problem);
    worth.Bounded = worth.Bounded || found.Bounded;
    return Seen{found.Lowest.PrimeCost, found.Bounded};
  };
  const std::int64_t top = HighestSearchedPrice(file.Item, file.Options.WithResale);
  // Each halving costs a search: for a top of 2^31 - 1 about 31 of them, after the probes at 0 and
  // at top.
  const std::optional<std::int64_t> price =
      HighestPriceAtMost(top, worth.OtherCost, [&](std::int64_t p) { return at(p).cost; });
  if (!price) {
    worth.Answer = ItemWorth::Kind::None;
    worth.Price = 0;
    worth.CostAtPrice = at(0).cost;
  } else if (*price == top) {
    worth.Answer = ItemWorth::Kind::Any;
    worth.Price = top;
    worth.CostAtPrice = at(top).cost;
  } else {
    worth.Answer = ItemWorth::Kind::Price;
    worth.Price = *price;
    worth.CostAtPrice = at(*price).cost;
    // The price is below top in this branch, so one more is still within the prices searched.
    worth.CostAbove = at(*price + 1).cost;
  }
  return worth;
}

namespace {

// A number the comparison does not hold is shown as an item without a name.
std::string Named(const Comparison& comparison, std::size_t number) {
  const ComparedItem* item = comparison.Find(number);
  return "«" + ShownName(item != nullptr ? item->File.Name : std::string()) + "»";
}

}  // namespace

std::string WorthVerdict(const ItemWorth& worth, const Comparison& comparison,
                         std::size_t number) {
  if (worth.Answer == ItemWorth::Kind::Refused) return worth.Refusal;
  const std::string item = Named(comparison, number);
  const std::string against = ", чем с " + Named(comparison, worth.Other) + " (" +
                              ChartNumber(worth.OtherCost) + ").";
  switch (worth.Answer) {
    case ItemWorth::Kind::None:
      return item + " не выгоден даже даром: бой с ним дороже" + against;
    case ItemWorth::Kind::Any:
      return item + " выгоден при любой цене до " + ChartNumber(worth.Price) +
             ": бой с ним стоит не дороже" + against;
    // Only Kind::Price gets here, as Refused has returned before the switch.
    default:
      return item + " выгоден по цене не выше " + ChartNumber(worth.Price) +
             ": бой с ним стоит не дороже" + against;
  }
}

std::string WorthCheck(const ItemWorth& worth) {
  if (worth.Answer == ItemWorth::Kind::Refused) return {};
  std::string check = "Проверка: при цене " + ChartNumber(worth.Price) + " бой стоит " +
                      ChartNumber(worth.CostAtPrice);
  // Only this kind has a CostAbove to show; for Any the next price was not searched.
  if (worth.Answer == ItemWorth::Kind::Price) {
    check += ", при " + ChartNumber(worth.Price + 1) + " — " + ChartNumber(worth.CostAbove);
  } else if (worth.Answer == ItemWorth::Kind::Any) {
    check += "; дороже цена не помещается в 32 бита";
  }
  check += ".";
  if (worth.Bounded) {
    check += " Подбор у предела 32 бит просмотрел не все ремонты: цена не доказана.";
  }
  return check;
}

}  // namespace calc
