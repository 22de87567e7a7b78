#pragma once

#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>

#include "calc/chart_axis.h"
#include "calc/chart_range.h"
#include "calc/cost_walk.h"
#include "calc/walk_columns.h"
#include "cost_chart_layout.h"

namespace ui {

// The cost of one use against the number of repairs, drawn from a walk it is given: the
// states of the range shown as a line, axes with ticks and numbers, the run's result and the
// lowest cost marked and labelled, the range under the plot and the state under the pointer.
// Each device pixel column draws the first, lowest, highest and last cost of the states that
// fall in it (calc/walk_columns.h), so a million states cost a few thousand line segments.
// Without a walk it shows "Нет расчета".
//
// The range shown zooms and pans along the repairs: the wheel zooms around the pointer,
// a drag pans, a drag with Shift held selects a range, + and − zoom, the arrow keys pan,
// Home or a double-click shows the whole walk again. The cost axis follows the states shown.
// A click picks the state under the pointer.
//
// Where the walk's figures wrap (CostWalk::FirstWrapped), the states from there on are shaded
// and a third line of the legend says from which repair on they are not true.
class CostChart final : public QWidget {
  Q_OBJECT

 public:
  // The colours a test can look for.
  static constexpr QRgb kLineColour = 0xff1f5fbf;
  static constexpr QRgb kResultColour = 0xffd9480f;
  static constexpr QRgb kLowestColour = 0xff2b8a3e;

  // How far one step zooms: a wheel's notch, and + or −.
  static constexpr double kWheelZoom = 0.8;
  static constexpr double kKeyZoom = 0.5;
  // The share of the range an arrow key pans by.
  static constexpr double kKeyPan = 0.1;

  explicit CostChart(QWidget* parent = nullptr);

  // Shows this walk, whole, or the note for none. The same walk again changes nothing.
  void SetWalk(std::shared_ptr<const calc::CostWalk> walk);
  const calc::CostWalk* Walk() const { return walk_.get(); }

  // The states shown; one for another walk is ignored.
  calc::ChartRange Range() const { return range_; }
  void SetRange(calc::ChartRange range);

  // Where the state after `repairs` at `cost` lies in the widget at its present size and
  // range; only with a walk.
  QPointF PointOf(double repairs, double cost) const;
  QRectF Plot() const { return Current().layout.Plot(); }
  // The state under the pointer, if the pointer is over the plot.
  std::optional<std::uint32_t> PointedRepairs() const;
  // The texts shown: the two marks' labels and the pointer's line (empty with no state under
  // it), or the note alone without a walk.
  QStringList Texts() const;
  // "Ремонты 6 000 – 8 000 из 1 048 558" under the plot; empty without a walk.
  QString RangeText() const;
  // The legend's line on where the figures wrapped; empty when they never do.
  QString WrapText() const;
  // The shaded part of the plot, past the first wrapped state; empty when none is shown.
  QRectF WrappedArea() const { return Current().wrapped; }

  // Where a mark is drawn: at its state while the range holds it, else as an arrow at the
  // plot's edge on the mark's side, at its cost's height held within the plot, with the
  // mark's cost and repairs written beside it.
  struct MarkPlace {
    QPointF at;
    int side = 0;  // -1 left of the range, +1 right of it, 0 within it
    QString label;  // beside an arrow only
    QRectF labelBox;
  };
  MarkPlace ResultPlace() const { return Current().result; }
  MarkPlace LowestPlace() const { return Current().lowest; }

  // The least size a chart is drawn in, its window's too.
  static constexpr QSize kLeastSize{360, 260};

  QSize sizeHint() const override { return {720, 480}; }
  QSize minimumSizeHint() const override { return kLeastSize; }

 Q_SIGNALS:
  // A click on the plot picked the state after these repairs.
  void StatePicked(std::uint32_t repairs);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // The zoom and pan keys, inside the error guard.
  void Key(QKeyEvent* event);
  void leaveEvent(QEvent* event) override;

 private:
  // Everything that follows from the walk, the range, the size, the font and the pixel
  // ratio, measured once.
  struct Geometry {
    CostChartLayout layout;
    calc::ChartAxis x;
    calc::ChartAxis y;
    QPolygonF trace;
    bool decimated = false;  // more states than pixel columns
    MarkPlace result;
    MarkPlace lowest;
    QRectF wrapped;  // the plot from the first wrapped state on
    double pixelRatio = 1;
    QSize size;
  };
  const Geometry& Current() const;
  Geometry Measure() const;
  void PlaceMarks(Geometry& g) const;
  static QPointF At(const Geometry& g, double repairs, double cost);
  // The repairs at a pointer's x, held within the range.
  double RepairsAt(double x) const;

  void Paint(QPainter& painter) const;
  void PaintAxes(QPainter& painter, const Geometry& g) const;
  void PaintMarks(QPainter& painter, const Geometry& g) const;
  void PaintLegend(QPainter& painter, const Geometry& g) const;
  void PaintPointer(QPainter& painter, const Geometry& g) const;
  void PaintSelection(QPainter& painter, const Geometry& g) const;

  // A drag in progress: where it started and the range then; a selection when Shift was
  // held at its start.
  struct Drag {
    QPointF from;
    calc::ChartRange range;
    bool selecting = false;
  };

  std::shared_ptr<const calc::CostWalk> walk_;
  calc::CostBounds wholeBounds_;  // of the whole walk
  calc::ChartRange range_;
  std::optional<QPointF> pointer_;
  std::optional<Drag> drag_;
  mutable std::optional<Geometry> geometry_;  // measured when first needed after a change
};

}  // namespace ui
