#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <memory>

#ifdef __linux__
#include <sys/inotify.h>
#include <unistd.h>
#endif

#include "calc/percents.h"
#include "calc/schedule.h"
#include "ui/smiths/smith_list_model.h"
#include "ui/smiths/smith_window.h"
#include "box_closer.h"
#include "window_test.h"
#include "window_test_main.h"

using namespace Qt::StringLiterals;
using test_support::SeenBox;

namespace {

using Rows = QList<QStringList>;

// The texts of every cell of a model, row by row.
Rows Cells(const QAbstractItemModel& model) {
  Rows rows;
  for (int row = 0; row < model.rowCount(); ++row) {
    QStringList cells;
    for (int col = 0; col < model.columnCount(); ++col) {
      cells << model.index(row, col).data().toString();
    }
    rows << cells;
  }
  return rows;
}

}  // namespace

class SmithWindowTest : public test_support::WindowTest {
  Q_OBJECT

 private:
  // Opens the window from the grid's menu, as the context-menu key does. Qt's own check of
  // the model contract watches its two models from the first opening on.
  ui::SmithWindow* OpenSmiths() const {
    if (!ChooseGridMenuItem(u"Подбор кузнецов…"_s)) return nullptr;
    auto* smiths = Window().findChild<ui::SmithWindow*>();
    if (smiths != nullptr && smiths->findChild<QAbstractItemModelTester*>() == nullptr) {
      for (const QString& name : {u"SmithList"_s, u"FoundSchedule"_s}) {
        new QAbstractItemModelTester(smiths->findChild<QTableView*>(name)->model(),
                                     QAbstractItemModelTester::FailureReportingMode::QtTest,
                                     smiths);
      }
    }
    return smiths != nullptr && QTest::qWaitForWindowExposed(smiths) ? smiths : nullptr;
  }
  QTableView* List() const { return Find<QTableView>(u"SmithList"_s); }
  QString Label(const QString& name) const {
    auto* label = Find<QLabel>(name);
    return label->isVisible() ? label->text() : QString();
  }
  // The keyboard goes to the active window: the smiths' one, after a box or the main window
  // took it.
  void ActivateSmiths() const {
    QWidget* smiths = List()->window();
    smiths->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(smiths));
  }
  // Appends a row with the mouse and types its cells in (the fee, the percent, "Ремонты с" and
  // "по"; the name stays empty), each editor closed with Enter.
  void AddSmith(const QStringList& cells) const {
    ActivateSmiths();
    Click(u"AddSmith"_s);
    QTableView* list = List();
    const int row = list->model()->rowCount() - 1;
    for (int i = 0; i < cells.size(); ++i) {
      const int col = ui::SmithListModel::kFee + i;
      if (col == ui::SmithListModel::kPercent) {
        ChoosePercent(row, cells[i]);
        continue;
      }
      list->setCurrentIndex(list->model()->index(row, col));
      if (!cells[i].isEmpty()) TypeInCurrentCell(cells[i], Qt::Key_Return);
    }
  }
  // The first key opens the current cell's editor, which takes the rest and then `end`.
  void TypeInCurrentCell(const QString& text, Qt::Key end) const {
    QTest::keyClicks(List(), text.left(1));
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor != nullptr && editor != List());
    QTest::keyClicks(editor, text.mid(1));
    QTest::keyClick(editor, end);
    QCoreApplication::processEvents();  // the view commits an editor's text in its own time
  }
  // F2 opens the cell's percent list; the arrow keys walk to the item, Enter takes it.
  void ChoosePercent(int row, const QString& text) const {
    ActivateSmiths();
    QTableView* list = List();
    list->setCurrentIndex(list->model()->index(row, ui::SmithListModel::kPercent));
    QTest::keyClick(list, Qt::Key_F2);
    auto* editor = qobject_cast<QComboBox*>(QApplication::focusWidget());
    QVERIFY(editor != nullptr);
    const int target = editor->findText(text);
    QVERIFY(target >= 0);
    while (editor->currentIndex() != target) {
      QTest::keyClick(editor, editor->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
    }
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
  }
  // Three smiths for every repair, resale not taken into account.
  void ThreeSmiths() const {
    Click(u"UseSellingLabel"_s);
    AddSmith({u"11776"_s, u"60%"_s});
    AddSmith({u"5000"_s, u"30%"_s});
    AddSmith({u"20000"_s, u"90%"_s});
  }
 private Q_SLOTS:
  void init() { WindowTest::init(); }
  void cleanup() { WindowTest::cleanup(); }

  // Right after the chart in the grid's menu; one window, raised again when chosen again,
  // beside the main window and not modal.
  void menuOpensOneWindow() {
    const QList<QAction*> actions = Find<QMenu>(u"ResultGridMenu"_s)->actions();
    QVERIFY(actions.size() >= 2);
    QCOMPARE(actions.last()->text(), u"Подбор кузнецов…"_s);
    QCOMPARE(actions[actions.size() - 2]->text(), u"График…"_s);

    ui::SmithWindow* smiths = OpenSmiths();
    QVERIFY(smiths != nullptr);
    QCOMPARE(smiths->windowTitle(), u"Подбор кузнецов"_s);
    QVERIFY(smiths->isWindow());
    QCOMPARE(smiths->windowModality(), Qt::NonModal);
    QVERIFY(!smiths->frameGeometry().intersects(Window().frameGeometry()));
    QVERIFY(Window().screen()->availableGeometry().contains(smiths->frameGeometry()));
    AddSmith({u"100"_s});
    QCOMPARE(OpenSmiths(), smiths);
    smiths->close();
    QCOMPARE(OpenSmiths(), smiths);
    QCOMPARE(Window().findChildren<ui::SmithWindow*>().size(), 1);
    QCOMPARE(smiths->List()->rowCount(), 1);
  }

  // Rows are added with the mouse or Insert, typed over, given a percent from the list, and
  // removed with "Удалить" or Delete; a new row starts from the main window's fee and percent.
  void editingTheList() {
    QVERIFY(OpenSmiths() != nullptr);
    QTableView* list = List();
    ActivateSmiths();
    Click(u"AddSmith"_s);
    QCOMPARE(Cells(*list->model()), (Rows{{{}, u"11776"_s, u"60%"_s, {}, {}}}));
    AddSmith({u"5000"_s, u"30%"_s, u"1"_s, u"40"_s});
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Insert);
    QCOMPARE(list->currentIndex(), list->model()->index(2, ui::SmithListModel::kFee));
    TypeInCurrentCell(u"-1"_s, Qt::Key_Return);
    ChoosePercent(2, u"90%"_s);
    list->setCurrentIndex(list->model()->index(2, ui::SmithListModel::kName));
    TypeInCurrentCell(u"Ivan"_s, Qt::Key_Return);
    QCOMPARE(Cells(*list->model()), (Rows{{{}, u"11776"_s, u"60%"_s, {}, {}},
                                          {{}, u"5000"_s, u"30%"_s, u"1"_s, u"40"_s},
                                          {u"Ivan"_s, u"-1"_s, u"90%"_s, {}, {}}}));

    // An editor left with Escape changes nothing.
    list->setCurrentIndex(list->model()->index(1, ui::SmithListModel::kTo));
    TypeInCurrentCell(u"77"_s, Qt::Key_Escape);
    QCOMPARE(list->model()->index(1, ui::SmithListModel::kTo).data().toString(), u"40"_s);

    list->setCurrentIndex(list->model()->index(0, ui::SmithListModel::kPercent));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(Cells(*list->model()), (Rows{{{}, u"5000"_s, u"30%"_s, u"1"_s, u"40"_s},
                                          {u"Ivan"_s, u"-1"_s, u"90%"_s, {}, {}}}));
    list->setCurrentIndex(list->model()->index(1, 0));
    Click(u"RemoveSmith"_s);
    QCOMPARE(Cells(*list->model()), (Rows{{{}, u"5000"_s, u"30%"_s, u"1"_s, u"40"_s}}));
  }

  // Delete and "Удалить" take out exactly the rows selected, wherever they are; Ctrl+Z undoes
  // each add, removal and edit in turn and Ctrl+Y makes it again.
  void removalsAndUndo() {
    QVERIFY(OpenSmiths() != nullptr);
    for (const char* fee : {"1", "2", "3", "4", "5"}) AddSmith({QString::fromLatin1(fee)});
    QTableView* list = List();
    const auto fees = [list] {
      QStringList out;
      for (int row = 0; row < list->model()->rowCount(); ++row) {
        out << list->model()->index(row, ui::SmithListModel::kFee).data().toString();
      }
      return out;
    };
    const auto select = [list](std::initializer_list<int> rows) {
      list->clearSelection();
      list->setCurrentIndex(list->model()->index(*rows.begin(), ui::SmithListModel::kFee));
      for (const int row : rows) {
        list->selectionModel()->select(list->model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
      }
    };
    ActivateSmiths();
    select({1, 3});
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(fees(), (QStringList{u"1"_s, u"3"_s, u"5"_s}));
    select({2, 0});
    Click(u"RemoveSmith"_s);
    QCOMPARE(fees(), (QStringList{u"3"_s}));
    list->setCurrentIndex(list->model()->index(0, ui::SmithListModel::kFee));
    TypeInCurrentCell(u"30"_s, Qt::Key_Return);
    QCOMPARE(fees(), (QStringList{u"30"_s}));

    const QList<QStringList> back = {{u"3"_s},
                                     {u"1"_s, u"3"_s, u"5"_s},
                                     {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s},
                                     // the add of the fifth row, before its fee was typed
                                     {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"11776"_s}};
    ActivateSmiths();
    for (const QStringList& state : back) {
      QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
      QCOMPARE(fees(), state);
    }
    QTest::keyClick(list, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(fees(), back[2]);
    QTest::keyClick(list, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(fees(), back[1]);
  }

  // A cell of the fee or the repairs refuses what can never make a number as it is typed; the
  // name takes anything.
  void cellsRefuseWhatMakesNoNumber() {
    QVERIFY(OpenSmiths() != nullptr);
    AddSmith({u"12"_s});
    QTableView* list = List();
    list->setCurrentIndex(list->model()->index(0, ui::SmithListModel::kFee));
    TypeInCurrentCell(u"1g,.2"_s, Qt::Key_Return);
    QCOMPARE(list->model()->index(0, ui::SmithListModel::kFee).data().toString(), u"12"_s);
    list->setCurrentIndex(list->model()->index(0, ui::SmithListModel::kTo));
    TypeInCurrentCell(u"$1F"_s, Qt::Key_Return);
    QCOMPARE(list->model()->index(0, ui::SmithListModel::kTo).data().toString(), u"$1F"_s);
    list->setCurrentIndex(list->model()->index(0, ui::SmithListModel::kName));
    TypeInCurrentCell(u"g,.2"_s, Qt::Key_Return);
    QCOMPARE(list->model()->index(0, ui::SmithListModel::kName).data().toString(), u"g,.2"_s);
  }

  // A change of the item, the resale box or the list greys the answer at once, under a line
  // that says why; the answer stays to be read.
  void staleAnswerIsMarkedAtOnce() {
    ui::SmithWindow* smiths = OpenSmiths();
    QVERIFY(smiths != nullptr);
    AddSmith({u"11776"_s, u"60%"_s});
    Click(u"FindSchedule"_s);
    QCOMPARE(Label(u"StaleLabel"_s), QString());
    QVERIFY(Find(u"LowestLabel"_s)->isEnabled());
    const QString lowest = Label(u"LowestLabel"_s);

    Type(u"StartCostEnter"_s, u"30000"_s);
    QTRY_COMPARE(Label(u"StaleLabel"_s),
                 u"Ответ устарел: изменился предмет в главном окне. Нажмите «Подобрать» снова."_s);
    QVERIFY(!Find(u"LowestLabel"_s)->isEnabled());
    QVERIFY(!Find(u"FoundSchedule"_s)->isEnabled());
    QCOMPARE(Label(u"LowestLabel"_s), lowest);
    Type(u"StartCostEnter"_s, u"29440"_s);
    QTRY_COMPARE(Label(u"StaleLabel"_s), QString());
    QVERIFY(Find(u"LowestLabel"_s)->isEnabled());

    Click(u"UseSellingLabel"_s);
    QTRY_COMPARE(Label(u"StaleLabel"_s),
             u"Ответ устарел: изменилась отметка «Учесть продажу». Нажмите «Подобрать» снова."_s);
    AddSmith({u"5000"_s, u"30%"_s});
    QCOMPARE(Label(u"StaleLabel"_s),
             u"Ответ устарел: изменились «Учесть продажу» и список кузнецов. Нажмите «Подобрать» "
             u"снова."_s);
    Click(u"FindSchedule"_s);
    QCOMPARE(Label(u"StaleLabel"_s), QString());
    QCOMPARE(smiths->VerdictLines().front(), Label(u"LowestLabel"_s));
  }

  void findsTheCheapestSchedule() {
    QVERIFY(OpenSmiths() != nullptr);
    ThreeSmiths();
    QVERIFY(!Find(u"ApplySchedule"_s)->isEnabled());
    Click(u"FindSchedule"_s);
    // The advice stops at the answer; the rest of the schedule is only named.
    QCOMPARE(OpenSmiths()->VerdictLines(),
             (std::vector<QString>{
                 u"Дешевле всего: 260 за бой после 14 ремонтов"_s,
                 u"Боев к этому времени: 383"_s,
                 u"Потрачено: 99\u00A0440 — предмет 29\u00A0440 и ремонты 70\u00A0000"_s,
                 u"Чините 14 раз: ремонты 1–14 у кузнеца №\u00A02, дальше не чините."_s,
                 u"Ремонты 15–79 в расписании для главного окна — у кузнецов №\u00A02 и №\u00A01: "
                 u"они нужны только расчету, чинить дальше невыгодно."_s,
                 u"С поиском минимума расчет покажет 260 после 16 ремонтов."_s}));
    QCOMPARE(Cells(*Find<QTableView>(u"FoundSchedule"_s)->model()),
             (Rows{{u"1"_s, u"14"_s, u"№\u00A02"_s, u"5000"_s, u"30%"_s}}));
    QVERIFY(Find(u"ApplySchedule"_s)->isEnabled());
  }

  // At the supported maximum, with the money 10,000 short of 2^31 - 1: the cheapest schedule
  // without that limit takes the 70 % smith at every repair and passes it, so the search
  // cannot prove its answer beyond repair 2, and the window says so.
  void namesTheRepairsSearchedWhenBounded() {
    QVERIFY(OpenSmiths() != nullptr);
    const QString max = QString::number(calc::kMaxSupportedDurability);
    Type(u"StartCurrentDurabilityEnter"_s, u"1"_s);
    Type(u"StartMaxDurabilityEnter"_s, max);
    Type(u"StartCostEnter"_s, u"2147473647"_s);
    Type(u"NewMaxDurabilityEnter"_s, max);
    Click(u"UseSellingLabel"_s);
    AddSmith({u"3000"_s, u"60%"_s});
    AddSmith({u"4000"_s, u"70%"_s});
    Click(u"FindSchedule"_s);
    QVERIFY(Label(u"BoundLabel"_s).startsWith(u"Просмотрено ремонтов: 2 из 1\u00A0048\u00A0558 — "_s));
  }

  // Each refusal is the main window's box, and the row it is about becomes current.
  void refusalsShowTheirMessage() {
    QVERIFY(OpenSmiths() != nullptr);
    QList<SeenBox> seen = ClickThrough(u"FindSchedule"_s);
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].text, u"Не указано ни одного кузнеца!"_s);
    QCOMPARE(seen[0].caption, u"Ferrulac"_s);
    QCOMPARE(seen[0].icon, QMessageBox::NoIcon);

    AddSmith({u"11776"_s, u"60%"_s, u"1"_s, u"40"_s});
    AddSmith({u"5000"_s, u"30%"_s, u"x"_s, u"50"_s});
    seen = ClickThrough(u"FindSchedule"_s);
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].text, u"Возможно, неправильно указаны числа! Строка 2, столбец «Ремонты с»."_s);
    QCOMPARE(List()->currentIndex(), List()->model()->index(1, ui::SmithListModel::kFrom));
    QVERIFY(!Find(u"ApplySchedule"_s)->isEnabled());
    QCOMPARE(Label(u"LowestLabel"_s), QString());

    List()->setCurrentIndex(List()->model()->index(1, 0));
    Click(u"RemoveSmith"_s);
    seen = ClickThrough(u"FindSchedule"_s);
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].text, u"Нет кузнеца для ремонта 41!"_s);
  }

  // The schedule handed over makes what "Очистить все", one add per range and "Считать"
  // make; a changed item refuses it.
  void applyMakesWhatTheAddsMake_data() {
    QTest::addColumn<QList<QStringList>>("smiths");
    QTest::newRow("three smiths") << QList<QStringList>{
        {u"11776"_s, u"60%"_s}, {u"5000"_s, u"30%"_s}, {u"20000"_s, u"90%"_s}};
    QTest::newRow("availability") << QList<QStringList>{
        {u"300"_s, u"50%"_s, u"1"_s, u"30"_s}, {u"800"_s, u"90%"_s, u"20"_s, u"80"_s},
        {u"100"_s, u"20%"_s, u"40"_s, u"79"_s}};
  }

  void applyMakesWhatTheAddsMake() {
    QFETCH(QList<QStringList>, smiths);
    ui::SmithWindow* window = OpenSmiths();
    QVERIFY(window != nullptr);
    Click(u"UseSellingLabel"_s);
    Type(u"StartCostEnter"_s, u"2944"_s);
    for (const QStringList& smith : smiths) AddSmith(smith);
    // An earlier schedule, calculated, for the hand-over to clear.
    Click(u"AddRepairs"_s);
    Click(u"StartCalculation"_s);
    Click(u"FindSchedule"_s);
    QVERIFY(window->Found() != nullptr);
    const std::vector<calc::RepairRange> ranges = window->Found()->Ranges;
    QVERIFY(ranges.size() >= 2);
    Click(u"ApplySchedule"_s);
    QVERIFY(Edit(u"PrimeCostShow"_s)->text() != u"0"_s);
    const QStringList applied = MainWindowState();

    Click(u"ClearResult"_s);
    auto* percent = Find<QComboBox>(u"RepairPercentEnter"_s);
    for (const calc::RepairRange& range : ranges) {
      Type(u"SmithFeeEnter"_s, QString::number(range.Fee));
      percent->setCurrentText(QString::fromStdString(calc::PercentText(range.Percent)));
      Type(u"RepairsFromEnter"_s, QString::number(range.From));
      Type(u"RepairsToEnter"_s, QString::number(range.To));
      Click(u"AddRepairs"_s);
    }
    Click(u"StartCalculation"_s);
    QCOMPARE(MainWindowState(), applied);

    Click(u"ClearResult"_s);
    Type(u"StartCostEnter"_s, u"2945"_s);
    const QList<SeenBox> seen = ClickThrough(u"ApplySchedule"_s);
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].text, u"Предмет изменился после подбора: подберите кузнецов заново!"_s);
  }

  // The list goes to the store after every change and comes back in the next run; a missing
  // store gives an empty list without a box, an unreadable one says so once.
#ifdef __linux__
  // One change writes the store once, whatever it holds: an add, a removal of several rows,
  // an undo; each write is a whole file put at smiths.ini (linked there the first time, then
  // renamed onto it), counted as it lands.
  void oneChangeWritesOnce() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    Window().SetSmithStore(folder.filePath(u"smiths.ini"_s));
    QVERIFY(OpenSmiths() != nullptr);
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(watch >= 0);
    QVERIFY(::inotify_add_watch(watch, QFile::encodeName(folder.path()).constData(),
                                IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE) >= 0);
    // The writes onto smiths.ini since the last look.
    const auto writes = [watch] {
      QTest::qWait(20);  // the store is written once the handler has returned
      int count = 0;
      alignas(inotify_event) char buffer[4096];
      for (ssize_t got; (got = ::read(watch, buffer, sizeof buffer)) > 0;) {
        for (char* at = buffer; at < buffer + got;) {
          const auto* event = reinterpret_cast<const inotify_event*>(at);
          if (event->len > 0 && qstrcmp(event->name, "smiths.ini") == 0) ++count;
          at += sizeof(inotify_event) + event->len;
        }
      }
      return count;
    };
    ActivateSmiths();
    QTableView* list = List();
    for (int i = 0; i < 4; ++i) {
      // A row added and its cells entered in one go, as a script enters them.
      Click(u"AddSmith"_s);
      QAbstractItemModel* model = list->model();
      model->setData(model->index(i, ui::SmithListModel::kName), QString::number(i));
      model->setData(model->index(i, ui::SmithListModel::kFee), u"5000"_s);
      model->setData(model->index(i, ui::SmithListModel::kFrom), u"1"_s);
      model->setData(model->index(i, ui::SmithListModel::kTo), u"40"_s);
      QCOMPARE(writes(), 1);
    }
    list->setCurrentIndex(list->model()->index(0, 0));
    for (const int row : {0, 2, 3}) {
      list->selectionModel()->select(list->model()->index(row, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    Click(u"RemoveSmith"_s);
    QCOMPARE(list->model()->rowCount(), 1);
    QCOMPARE(writes(), 1);
    QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(list->model()->rowCount(), 4);
    QCOMPARE(writes(), 1);
    ::close(watch);
  }
#endif

  void listIsKeptInTheStore() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString store = folder.filePath(u"config/smiths.ini"_s);
    Window().SetSmithStore(store);
    QVERIFY(OpenSmiths() != nullptr);
    QCOMPARE(List()->model()->rowCount(), 0);
    AddSmith({u"5000"_s, u"30%"_s, u"1"_s, u"40"_s});
    AddSmith({u"x y"_s, u"90%"_s});
    QVERIFY(QFile::exists(store));
    const Rows kept = Cells(*List()->model());

    // The next run, as a new main window with the same store.
    cleanup();
    init();
    Window().SetSmithStore(store);
    QVERIFY(OpenSmiths() != nullptr);
    QCOMPARE(Cells(*List()->model()), kept);
    List()->setCurrentIndex(List()->model()->index(0, 0));
    Click(u"RemoveSmith"_s);
    cleanup();
    init();
    Window().SetSmithStore(store);
    QVERIFY(OpenSmiths() != nullptr);
    QCOMPARE(Cells(*List()->model()), Rows{kept[1]});

    for (const QByteArray& contents : {QByteArray("\xff\xfe\x00[smiths\n=\n", 11), QByteArray()}) {
      cleanup();
      init();
      const QString unreadable = folder.filePath(u"unreadable.ini"_s);
      QFile file(unreadable);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(contents);
      file.close();
      Window().SetSmithStore(contents.isEmpty() ? folder.path() : unreadable);  // a folder
      QList<SeenBox> seen;
      {
        const test_support::BoxCloser closer(&seen);
        QVERIFY(OpenSmiths() != nullptr);
      }
      QCOMPARE(seen.size(), 1);
      QCOMPARE(List()->model()->rowCount(), 0);
    }
    cleanup();
    init();
    Window().SetSmithStore(folder.filePath(u"missing/smiths.ini"_s));
    QVERIFY(OpenSmiths() != nullptr);
    QCOMPARE(List()->model()->rowCount(), 0);
  }
};

TOLVENAR_UI_TEST_MAIN(SmithWindowTest)
#include "smith_window_test.moc"
