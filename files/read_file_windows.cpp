// Reading a whole file and the update lock on Windows.
#include <windows.h>

#include <thread>
#include <utility>

#include "read_file.h"

namespace files {

ReadError::ReadError(int code, std::filesystem::path path)
    : std::runtime_error("cannot read a file"), code_(code), path_(std::move(path)) {}

// A folder missing along the path and a missing last name come back as different codes; both count
// as a missing file.
bool ReadError::IsMissing() const noexcept {
  return code_ == ERROR_FILE_NOT_FOUND || code_ == ERROR_PATH_NOT_FOUND;
}

namespace {

[[noreturn]] void Fail(int code, const std::filesystem::path& path) {
  std::error_code ignored;
  // The overload that takes an error code keeps a failed lookup from throwing a filesystem error
  // in place of the ReadError.
  throw ReadError(code, std::filesystem::absolute(path, ignored));
}

[[noreturn]] void FailWithLastError(const std::filesystem::path& path) {
  // The last error is read before Fail runs, since making the path absolute may itself call the
  // system and overwrite it.
  Fail(static_cast<int>(GetLastError()), path);
}

}  // namespace

std::string ReadWholeFile(const std::filesystem::path& path) {
  // A folder fails to open as the writer fails on one: "Access is denied".
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) FailWithLastError(path);
  // Closes the handle on the normal return and on each throw below. It is declared after the check
  // above, so it never gets an invalid handle.
  struct Closer {
    HANDLE file;
    ~Closer() { CloseHandle(file); }
  } closer{file};
  // A device name ("NUL", "COM1") or a pipe opens as something other than a disk file.
  if (GetFileType(file) != FILE_TYPE_DISK) Fail(ReadError::kNotRegularFile, path);
  LARGE_INTEGER size{};
  std::string bytes;
  // The size only spares reallocations. If it is unknown or changes meanwhile, the loop below
  // still reads to the actual end.
  if (GetFileSizeEx(file, &size) && size.QuadPart > 0) {
    bytes.reserve(static_cast<std::size_t>(size.QuadPart));
  }
  char buffer[1 << 16];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr)) FailWithLastError(path);
    // A successful read of zero bytes marks the end of the file; a merely short read goes round
    // again.
    if (got == 0) break;
    bytes.append(buffer, got);
  }
  return bytes;
}

UpdateLock::UpdateLock(const std::filesystem::path& lockFile, std::chrono::milliseconds patience) {
  HANDLE file = CreateFileW(lockFile.c_str(), GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  // Stored before the checks below, so that the destructor closes the handle even when no lock was
  // taken.
  handle_ = file;
  if (GetFileType(file) != FILE_TYPE_DISK) return;
  const auto until = std::chrono::steady_clock::now() + patience;
  for (;;) {
    OVERLAPPED at{};
    // Locks a single byte at offset 0, which works on an empty file too, as Windows lets a range
    // beyond the end be locked. The call returns at once, so the waiting is left to this loop.
    if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
      held_ = true;
      return;
    }
    // Only a lock held elsewhere is worth waiting for; another error ends the attempt with held_
    // not set.
    if (GetLastError() != ERROR_LOCK_VIOLATION) return;
    // Checked after a try, so a patience of 0 still gets one attempt.
    if (std::chrono::steady_clock::now() >= until) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

UpdateLock::~UpdateLock() {
  if (handle_ != nullptr) CloseHandle(static_cast<HANDLE>(handle_));  // and its lock
}

}  // namespace files
