#pragma once

// The system calls the whole-file writer makes where a file system can fail it, each through a
// pointer, so that a test can play a fault of its own (a close that fails after a good sync, a
// file system without O_TMPFILE, a program killed between two steps) on any file system.

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/types.h>
#endif

namespace files {

#ifdef _WIN32
struct SystemCalls {
  HANDLE (*createFile)(LPCWSTR name, DWORD access, DWORD share, DWORD disposition);
  BOOL (*writeFile)(HANDLE file, const void* data, DWORD size, DWORD* written);
  BOOL (*flushFileBuffers)(HANDLE file);
  BOOL (*closeHandle)(HANDLE file);
  BOOL (*replaceFile)(LPCWSTR replaced, LPCWSTR replacement);
  BOOL (*moveFile)(LPCWSTR from, LPCWSTR to);
};
#else
struct SystemCalls {
  int (*openat)(int folder, const char* name, int flags, mode_t mode);
  ssize_t (*write)(int file, const void* data, size_t size);
  int (*fsync)(int file);
  int (*close)(int file);
  int (*linkat)(int fromFolder, const char* from, int toFolder, const char* to, int flags);
  int (*renameat)(int fromFolder, const char* from, int toFolder, const char* to);
};
#endif

// The calls in use: the system's own unless a test put others in.
SystemCalls& Calls();

// The system's own calls, for a test to fall back on.
const SystemCalls& RealCalls();

}  // namespace files
