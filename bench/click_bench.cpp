// Every click of the main window at the supported maximum, as the user waits for it: the
// handler and the painting after it, each timed a number of times (CLICK_RUNS, 11) in a program
// set up as the program is (its application and memory settings). Two clicks are also timed
// in pairs, in turn (ABBA), with what bounds them, and their ratio is the median of the pairs':
// "Копировать таблицу" with its memory bound, the clipboard's text of the same length written
// once into a new string taken and advised as the copy takes its own, and "Сохранить как CSV…"
// (once named) with dd writing and syncing the same bytes into the same folder.
#include <spawn.h>
#include <sys/wait.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/program_settings.h"
#include "calc/memory_room.h"
#include "calc/session.h"
#include "calc/smith_search.h"
#include "fake_window.h"
#include "full_window.h"
#include "smith_lists.h"
#include "ui/table/csv_file.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point from) {
  return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void PrintTimes(const char* what, const std::vector<double>& ms) {
  std::printf("%-62s %7.1f ms  (%.1f-%.1f)\n", what, Median(ms),
              *std::min_element(ms.begin(), ms.end()), *std::max_element(ms.begin(), ms.end()));
}

// Runs `step` `runs` times, each after an untimed `before`, and prints the times.
void Time(const char* what, int runs, const std::function<void()>& before,
          const std::function<void()>& step) {
  std::vector<double> ms;
  for (int run = 0; run < runs; ++run) {
    before();
    const Clock::time_point start = Clock::now();
    step();
    QCoreApplication::processEvents();
    ms.push_back(Milliseconds(start));
  }
  PrintTimes(what, ms);
}

// A and B in turn, ABBA, each after its own untimed set-up; prints the median of the pairs'
// ratios with their spread, and the median times.
void Pair(const char* what, int runs, const std::function<void()>& a,
          const std::function<void()>& b) {
  std::vector<double> ta;
  std::vector<double> tb;
  std::vector<double> ratios;
  const auto timed = [](const std::function<void()>& step) {
    const Clock::time_point start = Clock::now();
    step();
    return Milliseconds(start);
  };
  for (int run = 0; run < runs; ++run) {
    double x = 0;
    double y = 0;
    if (run % 4 == 0 || run % 4 == 3) {
      x = timed(a);
      y = timed(b);
    } else {
      y = timed(b);
      x = timed(a);
    }
    ta.push_back(x);
    tb.push_back(y);
    ratios.push_back(x / y);
  }
  std::printf("%-62s %6.2fx  (%.2f-%.2f)  %.1f ms vs %.1f ms\n", what, Median(ratios),
              *std::min_element(ratios.begin(), ratios.end()),
              *std::max_element(ratios.begin(), ratios.end()), Median(ta), Median(tb));
}

void Trigger(bench::FullWindow& window, const char* action) {
  window.Window().findChild<QAction*>(QString::fromLatin1(action))->trigger();
}

// dd copying `from` to `to` in blocks of a megabyte and syncing it, as a process of its own.
void Dd(const std::string& from, const std::string& to) {
  const std::string in = "if=" + from;
  const std::string out = "of=" + to;
  char* const argv[] = {const_cast<char*>("dd"), const_cast<char*>(in.c_str()),
                        const_cast<char*>(out.c_str()), const_cast<char*>("bs=1M"),
                        const_cast<char*>("conv=fsync"), const_cast<char*>("status=none"),
                        nullptr};
  pid_t child = 0;
  int status = 0;
  if (posix_spawnp(&child, "dd", nullptr, nullptr, argv, environ) != 0 ||
      waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "dd failed\n");
    std::exit(1);
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const auto app = app::MakeApplication(argc, argv);
  const int runs = std::max(3, qEnvironmentVariableIntValue("CLICK_RUNS") > 0
                                   ? qEnvironmentVariableIntValue("CLICK_RUNS")
                                   : 11);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  std::printf("Each click at the supported maximum (1,048,558 repairs), %d runs: median (min-max)\n",
              runs);
  const auto nothing = [] {};

  bench::FullWindow window;
  Time("\"Добавить кузнеца\", the first add of 1 ... 1,048,558", runs,
       [&] {
         window.Click(u"ClearResult");
         QCoreApplication::processEvents();
       },
       [&] { window.Click(u"AddRepairs"); });
  Time("\"Добавить кузнеца\" again, over the whole schedule", runs, nothing,
       [&] { window.Click(u"AddRepairs"); });
  Time("\"Считать\", minimum search off: every repair", runs, nothing,
       [&] { window.Click(u"StartCalculation"); });
  Time("\"Копировать таблицу\", 1,048,559 rows", runs, nothing,
       [&] { Trigger(window, "CopyTable"); });
  QTemporaryDir folder(QDir::current().filePath(QStringLiteral("click-bench-XXXXXX")));
  const QString csv = folder.filePath(QStringLiteral("repairs.csv"));
  Time("\"Сохранить как CSV…\" once named: written, synced, renamed", runs, nothing,
       [&] { ui::WriteCsvFile(csv, window.Table()); });
  Time("\"Очистить все\" after the calculation", runs,
       [&] {
         window.Click(u"AddRepairs");
         window.Click(u"StartCalculation");
         QCoreApplication::processEvents();
       },
       [&] { window.Click(u"ClearResult"); });

  window.Click(u"AddRepairs");
  window.Click(u"StartCalculation");
  QCoreApplication::processEvents();
  Time("\"График…\" first opened: the walk finished, the chart shown", 1, nothing,
       [&] { Trigger(window, "ChartItem"); });
  Time("\"Считать\" with the chart open: the walk too, the chart repainted", runs, nothing,
       [&] { window.Click(u"StartCalculation"); });

  ui::SmithWindow* smiths = bench::NineSmithsFor(window, /*wornAndDear=*/true);
  auto* find = smiths->findChild<QPushButton*>(QStringLiteral("FindSchedule"));
  auto* apply = smiths->findChild<QPushButton*>(QStringLiteral("ApplySchedule"));
  Time("\"Подобрать\", nine smiths, the item worn and dear", runs, nothing, [&] { find->click(); });
  Time("\"Перенести в расписание\" onto a full schedule", runs, [&] { window.Refill(); },
       [&] { apply->click(); });
  // The longest list the search is measured over, every smith for every repair or each for
  // a stretch of its own (bench/smith_lists.h), the item worn and dear.
  for (const bool ranges : {false, true}) {
    smiths->List()->ReplaceAll(bench::ListOfSmiths(10'000, ranges, calc::kMaxSupportedDurability));
    Time(ranges ? "\"Подобрать\", 10,000 smiths, each for a stretch of repairs"
                : "\"Подобрать\", 10,000 smiths, all for every repair",
         runs, nothing, [&] { find->click(); });
  }

  // The walk computed anew where the calculation stopped at once (minimum search, a first
  // repair dearer than any later state), in this program's memory settings: its 8 MB are new
  // pages each time.
  {
    calc::Session session;
    FakeWindow item;
    item.WholeRangeOfANewItem(calc::kMaxSupportedDurability);
    item.checked[Control::UseMinimumSearch] = true;
    item.AddRepairsClick(session);
    item.Range("1", "1");
    item.texts[Control::SmithFeeEnter] = "2000000000";
    item.AddRepairsClick(session);
    std::vector<double> ms;
    for (int run = 0; run < runs; ++run) {
      item.StartCalculationClick(session);
      const Clock::time_point start = Clock::now();
      const auto walk = session.Walk();
      ms.push_back(Milliseconds(start));
      if (walk == nullptr || walk->States().size() != calc::kMaxSupportedDurability) std::exit(1);
    }
    PrintTimes("the walk computed anew (the chart's), 1,048,559 states", ms);
  }

  std::printf("\nIn pairs, in turn: median of the pairs' ratios (min-max), median times\n");
  // The new item again, the table of 31.6 million characters the figures are of.
  ui::TMainWindow& main = window.Window();
  main.findChild<QLineEdit*>(QStringLiteral("StartCurrentDurabilityEnter"))
      ->setText(QString::number(calc::kMaxSupportedDurability));
  main.findChild<QLineEdit*>(QStringLiteral("StartCostEnter"))->setText(QStringLiteral("29440"));
  main.findChild<QLineEdit*>(QStringLiteral("RepairsFromEnter"))->setText(QStringLiteral("1"));
  main.findChild<QLineEdit*>(QStringLiteral("RepairsToEnter"))
      ->setText(QString::number(calc::kMaxSupportedDurability));
  main.findChild<QLineEdit*>(QStringLiteral("SmithFeeEnter"))->setText(QStringLiteral("11776"));
  main.findChild<QComboBox*>(QStringLiteral("RepairPercentEnter"))->setCurrentIndex(5);
  window.Click(u"ClearResult");
  window.Click(u"AddRepairs");
  window.Click(u"StartCalculation");
  QCoreApplication::processEvents();
  Trigger(window, "CopyTable");
  const qsizetype length = QGuiApplication::clipboard()->text().size();
  Pair("\"Копировать таблицу\" vs the memory bound", runs, [&] { Trigger(window, "CopyTable"); },
       [&] {
         // What any copy of this text must do: a new string of its length, written once, on
         // the clipboard; the room asked for as the copy asks for its own.
         QString text(length, Qt::Uninitialized);
         calc::AdviseHugePages(text.data(), static_cast<std::size_t>(length) * 2);
         std::fill_n(text.data(), length, QChar(u'0'));
         QGuiApplication::clipboard()->setText(text);
       });
  const std::string saved = QFile::encodeName(csv).toStdString();
  const std::string copied = QFile::encodeName(folder.filePath(QStringLiteral("dd.csv"))).toStdString();
  ui::WriteCsvFile(csv, window.Table());
  Pair("\"Сохранить как CSV…\" vs dd writing and syncing the same bytes", runs,
       [&] { ui::WriteCsvFile(csv, window.Table()); }, [&] { Dd(saved, copied); });
  return 0;
}
