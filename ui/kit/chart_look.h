#pragma once

#include <QColor>
#include <QString>
#include <cmath>

#include "calc/walk_labels.h"

// What every chart of the program draws alike, so that the chart of one walk and the chart of
// compared walks read as one: the colours of the text, the axes and the grid, and the form of
// a number on an axis.
namespace ui::chart_look {

inline constexpr QRgb kText = 0xff202020;
inline constexpr QRgb kAxis = 0xff505050;
inline constexpr QRgb kGrid = 0xffe4e4e4;

inline QString AxisNumber(double value) {
  return QString::fromStdString(calc::ChartNumber(std::llround(value)));
}

}  // namespace ui::chart_look
