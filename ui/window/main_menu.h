#pragma once

#include <QKeySequence>
#include <QMenuBar>
#include <functional>

class QAction;
class QMenu;

namespace ui {

class TMainWindow;

// The main window's menu bar, in the menus a Windows user looks in first: "Файл" (the CSV
// save, "Выход"), "Правка" (the table's copy), "Сервис" (the chart, the smiths' window, the
// first missing repair) and "Справка" ("О программе"), each with its mnemonic. The grid's
// context menu keeps its own items. Every item runs inside the error guard.
class MainMenu final : public QMenuBar {
 public:
  // The two shortcuts, shown in the menus and taken in every window of the program. No
  // control of the program uses either: Qt's line edits take Ctrl+A, C, D, E, K, U, V, X, Y
  // and Z, the tables and lists none with Ctrl. On the Russian layout Ctrl+R is the key
  // marked "К", as in "кузнецы".
  static const QKeySequence kChartKey;   // Ctrl+G, "График"
  static const QKeySequence kSmithsKey;  // Ctrl+R

  MainMenu(TMainWindow& window, QWidget* parent);

 private:
  QMenu* AddMenu(const QString& title, const QString& name);
  QAction* AddItem(QMenu* menu, const QString& text, const QString& name,
                   std::function<void()> run);

  TMainWindow& window_;
  QAction* missingRepair_ = nullptr;
};

}  // namespace ui
