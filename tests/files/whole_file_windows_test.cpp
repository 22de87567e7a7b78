// The whole-file writer against what Windows can do to it, played through the writer's calls
// where no real volume does it on demand: a close that fails after a good flush (as on a
// network share), a full disk, a replace or a move that fails; and for real: a device name,
// a read-only file, temporary files left by a killed program or held by a running one.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "files/system_calls.h"
#include "files/temporary_name.h"
#include "files/whole_file.h"
#include "scratch_folder.h"

namespace files_test {
namespace {

namespace fs = std::filesystem;

// What the played volume does: each field a fault, and the steps the writer took.
struct Play {
  DWORD createError = 0;
  long writeTakes = -1;  // bytes written before every further write fails with a full disk
  DWORD flushError = 0;
  DWORD closeError = 0;  // the close of the flushed file fails so, after it closed
  DWORD replaceError = 0;
  DWORD moveError = 0;
  std::vector<std::string> steps;
  HANDLE flushed = INVALID_HANDLE_VALUE;
  long written = 0;
};
Play play;

BOOL Fails(DWORD error) {
  SetLastError(error);
  return FALSE;
}

HANDLE PlayedCreate(LPCWSTR name, DWORD access, DWORD share, DWORD disposition) {
  play.steps.push_back("create");
  if (play.createError != 0) {
    SetLastError(play.createError);
    return INVALID_HANDLE_VALUE;
  }
  return files::RealCalls().createFile(name, access, share, disposition);
}

BOOL PlayedWrite(HANDLE file, const void* data, DWORD size, DWORD* written) {
  if (play.steps.back() != "write") play.steps.push_back("write");
  if (play.writeTakes >= 0 && play.written >= play.writeTakes) return Fails(ERROR_DISK_FULL);
  if (play.writeTakes >= 0) size = std::min<DWORD>(size, 4096);
  const BOOL done = files::RealCalls().writeFile(file, data, size, written);
  if (done) play.written += static_cast<long>(*written);
  return done;
}

BOOL PlayedFlush(HANDLE file) {
  play.steps.push_back("flush");
  play.flushed = file;
  if (play.flushError != 0) return Fails(play.flushError);
  return files::RealCalls().flushFileBuffers(file);
}

BOOL PlayedClose(HANDLE file) {
  const bool flushed = file == play.flushed;
  if (flushed) play.steps.push_back("close");
  const BOOL closed = files::RealCalls().closeHandle(file);
  if (flushed && play.closeError != 0) return Fails(play.closeError);
  return closed;
}

BOOL PlayedReplace(LPCWSTR replaced, LPCWSTR replacement) {
  play.steps.push_back("replace");
  if (play.replaceError != 0) return Fails(play.replaceError);
  return files::RealCalls().replaceFile(replaced, replacement);
}

BOOL PlayedMove(LPCWSTR from, LPCWSTR to) {
  play.steps.push_back("move");
  if (play.moveError != 0) return Fails(play.moveError);
  return files::RealCalls().moveFile(from, to);
}

class Played : public CallsOverride {
 public:
  Played() {
    play = Play{};
    files::Calls() = {PlayedCreate, PlayedWrite, PlayedFlush, PlayedClose, PlayedReplace,
                      PlayedMove};
  }
};

struct Fault {
  const char* row;
  std::function<void()> put;
  DWORD code;
  bool exists;  // an older file in place, which is replaced; else the new one is moved
};

void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.row; }

const Fault kFaults[] = {
    {"CloseFailsAfterAGoodFlush", [] { play.closeError = ERROR_UNEXP_NET_ERR; },
     ERROR_UNEXP_NET_ERR, true},
    {"CloseFailsForANewFile", [] { play.closeError = ERROR_UNEXP_NET_ERR; }, ERROR_UNEXP_NET_ERR,
     false},
    {"FlushFails", [] { play.flushError = ERROR_WRITE_FAULT; }, ERROR_WRITE_FAULT, true},
    {"DiskFillsPartWay", [] { play.writeTakes = 10'000; }, ERROR_DISK_FULL, true},
    {"NoRoomForANewFile", [] { play.createError = ERROR_DISK_FULL; }, ERROR_DISK_FULL, true},
    {"ReplaceFails", [] { play.replaceError = ERROR_UNABLE_TO_REMOVE_REPLACED; },
     ERROR_UNABLE_TO_REMOVE_REPLACED, true},
    {"MoveFails", [] { play.moveError = ERROR_ACCESS_DENIED; }, ERROR_ACCESS_DENIED, false},
};

class FaultTest : public ScratchFolder, public testing::WithParamInterface<Fault> {};

// A fault at any step fails the write with its reason and leaves the folder as it was.
TEST_P(FaultTest, FailsWithItsReasonAndLeavesTheFolderAsItWas) {
  const Fault& fault = GetParam();
  ExpectFaultLeavesTheFolder(fault.exists, static_cast<int>(fault.code),
                             [&](const std::function<void()>& write) {
                               const Played played;
                               fault.put();
                               write();
                             });
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultTest, testing::ValuesIn(kFaults),
                         [](const auto& p) { return std::string(p.param.row); });

// The bytes are flushed, and the file closed, before it replaces the old one or takes a new
// one's name.
TEST_F(ScratchFolder, NewFileIsFlushedAndClosedBeforeItTakesTheTargetsName) {
  Write(Path("old.csv"), kOld);
  const Played played;
  ASSERT_EQ(Outcome(Path("old.csv"), Table(100'000)), "saved");
  ASSERT_EQ(Outcome(Path("new.csv"), Table(100)), "saved");
  EXPECT_EQ(play.steps, (std::vector<std::string>{"create", "write", "flush", "close", "replace",
                                                  "create", "write", "flush", "close", "move"}));
}

// A temporary file a killed program left is removed by the next write of the same target; one
// that a running write holds open is left to it.
TEST_F(ScratchFolder, LeftTemporaryFileIsRemovedAndAHeldOneKept) {
  Write(Path("old.csv"), kOld);
  const std::wstring stem = files::detail::TemporaryStem(std::wstring_view(L"old.csv"), 255);
  const fs::path left = folder_ / files::detail::TemporaryName(stem);
  const fs::path held = folder_ / files::detail::TemporaryName(stem);
  Write(left, "half");
  Write(held, "half");
  const HANDLE open = CreateFileW(held.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(open, INVALID_HANDLE_VALUE);
  EXPECT_EQ(Outcome(Path("old.csv"), "new"), "saved");
  EXPECT_FALSE(fs::exists(left));
  EXPECT_TRUE(fs::exists(held));
  CloseHandle(open);
  EXPECT_EQ(Outcome(Path("old.csv"), "newer"), "saved");
  EXPECT_EQ(Tree(), std::vector<std::string>{"old.csv file"});
}

// A device is no file to replace.
TEST_F(ScratchFolder, DeviceIsLeftAsItIs) {
  const std::string outcome = Outcome(Path("NUL"), "new");
  EXPECT_NE(outcome, "saved");
  EXPECT_NE(outcome.find("not a regular file"), std::string::npos) << outcome;
  EXPECT_TRUE(Tree().empty());
}

// A read-only file is refused as a write to it is refused, though a replace could take it.
TEST_F(ScratchFolder, ReadOnlyFileIsRefused) {
  Write(Path("old.csv"), kOld);
  ASSERT_TRUE(SetFileAttributesW(Path("old.csv").c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(Outcome(Path("old.csv"), "new"), Failure(ERROR_ACCESS_DENIED, Path("old.csv")));
  SetFileAttributesW(Path("old.csv").c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(Read(Path("old.csv")), kOld);
}

}  // namespace
}  // namespace files_test
