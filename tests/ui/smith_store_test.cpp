// The smiths' store against what may stand at its path: damaged lists, what is not a regular
// file, links, and another program writing the same file.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <string>
#include <vector>

#include "calc/smith_list_edits.h"
#include "calc/smith_list_text.h"
#include "ui/smiths/smith_store.h"
#include "window_test_main.h"

using namespace Qt::StringLiterals;

namespace {

const std::vector<calc::SmithRow> kTwo = {{"11776", 60, "", "", "Иван"}, {"5000", 30, "1", "40"}};

QByteArray Bytes(const std::string& text) { return QByteArray::fromStdString(text); }

void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray Read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A socket bound at `path`, left there when the descriptor closes.
bool MakeSocket(const QString& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray name = QFile::encodeName(path);
  if (name.size() >= static_cast<qsizetype>(sizeof address.sun_path)) return false;
  std::copy(name.begin(), name.end(), address.sun_path);
  const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return bound;
}

// The text of two rows as the program writes it, cut in the middle of the second.
QByteArray CutText() {
  const QByteArray whole = Bytes(calc::SmithListText(kTwo));
  return whole.left(whole.size() - 8);
}

QByteArray Utf16Text() {
  const QString text = QString::fromStdString(calc::SmithListText(kTwo));
  QByteArray bytes("\xFF\xFE");
  for (const QChar c : text) {
    bytes += static_cast<char>(c.unicode() & 0xFF);
    bytes += static_cast<char>(c.unicode() >> 8);
  }
  return bytes;
}

}  // namespace

class SmithStoreTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Each case: what stands at the path; the rows the store gives; whether it says something
  // (once), and in what words; whether the bad file is kept aside; and what an add then does
  // to the path: written with the rows and the new one, or left exactly as it was.
  void whatStandsAtThePath_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("told");
    QTest::addColumn<bool>("keptAside");
    QTest::addColumn<bool>("written");
    QTest::newRow("missing, in a missing folder") << u"missing"_s << 0 << QString() << false << true;
    QTest::newRow("a list") << u"list"_s << 2 << QString() << false << true;
    QTest::newRow("a UTF-16 copy") << u"utf16"_s << 2 << QString() << false << true;
    QTest::newRow("cut in the middle") << u"cut"_s << 1 << u"прочитан не весь"_s << true << true;
    QTest::newRow("the earlier format, size missing")
        << u"nosize"_s << 1 << u"прочитан не весь"_s << true << true;
    QTest::newRow("the earlier format, size negative")
        << u"negative"_s << 1 << u"прочитан не весь"_s << true << true;
    QTest::newRow("the earlier format, size 2147483647")
        << u"huge"_s << 1 << u"прочитан не весь"_s << true << true;
    QTest::newRow("a percent not in the list")
        << u"percent"_s << 1 << u"прочитан не весь"_s << true << true;
    QTest::newRow("a FIFO") << u"fifo"_s << 0 << u"не прочитан"_s << false << false;
    QTest::newRow("a socket") << u"socket"_s << 0 << u"не прочитан"_s << false << false;
    QTest::newRow("a folder") << u"folder"_s << 0 << u"не прочитан"_s << false << false;
    QTest::newRow("a link to a FIFO") << u"fifolink"_s << 0 << u"не прочитан"_s << false << false;
    QTest::newRow("a link to a list") << u"link"_s << 2 << QString() << false << true;
    QTest::newRow("a file its user may not read")
        << u"unreadable"_s << 0 << u"не прочитан"_s << false << false;
  }

  void whatStandsAtThePath() {
    QFETCH(QString, kind);
    QFETCH(int, rows);
    QFETCH(QString, told);
    QFETCH(bool, keptAside);
    QFETCH(bool, written);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QDir dir(folder.path());
    QString path = dir.filePath(u"smiths.ini"_s);
    QString target = path;  // what the path names, through a link

    const QByteArray list = Bytes(calc::SmithListText(kTwo));
    if (kind == u"missing") {
      path = target = dir.filePath(u"config/smiths.ini"_s);
    } else if (kind == u"list") {
      Write(path, list);
    } else if (kind == u"utf16") {
      Write(path, Utf16Text());
    } else if (kind == u"cut") {
      Write(path, CutText());
    } else if (kind == u"nosize" || kind == u"negative" || kind == u"huge") {
      const QByteArray size = kind == u"nosize" ? QByteArray()
                              : kind == u"negative" ? "size=-1\n"_ba
                                                    : "size=2147483647\n"_ba;
      Write(path, "[smiths]\n1\\fee=11776\n1\\percent=60\n1\\from=\n1\\to=\n"_ba + size);
    } else if (kind == u"percent") {
      Write(path, "[smiths]\nformat=2\ncount=2\nsmith=;1;60;;\nsmith=;2;55;;\n"_ba);
    } else if (kind == u"fifo" || kind == u"fifolink") {
      target = dir.filePath(u"pipe"_s);
      QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0644), 0);
      if (kind == u"fifo") {
        QVERIFY(QFile::rename(target, path));
        target = path;
      } else {
        QVERIFY(QFile::link(target, path));
      }
    } else if (kind == u"socket") {
      QVERIFY(MakeSocket(path));
    } else if (kind == u"folder") {
      QVERIFY(dir.mkdir(u"smiths.ini"_s));
    } else if (kind == u"link") {
      target = dir.filePath(u"kept/list.ini"_s);
      QVERIFY(dir.mkdir(u"kept"_s));
      Write(target, list);
      QVERIFY(QFile::link(target, path));
    } else if (kind == u"unreadable") {
      if (::geteuid() == 0) QSKIP("root reads every file");
      Write(path, list);
      QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    }
    const QFileInfo before(path);
    const QByteArray bytesBefore = before.isFile() ? Read(path) : QByteArray();

    ui::SmithStore store(path);
    std::vector<calc::SmithRow> loaded = store.Load();
    QCOMPARE(static_cast<int>(loaded.size()), rows);
    const QString message = store.TakeMessage();
    if (told.isEmpty()) {
      QCOMPARE(message, QString());
    } else {
      QVERIFY2(message.contains(told), qPrintable(message));
      QVERIFY2(message.contains(QFileInfo(path).fileName()), qPrintable(message));
    }
    QCOMPARE(store.TakeMessage(), QString());  // once

    const QString aside = dir.filePath(u"smiths-unreadable.ini"_s);
    QCOMPARE(QFileInfo::exists(aside), keptAside);
    if (keptAside) {
      QCOMPARE(Read(aside), bytesBefore);
      QVERIFY2(message.contains(u"smiths-unreadable.ini"_s), qPrintable(message));
    }

    // An add, as the window hands it over.
    const calc::SmithListEdit add = calc::AppendEdit(loaded, {"7", 70, "", "", "Новый"});
    calc::ApplyEdit(loaded, add);
    const calc::SmithListEdit edits[] = {add};
    QVERIFY(!store.Save(loaded, edits));
    if (written) {
      const calc::SmithListTextReading reading =
          calc::ReadSmithListText(Read(target).toStdString());
      QVERIFY(reading.Whole());
      QCOMPARE(reading.Rows.size(), loaded.size());
      QVERIFY(reading.Rows == loaded);
      QCOMPARE(QFileInfo(path).isSymLink(), kind == u"link");
    } else {
      // Left exactly as it was, kind and all; saying so once more is not needed.
      const QFileInfo after(path);
      QCOMPARE(after.isSymLink(), before.isSymLink());
      QCOMPARE(after.isDir(), before.isDir());
      QCOMPARE(QFileInfo(target).isFile(), false);
      QVERIFY(!store.Note().isEmpty());
      QCOMPARE(store.TakeMessage(), QString());
    }
  }

  // Two programs with the same store: each one's add reaches the file, and the other one
  // takes the joined list when it looks again; a removal in one keeps the other's rows.
  void twoProgramsLoseNothing() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(u"smiths.ini"_s);
    Write(path, Bytes(calc::SmithListText(kTwo)));
    ui::SmithStore first(path);
    ui::SmithStore second(path);
    std::vector<calc::SmithRow> one = first.Load();
    std::vector<calc::SmithRow> two = second.Load();

    const calc::SmithListEdit addOne = calc::AppendEdit(one, {"1", 10});
    calc::ApplyEdit(one, addOne);
    QVERIFY(!first.Save(one, {&addOne, 1}));

    const std::size_t firstRow[] = {0};
    const calc::SmithListEdit removeTwo = calc::RemoveEdit(two, firstRow);
    calc::ApplyEdit(two, removeTwo);
    const calc::SmithListEdit addTwo = calc::AppendEdit(two, {"2", 20});
    calc::ApplyEdit(two, addTwo);
    const calc::SmithListEdit edits[] = {removeTwo, addTwo};
    const std::optional<std::vector<calc::SmithRow>> joined = second.Save(two, edits);
    QVERIFY(joined);
    // The second program's removal found by value, its add where it went in its own list.
    const std::vector<calc::SmithRow> both = {kTwo[1], {"2", 20}, {"1", 10}};
    QVERIFY(*joined == both);
    QVERIFY(!second.Note().isEmpty());
    QVERIFY(calc::ReadSmithListText(Read(path).toStdString()).Rows == both);

    const std::optional<std::vector<calc::SmithRow>> seen = first.Changed();
    QVERIFY(seen && *seen == both);
    QVERIFY(!first.Changed());
  }

  // A store that cannot be written says so as it opens, and only then; each change still
  // tries, and the note goes with the first write that succeeds.
  void aStoreThatCannotBeWrittenIsSaidOnce() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // A path under a regular file: no folder can be made there, whoever runs the test.
    const QString blocker = folder.filePath(u"file"_s);
    Write(blocker, "x"_ba);
    const QString path = blocker + u"/smiths.ini"_s;
    ui::SmithStore store(path);
    std::vector<calc::SmithRow> rows = store.Load();
    const QString opened = store.TakeMessage();
    QVERIFY2(opened.contains(u"не сохраняются"_s) && opened.contains(u"smiths.ini"_s),
             qPrintable(opened));
    for (int change = 0; change < 2; ++change) {
      const calc::SmithListEdit add = calc::AppendEdit(rows, {"1", 10});
      calc::ApplyEdit(rows, add);
      QVERIFY(!store.Save(rows, {&add, 1}));
      QCOMPARE(store.TakeMessage(), QString());
      QVERIFY(store.Note().contains(u"не сохраняются"_s));
    }

    QVERIFY(QFile::remove(blocker));
    const calc::SmithListEdit add = calc::AppendEdit(rows, {"2", 20});
    calc::ApplyEdit(rows, add);
    QVERIFY(!store.Save(rows, {&add, 1}));
    QCOMPARE(store.Note(), QString());
    QVERIFY(calc::ReadSmithListText(Read(path).toStdString()).Rows == rows);
  }
};

TOLVENAR_UI_TEST_MAIN(SmithStoreTest)
#include "smith_store_test.moc"
