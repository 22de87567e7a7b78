#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QWindow>
#include <QScopeGuard>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "box_watchdog.h"
#include "save_dialog_answerer.h"
#include "ui/table/csv_file.h"
#include "window_test.h"
#include "window_test_main.h"

using namespace Qt::StringLiterals;
using test_support::SeenBox;

namespace {

// The UTF-8 byte order mark, which the saved file must start with; the clipboard texts below carry
// none.
constexpr char kBom[] = "\xEF\xBB\xBF";
// The clipboard form of the header: tabs and a bare line feed, where the CSV has semicolons and CR
// LF.
const QString kHeader = u"Ремонт\tБоев\tЦена\t%Ремонта\tЗа ремонт\n"_s;
// The defaults walked with minimum search: the start state is the cheapest one.
const QByteArray kDefaultResultCsv =
    QByteArray(kBom) + "Ремонт;Боев;Цена;%Ремонта;За ремонт\r\n0;80;129;;\r\n";

// Every file and folder below `root`, so that a failed save can be seen to leave nothing.
QStringList Tree(const QString& root) {
  QStringList entries;
  // Hidden entries count too, since a leftover temporary file may have a name starting with a dot.
  QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) entries << it.next();
  // QDirIterator promises no order, so two listings compare equal only once sorted.
  entries.sort();
  return entries;
}

// How many receivers the window's focusObjectChanged signal has, as Qt's own dump of the
// window's connections lists them.
int FocusLinks(QObject& window) {
  static QStringList dumped;
  dumped.clear();
  const QtMessageHandler previous =
      qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        dumped += text.split(u'\n');
      });
  window.dumpObjectInfo();
  qInstallMessageHandler(previous);
  int links = 0;
  bool inSignal = false;
  for (const QString& line : std::as_const(dumped)) {
    const QString text = line.trimmed();
    if (text.startsWith(u"signal:"_s)) inSignal = text.contains(u"focusObjectChanged"_s);
    else if (text == u"SIGNALS IN"_s) inSignal = false;
    else if (inSignal && text.startsWith(u"-->"_s)) ++links;
  }
  return links;
}

QByteArray Contents(const QString& path) {
  QFile file(path);
  // The marker keeps a missing or locked file from passing for an empty one in a comparison.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// The check macros return from the function they stand in, so this helper must return void, and a
// failure here leaves Write but not the test that called it.
void Write(const QString& path, const QByteArray& data) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(data), data.size());
}

}  // namespace

class GridMenuTest : public test_support::WindowTest {
  Q_OBJECT

 private:
  QAbstractItemModel* Model() const { return grid_->model(); }
  QString Clipboard() const { return QGuiApplication::clipboard()->text(); }

  // Chooses "Сохранить как CSV…" and answers the dialog with `path`; returns the boxes seen
  // after it and the file the dialog chose.
  QList<SeenBox> SaveThroughTheMenu(const QString& path, QString* chosen = nullptr,
                                    QList<SeenBox>* asked = nullptr) {
    QList<SeenBox> seen;
    test_support::SaveDialogAnswerer answerer(
        path,
        [asked](const SeenBox& question) {
          if (asked != nullptr) asked->append(question);
        },
        [&seen](const SeenBox& box) { seen.append(box); });
    if (!ChooseGridMenuItem(u"Сохранить как CSV…"_s)) qFatal("no save item");
    if (chosen != nullptr) *chosen = answerer.Chosen();
    return seen;
  }

  QTableView* grid_ = nullptr;
  std::unique_ptr<QTemporaryDir> dir_;  // also the working folder, so a stray save goes with it
  // Read when the test object is built, before init first changes the working folder, so cleanup
  // can go back to it.
  const QString startFolder_ = QDir::currentPath();

 private Q_SLOTS:
  // Qt's own dialog, which a test can answer, also where the platform has a native one.
  void initTestCase() { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }
  void init() {
    // This init hides the base class's one, which therefore has to be called by name, and before
    // Grid() is asked for the grid.
    WindowTest::init();
    grid_ = Grid();
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    QVERIFY(QDir::setCurrent(dir_->path()));
    QGuiApplication::clipboard()->clear();
  }
  void cleanup() {
    WindowTest::cleanup();
    // Step out first: some systems refuse to delete a folder that is a process's working folder.
    QDir::setCurrent(startFolder_);
    dir_.reset();
  }

  // The table's items come first, in this order; the chart's may follow.
  void menuOffersTheTableItems() {
    const QList<QAction*> actions = Find<QMenu>(u"ResultGridMenu"_s)->actions();
    QStringList texts;
    // mid() stops at the end of a short list, so a missing item fails the comparison below instead
    // of indexing past the end.
    for (QAction* action : actions.mid(0, 3)) texts << action->text();
    QCOMPARE(texts, (QStringList{u"Копировать"_s, u"Копировать таблицу"_s, u"Сохранить как CSV…"_s}));
  }

  // A menu opened again and again holds one link to the application at most, as the focus
  // window it was, however often it closed with the focus (here: each time).
  void reopenedMenuHoldsNoOldFocusLinks() {
    auto* menu = Find<QMenu>(u"ResultGridMenu"_s);
    for (int opening = 0; opening < 4; ++opening) {
      QVERIFY(!ChooseGridMenuItem(u"(no such item)"_s));
      QTRY_VERIFY(!menu->isVisible());
    }
    QVERIFY(menu->windowHandle() != nullptr);
    QVERIFY2(FocusLinks(*menu->windowHandle()) <= 1,
             qPrintable(u"%1 links"_s.arg(FocusLinks(*menu->windowHandle()))));
  }

  void copyTakesTheCurrentCellAsCtrlCDoes_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("text");
    QTest::newRow("percent") << 4 << 3 << u"60%"_s;
    QTest::newRow("fee") << 79 << 4 << u"11776"_s;
    // Before a calculation this cell is empty, and copying it must still replace the clipboard's
    // old text with nothing.
    QTest::newRow("empty cell") << 2 << 1 << QString();
  }
  void copyTakesTheCurrentCellAsCtrlCDoes() {
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, text);
    QVERIFY(ClickThrough(u"AddRepairs"_s).isEmpty());
    grid_->setCurrentIndex(Model()->index(row, col));

    QGuiApplication::clipboard()->setText(u"before"_s);
    grid_->setFocus();
    QTest::keyClick(grid_, Qt::Key_C, Qt::ControlModifier);
    const QString byKey = Clipboard();
    QCOMPARE(byKey, text);

    // Seeded again, as the key press has already left the right text there and a menu item that
    // did nothing would pass.
    QGuiApplication::clipboard()->setText(u"before"_s);
    QVERIFY(ChooseGridMenuItem(u"Копировать"_s));
    QCOMPARE(Clipboard(), byKey);
    QCOMPARE(grid_->currentIndex(), Model()->index(row, col));
  }

  void copyTableTakesEveryVisibleRow() {
    QVERIFY(ChooseGridMenuItem(u"Копировать таблицу"_s));
    // Before any repairs are added the table shows one empty row: five empty cells make four tabs.
    QCOMPARE(Clipboard(), kHeader + u"\t\t\t\t\n"_s);

    Click(u"AddRepairs"_s);
    QVERIFY(ChooseGridMenuItem(u"Копировать таблицу"_s));
    const QStringList lines = Clipboard().split(u'\n');
    // Repairs 0 to 79 make 80 lines; with the header and the empty piece after the final line
    // feed, split gives 82.
    QCOMPARE(lines.size(), 1 + 80 + 1);  // the header, the rows, and after the last line break
    QCOMPARE(lines[1], u"0\t\t\t\t"_s);
    QCOMPARE(lines[80], u"79\t\t\t60%\t11776"_s);

    // After the run only its rows are visible, and only they are copied.
    Click(u"StartCalculation"_s);
    QVERIFY(ChooseGridMenuItem(u"Копировать таблицу"_s));
    QCOMPARE(Clipboard(), kHeader + u"0\t80\t129\t\t\n"_s);
  }

  void saveDialogSpeaksRussian() {
    QString title, accept, suffix;
    QStringList filters;
    bool saving = false;
    const test_support::ExpectedBoxes expected;
    QTimer look;
    look.setInterval(10);
    // Runs inside the dialog's own event loop while the menu call below is still waiting. The
    // properties are copied out before Escape, because the dialog may be gone once that call
    // returns.
    connect(&look, &QTimer::timeout, this, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      look.stop();
      title = dialog->windowTitle();
      filters = dialog->nameFilters();
      suffix = dialog->defaultSuffix();
      accept = dialog->labelText(QFileDialog::Accept);
      saving = dialog->acceptMode() == QFileDialog::AcceptSave;
      QTest::keyClick(dialog, Qt::Key_Escape);
    });
    look.start();
    QVERIFY(ChooseGridMenuItem(u"Сохранить как CSV…"_s));
    QCOMPARE(title, u"Сохранить как CSV"_s);
    QCOMPARE(filters, QStringList{u"Файлы CSV (*.csv)"_s});
    QCOMPARE(suffix, u"csv"_s);
    QCOMPARE(accept, u"Сохранить"_s);
    QVERIFY(saving);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
  }

  // A name without a suffix gets ".csv"; an older, longer file is replaced whole.
  void savesTheVisibleRowsAsCsv() {
    Click(u"AddRepairs"_s);
    Click(u"StartCalculation"_s);
    const QString path = dir_->filePath(u"repairs"_s);
    // Longer than the new table, so a save that failed to cut the old file would leave a tail of
    // x's.
    Write(path + u".csv"_s, QByteArray(100'000, 'x'));

    QString chosen;
    QVERIFY(SaveThroughTheMenu(path, &chosen).isEmpty());
    QCOMPARE(chosen, path + u".csv"_s);
    QCOMPARE(Contents(chosen), kDefaultResultCsv);
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList{u"repairs.csv"_s});
  }

  // What the dialog lets through and the disk refuses: a file where a folder should be.
  void failedSaveShowsTheFileAndTheReason() {
    const QString blocker = dir_->filePath(u"notes.txt"_s);
    Write(blocker, "old notes");
    const QString path = blocker + u"/repairs.csv"_s;

    const QList<SeenBox> seen = SaveThroughTheMenu(path);
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].caption, u"Ferrulac"_s);
    QCOMPARE(seen[0].icon, QMessageBox::Critical);
    const QString start = u"Не удалось сохранить файл «%1»: "_s.arg(QDir::toNativeSeparators(path));
    QVERIFY2(seen[0].text.startsWith(start) && seen[0].text.size() > start.size() + 1,
             qPrintable(seen[0].text));
    QCOMPARE(Contents(blocker), QByteArray("old notes"));
  }

#ifdef Q_OS_UNIX
  // The dialog asks before a file is replaced, also at the end of as many links as the system
  // follows; past them the save gives the system's reason and replaces nothing. A new name
  // longer than the folder takes is let through, and the save says why it cannot be.
  void dialogAsksAndTheSaveSaysWhyNot_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("links");  // links in front of an older file; -1: no older file
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("code");  // the reason the save fails with; 0 where it is saved
    QTest::newRow("an older file of a 255-byte name") << QString(251, u'a') << 0 << true << 0;
    QTest::newRow("40 links") << u"link40"_s << 40 << true << 0;
    QTest::newRow("41 links") << u"link41"_s << 41 << false << ELOOP;
    QTest::newRow("a new name of 256 bytes") << QString(252, u'a') << -1 << false << ENAMETOOLONG;
  }
  void dialogAsksAndTheSaveSaysWhyNot() {
    QFETCH(QString, name);
    QFETCH(int, links);
    QFETCH(bool, asked);
    QFETCH(int, code);
    Click(u"AddRepairs"_s);
    Click(u"StartCalculation"_s);
    QDir dir(dir_->path());
    const QString path = dir.filePath(name + u".csv"_s);
    const QString old = links > 0 ? dir.filePath(u"link0.csv"_s) : path;
    if (links >= 0) Write(old, "old table");
    for (int link = 1; link <= links; ++link) {
      QVERIFY(QFile::link(dir.filePath(u"link%1.csv"_s.arg(link - 1)),
                          dir.filePath(u"link%1.csv"_s.arg(link))));
    }
    const QStringList before = Tree(dir.path());

    QList<SeenBox> questions;
    QString chosen;
    const QList<SeenBox> seen = SaveThroughTheMenu(dir.filePath(name), &chosen, &questions);
    QCOMPARE(chosen, path);
    QCOMPARE(questions.size(), asked ? 1 : 0);
    if (code == 0) {
      QVERIFY(seen.isEmpty());
      QCOMPARE(Contents(old), kDefaultResultCsv);
      if (links > 0) QVERIFY(QFileInfo(path).isSymLink());
    } else {
      QCOMPARE(seen.size(), 1);
      QCOMPARE(seen[0].text, u"Не удалось сохранить файл «%1»: %2."_s.arg(path,
                                                                           qt_error_string(code)));
      QCOMPARE(Tree(dir.path()), before);
      if (links >= 0) QCOMPARE(Contents(old), QByteArray("old table"));
    }
  }
#endif

  void failedWriteKeepsTheOldFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("read-only folder") << u"read-only"_s;
    QTest::newRow("path is a folder") << u"folder"_s;
    QTest::newRow("file where a folder should be") << u"file in the way"_s;
  }
  void failedWriteKeepsTheOldFile() {
    QFETCH(QString, kind);
    QDir dir(dir_->path());
    QString path;
    QString old;  // the file that must stay as it was
    const QString locked = dir.filePath(u"locked"_s);
    // Gives the folder its write permission back on every way out, skips and failed checks
    // included, so that the temporary folder can be deleted. In the other cases no such folder
    // exists and the call changes nothing.
    const auto unlock = qScopeGuard([&locked] {
      QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    if (kind == u"read-only") {
      QVERIFY(dir.mkdir(u"locked"_s));
      old = dir.filePath(u"locked/repairs.csv"_s);
      path = old;
      Write(old, "old table");
      // Only the folder is locked, while the old file keeps its own write permission.
      QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
      // Permission bits do not stop a privileged user (root in a container, say).
      if (QFile probe(dir.filePath(u"locked/probe"_s)); probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        QSKIP("this user writes into read-only folders; the folder cases below still run");
      }
    } else if (kind == u"folder") {
      QVERIFY(dir.mkpath(u"repairs.csv"_s));
      path = dir.filePath(u"repairs.csv"_s);
      // A file inside shows that the save did not clear the folder away to make room for its own
      // file.
      old = path + u"/inside.txt"_s;
      Write(old, "old table");
    } else {
      old = dir.filePath(u"repairs"_s);
      path = old + u"/repairs.csv"_s;
      Write(old, "old table");
    }
    // Taken after the setup, so any difference later comes from the save alone.
    const QStringList before = Tree(dir.path());

    calc::ResultTable table;
    table.SetCell(0, 0, "Ремонт");
    try {
      ui::WriteCsvFile(path, table);
      // Reached only when nothing was thrown; an exception of another type is not caught here and
      // fails the test too.
      QFAIL("the save succeeded");
    } catch (const ui::SaveError& error) {
      const QString text = QString::fromUtf8(error.what());
      const QString start =
          u"Не удалось сохранить файл «%1»: "_s.arg(QDir::toNativeSeparators(path));
      QVERIFY2(text.startsWith(start) && text.size() > start.size(), qPrintable(text));
    }
    QCOMPARE(Contents(old), QByteArray("old table"));
    QCOMPARE(Tree(dir.path()), before);
  }
};

TOLVENAR_UI_TEST_MAIN(GridMenuTest)
#include "grid_menu_test.moc"
