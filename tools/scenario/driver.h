#pragma once

#include <QPoint>
#include <QTextStream>

#include "script.h"

class QWidget;

namespace ui {
class TMainWindow;
}

namespace scenario {

// Plays script lines on the real window through input events, as a user would, and writes
// what the user would see to the transcript.
class Driver {
 public:
  Driver(ui::TMainWindow& window, QTextStream& out) : window_(window), out_(out) {}

  void Run(const Line& line);

 private:
  void Do(const Set& set);
  void Do(const Pick& pick);
  void Do(const Toggle& toggle);
  void Do(const Click& click);
  void Do(const Show& show);
  void Do(const Cell& cell);
  void Do(const Screenshot& screenshot);

  QWidget* Control(const QString& name) const;
  bool Refuses(const QString& name);
  void ClickAt(QWidget* widget, const QPoint& at);
  // Opens the result grid's context menu with the context-menu key and takes the item with
  // this text; false when the menu has no such enabled item.
  bool ChooseGridMenuItem(const QString& text);

  ui::TMainWindow& window_;
  QTextStream& out_;
};

}  // namespace scenario
