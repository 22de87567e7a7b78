#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <vector>

#include "calc/chart_axis.h"
#include "calc/cost_walk.h"

namespace ui {

// The walks of the compared items together, on the same axes: the cost of one battle against
// the number of repairs, each item's walk in its own colour with its lowest point marked, a
// legend above the plot. Each walk is the one minimum search off makes along the item's
// cheapest schedule, up to the last state whose figures 32 bits hold (calc::TrueWalkOf).
// Each device pixel column draws the first, lowest, highest and last cost of a walk's states
// that fall in it (calc/walk_columns.h), as the main chart does.
class CompareChart final : public QWidget {
 public:
  struct Line {
    QString label;  // "Меч: 260 после 14 ремонтов"
    QColor colour;
    std::vector<calc::WalkState> states;  // at least one
    calc::WalkMark lowest;
  };

  static constexpr QSize kLeastSize{320, 220};

  explicit CompareChart(QWidget* parent = nullptr);

  void SetLines(std::vector<Line> lines);
  const std::vector<Line>& Lines() const { return lines_; }

  // The plot, and where a line's lowest point is drawn, at the present size.
  QRectF Plot() const;
  QPointF LowestPlace(std::size_t line) const;

  QSize sizeHint() const override { return {560, 300}; }
  QSize minimumSizeHint() const override { return kLeastSize; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Geometry {
    QRectF plot;
    calc::ChartAxis x;
    calc::ChartAxis y;
    double legendTop = 0;
  };
  Geometry Measure() const;
  QPointF At(const Geometry& g, double repairs, double cost) const;

  std::vector<Line> lines_;
};

}  // namespace ui
