#include "csv_file.h"

#include <QSemaphore>
#include <QThreadPool>
#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <span>
#include <vector>

#include "calc/table_export.h"
#include "files/whole_file.h"
#include "ui/kit/file_dialog.h"
#include "ui/kit/file_error.h"
#include "ui/kit/helper_threads.h"

namespace ui {

using namespace Qt::StringLiterals;

void SaveTableAsCsv(QWidget* parent, const calc::ResultTable& table) {
  const QString path = AskFileToSave(parent, {u"Сохранить как CSV"_s, u"SaveCsvDialog"_s,
                                              u"Файлы CSV (*.csv)"_s, u"csv"_s, u"Ремонты.csv"_s});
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
