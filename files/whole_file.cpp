/*
 * Joins the public write and check functions to the platform's writer in detail, and builds the
 * message that a WriteError carries. Both forms of WriteWholeFile end in the same detail call, the
 * one that takes bytes by handing them over as a single piece. The table of system calls is shared
 * by the whole program and changed without a lock.
 */
#include <cstring>
#include <string>
#include <utility>

#include "system_calls.h"

#include "whole_file.h"
#include "whole_file_platform.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace files {

namespace {

// A name Windows keeps that is no valid UTF-16 has no UTF-8 form; the message then does
// without it (Path() still holds it).
std::string Utf8(const std::filesystem::path& path) {
  try {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
  } catch (const std::exception&) {
    return "(a file)";
  }
}

std::string Describe(int code, const std::filesystem::path& path) {
  // kNotRegularFile is -1 and no system code, so it gets its own words before SystemReason is
  // asked.
  return Utf8(path) + ": " +
         (code == WriteError::kNotRegularFile ? std::string("not a regular file")
                                               : SystemReason(code));
}

}  // namespace

// The base class is initialised first, so Describe reads the path before it is moved into path_.
WriteError::WriteError(int code, std::filesystem::path path)
    : std::runtime_error(Describe(code, path)), code_(code), path_(std::move(path)) {}

#ifdef _WIN32
std::string SystemReason(int code) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(code), MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
      reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  // When the system has no text for the code, length is 0 and this string is empty, so code 123456
  // would read "error 123456".
  std::wstring wide(text != nullptr ? text : L"", length);
  LocalFree(text);
  while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r')) wide.pop_back();
  if (wide.empty()) return "error " + std::to_string(code);
  // The first call only measures, the second fills. The length passed leaves out the terminating
  // zero, so size does too.
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size,
                      nullptr, nullptr);
  return utf8;
}
#else
// Copied into a string at once, because a later strerror call may overwrite its buffer.
std::string SystemReason(int code) { return std::strerror(code); }
#endif

const SystemCalls& RealCalls() {
  static const SystemCalls real = detail::SystemsOwnCalls();
  return real;
}

SystemCalls& Calls() {
  // A copy, so that replacing a call here leaves RealCalls() unchanged.
  static SystemCalls calls = RealCalls();
  return calls;
}

void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes) {
  detail::WriteWholeFile(path, [bytes](Pieces& file) { file.Write(bytes); });
}

void WriteWholeFile(const std::filesystem::path& path, const std::function<void(Pieces&)>& make) {
  detail::WriteWholeFile(path, make);
}

void CheckWritable(const std::filesystem::path& path) { detail::CheckWritable(path); }

}  // namespace files
