// A field edit given a long text, against Qt's own line edit: a paste of 1 or 10 MB as a
// user pastes it, and what each later step costs (a repaint, a typed character, Home).
// Qt's line edit lays out and draws the whole text on every paint; the field edit draws
// what shows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <limits>
#include <memory>

#include "qt_bench_main.h"
#include "ui/kit/look.h"
#include "ui/window/field_edit.h"

namespace {

enum class Kind { Qt, Field };

// An edit of the window's size and font, shown and focused, holding nothing yet.
class ShownEdit {
 public:
  explicit ShownEdit(Kind kind) {
    if (kind == Kind::Field) {
      edit_ = new ui::FieldEdit(QString(), &window_);
    } else {
      edit_ = new QLineEdit(&window_);
      edit_->setMaxLength(std::numeric_limits<int>::max());
    }
    edit_->setFont(ui::WindowFont());
    edit_->setGeometry(8, 8, 73, 21);
    window_.resize(89, 37);
    window_.show();
    (void)QTest::qWaitForWindowActive(&window_);
    edit_->setFocus();
  }
  // Replaces the text by a paste, through the clipboard, and lets the window answer.
  void Paste() {
    QTest::keyClick(edit_, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit_, Qt::Key_V, Qt::ControlModifier);
    edit_->repaint();
  }
  QLineEdit* Edit() { return edit_; }

 private:
  QWidget window_;
  QLineEdit* edit_ = nullptr;
};

QString Number(qsizetype megabytes) {
  return QString(megabytes * 1'000'000 - 5, u'0') + QStringLiteral("29440");
}

void BM_Paste(benchmark::State& state, Kind kind) {
  ShownEdit edit(kind);
  QGuiApplication::clipboard()->setText(Number(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    edit.Edit()->clear();
    edit.Edit()->repaint();
    state.ResumeTiming();
    edit.Paste();
  }
  state.counters["characters"] = static_cast<double>(edit.Edit()->text().size());
}
BENCHMARK_CAPTURE(BM_Paste, qt_line_edit, Kind::Qt)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Paste, field_edit, Kind::Field)
    ->Arg(1)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond);

// What the blinking cursor, a window over it or a click elsewhere costs once the text is in.
void BM_Repaint(benchmark::State& state, Kind kind) {
  ShownEdit edit(kind);
  QGuiApplication::clipboard()->setText(Number(state.range(0)));
  edit.Paste();
  for (auto _ : state) edit.Edit()->repaint();
}
BENCHMARK_CAPTURE(BM_Repaint, qt_line_edit, Kind::Qt)
    ->Arg(1)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Repaint, field_edit, Kind::Field)
    ->Arg(1)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond);

// One more digit typed at the end, then Home, each painted: Qt's editing lays the whole
// text out again for the first.
void BM_TypeThenHome(benchmark::State& state, Kind kind) {
  ShownEdit edit(kind);
  QGuiApplication::clipboard()->setText(Number(state.range(0)));
  edit.Paste();
  for (auto _ : state) {
    QTest::keyClick(edit.Edit(), Qt::Key_End);
    QTest::keyClick(edit.Edit(), Qt::Key_1);
    edit.Edit()->repaint();
    QTest::keyClick(edit.Edit(), Qt::Key_Home);
    edit.Edit()->repaint();
  }
}
BENCHMARK_CAPTURE(BM_TypeThenHome, qt_line_edit, Kind::Qt)
    ->Arg(1)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TypeThenHome, field_edit, Kind::Field)
    ->Arg(1)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char* argv[]) { return RunWidgetBenchmarks(argc, argv); }
