// The whole-file writer on Windows: a new file beside the target, flushed and closed, each
// step checked, then ReplaceFileW over an existing file (which keeps its attributes and
// security) or MoveFileExW with MOVEFILE_WRITE_THROUGH for a new one.
#include <windows.h>

#include <algorithm>
#include <string>
#include <utility>

#include "system_calls.h"
#include "temporary_name.h"
#include "whole_file.h"
#include "whole_file_platform.h"

namespace files {

namespace {

constexpr int kNameTries = 100;
// The longest name NTFS, FAT and exFAT take, in UTF-16 units.
constexpr std::size_t kLongestName = 255;

// Paths this long need the "\\?\" form, which takes them as they stand.
std::wstring Extended(const std::wstring& path) {
  if (path.size() < MAX_PATH - 12 || path.starts_with(L"\\\\?\\")) return path;
  if (path.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + path.substr(2);
  return L"\\\\?\\" + path;
}

// The new file while it is open: its close is checked once the bytes are flushed.
class NewFile {
 public:
  explicit NewFile(HANDLE handle) : handle_(handle) {}
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;
  ~NewFile() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }

  HANDLE Get() const { return handle_; }
  BOOL Close() { return Calls().closeHandle(std::exchange(handle_, INVALID_HANDLE_VALUE)); }

 private:
  HANDLE handle_;
};

// The temporary file's name, deleted again unless it replaced the target.
class TemporaryName {
 public:
  TemporaryName() = default;
  TemporaryName(const TemporaryName&) = delete;
  TemporaryName& operator=(const TemporaryName&) = delete;
  ~TemporaryName() {
    if (!path_.empty()) DeleteFileW(path_.c_str());
  }

  void Take(std::wstring path) { path_ = std::move(path); }
  const wchar_t* Path() const { return path_.c_str(); }
  void Keep() { path_.clear(); }

 private:
  std::wstring path_;
};

class Writer {
 public:
  explicit Writer(const std::filesystem::path& path) : given_(path) {
    std::error_code error;
    shown_ = std::filesystem::absolute(path, error);
    if (error) shown_ = path;
  }

  void Write(const std::function<void(Pieces&)>& make);
  // The target found as a write finds it; a folder still to be made is no fault. The folder's
  // own rights are left to the write, which names them when it fails.
  void Check() {
    try {
      FindTarget();
    } catch (const WriteError& error) {
      if (error.Code() != static_cast<int>(ERROR_PATH_NOT_FOUND)) throw;
    }
  }

 private:
  [[noreturn]] void Fail(DWORD code) const { throw WriteError(static_cast<int>(code), shown_); }
  [[noreturn]] void FailAsNotRegular() const { throw WriteError(WriteError::kNotRegularFile, shown_); }
  [[noreturn]] void FailWithLastError() const { Fail(GetLastError()); }
  void FindTarget();
  void RemoveLeftTemporaries(const std::wstring& stem) const;
  void WriteAll(HANDLE handle, std::string_view bytes) const;

  std::filesystem::path given_;
  std::filesystem::path shown_;
  std::wstring folder_;  // the folder of the file at the end of the links, with its separator
  std::wstring name_;
  bool exists_ = false;
};

// The file at the end of any links, as the system opens it; a folder, a device or a pipe is
// refused, and so is a read-only file, which the replace would otherwise make writable.
void Writer::FindTarget() {
  std::wstring target = Extended(shown_.native());
  const HANDLE probe = CreateFileW(target.c_str(), FILE_READ_ATTRIBUTES,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (probe == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND) Fail(error);
  } else {
    const DWORD type = GetFileType(probe);
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = GetFileInformationByHandle(probe, &information) != 0;
    std::wstring final(MAX_PATH, L'\0');
    DWORD length = 0;
    for (;;) {
      length = GetFinalPathNameByHandleW(probe, final.data(), static_cast<DWORD>(final.size()),
                                         FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
      if (length < final.size()) break;
      final.resize(length + 1);
    }
    const DWORD error = GetLastError();
    CloseHandle(probe);
    if (type != FILE_TYPE_DISK) FailAsNotRegular();
    if (!known) Fail(error);
    // Writing to a folder or to a read-only file is refused with "Access is denied".
    if (information.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) {
      Fail(ERROR_ACCESS_DENIED);
    }
    if (length > 0) target.assign(final.data(), length);
    exists_ = true;
  }
  const std::size_t separator = target.find_last_of(L"\\/");
  folder_ = target.substr(0, separator + 1);
  name_ = target.substr(separator + 1);
}

// Temporary files of the target that no write holds open: a program killed while it wrote
// left them. A writer opens its file without sharing it, so deleting one in use fails.
void Writer::RemoveLeftTemporaries(const std::wstring& stem) const {
  WIN32_FIND_DATAW found{};
  const std::wstring pattern = folder_ + L"." + stem + L".*";
  const HANDLE search = FindFirstFileW(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring_view name(found.cFileName);
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
        detail::IsTemporaryName(name, stem)) {
      DeleteFileW((folder_ + std::wstring(name)).c_str());
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

// Every byte, a write that takes part of them carried on.
void Writer::WriteAll(HANDLE handle, std::string_view bytes) const {
  SystemCalls& calls = Calls();
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    DWORD written = 0;
    const auto size = static_cast<DWORD>(std::min(left, std::size_t{1} << 30));
    if (!calls.writeFile(handle, data, size, &written)) FailWithLastError();
    if (written == 0) Fail(ERROR_WRITE_FAULT);
    data += written;
    left -= written;
  }
}

void Writer::Write(const std::function<void(Pieces&)>& make) {
  if (given_.empty()) Fail(ERROR_PATH_NOT_FOUND);
  FindTarget();
  const std::wstring stem = detail::TemporaryStem(std::wstring_view(name_), kLongestName);
  RemoveLeftTemporaries(stem);

  SystemCalls& calls = Calls();
  TemporaryName temporary;
  HANDLE handle = INVALID_HANDLE_VALUE;
  for (int tries = 1; handle == INVALID_HANDLE_VALUE; ++tries) {
    std::wstring path = folder_ + detail::TemporaryName(stem);
    handle = calls.createFile(path.c_str(), GENERIC_WRITE, 0, CREATE_NEW);
    if (handle != INVALID_HANDLE_VALUE) {
      temporary.Take(std::move(path));
    } else if (const DWORD error = GetLastError();
               (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) ||
               tries == kNameTries) {
      Fail(error);
    }
  }
  NewFile file(handle);
  // Each piece the file's bytes come in goes on at its end.
  struct Appended final : Pieces {
    Appended(const Writer& by, HANDLE into) : writer(by), handle(into) {}
    void Write(std::string_view bytes) override { writer.WriteAll(handle, bytes); }
    const Writer& writer;
    HANDLE handle;
  } appended(*this, handle);
  make(appended);
  // A volume that cannot flush at all is no failure.
  if (!calls.flushFileBuffers(handle) && GetLastError() != ERROR_INVALID_FUNCTION) {
    FailWithLastError();
  }
  if (!file.Close()) FailWithLastError();
  const std::wstring target = folder_ + name_;
  if (exists_) {
    if (calls.replaceFile(target.c_str(), temporary.Path())) {
      temporary.Keep();
      return;
    }
    // The old file went away meanwhile: the new one takes its place as a new file would.
    if (GetLastError() != ERROR_FILE_NOT_FOUND) FailWithLastError();
  }
  if (!calls.moveFile(temporary.Path(), target.c_str())) FailWithLastError();
  temporary.Keep();
}

}  // namespace

namespace detail {

SystemCalls SystemsOwnCalls() {
  return {
      [](LPCWSTR name, DWORD access, DWORD share, DWORD disposition) {
        return CreateFileW(name, access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
      },
      [](HANDLE file, const void* data, DWORD size, DWORD* written) {
        return WriteFile(file, data, size, written, nullptr);
      },
      [](HANDLE file) { return FlushFileBuffers(file); },
      [](HANDLE file) { return CloseHandle(file); },
      [](LPCWSTR replaced, LPCWSTR replacement) {
        return ReplaceFileW(replaced, replacement, nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                            nullptr, nullptr);
      },
      [](LPCWSTR from, LPCWSTR to) {
        return MoveFileExW(from, to, MOVEFILE_WRITE_THROUGH);
      },
  };
}

void WriteWholeFile(const std::filesystem::path& path, const std::function<void(Pieces&)>& make) {
  Writer(path).Write(make);
}

void CheckWritable(const std::filesystem::path& path) { Writer(path).Check(); }

}  // namespace detail

}  // namespace files
