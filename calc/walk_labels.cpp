#include "walk_labels.h"

#include "convert.h"

namespace calc {

std::string AfterRepairs(std::uint32_t repairs) {
  if (repairs == 0) return "без ремонтов";
  // After "после" the genitive: singular for 1, 21, 31, ... but not 11, 111, ...
  const bool singular = repairs % 10 == 1 && repairs % 100 != 11;
  return "после " + UIntToStr(repairs) + (singular ? " ремонта" : " ремонтов");
}

std::string ResultLabel(WalkMark result) {
  return "Результат расчета: " + IntToStr(result.PrimeCost) + ' ' + AfterRepairs(result.Repairs);
}

std::string LowestLabel(WalkMark lowest) {
  return "Дешевле всего: " + IntToStr(lowest.PrimeCost) + ' ' + AfterRepairs(lowest.Repairs);
}

std::string PointerLabel(std::uint32_t repairs, WalkState state) {
  return "Под указателем: " + AfterRepairs(repairs) + " — боев: " + IntToStr(state.Uses) +
         ", цена одного боя: " + IntToStr(state.PrimeCost);
}

}  // namespace calc
