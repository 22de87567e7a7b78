#pragma once

#include <QPoint>
#include <QTextStream>

#include "box_closer.h"
#include "script.h"

class QLineEdit;
class QWidget;

namespace ui {
class CostChart;
class MainFrame;
class SmithWindow;
class TMainWindow;
}

namespace scenario {

// Prints a box as one transcript line: `message [CAPTION]: TEXT` or `error [CAPTION]: TEXT`.
void PrintBox(QTextStream& out, const test_support::SeenBox& box);

// Prints each box an action opens as one line before it is closed.
class PrintingCloser : public test_support::BoxCloser {
 public:
  explicit PrintingCloser(QTextStream& out)
      : BoxCloser([&out](const test_support::SeenBox& box) { PrintBox(out, box); }) {}
};

// Plays script lines on the real window through input events, as a user would, and writes
// what the user would see to the transcript.
class Driver {
 public:
  Driver(ui::MainFrame& frame, QTextStream& out);

  void Run(const Line& line);

 private:
  void Do(const Set& set);
  void Do(const Paste& paste);
  void Do(const Pick& pick);
  void Do(const Toggle& toggle);
  void Do(const Click& click);
  void Do(const Show& show);
  void Do(const Cell& cell);
  void Do(const Screenshot& screenshot);
  void Do(const Chart& chart);
  void Do(const ChartScreenshot& screenshot);
  void Do(const ZoomChart& zoom);
  void Do(const ScreenScreenshot& screenshot);
  void Do(const Copy& copy);
  void Do(const Save& save);
  void Do(const Current& current);
  void Do(const SaveDialogScreenshot& screenshot);
  void Do(const Tip& tip);
  void Do(const Smith& smith);
  void Do(const Optimize& optimize);
  void Do(const ApplySmiths& apply);
  void Do(const SmithsScreenshot& screenshot);
  void Do(const Menu& menu);
  void Do(const Press& press);
  void Do(const Windows& windows);
  void Do(const Verdict& verdict);
  void Do(const Store& store);
  void Do(const Smiths& smiths);
  void Do(const SmithName& name);
  void Do(const SelectSmiths& select);
  void Do(const ImportSmiths& import);
  void Do(const ExportSmiths& exported);

  QWidget* Control(const QString& name) const;
  // Clicks into the edit and selects its whole text, as a user does before typing over it.
  QLineEdit* SelectAllIn(const QString& name);
  bool Refuses(const QString& name);
  void ClickAt(QWidget* widget, const QPoint& at);
  // Takes an item of the grid's menu, printing each box it opens; false when there is none.
  bool ChooseMenuItem(const QString& text);
  // Opens the chart window from the grid's menu; null, after saying so, when it cannot.
  ui::CostChart* OpenChart();
  // Opens the window "Подбор кузнецов" from the grid's menu; null, after saying so, when it
  // cannot.
  ui::SmithWindow* OpenSmiths();
  // Clicks a button of the smiths' window that opens a file dialog, answered with `file`;
  // prints `done: FILE` when the dialog took it and nothing went wrong.
  void AnswerFileDialog(const QString& button, const QString& file, const char* done);

  ui::MainFrame& frame_;
  ui::TMainWindow& window_;  // the frame's client area, which holds the stored controls
  QTextStream& out_;
};

}  // namespace scenario
