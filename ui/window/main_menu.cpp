#include "main_menu.h"

#include <QDir>
#include <QFontMetrics>
#include <QMenu>

#include "main_window.h"
#include "ui/about/about_box.h"
#include "ui/kit/handler_guard.h"

namespace ui {

using namespace Qt::StringLiterals;

const QKeySequence MainMenu::kChartKey(Qt::CTRL | Qt::Key_G);
const QKeySequence MainMenu::kSmithsKey(Qt::CTRL | Qt::Key_R);
const QKeySequence MainMenu::kOpenKey(Qt::CTRL | Qt::Key_O);
const QKeySequence MainMenu::kSaveKey(Qt::CTRL | Qt::Key_S);

MainMenu::MainMenu(TMainWindow& window, QWidget* parent) : QMenuBar(parent), window_(window) {
  setObjectName(u"MainMenu"_s);

  QMenu* file = AddMenu(u"&Файл"_s, u"FileMenu"_s);
  AddItem(file, u"&Открыть…"_s, u"OpenItemAction"_s, [this] { window_.OpenItemFile(); })
      ->setShortcut(kOpenKey);
  AddItem(file, u"Сохр&анить…"_s, u"SaveItemAction"_s, [this] { window_.SaveItemFile(); })
      ->setShortcut(kSaveKey);
  recent_ = file->addMenu(u"&Недавние файлы"_s);
  recent_->setObjectName(u"RecentFilesMenu"_s);
  recent_->setToolTipsVisible(true);
  // The last files as the menu opens: offered only when there are some.
  connect(file, &QMenu::aboutToShow, this, [this] { RunGuarded(&window_, [this] { FillRecentFiles(); }); });
  FillRecentFiles();
  file->addSeparator();
  AddItem(file, u"&Сохранить как CSV…"_s, u"SaveCsvAction"_s, [this] { window_.SaveCsv(); });
  file->addSeparator();
  AddItem(file, u"&Выход"_s, u"QuitAction"_s, [this] { window_.window()->close(); });

  QMenu* edit = AddMenu(u"&Правка"_s, u"EditMenu"_s);
  AddItem(edit, u"&Копировать таблицу"_s, u"CopyTableAction"_s,
          [this] { window_.CopyTableToClipboard(); });

  QMenu* tools = AddMenu(u"Серв&ис"_s, u"ToolsMenu"_s);
  QAction* chart = AddItem(tools, u"&График…"_s, u"ChartAction"_s, [this] { window_.OpenChart(); });
  QAction* smiths =
      AddItem(tools, u"&Подбор кузнецов…"_s, u"SmithsAction"_s, [this] { window_.OpenSmiths(); });
  AddItem(tools, u"&Сравнить предметы…"_s, u"CompareAction"_s, [this] { window_.OpenComparison(); });
  // Also from the chart and the smiths' window; never through a modal box or dialog.
  for (const auto& [action, key] : {std::pair{chart, kChartKey}, std::pair{smiths, kSmithsKey}}) {
    action->setShortcut(key);
    action->setShortcutContext(Qt::ApplicationShortcut);
  }
  tools->addSeparator();
  missingRepair_ = AddItem(tools, u"&Найти пропущенный ремонт"_s, u"MissingRepairAction"_s,
                           [this] { window_.GoToFirstMissingRepair(); });
  // Offered only while a repair number of the schedule has no smith.
  connect(tools, &QMenu::aboutToShow, this, [this] {
    RunGuarded(&window_, [this] { missingRepair_->setEnabled(window_.FirstMissingRepairRow().has_value()); });
  });

  QMenu* help = AddMenu(u"&Справка"_s, u"HelpMenu"_s);
  AddItem(help, u"&О программе"_s, u"AboutAction"_s, [this] { ShowAboutBox(&window_); });
}

void MainMenu::FillRecentFiles() {
  recent_->clear();
  const QStringList& files = window_.RecentItemFiles();
  recent_->menuAction()->setEnabled(!files.isEmpty());
  const QFontMetrics metrics(recent_->font());
  for (qsizetype i = 0; i < files.size(); ++i) {
    const QString path = QDir::toNativeSeparators(files[i]);
    // A long path keeps its start and its file's name.
    QString shown = metrics.elidedText(path, Qt::ElideMiddle, 60 * metrics.averageCharWidth());
    shown.replace(u'&', u"&&"_s);
    QAction* action = AddItem(recent_, u"&%1 %2"_s.arg(i + 1).arg(shown),
                              u"RecentFile%1"_s.arg(i + 1),
                              [this, file = files[i]] { window_.OpenItemFileAt(file); });
    action->setToolTip(path);
  }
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
  connect(action, &QAction::triggered, this,
          [this, run = std::move(run)] { RunGuarded(&window_, run); });
  return action;
}

}  // namespace ui
