#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/chart_axis.h"
#include "calc/chart_range.h"
#include "calc/cost_walk.h"
#include "calc/walk_columns.h"

namespace web {

// The chart of the whole walk, as the page draws it on a canvas: the states of the range shown
// mapped to the pixels of a plot rectangle that the page lays out, the axes' ticks, the two
// marks, the texts, the state under the pointer, and the zoom and pan that the wheel, a drag,
// a pinch and the keys make. Every figure comes from the core's chart functions
// (calc/chart_axis.h, chart_range.h, walk_columns.h, walk_labels.h); the page only paints.
class PageChart {
 public:
  // How far one step zooms and pans, as in the desktop chart.
  static constexpr double kWheelZoom = 0.8;  // a wheel's notch
  static constexpr double kKeyZoom = 0.5;    // + or −
  static constexpr double kKeyPan = 0.1;     // ← or →, a share of the range

  // Shows this walk, whole; the same walk again changes nothing. Null: no calculation.
  void SetWalk(std::shared_ptr<const calc::CostWalk> walk);
  const calc::CostWalk* Walk() const { return walk_.get(); }
  calc::ChartRange Range() const { return range_; }
  // A range of another walk is ignored.
  void SetRange(calc::ChartRange range);

  // "Результат расчета: …", "Дешевле всего: …" and "Ремонты … из …"; empty without a walk.
  std::string ResultText() const;
  std::string LowestText() const;
  std::string RangeText() const;

  // The numbers the cost axis can show in a plot this tall, for the range shown and for the
  // whole walk, so that the page keeps room for the widest of them; and the number of the
  // walk's last repairs, the widest of the repairs axis.
  std::vector<std::string> CostTickTexts(double plotHeight, double lineHeight) const;
  std::string EndText() const;

  // Lays the range shown over the plot rectangle, in CSS pixels, `pixelRatio` device pixels
  // each; what follows reads the result.
  void Measure(double left, double top, double width, double height, double pixelRatio,
               double lineHeight, double repairsTextWidth);

  struct Tick {
    double at = 0;  // y of a cost, x of a repairs tick
    std::string text;
  };
  // A mark inside the range is at its state; one outside is an arrow at the plot's edge on
  // its side (-1 left, 1 right), its label's top at labelTop.
  struct Mark {
    double x = 0;
    double y = 0;
    int side = 0;
    double labelTop = 0;
    std::string label;
  };
  // The line of the states: x, y pairs. Decimated: four points a pixel column (first, lowest,
  // highest and last cost of its states), else one a state.
  const std::vector<double>& Trace() const { return trace_; }
  bool Decimated() const { return decimated_; }
  const std::vector<Tick>& CostTicks() const { return costTicks_; }
  const std::vector<Tick>& RepairsTicks() const { return repairsTicks_; }
  const Mark& ResultMark() const { return result_; }
  const Mark& LowestMark() const { return lowest_; }

  // The state under the pointer at x: its place and "Под указателем: …".
  struct Pointed {
    std::uint32_t repairs = 0;
    double x = 0;
    double y = 0;
    std::string text;
  };
  std::optional<Pointed> PointerAt(double x) const;

  // The wheel, as the browser reports it: deltaY in pixels, lines or pages (deltaMode 0, 1,
  // 2), a notch zooming by kWheelZoom around the repairs at x; up zooms in.
  void Wheel(double deltaY, int deltaMode, double x);
  // + (in) and − (out), around the middle; ← and → (direction -1 or 1); Home.
  void ZoomStep(bool in);
  void PanStep(int direction);
  void Reset();
  // A drag or a pinch starts from the range shown; each move sets the range from that one,
  // so that rounding never adds up. A drag moves the states with the pointer; a pinch scales
  // the range by the fingers' distance, around the repairs under their middle.
  void BeginDrag(double x);
  void DragTo(double x);
  void BeginPinch(double x1, double y1, double x2, double y2);
  void PinchTo(double x1, double y1, double x2, double y2);
  // Shows the repairs between x1 and x2, as a drag with Shift held selects them; a drag of
  // less than kLeastSelection pixels is a click and selects nothing.
  static constexpr double kLeastSelection = 3;
  void Select(double x1, double x2);

 private:
  double RepairsAt(double x) const { return RepairsAt(x, x_, range_); }
  double RepairsAt(double x, const calc::ChartAxis& axis, calc::ChartRange range) const;
  double X(double repairs) const;
  double Y(double cost) const;
  Mark Place(calc::WalkMark mark) const;

  std::shared_ptr<const calc::CostWalk> walk_;
  calc::ChartRange range_;
  calc::ChartRange gestureStart_;
  calc::ChartAxis gestureAxis_;
  double gestureX_ = 0;         // where the drag started, or the fingers' middle
  double gestureDistance_ = 0;  // between the fingers when they came down
  calc::CostBounds wholeBounds_;

  // What Measure found.
  double left_ = 0, top_ = 0, width_ = 1, height_ = 1, line_ = 12;
  calc::ChartAxis x_, y_;
  std::vector<double> trace_;
  bool decimated_ = false;
  std::vector<Tick> costTicks_, repairsTicks_;
  Mark result_, lowest_;
};

}  // namespace web
