// The CSV file's writer under the faults a disk and a file system can give it, as the box
// words them: a write that stops part-way, a target that is no regular file, a link, a target
// the system refuses for a reason of its own. Each case runs in a folder of its own, which it
// leaves empty behind it. (What the writer does under each fault is files_tests' matter.)
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include "calc/table_export.h"
#include "ui/kit/helper_threads.h"
#include "ui/table/csv_file.h"

using namespace Qt::StringLiterals;

namespace {

const QByteArray kOldTable = "Ремонт;Боев\r\n0;80\r\n";

// A table of `rows` numbered rows, the header row included.
calc::ResultTable Table(int rows) {
  calc::ResultTable table;
  table.Presize(rows);
  table.SetRowCount(rows);
  table.SetCell(0, 0, "Ремонт");
  for (int row = 1; row < rows; ++row) {
    table.SetSigned(0, row, row);
    table.SetSigned(1, row, 571 + row);
    table.SetSigned(2, row, 279);
    table.SetPercent(3, row, 60);
    table.SetSigned(4, row, 11776);
  }
  return table;
}

QByteArray Csv(const calc::ResultTable& table) {
  const std::string csv = calc::TableAsCsv(table);
  return QByteArray(csv.data(), static_cast<qsizetype>(csv.size()));
}

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

bool Write(const QString& path, const QByteArray& data) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Every entry below `root` with its kind and, for a link, where it points: a failed save
// must leave no temporary file and change no entry.
QStringList Tree(const QString& root) {
  QStringList entries;
  QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0) {
      entries << path + u" (gone)"_s;
      continue;
    }
    QString entry = u"%1 %2"_s.arg(path).arg(status.st_mode & S_IFMT, 0, 8);
    if (S_ISLNK(status.st_mode)) entry += u" -> "_s + QFileInfo(path).symLinkTarget();
    entries << entry;
  }
  entries.sort();
  return entries;
}

QString Failure(const QString& path, const QString& reason) {
  return u"Не удалось сохранить файл «%1»: %2"_s.arg(QDir::toNativeSeparators(path), reason);
}

// The save's error text, or "saved" when it succeeded.
QString Outcome(const QString& path, const calc::ResultTable& table) {
  try {
    ui::WriteCsvFile(path, table);
    return u"saved"_s;
  } catch (const ui::SaveError& error) {
    return QString::fromUtf8(error.what());
  }
}

// Files may grow to `bytes` while it lives; a write past that fails with EFBIG, as one on a
// full disk fails with ENOSPC: part of it is taken, the rest refused.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &oldAction_);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    set_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    ::sigaction(SIGXFSZ, &oldAction_, nullptr);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  bool IsSet() const { return set_; }

 private:
  rlimit old_{};
  struct sigaction oldAction_ {};
  bool set_ = false;
};

}  // namespace

class CsvSaveTest : public QObject {
  Q_OBJECT

 private:
  QString Path(const QString& name) const { return dir_->filePath(name); }

  std::unique_ptr<QTemporaryDir> dir_;

 private Q_SLOTS:
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
  }
  void cleanup() { dir_.reset(); }

  // The new file stops part-way, whether the whole table fits in Qt's write buffer or not:
  // the box names the system's reason, and the older file keeps every byte. The limit holds
  // for root as well, so this also shows a save that writes over the old file in place.
  // Written here, and then by one of the painting threads while the text goes on (the rows
  // with helpers, which come last: the threads, once made, stay).
  void writeStoppedPartWayKeepsTheOldFile_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("helpers");
    for (const bool helpers : {false, true}) {
      const char* by = helpers ? ", on a helper thread" : "";
      QTest::addRow("small table, cut after 1 KB%s", by) << 80 << 1024 << helpers;
      QTest::addRow("large table, cut after 64 KB%s", by) << 20'000 << 65'536 << helpers;
      QTest::addRow("larger table, cut after 600 KB%s", by) << 100'000 << 600'000 << helpers;
      QTest::addRow("nothing may be written%s", by) << 80 << 0 << helpers;
    }
  }
  void writeStoppedPartWayKeepsTheOldFile() {
    QFETCH(int, rows);
    QFETCH(int, limit);
    QFETCH(bool, helpers);
    if (helpers) {
      ui::StartHelperThreads();
      QVERIFY(ui::HelperThreadsReady());
    }
    const calc::ResultTable table = Table(rows);
    QVERIFY(Csv(table).size() > limit);
    const QString path = Path(u"old.csv"_s);
    QVERIFY(Write(path, kOldTable));
    const QStringList before = Tree(dir_->path());

    QString outcome;
    {
      const FileSizeLimit limited(static_cast<rlim_t>(limit));
      QVERIFY(limited.IsSet());
      outcome = Outcome(path, table);
    }
    QCOMPARE(outcome, Failure(path, qt_error_string(EFBIG)));
    QCOMPARE(Contents(path), kOldTable);
    QCOMPARE(Tree(dir_->path()), before);

    // Room again: the same save goes through whole.
    QCOMPARE(Outcome(path, table), u"saved"_s);
    QCOMPARE(Contents(path), Csv(table));
  }

  // Something that is no regular file, also behind a link, is refused and stays itself: the
  // rename would otherwise put a regular file in its place.
  void targetThatIsNoRegularFileIsLeftAlone_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("throughLink");
    for (const bool link : {false, true}) {
      for (const QString& kind : {u"pipe"_s, u"socket"_s, u"device"_s}) {
        QTest::addRow("%s%s", qPrintable(kind), link ? " through a link" : "") << kind << link;
      }
    }
  }
  void targetThatIsNoRegularFileIsLeftAlone() {
    QFETCH(QString, kind);
    QFETCH(bool, throughLink);
    const QString special = Path(u"special.csv"_s);
    const QByteArray name = QFile::encodeName(special);
    if (kind == u"pipe") {
      QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    } else if (kind == u"socket") {
      const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      QVERIFY(fd >= 0);
      const auto closeSocket = qScopeGuard([fd] { ::close(fd); });
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      QVERIFY(static_cast<std::size_t>(name.size()) < sizeof(address.sun_path));
      std::copy(name.begin(), name.end(), address.sun_path);
      QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    } else if (kind == u"device") {
      // The null device's numbers, in this folder: only root may make a device node.
      if (::mknod(name.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0) {
        QSKIP("only root makes a device node");
      }
    }
    QString path = special;
    if (throughLink) {
      path = Path(u"link.csv"_s);
      QVERIFY(QFile::link(special, path));
    }
    const QStringList before = Tree(dir_->path());

    QCOMPARE(Outcome(path, Table(80)), Failure(path, u"это не обычный файл"_s));
    QCOMPARE(Tree(dir_->path()), before);
  }

  // Where the system gives up, the box gives its reason, whole, in Qt's words, and the full
  // path once; nothing changes.
  void systemsReasonIsShownWhole_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("code");
    QTest::newRow("a folder") << u"folder"_s << EISDIR;
    QTest::newRow("a link to a folder") << u"link to folder"_s << EISDIR;
    QTest::newRow("a loop of links") << u"loop"_s << ELOOP;
    QTest::newRow("41 links, one more than the system follows") << u"41 links"_s << ELOOP;
    QTest::newRow("a name of 256 bytes") << u"long name"_s << ENAMETOOLONG;
    QTest::newRow("a file where a folder should be") << u"file in the way"_s << ENOTDIR;
    QTest::newRow("a folder that is not there") << u"no folder"_s << ENOENT;
  }
  void systemsReasonIsShownWhole() {
    QFETCH(QString, kind);
    QFETCH(int, code);
    QString path = Path(u"table.csv"_s);
    if (kind == u"folder") {
      QVERIFY(QDir(dir_->path()).mkdir(u"table.csv"_s));
    } else if (kind == u"link to folder") {
      QVERIFY(QDir(dir_->path()).mkdir(u"folder"_s));
      QVERIFY(QFile::link(Path(u"folder"_s), path));
    } else if (kind == u"loop") {
      QVERIFY(QFile::link(Path(u"loop-b"_s), path));
      QVERIFY(QFile::link(path, Path(u"loop-b"_s)));
    } else if (kind == u"41 links") {
      QVERIFY(Write(Path(u"link0"_s), kOldTable));
      for (int link = 1; link <= 41; ++link) {
        path = Path(u"link%1"_s.arg(link));
        QVERIFY(QFile::link(Path(u"link%1"_s.arg(link - 1)), path));
      }
    } else if (kind == u"long name") {
      path = Path(QString(252, u'a') + u".csv"_s);
    } else if (kind == u"file in the way") {
      QVERIFY(Write(Path(u"notes.txt"_s), kOldTable));
      path = Path(u"notes.txt/table.csv"_s);
    } else {
      path = Path(u"gone/table.csv"_s);
    }
    const QStringList before = Tree(dir_->path());

    QCOMPARE(Outcome(path, Table(80)), Failure(path, qt_error_string(code)));
    QCOMPARE(Tree(dir_->path()), before);
  }

  // A link to a regular file is followed, as editors follow it: the file it names gets the
  // table, the link stays a link, and nothing else appears in either folder.
  void linkToRegularFileIsFollowed_data() {
    QTest::addColumn<QString>("target");
    QTest::newRow("file beside the link") << u"table.csv"_s;
    QTest::newRow("file in another folder") << u"elsewhere/table.csv"_s;
    QTest::newRow("file not there yet") << u"elsewhere/new.csv"_s;
  }
  void linkToRegularFileIsFollowed() {
    QFETCH(QString, target);
    QVERIFY(QDir(dir_->path()).mkdir(u"elsewhere"_s));
    QVERIFY(Write(Path(u"table.csv"_s), kOldTable));
    QVERIFY(Write(Path(u"elsewhere/table.csv"_s), kOldTable));
    const QString link = Path(u"link.csv"_s);
    QVERIFY(QFile::link(Path(target), link));
    QStringList expected = Tree(dir_->path());
    if (!expected.join(u'\n').contains(Path(target) + u' ')) {
      expected << u"%1 %2"_s.arg(Path(target)).arg(S_IFREG, 0, 8);
      expected.sort();
    }

    const calc::ResultTable table = Table(80);
    QCOMPARE(Outcome(link, table), u"saved"_s);
    QCOMPARE(Contents(Path(target)), Csv(table));
    QCOMPARE(QFileInfo(link).symLinkTarget(), Path(target));
    QCOMPARE(Tree(dir_->path()), expected);
  }
};

QTEST_GUILESS_MAIN(CsvSaveTest)
#include "csv_save_test.moc"
