// The window at full size on the offscreen platform: the view taking a full-size result,
// scrolling to the last row and repainting, and the grid menu's copy and save of every row.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTableView>
#include <QTest>
#include <memory>

#include "calc/session.h"
#include "calc/chart_range.h"
#include "calc/schedule.h"
#include "calc/smith_list.h"
#include "calc/smith_search.h"
#include "fake_window.h"
#include "full_window.h"
#include "qt_bench_main.h"
#include "ui/chart/cost_chart.h"
#include "ui/kit/look.h"
#include "ui/smiths/smith_list_model.h"
#include "ui/smiths/smith_window.h"
#include "ui/table/csv_file.h"
#include "ui/table/table_clipboard.h"
#include "ui/window/main_window.h"

using namespace Qt::StringLiterals;

using bench::FullWindow;
using bench::NineSmithsFor;

namespace {

// The first add of the full range, as the window runs it: the core, then the view taking
// a million rows.
void BM_WindowFirstAdd(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto window = std::make_unique<FullWindow>();
    state.ResumeTiming();
    window->Click(u"AddRepairs");
    QCoreApplication::processEvents();
    state.PauseTiming();
    window.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_WindowFirstAdd)->Unit(benchmark::kMillisecond);

void BM_WindowCalculation(benchmark::State& state) {
  FullWindow window;
  window.Click(u"AddRepairs");
  for (auto _ : state) {
    window.Click(u"StartCalculation");
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_WindowCalculation)->Unit(benchmark::kMillisecond);

// From the top to the last row and painted there; each iteration goes back to the top
// untimed, so every timed scroll moves a million rows.
void BM_ScrollToLastRowAndRepaint(benchmark::State& state) {
  FullWindow window;
  window.Click(u"AddRepairs");
  window.Click(u"StartCalculation");
  QTableView* grid = window.Grid();
  QCoreApplication::processEvents();
  for (auto _ : state) {
    state.PauseTiming();
    grid->scrollToTop();
    grid->viewport()->repaint();
    state.ResumeTiming();
    grid->scrollToBottom();
    grid->viewport()->repaint();
  }
  state.counters["last_row_value"] = grid->verticalScrollBar()->value();
}
BENCHMARK(BM_ScrollToLastRowAndRepaint)->Unit(benchmark::kMillisecond);

// The walk of the supported maximum, every repair added and walked.
std::shared_ptr<const calc::CostWalk> FullWalk() {
  calc::Session calc;
  FakeWindow window;
  window.WholeRangeOfANewItem(calc::kMaxSupportedDurability);
  window.AddRepairsClick(calc);
  window.StartCalculationClick(calc);
  return calc.Walk();
}

// The chart at its default size, shown with `walk`.
void ShowChart(ui::CostChart& chart, std::shared_ptr<const calc::CostWalk> walk) {
  chart.resize(chart.sizeHint());
  chart.SetWalk(std::move(walk));
  chart.show();
  (void)QTest::qWaitForWindowExposed(&chart);
}

// The chart at its default size taking a new walk of a million states: the columns are
// gathered anew and everything is painted.
void BM_ChartNewWalk(benchmark::State& state) {
  const auto walk = FullWalk();
  ui::CostChart chart;
  ShowChart(chart, nullptr);
  for (auto _ : state) {
    state.PauseTiming();
    chart.SetWalk(nullptr);
    state.ResumeTiming();
    chart.SetWalk(walk);
    chart.repaint();
  }
}
BENCHMARK(BM_ChartNewWalk)->Unit(benchmark::kMillisecond);

// A repaint as the pointer moves over the same million states: the columns are kept.
void BM_ChartPointerRepaint(benchmark::State& state) {
  ui::CostChart chart;
  ShowChart(chart, FullWalk());
  int x = 100;
  for (auto _ : state) {
    QTest::mouseMove(&chart, QPoint(x, chart.height() / 2));
    chart.repaint();
    x = x < 600 ? x + 7 : 100;
  }
  state.counters["pointed"] = static_cast<double>(chart.PointedRepairs().value_or(0));
}
BENCHMARK(BM_ChartPointerRepaint)->Unit(benchmark::kMillisecond);
// A wheel's notch over the whole million states: the range 0.8 times as wide, measured,
// gathered and painted; every other iteration shows the whole walk again, just as costly.
void BM_ChartWheelZoomStep(benchmark::State& state) {
  ui::CostChart chart;
  ShowChart(chart, FullWalk());
  const calc::ChartRange whole = chart.Range();
  bool zoomed = false;
  for (auto _ : state) {
    chart.SetRange(zoomed ? whole : whole.Zoomed(ui::CostChart::kWheelZoom, 6847));
    zoomed = !zoomed;
    chart.repaint();
  }
}
BENCHMARK(BM_ChartWheelZoomStep)->Unit(benchmark::kMillisecond);

// Zoomed to repairs FIRST to LAST of the million states, moved by one repair each time, as
// a drag pans it: measured, gathered and painted. Zoomed to 2001 states they are gathered
// into pixel columns; to a hundred, each is drawn as a point of its own.
void BM_ChartZoomedPan(benchmark::State& state, double first, double last) {
  ui::CostChart chart;
  ShowChart(chart, FullWalk());
  const calc::ChartRange zoomed(chart.Range().End(), first, last);
  int step = 0;
  for (auto _ : state) {
    chart.SetRange(zoomed.Panned(step++ % 2));
    chart.repaint();
  }
}
BENCHMARK_CAPTURE(BM_ChartZoomedPan, states_2001, 6000, 8000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChartZoomedPan, states_100, 6800, 6899)->Unit(benchmark::kMillisecond);

// "Копировать таблицу" after a full-size calculation: the text of every row, made into
// Qt's string and put on the clipboard.
void BM_CopyTableAtFullSize(benchmark::State& state) {
  FullWindow window;
  window.Click(u"AddRepairs");
  window.Click(u"StartCalculation");
  for (auto _ : state) ui::CopyTable(window.Table());
  state.counters["rows"] = window.Table().RowCount();
}
BENCHMARK(BM_CopyTableAtFullSize)->Unit(benchmark::kMillisecond);

// "Сохранить как CSV…" after a full-size calculation, once the name is chosen: the text,
// the temporary file and its rename over the older file.
void BM_SaveCsvAtFullSize(benchmark::State& state) {
  FullWindow window;
  window.Click(u"AddRepairs");
  window.Click(u"StartCalculation");
  QTemporaryDir dir;
  const QString path = dir.filePath(u"repairs.csv"_s);
  for (auto _ : state) ui::WriteCsvFile(path, window.Table());
  state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
}
BENCHMARK(BM_SaveCsvAtFullSize)->Unit(benchmark::kMillisecond);

// "Подобрать": the list read, the schedule found and shown with its note on minimum search.
void BM_SmithWindowFind(benchmark::State& state, bool wornAndDear) {
  FullWindow window;
  ui::SmithWindow* smiths = NineSmithsFor(window, wornAndDear);
  auto* find = smiths->findChild<QPushButton*>(u"FindSchedule"_s);
  for (auto _ : state) {
    find->click();
    QCoreApplication::processEvents();
  }
  state.counters["ranges"] = static_cast<double>(smiths->Found()->Ranges.size());
  state.counters["after"] = smiths->Found()->Lowest.Repairs;
}
BENCHMARK_CAPTURE(BM_SmithWindowFind, full_new, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SmithWindowFind, full_worn_dear, true)->Unit(benchmark::kMillisecond);

// "Перенести в расписание" of the schedule found, onto a main window holding a full schedule
// of its own: the core's hand-over and the grid taking a million rows.
void BM_SmithWindowApply(benchmark::State& state) {
  FullWindow window;
  ui::SmithWindow* smiths = NineSmithsFor(window, true);
  smiths->findChild<QPushButton*>(u"FindSchedule"_s)->click();
  auto* apply = smiths->findChild<QPushButton*>(u"ApplySchedule"_s);
  for (auto _ : state) {
    state.PauseTiming();
    window.Refill();
    state.ResumeTiming();
    apply->click();
    QCoreApplication::processEvents();
  }
  state.counters["ranges"] = static_cast<double>(smiths->Found()->Ranges.size());
}
BENCHMARK(BM_SmithWindowApply)->Unit(benchmark::kMillisecond);

// The same hand-over of a schedule that changes smiths at every repair, a million ranges: no
// list of nine smiths makes one, so it goes to the main window's hand-over directly, the path
// the button takes.
void BM_MainWindowApplyAlternating(benchmark::State& state) {
  FullWindow window;
  FakeWindow item;
  item.WholeRangeOfANewItem(calc::kMaxSupportedDurability);
  item.checked[Control::UseSellingLabel] = true;
  calc::SmithSchedule schedule;
  const calc::SmithProblem problem =
      *calc::ReadSmithList(item.ItemTexts(), item.Options().WithResale, {{{"1", 10, "", ""}}}).Problem;
  schedule.Item = problem.Item;
  schedule.WithResale = problem.WithResale;
  for (std::uint32_t n = 1; n < calc::kMaxSupportedDurability; ++n) {
    schedule.Ranges.push_back(n % 2 == 1 ? calc::RepairRange{n, n, 1500, 10}
                                         : calc::RepairRange{n, n, 17900, 90});
  }
  const auto shared = std::make_shared<const calc::SmithSchedule>(schedule);
  for (auto _ : state) {
    state.PauseTiming();
    window.Refill();
    state.ResumeTiming();
    if (!window.Window().ApplySmithSchedule(shared).empty()) state.SkipWithError("refused");
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_MainWindowApplyAlternating)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char* argv[]) { return RunWidgetBenchmarks(argc, argv); }
