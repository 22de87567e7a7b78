#pragma once

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace files {

// A whole-file read that failed. Code() is the system's own error (errno on POSIX,
// GetLastError() on Windows), or kNotRegularFile; Path() is the file as the caller named it,
// made absolute. SystemReason (whole_file.h) gives the system's words for the code.
class ReadError : public std::runtime_error {
 public:
  static constexpr int kNotRegularFile = -1;

  ReadError(int code, std::filesystem::path path);

  int Code() const noexcept { return code_; }
  bool IsNotRegularFile() const noexcept { return code_ == kNotRegularFile; }
  // Nothing is there (nor the folder it would be in).
  bool IsMissing() const noexcept;
  const std::filesystem::path& Path() const noexcept { return path_; }

 private:
  int code_;
  std::filesystem::path path_;
};

// Reads a regular file whole, following links as the system does, and never waits on what is
// not a regular file: a pipe, a socket or a device is refused with kNotRegularFile before it is
// opened, and again should one have been put in its place by the time it is open (opened
// without waiting for a writer); a folder fails as the system fails to read one (EISDIR; on
// Windows "Access is denied"). Throws ReadError, or std::bad_alloc for a file too big for
// memory. Time in proportion to the file.
std::string ReadWholeFile(const std::filesystem::path& path);

// A lock that the programs updating one file take around reading and rewriting it, so that
// two of them never interleave: an exclusive lock on a small file of its own (`lockFile`,
// created when missing and left there), which the system drops when its program ends. Tries
// for up to `patience` and then goes on without it (Held() false), as it does where the lock
// file cannot be made: one update lost to a race is better than a program that hangs.
class UpdateLock {
 public:
  UpdateLock(const std::filesystem::path& lockFile, std::chrono::milliseconds patience);
  UpdateLock(const UpdateLock&) = delete;
  UpdateLock& operator=(const UpdateLock&) = delete;
  ~UpdateLock();

  bool Held() const { return held_; }

 private:
#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int fd_ = -1;
#endif
  bool held_ = false;
};

}  // namespace files
