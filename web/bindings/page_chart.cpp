/*
 * Maps a cost walk onto a plot rectangle and turns pointer, wheel and key input back into a range
 * of repairs. Zooming, panning, selecting and SetRange leave the axes, trace, ticks and marks as
 * the last Measure computed them, so Measure has to run again before they match the new range. X
 * and Y go from data to pixels through those axes and RepairsAt goes back, so pointer input also
 * relies on an earlier Measure.
 */
#include "page_chart.h"

#include <algorithm>
#include <cmath>

#include "calc/walk_labels.h"

namespace web {

namespace {

// The least room between two repairs numbers, and the cost axis's lines per tick.
constexpr double kRepairsTextGap = 30;
constexpr double kLinesPerCostTick = 2.5;

// A 300 pixel plot with 12 pixel lines has room for 300 / (2.5 * 12) = 10 ticks. The floor of 2
// holds for plots too short for that.
int CostTickRoom(double plotHeight, double lineHeight) {
  return std::max(2, static_cast<int>(plotHeight / (kLinesPerCostTick * lineHeight)));
}

std::string Number(double value) { return calc::ChartNumber(std::llround(value)); }

}  // namespace

void PageChart::SetWalk(std::shared_ptr<const calc::CostWalk> walk) {
  if (walk == walk_) return;
  walk_ = std::move(walk);
  range_ = calc::ChartRange(walk_ ? static_cast<std::uint32_t>(walk_->States().size() - 1) : 0);
  gestureStart_ = range_;
  if (walk_) wholeBounds_ = calc::BoundsOf(walk_->States(), range_);
  trace_.clear();
  costTicks_.clear();
  repairsTicks_.clear();
}

void PageChart::SetRange(calc::ChartRange range) {
  if (walk_ && range.End() == range_.End()) range_ = range;
}

std::string PageChart::ResultText() const {
  return walk_ ? calc::ResultLabel(walk_->Result()) : std::string();
}

std::string PageChart::LowestText() const {
  return walk_ ? calc::LowestLabel(walk_->Lowest()) : std::string();
}

std::string PageChart::RangeText() const {
  return walk_ ? calc::RangeLabel(range_) : std::string();
}

std::vector<std::string> PageChart::CostTickTexts(double plotHeight, double lineHeight) const {
  std::vector<std::string> texts;
  if (!walk_) return texts;
  const int room = CostTickRoom(plotHeight, lineHeight);
  const calc::CostBounds shown = calc::BoundsOf(walk_->States(), range_);
  // While zoomed in, the whole walk's axis can have the wider numbers, so both are listed. With
  // the whole walk shown the texts repeat, which does not change the widest.
  for (const calc::ChartAxis& axis :
       {calc::RoundedAxis(shown.Lowest, shown.Highest, room),
        calc::RoundedAxis(wholeBounds_.Lowest, wholeBounds_.Highest, room)}) {
    for (const double tick : axis.Ticks()) texts.push_back(Number(tick));
  }
  return texts;
}

std::string PageChart::EndText() const {
  return calc::ChartNumber(std::max(range_.End(), 1u));
}

void PageChart::Measure(double left, double top, double width, double height, double pixelRatio,
                        double lineHeight, double repairsTextWidth) {
  left_ = left;
  top_ = top;
  // RepairsAt and DragTo divide by the width, so it is kept at 1 or more.
  width_ = std::max(width, 1.0);
  height_ = std::max(height, 1.0);
  line_ = lineHeight;
  trace_.clear();
  costTicks_.clear();
  repairsTicks_.clear();
  if (!walk_) return;

  const auto states = walk_->States();
  const calc::CostBounds bounds = calc::BoundsOf(states, range_);
  y_ = calc::RoundedAxis(bounds.Lowest, bounds.Highest, CostTickRoom(height_, line_));
  const int repairsRoom =
      std::max(2, static_cast<int>(width_ / (repairsTextWidth + kRepairsTextGap)));
  x_ = calc::ExactAxis(range_.First(), range_.Last(), repairsRoom);

  const auto columns = static_cast<std::size_t>(std::max(1.0, std::floor(width_ * pixelRatio)));
  const std::vector<calc::WalkColumn> reduced = calc::ReduceColumns(states, range_, columns);
  // Span() + 1 counts the states shown: 1000 states on 900 device pixel columns are decimated, 900
  // states are not.
  decimated_ = range_.Span() + 1 > columns;
  trace_.reserve(reduced.size() * (decimated_ ? 8 : 2));
  for (const calc::WalkColumn& c : reduced) {
    if (!decimated_) {
      trace_.push_back(X(c.First));
      trace_.push_back(Y(c.FirstCost));
      continue;
    }
    // The four points share one x and so draw a vertical stroke; the line enters at the first cost
    // and leaves at the last. Adding as doubles keeps large repair numbers from wrapping.
    const double middle = X((double(c.First) + double(c.Last)) / 2);
    for (const std::int32_t cost : {c.FirstCost, c.Lowest, c.Highest, c.LastCost}) {
      trace_.push_back(middle);
      trace_.push_back(Y(cost));
    }
  }
  for (const double tick : y_.Ticks()) costTicks_.push_back({Y(tick), Number(tick)});
  for (const double tick : x_.Ticks()) repairsTicks_.push_back({X(tick), Number(tick)});

  result_ = Place(walk_->Result());
  lowest_ = Place(walk_->Lowest());
  // Two labels on one side that would meet: the lowest's goes under the result's, or over it
  // at the plot's foot, and its arrow with it.
  if (result_.side != 0 && result_.side == lowest_.side &&
      std::abs(lowest_.labelTop - result_.labelTop) < line_) {
    // With the foot at 300 and lines of 12, a result label at 276 puts the lowest's at 288; one at
    // 280 would need 304, so the lowest's goes up to 268.
    const double bottom = top_ + height_;
    lowest_.labelTop = result_.labelTop + 2 * line_ <= bottom ? result_.labelTop + line_
                                                              : result_.labelTop - line_;
    lowest_.y = lowest_.labelTop + line_ / 2;
  }
}

PageChart::Mark PageChart::Place(calc::WalkMark mark) const {
  Mark place{X(mark.Repairs), Y(mark.PrimeCost), 0, 0, {}};
  if (mark.Repairs >= range_.First() && mark.Repairs <= range_.Last()) return place;
  const double bottom = top_ + height_;
  place.side = mark.Repairs < range_.First() ? -1 : 1;
  place.x = place.side < 0 ? left_ : left_ + width_;
  place.y = std::clamp(place.y, top_, bottom);
  // std::clamp needs an upper limit that is not below the lower one, hence the max for a plot
  // shorter than a line.
  place.labelTop = std::clamp(place.y - line_ / 2, top_, std::max(top_, bottom - line_));
  place.label = calc::MarkLabel(mark);
  return place;
}

double PageChart::X(double repairs) const { return left_ + x_.Fraction(repairs) * width_; }

double PageChart::Y(double cost) const { return top_ + height_ - y_.Fraction(cost) * height_; }

double PageChart::RepairsAt(double x, const calc::ChartAxis& axis,
                            calc::ChartRange range) const {
  const double fraction = std::clamp((x - left_) / width_, 0.0, 1.0);
  // Limiting the fraction is not enough: after a zoom the axis can still be that of the previous
  // Measure and reach past the range.
  return std::clamp(axis.low + fraction * (axis.high - axis.low), double(range.First()),
                    double(range.Last()));
}

std::optional<PageChart::Pointed> PageChart::PointerAt(double x) const {
  if (!walk_ || x < left_ || x > left_ + width_) return std::nullopt;
  const auto repairs = static_cast<std::uint32_t>(std::round(RepairsAt(x)));
  const calc::WalkState state = walk_->States()[repairs];
  return Pointed{repairs, X(repairs), Y(state.PrimeCost), calc::PointerLabel(repairs, state)};
}

void PageChart::Wheel(double deltaY, int deltaMode, double x) {
  // A notch is about 100 pixels, 3 lines or one page.
  const double perNotch = deltaMode == 1 ? 3 : deltaMode == 2 ? 1 : 100;
  if (walk_ && deltaY != 0) {
    // Scrolling up by 100 pixels gives 0.8^1, which narrows the range; scrolling down gives 0.8^-1
    // = 1.25, which widens it.
    range_ = range_.Zoomed(std::pow(kWheelZoom, -deltaY / perNotch), RepairsAt(x));
  }
}

void PageChart::ZoomStep(bool in) {
  if (walk_) range_ = range_.Zoomed(in ? kKeyZoom : 1 / kKeyZoom);
}

void PageChart::PanStep(int direction) {
  if (!walk_) return;
  // A span of 4 would round to a step of 0, so the pan is at least one repair; a span of 250 gives
  // 25.
  const double pan = std::max(1.0, std::round(range_.Span() * kKeyPan));
  range_ = range_.Panned(direction < 0 ? -pan : pan);
}

void PageChart::Reset() { range_ = range_.Reset(); }

void PageChart::BeginDrag(double x) {
  gestureStart_ = range_;
  // Kept for PinchTo, since a Measure between two moves replaces x_.
  gestureAxis_ = x_;
  gestureX_ = x;
}

void PageChart::DragTo(double x) {
  if (!walk_ || gestureStart_.End() != range_.End()) return;
  // Dragging 60 pixels right on a 600 pixel plot with a span of 100 pans by -10, bringing earlier
  // repairs into view.
  range_ = gestureStart_.Panned(-(x - gestureX_) * gestureStart_.Span() / width_);
}

void PageChart::BeginPinch(double x1, double y1, double x2, double y2) {
  BeginDrag((x1 + x2) / 2);
  gestureDistance_ = std::hypot(x2 - x1, y2 - y1);
}

void PageChart::PinchTo(double x1, double y1, double x2, double y2) {
  const double distance = std::hypot(x2 - x1, y2 - y1);
  if (!walk_ || gestureStart_.End() != range_.End() || gestureDistance_ <= 0 || distance <= 0) {
    return;
  }
  // The repairs under the fingers' middle when they came down stay there.
  const double around = RepairsAt(gestureX_, gestureAxis_, gestureStart_);
  range_ = gestureStart_.Zoomed(gestureDistance_ / distance, around);
}

void PageChart::Select(double x1, double x2) {
  if (walk_ && std::abs(x2 - x1) >= kLeastSelection) range_ = calc::ChartRange(range_.End(), RepairsAt(x1), RepairsAt(x2));
}

}  // namespace web
