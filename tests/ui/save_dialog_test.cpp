// Qt's own save dialog as the program opens it: every text in its detail view Russian and
// whole, whatever the system's locale (the test runs under the C locale), and no state kept
// in Qt's shared settings.
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIcon>
#include <QLineEdit>
#include <QStandardPaths>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <functional>
#include <vector>

#include "file_dialog_looker.h"
#include "save_dialog_answerer.h"
#include "window_test.h"
#include "window_test_main.h"

using namespace Qt::StringLiterals;

namespace {

enum Column { kName, kSize, kType, kDate };

QString Text(const QTreeView& view, int row, int column) {
  const QAbstractItemModel* model = view.model();
  return model->index(row, column, view.rootIndex()).data().toString();
}

}  // namespace

class SaveDialogTest : public test_support::WindowTest {
  Q_OBJECT

 private:
  // Opens the dialog from the grid's menu, runs `look` on it and cancels it.
  void WhileTheDialogIsOpen(const std::function<void(QFileDialog&)>& look) {
    const test_support::FileDialogLooker looker(look);
    QVERIFY(ChooseGridMenuItem(u"Сохранить как CSV…"_s));
  }

  QTemporaryDir config_;
  QTemporaryDir home_;
  QDir folder_;  // the user's documents, where the dialog first opens
  const QString startFolder_ = QDir::currentPath();

 private Q_SLOTS:
  // Qt's own dialog, also where the platform has a native one. It opens in the documents of a
  // home of the test's own; Qt's settings go to a folder of the test's own too, whatever
  // becomes of them.
  void initTestCase() {
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QVERIFY(config_.isValid() && home_.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_.path()));
    qputenv("HOME", QFile::encodeName(home_.path()));
    QVERIFY(QDir(home_.path()).mkdir(u"Documents"_s));
    folder_ = QDir(home_.filePath(u"Documents"_s));
    QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), folder_.path());
    QVERIFY(QDir::setCurrent(home_.path()));
  }
  void cleanupTestCase() { QDir::setCurrent(startFolder_); }

  // A folder's kind ("Folder" in Qt 6's own texts), a file's size and its date all read in
  // Russian, and every column shows its texts whole, all columns side by side.
  void detailViewIsRussianAndUncut() {
    QVERIFY(QDir(folder_.path()).mkdir(u"Папка"_s));
    const QString table = folder_.filePath(u"Ремонты.csv"_s);
    QFile file(table);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(QByteArray(300'000, ';')) == 300'000);
    QVERIFY(file.setFileTime(QDateTime(QDate(2024, 1, 2), QTime(15, 4)),
                             QFileDevice::FileModificationTime));
    file.close();

    QStringList folderRow, fileRow;
    QStringList cut;
    bool side = false;
    WhileTheDialogIsOpen([&](QFileDialog& dialog) {
      QVERIFY(test_support::ShowDetails(dialog));
      auto* view = dialog.findChild<QTreeView*>(u"treeView"_s);
      // By name: the model sorts its rows a moment after they come in.
      for (int row = 0; row < 2; ++row) {
        QStringList& texts = Text(*view, row, kName) == u"Папка" ? folderRow : fileRow;
        for (int column = kName; column <= kDate; ++column) texts << Text(*view, row, column);
      }
      const QFontMetrics metrics(view->font());
      const int margins =
          2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
      QHeaderView* header = view->header();
      for (int row = 0; row < 2; ++row) {
        for (int column = kName; column <= kDate; ++column) {
          const QString text = Text(*view, row, column);
          if (metrics.horizontalAdvance(text) + margins > header->sectionSize(column)) cut << text;
        }
      }
      side = header->sectionViewportPosition(kDate) + header->sectionSize(kDate) <=
             view->viewport()->width();
    });
    const QDateTime folderTime = QFileInfo(folder_.filePath(u"Папка"_s)).lastModified();
    QCOMPARE(folderRow, (QStringList{u"Папка"_s, QString(), u"Папка"_s,
                                     QLocale(QLocale::Russian).toString(folderTime, QLocale::ShortFormat)}));
    QCOMPARE(fileRow,
             (QStringList{u"Ремонты.csv"_s, u"292,97 кБ"_s, u"Документ CSV"_s, u"02.01.2024 15:04"_s}));
    QCOMPARE(cut, QStringList());
    QVERIFY2(side, "the date column lies outside the view");
  }

  // Qt keeps the dialog's last folder, history and view in the settings every Qt program
  // shares; the program's dialog reads none of them and writes none (within one run Qt
  // still remembers them in memory).
  void keepsNoState() {
    QDir(folder_.path()).mkdir(u"elsewhere"_s);
    const QString shared = QDir(config_.path()).filePath(u"QtProject.conf"_s);
    const QByteArray earlier = "[FileDialog]\nlastVisited=" +
                               QUrl::fromLocalFile(folder_.filePath(u"elsewhere"_s)).toEncoded() +
                               "\nviewMode=Detail\n";
    QFile file(shared);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(earlier) == earlier.size());
    file.close();

    QString opened;
    WhileTheDialogIsOpen([&](QFileDialog& dialog) {
      opened = dialog.directory().absolutePath();
      dialog.setDirectory(folder_.filePath(u"Папка"_s));
    });
    QCOMPARE(opened, QDir(folder_.path()).absolutePath());
    QCOMPARE(QDir(config_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{u"QtProject.conf"_s});
    QFile after(shared);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), earlier);
  }

  // The dialog opens centred over the main window.
  void opensCentredOverTheMainWindow() {
    QPoint centre;
    WhileTheDialogIsOpen([&](QFileDialog& dialog) {
      QVERIFY(QTest::qWaitForWindowExposed(&dialog));
      centre = dialog.frameGeometry().center();
    });
    const QPoint main = Window().window()->frameGeometry().center();
    QVERIFY2((centre - main).manhattanLength() <= 2,
             qPrintable(u"%1,%2 against %3,%4"_s.arg(centre.x()).arg(centre.y()).arg(main.x())
                            .arg(main.y())));
  }

  // The name of a file that is there, typed with the completer's list showing, and Enter
  // pressed once: the dialog asks whether to replace it.
  void enterOnceAsksWhetherToReplace() {
    QFile existing(folder_.filePath(u"Отчёт.csv"_s));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();
    QString asked;
    WhileTheDialogIsOpen([&](QFileDialog& dialog) {
      auto* name = dialog.findChild<QLineEdit*>(u"fileNameEdit"_s);
      QVERIFY(name != nullptr);
      name->setFocus();
      name->selectAll();
      for (const QChar c : u"Отчёт"_s) {
        QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, QString(c), Qt::NoModifier);
      }
      QTimer reader;
      connect(&reader, &QTimer::timeout, &dialog, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || box->button(QMessageBox::No) == nullptr) return;
        reader.stop();
        asked = box->text();
        box->button(QMessageBox::No)->click();
      });
      reader.start(10);
      QWidget* keys = QApplication::activePopupWidget() != nullptr
                          ? QApplication::activePopupWidget()
                          : static_cast<QWidget*>(name);
      QTest::keyClick(keys, Qt::Key_Return);
    });
    QVERIFY2(asked.contains(u"Отчёт.csv"_s), qPrintable(asked));
  }

  // Each dialog draws its icons (its buttons', the kinds of file it lists, the blank picture
  // over its names) from the same pixmaps as the one before: Qt files each drawing under a
  // name made of its icon's own key and keeps every name for the run, so icons made anew for
  // each dialog would grow the program with each one opened.
  void drawsItsIconsFromThePixmapsOfTheDialogBefore() {
    QVERIFY(QDir(folder_.path()).mkdir(u"Иконки"_s));
    std::vector<std::vector<qint64>> drawn;
    for (int opening = 0; opening < 2; ++opening) {
      std::vector<qint64>& keys = drawn.emplace_back();
      WhileTheDialogIsOpen([&](QFileDialog& dialog) {
        QVERIFY(test_support::ShowDetails(dialog));
        for (const QToolButton* button : dialog.findChildren<QToolButton*>()) {
          if (!button->icon().isNull()) {
            keys.push_back(button->icon().pixmap(button->iconSize()).cacheKey());
          }
        }
        const auto* model = dialog.findChild<QFileSystemModel*>();
        QVERIFY(model != nullptr);
        const QModelIndex folder = model->index(folder_.filePath(u"Иконки"_s));
        keys.push_back(model->fileIcon(folder).pixmap(16).cacheKey());
        // The names' column header's picture, taken as the header takes it.
        const QVariant header =
            dialog.proxyModel()->headerData(0, Qt::Horizontal, Qt::DecorationRole);
        QIcon picture = qvariant_cast<QIcon>(header);
        if (picture.isNull()) picture = QIcon(qvariant_cast<QPixmap>(header));
        keys.push_back(picture.pixmap(QSize(16, 1)).cacheKey());
      });
    }
    QVERIFY(drawn[0].size() > 1);
    QCOMPARE(drawn[1], drawn[0]);
  }

  // After a save the dialog opens in the folder the file went to, also after a cancel.
  void opensInTheFolderOfTheLastSave() {
    QVERIFY(QDir(home_.path()).mkdir(u"Таблицы"_s));
    const QString path = home_.filePath(u"Таблицы/Ремонты.csv"_s);
    {
      test_support::SaveDialogAnswerer answerer(path, [](const test_support::SeenBox&) {},
                                                [](const test_support::SeenBox&) {});
      QVERIFY(ChooseGridMenuItem(u"Сохранить как CSV…"_s));
      QCOMPARE(answerer.Chosen(), path);
    }
    QVERIFY(QFile::exists(path));
    for (int opening = 0; opening < 2; ++opening) {
      QString opened;
      WhileTheDialogIsOpen([&](QFileDialog& dialog) { opened = dialog.directory().absolutePath(); });
      QCOMPARE(opened, QFileInfo(path).absolutePath());
    }
  }
};

TOLVENAR_UI_TEST_MAIN(SaveDialogTest)
#include "save_dialog_test.moc"
