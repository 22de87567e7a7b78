/*
 * Builds the menu bar once, in the constructor, and turns each chosen item into a call on the
 * window passed in. The constructor only stores that window and calls it later, from the items'
 * handlers, so it must still exist whenever a menu is used. AddMenu and AddItem do the repeated
 * wiring.
 */
#include "main_menu.h"

#include <QMenu>

#include "main_window.h"
#include "ui/about/about_box.h"
#include "ui/kit/handler_guard.h"

namespace ui {

using namespace Qt::StringLiterals;

const QKeySequence MainMenu::kChartKey(Qt::CTRL | Qt::Key_G);
const QKeySequence MainMenu::kSmithsKey(Qt::CTRL | Qt::Key_R);

MainMenu::MainMenu(TMainWindow& window, QWidget* parent) : QMenuBar(parent), window_(window) {
  setObjectName(u"MainMenu"_s);

  QMenu* file = AddMenu(u"&Файл"_s, u"FileMenu"_s);
  AddItem(file, u"&Сохранить как CSV…"_s, u"SaveCsvAction"_s, [this] { window_.SaveCsv(); });
  file->addSeparator();
  // window_ is the client area inside a frame, so the close goes to its top-level window, whose
  // closeEvent also closes the chart and the smiths' window.
  AddItem(file, u"&Выход"_s, u"QuitAction"_s, [this] { window_.window()->close(); });

  QMenu* edit = AddMenu(u"&Правка"_s, u"EditMenu"_s);
  AddItem(edit, u"&Копировать таблицу"_s, u"CopyTableAction"_s,
          [this] { window_.CopyTableToClipboard(); });

  QMenu* tools = AddMenu(u"Серв&ис"_s, u"ToolsMenu"_s);
  QAction* chart = AddItem(tools, u"&График…"_s, u"ChartAction"_s, [this] { window_.OpenChart(); });
  QAction* smiths =
      AddItem(tools, u"&Подбор кузнецов…"_s, u"SmithsAction"_s, [this] { window_.OpenSmiths(); });
  // Also from the chart and the smiths' window; never through a modal box or dialog.
  for (const auto& [action, key] : {std::pair{chart, kChartKey}, std::pair{smiths, kSmithsKey}}) {
    action->setShortcut(key);
    // With Qt's default window context the keys would work only while the main window is active.
    action->setShortcutContext(Qt::ApplicationShortcut);
  }
  tools->addSeparator();
  missingRepair_ = AddItem(tools, u"&Найти пропущенный ремонт"_s, u"MissingRepairAction"_s,
                           [this] { window_.GoToFirstMissingRepair(); });
  // Offered only while a repair number of the schedule has no smith.
  connect(tools, &QMenu::aboutToShow, this, [this] {
    // Asked afresh at each opening, because adds, calculations and clears do not notify the menu.
    RunGuarded(&window_, [this] { missingRepair_->setEnabled(window_.FirstMissingRepairRow().has_value()); });
  });

  QMenu* help = AddMenu(u"&Справка"_s, u"HelpMenu"_s);
  AddItem(help, u"&О программе"_s, u"AboutAction"_s, [this] { ShowAboutBox(&window_); });
}

QMenu* MainMenu::AddMenu(const QString& title, const QString& name) {
  QMenu* menu = addMenu(title);
  menu->setObjectName(name);
  return menu;
}

QAction* MainMenu::AddItem(QMenu* menu, const QString& text, const QString& name,
                           std::function<void()> run) {
  QAction* action = menu->addAction(text);
  action->setObjectName(name);
  // The connection keeps its own copy of run; with this as context, it ends when the menu bar is
  // destroyed.
  connect(action, &QAction::triggered, this,
          [this, run = std::move(run)] { RunGuarded(&window_, run); });
  return action;
}

}  // namespace ui
