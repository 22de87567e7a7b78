#include "walk_labels.h"

#include "convert.h"

namespace calc {

std::string ChartNumber(std::int64_t value) { return GroupThousands(std::to_string(value)); }

std::string AfterRepairs(std::uint32_t repairs) {
  if (repairs == 0) return "без ремонтов";
  // After "после" the genitive: singular for 1, 21, 31, ... but not 11, 111, ...
  const bool singular = repairs % 10 == 1 && repairs % 100 != 11;
  return "после " + ChartNumber(repairs) + (singular ? " ремонта" : " ремонтов");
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

}  // namespace calc
