/*
 * Builds the chart's texts in layers: a number is grouped, the grouped number goes into a phrase
 * with the right Russian ending, and labels join such phrases. A change to the number form or to a
 * shared phrase therefore shows in every label built on it. The functions keep no state and depend
 * only on their arguments.
 */
#include "walk_labels.h"

#include "convert.h"

namespace calc {

namespace {

// "после ремонта 3 418", or "уже до ремонтов" for the state before any repair.
std::string WrappedAfter(std::uint32_t firstWrapped) {
  if (firstWrapped == 0) return "уже до ремонтов";
  return "после ремонта " + ChartNumber(firstWrapped);
}

}  // namespace

// 64 bits hold both the unsigned repair numbers and the signed costs unchanged.
std::string ChartNumber(std::int64_t value) { return GroupThousands(std::to_string(value)); }

std::string AfterRepairs(std::uint32_t repairs) {
  if (repairs == 0) return "без ремонтов";
  // After "после" the genitive: singular for 1, 21, 31, ... but not 11, 111, ...
  const bool singular = repairs % 10 == 1 && repairs % 100 != 11;
  return "после " + ChartNumber(repairs) + (singular ? " ремонта" : " ремонтов");
}

std::string NamedNumbers(const std::vector<std::size_t>& named, std::size_t count) {
  std::string out;
  for (std::size_t i = 0; i < named.size(); ++i) {
    // The last number takes " и " only when none is left out. With 3, 7 and 12 named of 43, commas
    // part them all, and the " и " comes with "еще 40".
    if (i > 0) out += (i + 1 == named.size() && count == named.size()) ? " и " : ", ";
    out += ChartNumber(static_cast<std::int64_t>(named[i]));
  }
  // The test also keeps the unsigned difference below from wrapping.
  if (count > named.size()) {
    out += " и еще " + ChartNumber(static_cast<std::int64_t>(count - named.size()));
  }
  return out;
}

std::string MarkLabel(WalkMark mark) {
  return ChartNumber(mark.PrimeCost) + ' ' + AfterRepairs(mark.Repairs);
}

std::string ResultLabel(WalkMark result) { return "Результат расчета: " + MarkLabel(result); }

std::string LowestLabel(WalkMark lowest) { return "Дешевле всего: " + MarkLabel(lowest); }

std::string PointerLabel(std::uint32_t repairs, WalkState state) {
  return "Под указателем: " + AfterRepairs(repairs) + " — боев: " + ChartNumber(state.Uses) +
         ", цена одного боя: " + ChartNumber(state.PrimeCost);
}

std::string RangeLabel(ChartRange range) {
  return "Ремонты " + ChartNumber(range.First()) + " – " + ChartNumber(range.Last()) + " из " +
         ChartNumber(range.End());
}

std::string WrapLabel(std::uint32_t firstWrapped) {
  // With the start state already wrapped there are no true figures before it, so "дальше" is left
  // out.
  return "Суммы вышли за 32 бита " + WrappedAfter(firstWrapped) +
         (firstWrapped == 0 ? ": числа неверны" : ": дальше числа неверны");
}

std::string WrappedTotalsLabel(std::uint32_t firstWrapped) {
  return "Итоги неверны: суммы вышли за 32 бита " + WrappedAfter(firstWrapped) + '.';
}

}  // namespace calc
