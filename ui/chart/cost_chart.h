#pragma once

#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>

#include "calc/cost_walk.h"
#include "chart_axis.h"

namespace ui {

// The cost of one use against the number of repairs, drawn from a walk it is given: the whole
// walk as a line, axes with ticks and numbers, the run's result and the lowest cost marked
// and labelled, and the state under the pointer. Each device pixel column draws the lowest
// and highest cost of the states that fall in it, so a million states cost a few thousand
// line segments. Without a walk it shows "Нет расчета".
class CostChart final : public QWidget {
  Q_OBJECT

 public:
  // The colours a test can look for.
  static constexpr QRgb kLineColour = 0xff1f5fbf;
  static constexpr QRgb kResultColour = 0xffd9480f;
  static constexpr QRgb kLowestColour = 0xff2b8a3e;

  explicit CostChart(QWidget* parent = nullptr);

  // Shows this walk, or the note for none. The same walk again changes nothing.
  void SetWalk(std::shared_ptr<const calc::CostWalk> walk);
  const calc::CostWalk* Walk() const { return walk_.get(); }

  // Where the state after `repairs` at `cost` lies in the widget at its present size; only
  // with a walk.
  QPointF PointOf(double repairs, double cost) const;
  // The state under the pointer, if the pointer is over the plot.
  std::optional<std::uint32_t> PointedRepairs() const;
  // The texts shown: the two marks' labels and the pointer's line (empty with no state under
  // it), or the note alone without a walk.
  QStringList Texts() const;

  QSize sizeHint() const override { return {720, 480}; }
  QSize minimumSizeHint() const override { return {400, 280}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  // Everything that follows from the walk, the size, the font and the pixel ratio.
  struct Geometry {
    QRectF plot;
    ChartAxis x;
    ChartAxis y;
    QPolygonF trace;
    bool decimated = false;  // more states than pixel columns
    double pixelRatio = 1;
    QSize size;
  };
  const Geometry& Current() const;
  Geometry Measure() const;
  QPolygonF Trace(const QRectF& plot, const ChartAxis& x, const ChartAxis& y,
                  std::size_t columns) const;
  void Paint(QPainter& painter) const;
  void PaintAxes(QPainter& painter, const Geometry& g) const;
  void PaintMarks(QPainter& painter, const Geometry& g) const;
  void PaintLegend(QPainter& painter) const;
  void PaintPointer(QPainter& painter, const Geometry& g) const;

  std::shared_ptr<const calc::CostWalk> walk_;
  std::optional<QPointF> pointer_;
  mutable std::optional<Geometry> geometry_;  // measured when first needed at a new size
};

}  // namespace ui
