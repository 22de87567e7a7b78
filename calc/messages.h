#pragma once

namespace calc::messages {

inline constexpr const char* kStartAboveMax = "Стартовая прочность больше максимальной!";
inline constexpr const char* kBadRange = "Неправильно указаны границы интервала ремонтов!";
inline constexpr const char* kBadNumbers = "Возможно, неправильно указаны числа!";
inline constexpr const char* kUnspecifiedRepairs = "Указаны параметры не для всех ремонтов!";

// The smith search's own; "Нет кузнеца для ремонта N!" is made by NoSmithForRepair.
inline constexpr const char* kNoSmiths = "Не указано ни одного кузнеца!";
inline constexpr const char* kItemChangedSinceSearch =
    "Предмет изменился после подбора: подберите кузнецов заново!";

}  // namespace calc::messages
