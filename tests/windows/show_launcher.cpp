// Starts a program with a given start-up show command, as a shortcut set to "Minimised" or
// "Maximised" does: CreateProcessW with STARTF_USESHOWWINDOW. Wine's `start /min` can give
// only SW_SHOWMINIMIZED. Plain Win32 alone, so that it runs in a prefix with no runtime DLLs.
#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t* argv[]) {
  if (argc != 3) {
    std::fwprintf(stderr, L"usage: show_launcher SHOW_COMMAND PROGRAM\n");
    return 2;
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(std::wcstol(argv[1], nullptr, 10));
  wchar_t commandLine[MAX_PATH + 3];
  std::swprintf(commandLine, MAX_PATH + 3, L"\"%ls\"", argv[2]);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(argv[2], commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    std::fwprintf(stderr, L"cannot start %ls: error %lu\n", argv[2], GetLastError());
    return 1;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return 0;
}
