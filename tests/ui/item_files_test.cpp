// Item files in the window, and the window "Сравнение предметов": an opened file leaves the
// window as typing and adding would, a dropped one too; a bad file is refused naming the file
// and leaves the window as it was; the last files live in the program's own settings file; a
// save never puts a regular file where something else stands. The comparison changes nothing
// of the main window until an item is opened there, and its figures are the smiths' window's.
#include <QAction>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>
#include <sys/stat.h>

#include "box_closer.h"
#include "calc/item_file.h"
#include "save_dialog_answerer.h"
#include "ui/compare/compare_window.h"
#include "ui/kit/item_files.h"
#include "ui/smiths/smith_list_model.h"
#include "ui/smiths/smith_window.h"
#include "window_test.h"
#include "window_test_main.h"

using namespace Qt::StringLiterals;
using test_support::SeenBox;

namespace {

bool Write(const QString& path, const QByteArray& data) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

QByteArray Text(const calc::ItemFile& item) {
  const std::string text = calc::WriteItemFile(item);
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// A worn axe with its own two smiths, none of the stored defaults.
calc::ItemFile Axe() {
  calc::ItemFile file;
  file.Name = "Топор";
  file.Item = {60, 70, 20000, 15000, 75};
  file.Options = {false, true};
  file.Ranges = {{1, 30, 9000, 50}, {31, 69, 12000, 70}};
  return file;
}

}  // namespace

class ItemFilesTest : public test_support::WindowTest {
  Q_OBJECT

 public:
  ItemFilesTest() : WindowTest(true) {}

 private:
  void Pick(const QString& percent) const {
    auto* list = Find<QComboBox>(u"RepairPercentEnter"_s);
    list->setCurrentIndex(list->findText(percent));
  }

  // The axe typed and added as a user would: its boxes, fields and two ranges.
  void TypeAxe() const {
    // The resale's fields take typing only while resale counts.
    Type(u"StartSellingPriceEnter"_s, u"15000"_s);
    Type(u"NewMaxDurabilityEnter"_s, u"75"_s);
    Click(u"UseSellingLabel"_s);
    Type(u"StartCurrentDurabilityEnter"_s, u"60"_s);
    Type(u"StartMaxDurabilityEnter"_s, u"70"_s);
    Type(u"StartCostEnter"_s, u"20000"_s);
    Type(u"SmithFeeEnter"_s, u"9000"_s);
    Pick(u"50%"_s);
    Type(u"RepairsFromEnter"_s, u"1"_s);
    Type(u"RepairsToEnter"_s, u"30"_s);
    Click(u"AddRepairs"_s);
    Type(u"SmithFeeEnter"_s, u"12000"_s);
    Pick(u"70%"_s);
    Type(u"RepairsFromEnter"_s, u"31"_s);
    Type(u"RepairsToEnter"_s, u"69"_s);
    Click(u"AddRepairs"_s);
  }

  // The window after something else was typed, added and calculated.
  void SomethingElse() const {
    Type(u"RepairsFromEnter"_s, u"1"_s);
    Type(u"RepairsToEnter"_s,
         QString::number(Edit(u"StartMaxDurabilityEnter"_s)->text().toInt() - 1));
    Click(u"AddRepairs"_s);
    Click(u"StartCalculation"_s);
  }

  // Opens the file, closing each box it shows; returns their texts.
  QStringList Open(const QString& path) const {
    QStringList texts;
    const test_support::BoxCloser closer([&](const SeenBox& box) { texts << box.text; });
    Window().OpenItemFileAt(path);
    return texts;
  }

  ui::CompareWindow* OpenComparison() const {
    Window().OpenComparison();
    auto* compare = Window().findChild<ui::CompareWindow*>();
    return compare != nullptr && QTest::qWaitForWindowExposed(compare) ? compare : nullptr;
  }

  QTemporaryDir dir_;

 private Q_SLOTS:
  void initTestCase() { QVERIFY(dir_.isValid()); }

  // An opened file and a dropped one re-make the window exactly as typing and adding the item
  // makes it, over whatever the window held: nothing is calculated.
  void openedOrDroppedIsAsTypedAndAdded_data() {
    QTest::addColumn<bool>("dropped");
    QTest::newRow("opened") << false;
    QTest::newRow("dropped") << true;
  }
  void openedOrDroppedIsAsTypedAndAdded() {
    QFETCH(bool, dropped);
    TypeAxe();
    const QStringList typed = MainWindowState();
    const calc::ItemFileMaking made = Window().CurrentItem(true);
    QVERIFY2(made.File, made.Problem.c_str());
    QCOMPARE(Text(*made.File), Text(Axe()).replace("Топор", ""));
    const QString path = dir_.filePath(u"typed.json"_s);
    QVERIFY(Write(path, Text(*made.File)));

    Click(u"ClearResult"_s);
    SomethingElse();
    QVERIFY(MainWindowState() != typed);
    if (dropped) {
      QMimeData data;
      data.setUrls({QUrl::fromLocalFile(path)});
      QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(Find(u"ResultGrid"_s), &enter);
      QVERIFY(enter.isAccepted());
      QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(Find(u"ResultGrid"_s), &drop);
    } else {
      QCOMPARE(Open(path), QStringList());
    }
    QCOMPARE(MainWindowState(), typed);
  }

  // Each bad file is refused with the file's name and what is wrong, and the window keeps
  // what it showed, its calculation included.
  void badFileLeavesTheWindow_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("problem");
    const QByteArray axe = Text(Axe());
    const auto changed = [&](const char* from, const char* to) {
      return QByteArray(axe).replace(from, to);
    };
    QTest::newRow("not JSON") << u"table.csv"_s << QByteArray("Ремонт;Боев\r\n")
                              << u"это не JSON: неожиданный символ «Р» (строка 1, столбец 1)"_s;
    QTest::newRow("truncated") << u"cut.json"_s << axe.left(axe.indexOf("20000") + 2)
                               << u"файл обрывается (строка 8, столбец 15)"_s;
    QTest::newRow("a newer version") << u"new.json"_s << changed("\"version\": 1", "\"version\": 3")
        << u"файл формата версии 3, а эта программа читает только версию 1: нужна программа новее"_s;
    QTest::newRow("a negative count") << u"minus.json"_s
        << changed("\"current_durability\": 60", "\"current_durability\": -1")
        << u"«item.current_durability»: -1 — отрицательное число (строка 6)"_s;
    QTest::newRow("overlapping ranges") << u"overlap.json"_s << changed("\"from\": 31", "\"from\": 29")
        << u"«schedule», интервалы 1 и 2: ремонты с 1 по 30 и с 29 по 69 перекрываются"_s;
    QTest::newRow("a missing range") << u"gap.json"_s << changed("\"from\": 31", "\"from\": 33")
                                     << u"нет кузнеца для ремонтов с 31 по 32"_s;
    QTest::newRow("too large") << u"large.json"_s << QByteArray()
                               << u"файл больше 80 МБ: это не файл предмета"_s;
    QTest::newRow("a folder") << u"folder.json"_s << QByteArray() << u"это папка"_s;
    QTest::newRow("a pipe") << u"pipe.json"_s << QByteArray() << u"это не обычный файл"_s;
  }
  void badFileLeavesTheWindow() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, problem);
    const QString path = dir_.filePath(name);
    if (name == u"large.json"_s) {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      QVERIFY(file.resize(static_cast<qint64>(calc::kItemFileLimit) + 1));  // sparse, quick
    } else if (name == u"folder.json"_s) {
      QVERIFY(QDir().mkpath(path));
    } else if (name == u"pipe.json"_s) {
      QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else {
      QVERIFY(Write(path, content));
    }
    SomethingElse();
    const QStringList before = MainWindowState();
    QCOMPARE(Open(path), QStringList{u"Не удалось открыть файл «%1»: %2."_s.arg(
                             QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), problem)});
    QCOMPARE(MainWindowState(), before);
    QCOMPARE(Window().RecentItemFiles(), QStringList());
  }

  // The last files, newest first, are kept in the file the program is given and read back
  // from it; one that is gone is refused and no longer offered.
  void lastFilesAreKeptInTheProgramsOwnFile() {
    const QString store = dir_.filePath(u"settings.ini"_s);
    Window().SetRecentFilesStore(store);
    const QString first = dir_.filePath(u"first.json"_s);
    const QString second = dir_.filePath(u"second.json"_s);
    QVERIFY(Write(first, Text(Axe())));
    QVERIFY(Write(second, Text(Axe())));
    QCOMPARE(Open(first), QStringList());
    QCOMPARE(Open(second), QStringList());
    QCOMPARE(Open(first), QStringList());
    Window().SetRecentFilesStore(QString());
    QCOMPARE(Window().RecentItemFiles(), QStringList());
    Window().SetRecentFilesStore(store);
    QCOMPARE(Window().RecentItemFiles(), (QStringList{first, second}));
    QSettings kept(store, QSettings::IniFormat);
    QCOMPARE(kept.value(u"RecentItemFiles/size"_s).toInt(), 2);

    QVERIFY(QFile::remove(second));
    QCOMPARE(Open(second).size(), 1);
    Window().SetRecentFilesStore(store);
    QCOMPARE(Window().RecentItemFiles(), QStringList{first});
    QVERIFY(QFile::remove(store));
  }

  // Opened through its dialog, a file that holds a list of smiths asks whether the list of
  // "Подбор кузнецов" becomes the file's; answered "Да", it is, each row's name too.
  void aFilesSmithsReplaceTheListWhenAsked() {
    calc::ItemFile axe = Axe();
    axe.Smiths = std::vector<calc::SmithRow>{{"11776", 60, "", "", "Иван"}, {"9000", 50, "1", "40"}};
    const QString path = dir_.filePath(u"with-smiths.json"_s);
    QVERIFY(Write(path, Text(axe)));
    QStringList questions;
    QStringList boxes;
    {
      test_support::SaveDialogAnswerer answerer(
          path, [&](const SeenBox& box) { questions << box.text; },
          [&](const SeenBox& box) { boxes << box.text; });
      Frame().findChild<QAction*>(u"OpenItemAction"_s)->trigger();
    }
    QCOMPARE(boxes, QStringList());
    QCOMPARE(questions,
             QStringList{u"В файле есть список кузнецов (2). Заменить им список «Подбор кузнецов»?"_s});
    auto* smiths = Window().findChild<ui::SmithWindow*>();
    QVERIFY(smiths != nullptr);
    QVERIFY(smiths->List()->Rows() == *axe.Smiths);
    QCOMPARE(Window().RecentItemFiles(), QStringList{path});
  }

  // A save answered with a pipe refuses it and leaves the pipe; one answered with a new name
  // writes the item whole, under the file's name, and reads back as the window's item.
  void saveIsWholeAndReplacesOnlyAFile() {
    TypeAxe();
    const QString pipe = dir_.filePath(u"saved-pipe.json"_s);
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QStringList boxes;
    {
      test_support::SaveDialogAnswerer answerer(
          pipe, [](const SeenBox&) {}, [&](const SeenBox& box) { boxes << box.text; });
      Frame().findChild<QAction*>(u"SaveItemAction"_s)->trigger();
    }
    QCOMPARE(boxes, QStringList{u"Не удалось сохранить файл «%1»: это не обычный файл."_s.arg(
                        QDir::toNativeSeparators(pipe))});
    QVERIFY(QFileInfo(pipe).isFile() == false && QFileInfo::exists(pipe));

    const QString path = dir_.filePath(u"Секира"_s);
    {
      test_support::SaveDialogAnswerer answerer(
          path, [](const SeenBox&) {}, [&](const SeenBox& box) { boxes << box.text; });
      Frame().findChild<QAction*>(u"SaveItemAction"_s)->trigger();
    }
    QCOMPARE(boxes.size(), 1);
    QFile file(path + u".json"_s);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    const calc::ItemFileReading reading = calc::ReadItemFile(std::string_view(text.data(), text.size()));
    QVERIFY2(reading.File, reading.Problem.c_str());
    calc::ItemFile expected = Axe();
    expected.Name = "Секира";
    QCOMPARE(QString::fromUtf8(Text(*reading.File)).split(u'\n'),
             QString::fromUtf8(Text(expected)).split(u'\n'));
  }

  // Adding items, finding what one is worth and removing one change nothing of the main
  // window; opening a row puts that item there. Each row's figures are those "Подобрать"
  // shows in the smiths' window for the item opened in the main window.
  void comparisonTouchesTheMainWindowOnlyWhenAnItemIsOpened() {
    const QString axe = dir_.filePath(u"axe.json"_s);
    QVERIFY(Write(axe, Text(Axe())));
    calc::ItemFile mace = Axe();
    mace.Name = "Булава";
    mace.Item.Cost = 45000;
    mace.Ranges = {{1, 69, 15000, 70}};
    const QString maceFile = dir_.filePath(u"mace.json"_s);
    QVERIFY(Write(maceFile, Text(mace)));
    Window().OpenSmiths();
    auto* smiths = Window().findChild<ui::SmithWindow*>();
    QVERIFY(smiths != nullptr);
    smiths->List()->Append({u"11776"_s.toStdString(), 60, "", ""});
    smiths->List()->Append({u"9000"_s.toStdString(), 50, "1", "40"});
    smiths->List()->Append({u"15000"_s.toStdString(), 70, "30", "69"});

    SomethingElse();
    const QStringList before = MainWindowState();
    ui::CompareWindow* compare = OpenComparison();
    QVERIFY(compare != nullptr);
    qobject_cast<QPushButton*>(compare->findChild<QWidget*>(u"AddCurrentItem"_s))->click();
    compare->AddFile(axe);
    compare->AddFile(maceFile);
    QCOMPARE(compare->Items().Items().size(), std::size_t{3});
    QVERIFY(compare->Select(2));
    qobject_cast<QPushButton*>(compare->findChild<QWidget*>(u"FindWorth"_s))->click();
    QVERIFY(compare->Worth().has_value());
    QCOMPARE(MainWindowState(), before);

    for (const calc::ComparedItem& item : compare->Items().Items()) {
      QVERIFY(item.Figures.Found != nullptr);
      QVERIFY(compare->Select(item.Number));
      qobject_cast<QPushButton*>(compare->findChild<QWidget*>(u"OpenItem"_s))->click();
      const calc::ItemFileMaking shown = Window().CurrentItem(true);
      QVERIFY(shown.File);
      QCOMPARE(Text(*shown.File).mid(Text(*shown.File).indexOf("\"item\"")),
               Text(item.File).mid(Text(item.File).indexOf("\"item\"")));
      qobject_cast<QPushButton*>(smiths->findChild<QWidget*>(u"FindSchedule"_s))->click();
      QVERIFY(smiths->Found() != nullptr);
      QCOMPARE(smiths->Found()->Lowest.PrimeCost, item.Figures.Found->Lowest.PrimeCost);
      QCOMPARE(smiths->Found()->Lowest.Repairs, item.Figures.Found->Lowest.Repairs);
      QCOMPARE(smiths->Found()->Uses, item.Figures.Found->Uses);
      QCOMPARE(smiths->Found()->Ranges, item.Figures.Found->Ranges);
    }
  }
};

TOLVENAR_UI_TEST_MAIN(ItemFilesTest)
#include "item_files_test.moc"
