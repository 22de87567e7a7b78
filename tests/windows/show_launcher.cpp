// Starts a program with a given start-up show command, as a shortcut set to "Minimised" or
// "Maximised" does: CreateProcessW with STARTF_USESHOWWINDOW. Wine's `start /min` can give
// only SW_SHOWMINIMIZED. With --rect CAPTION it prints where the window of that caption stands
// (GetWindowRect: X,Y WxH), with --restore CAPTION the same once it is restored, as a click on
// its task bar button restores it. Plain Win32 alone, so that it runs in a prefix with no
// runtime DLLs.
#include <windows.h>

#include <cwchar>

namespace {

int PrintPlace(const wchar_t* caption, bool restore) {
  HWND window = nullptr;
  for (int tries = 0; tries < 100 && window == nullptr; ++tries) {
    window = FindWindowW(nullptr, caption);
    if (window == nullptr) Sleep(100);
  }
  if (window == nullptr) {
    std::fwprintf(stderr, L"no window \"%ls\"\n", caption);
    return 1;
  }
  // The window settles where it goes, and answers a restore, in its own time.
  Sleep(2000);
  if (restore) {
    ShowWindow(window, SW_RESTORE);
    Sleep(2000);
  }
  RECT place{};
  GetWindowRect(window, &place);
  std::wprintf(L"%ld,%ld %ldx%ld\n", place.left, place.top, place.right - place.left,
               place.bottom - place.top);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t* argv[]) {
  if (argc == 3 && (std::wcscmp(argv[1], L"--rect") == 0 || std::wcscmp(argv[1], L"--restore") == 0)) {
    return PrintPlace(argv[2], std::wcscmp(argv[1], L"--restore") == 0);
  }
  if (argc != 3) {
    std::fwprintf(stderr, L"usage: show_launcher SHOW_COMMAND PROGRAM | --rect CAPTION | --restore CAPTION\n");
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
