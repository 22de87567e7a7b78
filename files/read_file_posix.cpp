// Reading a whole file and the update lock on POSIX systems.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>
#include <utility>

#include "read_file.h"

namespace files {

ReadError::ReadError(int code, std::filesystem::path path)
    : std::runtime_error("cannot read " + path.string()), code_(code), path_(std::move(path)) {}

bool ReadError::IsMissing() const noexcept { return code_ == ENOENT || code_ == ENOTDIR; }

namespace {

[[noreturn]] void Fail(int code, const std::filesystem::path& path) {
  std::error_code ignored;
  throw ReadError(code, std::filesystem::absolute(path, ignored));
}

// A regular file, a folder (which reading fails as the system fails it), or neither.
void CheckKind(const struct stat& status, const std::filesystem::path& path) {
  if (S_ISDIR(status.st_mode)) Fail(EISDIR, path);
  if (!S_ISREG(status.st_mode)) Fail(ReadError::kNotRegularFile, path);
}

}  // namespace

std::string ReadWholeFile(const std::filesystem::path& path) {
  struct stat named {};
  if (::stat(path.c_str(), &named) != 0) Fail(errno, path);
  CheckKind(named, path);
  // O_NONBLOCK: a pipe swapped in since the look above opens at once instead of waiting for a
  // writer, and is then refused.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) Fail(errno, path);
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat opened {};
  if (::fstat(fd, &opened) != 0) Fail(errno, path);
  CheckKind(opened, path);

  std::string bytes;
  if (opened.st_size > 0) bytes.reserve(static_cast<std::size_t>(opened.st_size));
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      Fail(errno, path);
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return bytes;
}

UpdateLock::UpdateLock(const std::filesystem::path& lockFile, std::chrono::milliseconds patience) {
  fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd_ < 0) return;
  struct stat status {};
  if (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) return;
  const auto until = std::chrono::steady_clock::now() + patience;
  for (;;) {
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
      held_ = true;
      return;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) return;
    if (std::chrono::steady_clock::now() >= until) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

UpdateLock::~UpdateLock() {
  if (fd_ >= 0) ::close(fd_);  // the lock goes with the descriptor
}

}  // namespace files
