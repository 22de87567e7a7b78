// The whole-file writer on POSIX systems, Linux first: the target's folder is opened once the
// links are followed, and every later step works in it by name, so that a folder renamed
// meanwhile cannot send the rename elsewhere.
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#ifdef __linux__
#include <linux/fs.h>
#endif

#include "system_calls.h"
#include "temporary_name.h"
#include "whole_file.h"
#include "whole_file_platform.h"

namespace files {

namespace {

// As many links as Linux follows in one path (MAXSYMLINKS) before it gives up with ELOOP.
constexpr int kMaxLinks = 40;
// Tries at a fresh temporary name before an existing one is taken for a failure.
constexpr int kNameTries = 100;

// A descriptor of the writer's own (a folder, a second look at the file), closed by itself.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }

  int Get() const { return fd_; }

 private:
  int fd_ = -1;
};

// The new file while it is open: its close is checked once the bytes are synced; on a failure
// before that, it is closed without a word.
class NewFile {
 public:
  explicit NewFile(int fd) : fd_(fd) {}
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;
  ~NewFile() {
    if (fd_ >= 0) ::close(fd_);
  }

  int Get() const { return fd_; }
  int Close() { return Calls().close(std::exchange(fd_, -1)); }

 private:
  int fd_;
};

// A temporary name in the target's folder, removed again unless it became the target's.
class TemporaryName {
 public:
  explicit TemporaryName(int folder) : folder_(folder) {}
  TemporaryName(const TemporaryName&) = delete;
  TemporaryName& operator=(const TemporaryName&) = delete;
  ~TemporaryName() {
    if (!name_.empty()) ::unlinkat(folder_, name_.c_str(), 0);
  }

  void Take(std::string name) { name_ = std::move(name); }
  bool Taken() const { return !name_.empty(); }
  const char* Name() const { return name_.c_str(); }
  void Keep() { name_.clear(); }

 private:
  int folder_;
  std::string name_;
};

// While it lives, a write past the file-size limit (ulimit -f) fails with EFBIG instead of
// ending the program: SIGXFSZ is held for this thread, and the one the write raised is taken
// back before it is let through again.
class FileSizeSignalHeld {
 public:
  FileSizeSignalHeld() {
    sigemptyset(&signal_);
    sigaddset(&signal_, SIGXFSZ);
    pthread_sigmask(SIG_BLOCK, &signal_, &old_);
    sigset_t pending;
    pendingBefore_ = sigpending(&pending) == 0 && sigismember(&pending, SIGXFSZ) == 1;
  }
  FileSizeSignalHeld(const FileSizeSignalHeld&) = delete;
  FileSizeSignalHeld& operator=(const FileSizeSignalHeld&) = delete;
  ~FileSizeSignalHeld() {
    sigset_t pending;
    if (!pendingBefore_ && sigpending(&pending) == 0 && sigismember(&pending, SIGXFSZ) == 1) {
      const timespec now{};
      sigtimedwait(&signal_, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }

 private:
  sigset_t signal_{};
  sigset_t old_{};
  bool pendingBefore_ = false;
};

std::optional<std::string> ReadLink(int folder, const char* name) {
  std::string target(256, '\0');
  for (;;) {
    const ssize_t length = ::readlinkat(folder, name, target.data(), target.size());
    if (length < 0) return std::nullopt;
    if (static_cast<std::size_t>(length) < target.size()) {
      target.resize(static_cast<std::size_t>(length));
      return target;
    }
    target.resize(target.size() * 2);
  }
}

// The path made absolute as it stands, for the message; a working folder removed meanwhile is
// still named by Linux.
std::filesystem::path Absolute(const std::filesystem::path& path) {
  if (path.is_absolute()) return path;
  std::string folder(PATH_MAX, '\0');
  while (::getcwd(folder.data(), folder.size()) == nullptr) {
    if (errno != ERANGE) {
      std::string named = ReadLink(AT_FDCWD, "/proc/self/cwd").value_or(std::string());
      constexpr std::string_view kDeleted = " (deleted)";
      if (named.ends_with(kDeleted)) named.resize(named.size() - kDeleted.size());
      return named.starts_with('/') ? std::filesystem::path(named) / path : path;
    }
    folder.resize(folder.size() * 2);
  }
  folder.resize(folder.find('\0'));
  return std::filesystem::path(folder) / path;
}

// The folder part of a path and its last name, as the system reads them: "a/b.csv" gives "a/"
// and "b.csv", "b.csv" gives "" and "b.csv", "a/" gives "a/" and "".
std::pair<std::string, std::string> Split(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {std::string(), path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

class Writer {
 public:
  explicit Writer(const std::filesystem::path& path)
      : given_(path.native()), shown_(Absolute(path)) {}

  void Write(const std::function<void(Pieces&)>& make);
  void Check();

 private:
  [[noreturn]] void Fail(int code) const { throw WriteError(code, shown_); }
  Descriptor OpenFolder(int from, const std::string& folder);
  void FindTarget();
  std::size_t LongestName() const;
  bool FolderKeepsItsEntries() const;
  void RemoveLeftTemporaries(const std::string& stem) const;
  void WriteAll(int fd, std::string_view bytes) const;
  void Sync(int fd) const;
  void Link(int fd, const std::string& stem, TemporaryName& temporary) const;

  std::string given_;
  std::filesystem::path shown_;
  Descriptor folder_;  // the folder of the file at the end of the links
  bool readable_ = false;  // the folder was opened for reading, not only as a place
  std::string name_;  // the file's name in it
  bool exists_ = false;
  mode_t mode_ = 0666;
  bool keepsEntries_ = false;  // the folder lets no entry be removed or renamed
};

Descriptor Writer::OpenFolder(int from, const std::string& folder) {
  const char* name = folder.empty() ? "." : folder.c_str();
  int fd = ::openat(from, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  readable_ = fd >= 0;
#ifdef O_PATH
  // A folder one may enter and write to but not list.
  if (fd < 0 && errno == EACCES) fd = ::openat(from, name, O_PATH | O_DIRECTORY | O_CLOEXEC);
#endif
  if (fd < 0) Fail(errno);
  return Descriptor(fd);
}

// Follows the path's last name through its links as the system follows them, each link read
// from its own folder, and refuses a target the rename must not replace.
void Writer::FindTarget() {
  std::string path = given_;
  Descriptor base;  // the folder of the last link read; the working folder at first
  for (int links = 0;;) {
    auto [folderPart, name] = Split(path);
    Descriptor folder = OpenFolder(base.Get() >= 0 ? base.Get() : AT_FDCWD, folderPart);
    if (name.empty() || name == "." || name == "..") Fail(EISDIR);
    struct stat status {};
    if (::fstatat(folder.Get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT) Fail(errno);  // ENAMETOOLONG, EACCES, ...
      folder_ = std::move(folder);
      name_ = std::move(name);
      return;
    }
    if (S_ISLNK(status.st_mode)) {
      if (++links > kMaxLinks) Fail(ELOOP);
      std::optional<std::string> target = ReadLink(folder.Get(), name.c_str());
      if (!target) Fail(errno);
      if (target->empty()) Fail(ENOENT);
      path = std::move(*target);
      base = std::move(folder);
      continue;
    }
    if (S_ISDIR(status.st_mode)) Fail(EISDIR);
    if (!S_ISREG(status.st_mode)) Fail(WriteError::kNotRegularFile);
    // The rename needs no right to the old file; refuse it as a write to the file is refused.
    if (::faccessat(folder.Get(), name.c_str(), W_OK, AT_EACCESS) != 0) Fail(errno);
    folder_ = std::move(folder);
    name_ = std::move(name);
    exists_ = true;
    mode_ = status.st_mode & 0777;
    return;
  }
}

// The target found as a write finds it, and the right to make a file in its folder; a folder
// still to be made, by the nearest one above it that exists.
void Writer::Check() {
  try {
    FindTarget();
  } catch (const WriteError& error) {
    if (error.Code() != ENOENT) throw;
    std::filesystem::path folder = shown_.parent_path();
    struct stat status {};
    bool toBeMade = false;
    while (::stat(folder.c_str(), &status) != 0) {
      if (errno != ENOENT || folder == folder.parent_path()) Fail(errno);
      folder = folder.parent_path();
      toBeMade = true;
    }
    if (!toBeMade) throw;  // the path's folder is there: what is missing is along its links
    if (!S_ISDIR(status.st_mode)) Fail(ENOTDIR);
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) Fail(errno);
    return;
  }
  if (::faccessat(folder_.Get(), ".", W_OK | X_OK, AT_EACCESS) != 0) Fail(errno);
}

std::size_t Writer::LongestName() const {
  const long longest = ::fpathconf(folder_.Get(), _PC_NAME_MAX);
  return longest > 0 ? static_cast<std::size_t>(longest) : NAME_MAX;
}

// Whether the folder lets no entry be removed or renamed (append-only or immutable): there a
// rename over the old file is refused, and a temporary name could never be taken back.
bool Writer::FolderKeepsItsEntries() const {
#ifdef FS_IOC_GETFLAGS
  int flags = 0;
  if (!readable_ || ::ioctl(folder_.Get(), FS_IOC_GETFLAGS, &flags) != 0) return false;
  return (flags & (FS_APPEND_FL | FS_IMMUTABLE_FL)) != 0;
#else
  return false;
#endif
}

// The target's temporary files that no running write holds: a program killed while it wrote
// left them. Each writer locks its file until it is renamed.
void Writer::RemoveLeftTemporaries(const std::string& stem) const {
  if (!readable_) return;
  const int listing = ::openat(folder_.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return;
  DIR* folder = ::fdopendir(listing);
  if (folder == nullptr) {
    ::close(listing);
    return;
  }
  std::vector<std::string> left;
  while (const dirent* entry = ::readdir(folder)) {
    if (detail::IsTemporaryName(std::string_view(entry->d_name), stem)) left.emplace_back(entry->d_name);
  }
  ::closedir(folder);
  for (const std::string& name : left) {
    const Descriptor file(
        ::openat(folder_.Get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat opened {}, named {};
    if (file.Get() < 0 || ::fstat(file.Get(), &opened) != 0 || !S_ISREG(opened.st_mode) ||
        ::flock(file.Get(), LOCK_EX | LOCK_NB) != 0) {
      continue;
    }
    if (::fstatat(folder_.Get(), name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_dev == opened.st_dev && named.st_ino == opened.st_ino) {
      ::unlinkat(folder_.Get(), name.c_str(), 0);
    }
  }
}

// Every byte, a write that takes part of them carried on; the write of the rest then fails
// with the system's reason (ENOSPC on a full disk, EFBIG past a size limit).
void Writer::WriteAll(int fd, std::string_view bytes) const {
  const FileSizeSignalHeld held;
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = Calls().write(fd, data, std::min(left, std::size_t{1} << 30));
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) Fail(errno);
    if (written == 0) Fail(EIO);
    data += written;
    left -= static_cast<std::size_t>(written);
  }
}

// The bytes on the disk before the rename, and a failure seen while it can still stop it. A
// file system that cannot sync at all is no failure.
void Writer::Sync(int fd) const {
  while (Calls().fsync(fd) != 0) {
    if (errno == EINTR) continue;
    if (errno == EINVAL || errno == EOPNOTSUPP || errno == ENOTSUP || errno == ENOSYS) return;
    Fail(errno);
  }
}

// Gives the unnamed file a name: the target's own when there is none yet (nothing else ever
// shows), else a temporary one that the rename then moves over the target.
void Writer::Link(int fd, const std::string& stem, TemporaryName& temporary) const {
  SystemCalls& calls = Calls();
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  const auto link = [&](const char* to) {
    if (calls.linkat(AT_FDCWD, self.c_str(), folder_.Get(), to, AT_SYMLINK_FOLLOW) == 0) {
      return true;
    }
#ifdef AT_EMPTY_PATH
    // Without /proc only a privileged program may link a descriptor itself.
    if (errno == ENOENT && calls.linkat(fd, "", folder_.Get(), to, AT_EMPTY_PATH) == 0) return true;
#endif
    return false;
  };
  // A file that appeared meanwhile is replaced, as the rename of a named file replaces it;
  // not where no temporary name could be taken back.
  if (!exists_ && link(name_.c_str())) return;
  if (!exists_ && (errno != EEXIST || keepsEntries_)) Fail(errno);
  for (int tries = 1;; ++tries) {
    std::string name = detail::TemporaryName(stem);
    if (link(name.c_str())) {
      temporary.Take(std::move(name));
      return;
    }
    if (errno != EEXIST || tries == kNameTries) Fail(errno);
  }
}

void Writer::Write(const std::function<void(Pieces&)>& make) {
  if (given_.empty()) Fail(ENOENT);
  FindTarget();
  const std::string stem = detail::TemporaryStem(std::string_view(name_), LongestName());
  RemoveLeftTemporaries(stem);
  keepsEntries_ = FolderKeepsItsEntries();
  if (keepsEntries_ && exists_) Fail(EPERM);  // what the rename would say

  SystemCalls& calls = Calls();
  TemporaryName temporary(folder_.Get());
  int fd = -1;
#ifdef O_TMPFILE
  fd = calls.openat(folder_.Get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode_);
#endif
  const bool unnamed = fd >= 0;
  if (!unnamed) {
    if (keepsEntries_) Fail(EPERM);
    for (int tries = 1; fd < 0; ++tries) {
      std::string name = detail::TemporaryName(stem);
      fd = calls.openat(folder_.Get(), name.c_str(),
                        O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, mode_);
      if (fd >= 0) {
        temporary.Take(std::move(name));
      } else if (errno != EEXIST || tries == kNameTries) {
        Fail(errno);
      }
    }
  }
  NewFile file(fd);
  // Held until the rename: a later write of the same target sees the file is being written.
  ::flock(fd, LOCK_EX | LOCK_NB);
  if (exists_) ::fchmod(fd, mode_);  // the old file's permissions, whatever the umask
  // Each piece the file's bytes come in goes on at its end.
  struct Appended final : Pieces {
    Appended(const Writer& by, int into) : writer(by), fd(into) {}
    void Write(std::string_view bytes) override {
      writer.WriteAll(fd, bytes);
      written += bytes.size();
#ifdef SYNC_FILE_RANGE_WRITE
      // The disk sent what is written a few megabytes at a time while the rest is still being
      // made, so that the sync at the end waits only for the last of it. Only a start: the
      // sync below is what makes the bytes safe, and a failure here is its to report.
      if (written - sent >= std::size_t{4} << 20) {
        ::sync_file_range(fd, static_cast<off_t>(sent), static_cast<off_t>(written - sent),
                          SYNC_FILE_RANGE_WRITE);
        sent = written;
      }
#endif
    }
    const Writer& writer;
    int fd;
    std::size_t written = 0;
    std::size_t sent = 0;
  } appended(*this, fd);
  make(appended);
  Sync(fd);
  // A second descriptor keeps the lock, and an unnamed file, past the checked close.
  const Descriptor kept(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
  if (kept.Get() < 0) Fail(errno);
  // A network or FUSE file system may report only here that the bytes did not all arrive.
  if (file.Close() != 0) Fail(errno);
  if (unnamed) Link(kept.Get(), stem, temporary);
  if (temporary.Taken()) {
    if (calls.renameat(folder_.Get(), temporary.Name(), folder_.Get(), name_.c_str()) != 0) {
      Fail(errno);
    }
    temporary.Keep();
  }
  // The rename on the disk as well; the file is whole at its name either way.
  if (readable_) ::fsync(folder_.Get());
}

}  // namespace

namespace detail {

SystemCalls SystemsOwnCalls() {
  return {
      [](int folder, const char* name, int flags, mode_t mode) {
        return ::openat(folder, name, flags, mode);
      },
      ::write, ::fsync, ::close, ::linkat, ::renameat};
}

void WriteWholeFile(const std::filesystem::path& path, const std::function<void(Pieces&)>& make) {
  Writer(path).Write(make);
}

void CheckWritable(const std::filesystem::path& path) { Writer(path).Check(); }

}  // namespace detail

}  // namespace files
