#pragma once

namespace calc::messages {

inline constexpr const char* kStartAboveMax = "Стартовая прочность больше максимальной!";
inline constexpr const char* kBadRange = "Неправильно указаны границы интервала ремонтов!";
inline constexpr const char* kBadNumbers = "Возможно, неправильно указаны числа!";
inline constexpr const char* kUnspecifiedRepairs = "Указаны параметры не для всех ремонтов!";

}  // namespace calc::messages
