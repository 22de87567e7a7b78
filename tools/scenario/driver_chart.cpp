// The runner's chart commands: the chart opened from the grid's menu, as a user opens it.
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <span>

#include "driver.h"
#include "ui/chart/cost_chart.h"
#include "ui/window/main_window.h"

using namespace Qt::StringLiterals;

namespace scenario {

// The item must be chosen before the lookup, so findChild runs only after ChooseMenuItem has
// returned true. The chart is found among the window's descendants and stays owned by them, so
// callers must not delete it.
ui::CostChart* Driver::OpenChart() {
  auto* chart = ChooseMenuItem(u"График…"_s) ? window_.findChild<ui::CostChart*>() : nullptr;
  if (chart == nullptr) out_ << "refused: the grid's menu has no chart\n";
  return chart;
}

void Driver::Do(const Chart&) {
  const ui::CostChart* chart = OpenChart();
  if (chart == nullptr) return;
  const calc::CostWalk* walk = chart->Walk();
  if (walk == nullptr) {
    out_ << "chart: no calculation\n";
    return;
  }
  out_ << "chart: " << walk->States().size() << " states, lowest " << walk->Lowest().PrimeCost
       << " after " << walk->Lowest().Repairs << " repairs\n";
}

void Driver::Do(const ZoomChart& zoom) {
  ui::CostChart* chart = OpenChart();
  if (chart == nullptr) return;
  if (chart->Walk() == nullptr) {
    out_ << "zoom-chart: no calculation\n";
    return;
  }
  // SetRange ignores a range whose End() differs from the walk's, so the new range is built on the
  // End() of the one already shown.
  const calc::ChartRange whole = chart->Range().Reset();
  chart->SetRange(calc::ChartRange(whole.End(), zoom.first, zoom.last));
  // Read back from the chart instead of repeating the script's numbers, so the transcript tells
  // what the chart really took.
  const calc::ChartRange shown = chart->Range();
  out_ << "zoom-chart: repairs " << shown.First() << " to " << shown.Last() << " of "
       << shown.End() << '\n';
}

void Driver::Do(const ChartScreenshot& screenshot) {
  ui::CostChart* chart = OpenChart();
  if (chart == nullptr) return;
  QWidget* window = chart->window();
  if (!QTest::qWaitForWindowExposed(window)) {
    out_ << "screenshot-chart: the chart was not shown\n";
    return;
  }
  const auto states =
      chart->Walk() != nullptr ? chart->Walk()->States() : std::span<const calc::WalkState>();
  // With five states, 0 to 4 can be pointed at. The default -1, a number past the end, or no walk
  // at all leaves the picture without a pointer.
  if (screenshot.pointAt >= 0 && std::size_t(screenshot.pointAt) < states.size()) {
    const auto repairs = std::size_t(screenshot.pointAt);
    // Straight to the chart: the test library's pointer moves miss it under a scale factor.
    const QPointF at = chart->PointOf(double(repairs), states[repairs].PrimeCost);
    QMouseEvent move(QEvent::MouseMove, at, chart->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent returns only after the chart has handled the move, so the grab below already
    // includes the pointer's reading. It also lets the event live on the stack.
    QApplication::sendEvent(chart, &move);
  }
  if (!window->grab().save(screenshot.file)) {
    out_ << "screenshot-chart: cannot write " << screenshot.file << '\n';
  }
}

}  // namespace scenario
