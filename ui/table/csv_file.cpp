#include "csv_file.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QSemaphore>
#include <QStandardPaths>
#include <QThreadPool>
#include <QUrl>
#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <span>
#include <vector>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "calc/table_export.h"
#include "file_dialog.h"
#include "files/whole_file.h"
#include "ui/kit/helper_threads.h"

namespace ui {

using namespace Qt::StringLiterals;

namespace {

std::filesystem::path FilesystemPath(const QString& path) {
#ifdef Q_OS_WIN
  return std::filesystem::path(QDir::toNativeSeparators(path).toStdWString());
#else
  return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

QString FromFilesystemPath(const std::filesystem::path& path) {
#ifdef Q_OS_WIN
  return QString::fromStdWString(path.native());
#else
  return QFile::decodeName(QByteArray::fromStdString(path.native()));
#endif
}

// The longest name the folder takes, as Qt's own dialog reads it; -1 where that is not known.
int LongestName(const QString& folder) {
#ifdef Q_OS_WIN
  DWORD longest = 0;
  const std::wstring drive = QDir::toNativeSeparators(folder).left(3).toStdWString();
  if (!GetVolumeInformationW(drive.c_str(), nullptr, 0, nullptr, &longest, nullptr, nullptr, 0)) {
    return -1;
  }
  return static_cast<int>(longest);
#else
  return static_cast<int>(::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX));
#endif
}

// Qt's own dialog greys its Save button out, and stays open without a word, when a new file's
// name is longer than its folder takes; this one takes the name, so that the save says why it
// cannot be written.
class CsvSaveDialog final : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

  void accept() override {
    if (!NewNameTooLong()) {
      QFileDialog::accept();
      return;
    }
    // As QFileDialog::accept() tells of the choice, without its test of the name's length.
    const QString file = selectedFiles().first();
    Q_EMIT filesSelected({file});
    Q_EMIT fileSelected(file);
    Q_EMIT urlsSelected({QUrl::fromLocalFile(file)});
    Q_EMIT urlSelected(QUrl::fromLocalFile(file));
    QDialog::accept();
  }

 protected:
  void showEvent(QShowEvent* event) override {
    const auto* buttons = findChild<QDialogButtonBox*>();
    QPushButton* save = buttons != nullptr ? buttons->button(QDialogButtonBox::Save) : nullptr;
    if (save != nullptr && save != save_) {
      save_ = save;
      save_->installEventFilter(this);
    }
    QFileDialog::showEvent(event);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == save_ && event->type() == QEvent::EnabledChange && !save_->isEnabled() &&
        NewNameTooLong()) {
      save_->setEnabled(true);
    }
    return QFileDialog::eventFilter(watched, event);
  }

 private:
  // Qt's own test: a name that is not there yet, longer than the folder's longest.
  bool NewNameTooLong() const {
    const QStringList files = selectedFiles();
    if (fileMode() != AnyFile || files.size() != 1) return false;
    const QFileInfo info(files.first());
    if (info.exists() || info.isDir() || info.fileName().isEmpty()) return false;
    const int longest = LongestName(info.path());
    return longest >= 0 && info.fileName().size() > longest;
  }

  QPointer<QPushButton> save_;
};

// The folder of the last file chosen in the run; empty before the first.
QString& LastFolder() {
  static QString folder;
  return folder;
}

// The user's documents at first, then the folder of the last file chosen in the run, as long
// as it is there; the home folder where there are no documents.
QString StartFolder() {
  if (!LastFolder().isEmpty() && QFileInfo(LastFolder()).isDir()) return LastFolder();
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// The native dialog where the platform has one; Qt's own one, labelled in Russian, elsewhere.
// Centred over the main window, as a dialog with a parent is.
QString AskCsvFileName(QWidget* parent) {
  CsvSaveDialog dialog(parent, u"Сохранить как CSV"_s);
  dialog.setObjectName(u"SaveCsvDialog"_s);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(u"Файлы CSV (*.csv)"_s);
  dialog.setDefaultSuffix(u"csv"_s);
  dialog.setLabelText(QFileDialog::LookIn, u"Папка:"_s);
  dialog.setLabelText(QFileDialog::FileName, u"Имя файла:"_s);
  dialog.setLabelText(QFileDialog::FileType, u"Тип файла:"_s);
  dialog.setLabelText(QFileDialog::Accept, u"Сохранить"_s);
  dialog.setLabelText(QFileDialog::Reject, u"Отмена"_s);
  dialog.setDirectory(StartFolder());
  dialog.selectFile(u"Ремонты.csv"_s);
  ShowFileColumnsInRussian(dialog);
  if (dialog.exec() != QDialog::Accepted) return {};
  const QString chosen = dialog.selectedFiles().value(0);
  if (!chosen.isEmpty()) LastFolder() = QFileInfo(chosen).absolutePath();
  return chosen;
}

}  // namespace

SaveError::SaveError(const QString& path, const QString& reason)
    : Error(u"Не удалось сохранить файл «%1»: %2"_s.arg(QDir::toNativeSeparators(path), reason)
                .toStdString()) {}

SaveError::SaveError(const files::WriteError& error)
    : SaveError(FromFilesystemPath(error.Path()),
                error.IsNotRegularFile() ? u"это не обычный файл"_s
                                         : qt_error_string(error.Code())) {}

void SaveTableAsCsv(QWidget* parent, const calc::ResultTable& table) {
  const QString path = AskCsvFileName(parent);
  if (!path.isEmpty()) WriteCsvFile(path, table);
}

namespace {

// The text into the new file a buffer at a time: the file's 32 MB at the supported maximum
// need no string of their own, whose pages would be touched for the first time. One of the
// pool's threads writes each buffer while the next is made, so that the system's copy of the
// bytes and the disk's start take no time of their own. Only a thread that exists is taken
// (one made now could fail to start when memory is short, and the text would wait for it for
// good); where none is free, the buffers are written here, in turn.
class FilePieces final : public calc::TableTextSink<char> {
 public:
  explicit FilePieces(files::Pieces& file) : file_(file) {
    threaded_ = HelperThreadsReady() &&
                QThreadPool::globalInstance()->tryStart([this] { WriteAll(); });
  }
  FilePieces(const FilePieces&) = delete;
  FilePieces& operator=(const FilePieces&) = delete;
  // A text that stopped early (no memory for a buffer) stops the writing too.
  ~FilePieces() { Stop(); }

  std::span<char> Room(char* end, std::size_t count) override {
    if (end != nullptr) {
      Hand(end);
      current_ = (current_ + 1) % kBuffers;
    }
    // Until the thread has written what this buffer held before.
    if (threaded_ && end != nullptr) free_.acquire();
    if (failed_.load(std::memory_order_acquire)) ThrowFailure();
    std::vector<char>& buffer = buffers_[current_];
    if (buffer.size() < count) buffer.resize(std::max(count, kBufferBytes));
    return buffer;
  }
  void Done(char* end) override {
    if (end != nullptr) Hand(end);
    Stop();
    if (error_) ThrowFailure();
  }

 private:
  // Within the processor's second-level cache, where the next buffer is made again.
  static constexpr std::size_t kBufferBytes = std::size_t{256} << 10;
  // One being made, one being written.
  static constexpr std::size_t kBuffers = 2;
  struct Piece {
    const char* data = nullptr;
    std::size_t size = 0;
    bool last = false;
  };

  void Hand(char* end) {
    const char* data = buffers_[current_].data();
    const Piece piece{data, static_cast<std::size_t>(end - data)};
    if (!threaded_) {
      file_.Write({piece.data, piece.size});
      return;
    }
    Put(piece);
  }
  void Put(const Piece& piece) {
    pieces_[put_] = piece;
    put_ = (put_ + 1) % pieces_.size();
    filled_.release();
  }
  // The thread's loop: every piece in turn, until the last; after a failure, none.
  void WriteAll() noexcept {
    for (std::size_t at = 0;; at = (at + 1) % pieces_.size()) {
      filled_.acquire();
      const Piece piece = pieces_[at];
      if (piece.last) break;
      if (!failed_.load(std::memory_order_relaxed)) {
        try {
          file_.Write({piece.data, piece.size});
        } catch (...) {
          error_ = std::current_exception();
          failed_.store(true, std::memory_order_release);
        }
      }
      free_.release();
    }
    stopped_.release();
  }
  // Waits for the thread to write every piece handed to it and leave.
  void Stop() noexcept {
    if (!threaded_) return;
    threaded_ = false;
    Put({nullptr, 0, true});
    stopped_.acquire();
  }
  [[noreturn]] void ThrowFailure() {
    Stop();
    std::rethrow_exception(error_);
  }

  files::Pieces& file_;
  std::array<std::vector<char>, kBuffers> buffers_;
  std::size_t current_ = 0;
  // Every buffer's piece and the last one fit at once.
  std::array<Piece, kBuffers + 1> pieces_;
  std::size_t put_ = 0;
  QSemaphore filled_;
  QSemaphore free_{static_cast<int>(kBuffers - 1)};
  QSemaphore stopped_;
  std::atomic<bool> failed_ = false;
  std::exception_ptr error_;
  bool threaded_ = false;
};

}  // namespace

void WriteCsvFile(const QString& path, const calc::ResultTable& table) {
  try {
    files::WriteWholeFile(FilesystemPath(path), [&table](files::Pieces& file) {
      FilePieces pieces(file);
      calc::WriteTableText(table, calc::TableText::Csv, pieces);
    });
  } catch (const files::WriteError& error) {
    throw SaveError(error);
  }
}

}  // namespace ui
