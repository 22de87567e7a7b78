#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace files {

// A whole-file write that failed. Code() is the system's own error (errno on POSIX,
// GetLastError() on Windows) for the step that failed, or kNotRegularFile; Path() is the file
// as the caller named it, made absolute, so that a message names it once and whole.
class WriteError : public std::runtime_error {
 public:
  // The target is a device, a pipe or a socket: the rename would put a regular file in its
  // place, so nothing is written.
  static constexpr int kNotRegularFile = -1;

  WriteError(int code, std::filesystem::path path);

  int Code() const noexcept { return code_; }
  bool IsNotRegularFile() const noexcept { return code_ == kNotRegularFile; }
  const std::filesystem::path& Path() const noexcept { return path_; }

 private:
  int code_;
  std::filesystem::path path_;
};

// The system's words for a WriteError's code, in UTF-8 (strerror, FormatMessage).
std::string SystemReason(int code);

// Writes `bytes` to `path`, whole or not at all: into a new file in the target's folder,
// synced and closed, each step checked, and only then renamed over the target. A failure
// leaves the older file as it was and no new file behind, and throws WriteError.
// - Links are followed as the system follows them (40 on Linux, then ELOOP): the file at the
//   end of the chain is replaced in its own folder and every link stays a link; a chain that
//   ends nowhere creates the file it names.
// - Only a regular file is replaced: a folder fails as the system fails it (EISDIR), a device,
//   a pipe or a socket with kNotRegularFile. An existing file the user may not write (or one on
//   a read-only file system) is refused as the system refuses writing to it.
// - The new file takes the old one's permissions. Its temporary name, a hidden one beside the
//   target, fits in the folder's longest name; on Linux the file has no name at all until it
//   is whole (O_TMPFILE) where the file system allows it. A temporary file that a killed
//   program left behind is removed by the next write of the same target.
// - A file-size limit fails the write with the system's reason (EFBIG) instead of ending the
//   program with SIGXFSZ.
void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes);

// Throws the WriteError that WriteWholeFile(path, ...) would meet before it writes anything:
// a target that is no regular file, a file or a folder the user may not write (or one on a
// read-only file system). A folder still to be made is judged by the nearest one that exists.
// Nothing is created; a write can still fail later (a full disk, rights that change).
void CheckWritable(const std::filesystem::path& path);

// The new file's bytes as they are made: each piece handed to Write goes on at its end.
class Pieces {
 public:
  virtual void Write(std::string_view bytes) = 0;

 protected:
  ~Pieces() = default;
};

// The same write, of the bytes `make` hands over a piece at a time, so that a long file needs
// no buffer of its whole length. A failed write of a piece throws WriteError out of
// Pieces::Write; whatever `make` throws, that or its own, leaves the older file as it was and
// no new file behind, and goes on to the caller.
void WriteWholeFile(const std::filesystem::path& path, const std::function<void(Pieces&)>& make);

}  // namespace files
