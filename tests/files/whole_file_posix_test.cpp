// The whole-file writer against what a POSIX file system can do to it, played through the
// writer's system calls where no real file system does it on demand: a close that fails after
// a good sync (as on NFS or FUSE), a file system without O_TMPFILE, a program killed between
// two steps; and for real: links and chains of links, a file-size limit with SIGXFSZ as the
// system sets it, a folder removed meanwhile, a read-only file system, an append-only folder.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#ifdef __linux__
#include <linux/fs.h>
#endif

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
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

// What files::CheckWritable gives: "writable", or the failure as Outcome names it.
std::string Checked(const fs::path& path) {
  try {
    files::CheckWritable(path);
    return "writable";
  } catch (const files::WriteError& error) {
    return Failure(error.Code(), error.Path());
  }
}

// What the played file system does: each field a fault, and the steps the writer took.
struct Play {
  bool noTmpfile = false;      // O_TMPFILE fails as where the file system lacks it
  int openError = 0;           // every new file fails to open so
  long writeTakes = -1;        // bytes written before every further write fails with ENOSPC
  int syncError = 0;
  int closeError = 0;          // the close of the synced file fails so, after it closed
  int linkError = 0;
  int renameError = 0;
  bool killAtWrite = false;    // the process ends at its second write, as a kill there would
  bool killAtRename = false;   // ... at the rename, after the link
  std::vector<std::string> steps;
  int synced = -1;
  long written = 0;
};
Play play;

int PlayedOpen(int folder, const char* name, int flags, mode_t mode) {
  if (play.noTmpfile && (flags & O_TMPFILE) == O_TMPFILE) {
    errno = EOPNOTSUPP;
    return -1;
  }
  play.steps.push_back("open");
  if (play.openError != 0) {
    errno = play.openError;
    return -1;
  }
  return files::RealCalls().openat(folder, name, flags, mode);
}

ssize_t PlayedWrite(int fd, const void* data, size_t size) {
  if (play.steps.empty() || play.steps.back() != "write") play.steps.push_back("write");
  if (play.killAtWrite && play.written > 0) ::raise(SIGKILL);
  if (play.writeTakes >= 0 && play.written >= play.writeTakes) {
    errno = ENOSPC;
    return -1;
  }
  if (play.writeTakes >= 0 || play.killAtWrite) size = std::min<size_t>(size, 4096);
  const ssize_t written = files::RealCalls().write(fd, data, size);
  if (written > 0) play.written += written;
  return written;
}

int PlayedSync(int fd) {
  play.steps.push_back("sync");
  play.synced = fd;
  if (play.syncError != 0) {
    errno = play.syncError;
    return -1;
  }
  return files::RealCalls().fsync(fd);
}

int PlayedClose(int fd) {
  const bool synced = fd == play.synced;
  if (synced) play.steps.push_back("close");
  const int result = files::RealCalls().close(fd);
  if (synced && play.closeError != 0) {
    errno = play.closeError;
    return -1;
  }
  return result;
}

int PlayedLink(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
  play.steps.push_back("link");
  if (play.linkError != 0) {
    errno = play.linkError;
    return -1;
  }
  return files::RealCalls().linkat(fromFolder, from, toFolder, to, flags);
}

int PlayedRename(int fromFolder, const char* from, int toFolder, const char* to) {
  play.steps.push_back("rename");
  if (play.killAtRename) ::raise(SIGKILL);
  if (play.renameError != 0) {
    errno = play.renameError;
    return -1;
  }
  return files::RealCalls().renameat(fromFolder, from, toFolder, to);
}

// While it lives, the writer's calls are the played ones, faultless until a test says.
class Played : public CallsOverride {
 public:
  Played() {
    play = Play{};
    files::Calls() = {PlayedOpen, PlayedWrite, PlayedSync, PlayedClose, PlayedLink, PlayedRename};
  }
};

// ---- The faults of a file system, each with and without O_TMPFILE ----

struct Fault {
  const char* row;
  std::function<void()> put;  // puts the fault into `play`
  int code;
  bool tmpfile = true;  // O_TMPFILE there
  bool exists = true;   // an older file in place
};

// Each fault where the writer takes the step it hits: a new file with O_TMPFILE is linked to
// its name and never renamed, and only O_TMPFILE needs a link.
std::vector<Fault> Faults() {
  const Fault faults[] = {
      {"CloseFailsAfterAGoodSync", [] { play.closeError = EIO; }, EIO},
      {"SyncFails", [] { play.syncError = EIO; }, EIO},
      {"DiskFillsPartWay", [] { play.writeTakes = 10'000; }, ENOSPC},
      {"NoRoomForANewFile", [] { play.openError = ENOSPC; }, ENOSPC},
      {"LinkFails", [] { play.linkError = EIO; }, EIO},
      {"RenameFails", [] { play.renameError = EXDEV; }, EXDEV},
  };
  std::vector<Fault> rows;
  for (const Fault& fault : faults) {
    for (const bool tmpfile : {true, false}) {
      for (const bool exists : {true, false}) {
        const std::string row = fault.row;
        if (row == "LinkFails" && !tmpfile) continue;
        if (row == "RenameFails" && tmpfile && !exists) continue;
        rows.push_back({fault.row, fault.put, fault.code, tmpfile, exists});
      }
    }
  }
  return rows;
}

void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.row; }

class FaultTest : public ScratchFolder, public testing::WithParamInterface<Fault> {};

// A fault at any step fails the write with its reason and leaves the folder as it was: the
// older file byte for byte, or no file where there was none, and no temporary file.
TEST_P(FaultTest, FailsWithItsReasonAndLeavesTheFolderAsItWas) {
  const Fault& fault = GetParam();
  ExpectFaultLeavesTheFolder(fault.exists, fault.code, [&](const std::function<void()>& write) {
    const Played played;
    play.noTmpfile = !fault.tmpfile;
    fault.put();
    write();
  });
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultTest, testing::ValuesIn(Faults()), [](const auto& p) {
  return std::string(p.param.row) + (p.param.tmpfile ? "" : "WithoutTmpfile") +
         (p.param.exists ? "OverAnOldFile" : "AsANewFile");
});

class StepsTest : public ScratchFolder, public testing::WithParamInterface<bool> {};

// The bytes are synced, and the file closed, before anything gives it the target's name: a
// failure of either can still keep the older file.
TEST_P(StepsTest, NewFileIsSyncedAndClosedBeforeItTakesTheTargetsName) {
  Write(Path("old.csv"), kOld);
  const Played played;
  play.noTmpfile = !GetParam();
  ASSERT_EQ(Outcome(Path("old.csv"), Table(100'000)), "saved");
  const std::vector<std::string> expected =
      GetParam() ? std::vector<std::string>{"open", "write", "sync", "close", "link", "rename"}
                 : std::vector<std::string>{"open", "write", "sync", "close", "rename"};
  EXPECT_EQ(play.steps, expected);
}

INSTANTIATE_TEST_SUITE_P(Ways, StepsTest, testing::Bool(), [](const auto& p) {
  return std::string(p.param ? "WithTmpfile" : "WithoutTmpfile");
});

// ---- A program killed part-way ----

// Runs `save` in a child process that the played kill ends; returns how the child ended.
int ChildStatus(const std::function<void()>& save) {
  const pid_t child = ::fork();
  if (child == 0) {
    save();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

std::vector<std::string> Temporaries(const fs::path& folder) {
  std::vector<std::string> names;
  const std::string stem = files::detail::TemporaryStem(std::string_view("old.csv"), 255);
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (files::detail::IsTemporaryName(std::string_view(name), stem)) names.push_back(name);
  }
  return names;
}

class KillTest : public ScratchFolder, public testing::WithParamInterface<bool> {};

// A kill between the link and the rename (with O_TMPFILE) or while writing (without it) leaves
// a temporary file beside the old one; the next write of the same target removes it.
TEST_P(KillTest, NextWriteRemovesWhatAKilledOneLeft) {
  const bool tmpfile = GetParam();
  Write(Path("old.csv"), kOld);
  const int status = ChildStatus([&] {
    const Played played;
    play.noTmpfile = !tmpfile;
    (tmpfile ? play.killAtRename : play.killAtWrite) = true;
    Outcome(Path("old.csv"), Table(100'000));
  });
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  EXPECT_EQ(Read(Path("old.csv")), kOld);
  ASSERT_EQ(Temporaries(folder_).size(), 1u);

  EXPECT_EQ(Outcome(Path("old.csv"), "new"), "saved");
  EXPECT_EQ(Tree(), std::vector<std::string>{"old.csv file"});
}

INSTANTIATE_TEST_SUITE_P(Ways, KillTest, testing::Bool(), [](const auto& p) {
  return std::string(p.param ? "BetweenLinkAndRename" : "WhileWritingWithoutTmpfile");
});

// A temporary file that a running write still holds is left to it.
TEST_F(ScratchFolder, TemporaryFileOfARunningWriteIsLeftAlone) {
  Write(Path("old.csv"), kOld);
  const std::string stem = files::detail::TemporaryStem(std::string_view("old.csv"), 255);
  const fs::path held = Path(files::detail::TemporaryName(stem));
  Write(held, "half");
  const int fd = ::open(held.c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  EXPECT_EQ(Outcome(Path("old.csv"), "new"), "saved");
  EXPECT_EQ(Read(held), "half");
  ::close(fd);
  EXPECT_EQ(Outcome(Path("old.csv"), "newer"), "saved");
  EXPECT_EQ(Tree(), std::vector<std::string>{"old.csv file"});
}

// ---- Links ----

struct Links {
  std::string row;
  std::vector<std::pair<std::string, std::string>> links;  // each link and what it holds
  std::string path;     // what the write is given
  std::string written;  // the file that must get the bytes; empty where the write fails
  int code = 0;
};

// A chain link<length> -> link<length - 1> -> ... -> link1 -> old.csv.
std::vector<std::pair<std::string, std::string>> ChainOf(int length) {
  std::vector<std::pair<std::string, std::string>> chain;
  for (int link = 1; link <= length; ++link) {
    chain.emplace_back("link" + std::to_string(link),
                       link == 1 ? "old.csv" : "link" + std::to_string(link - 1));
  }
  return chain;
}

const Links kLinks[] = {
    {"OneLink", {{"link.csv", "old.csv"}}, "link.csv", "old.csv"},
    // Each link read from its own folder: b/link2 -> ../c/link1 -> ../d/old.csv.
    {"ChainOfTwoAcrossFolders",
     {{"b/link2", "../c/link1"}, {"c/link1", "../d/old.csv"}},
     "b/link2",
     "d/old.csv"},
    {"ChainOfForty", ChainOf(40), "link40", "old.csv"},
    {"ChainOfFortyOne", ChainOf(41), "link41", "", ELOOP},
    {"ChainOf129", ChainOf(129), "link129", "", ELOOP},
    {"LoopOfTwo", {{"a.csv", "b.csv"}, {"b.csv", "a.csv"}}, "a.csv", "", ELOOP},
    {"ChainOfTwoToNoFileYet",
     {{"link2", "c/link1"}, {"c/link1", "../d/new.csv"}},
     "link2",
     "d/new.csv"},
    {"LinkIntoNoFolder", {{"link.csv", "nowhere/new.csv"}}, "link.csv", "", ENOENT},
    {"LinkToAFolder", {{"link.csv", "d"}}, "link.csv", "", EISDIR},
};

void PrintTo(const Links& row, std::ostream* out) { *out << row.row; }

class LinkTest : public ScratchFolder, public testing::WithParamInterface<Links> {};

// Links are followed as the system follows them, each from its own folder: the file at the
// end gets the bytes and every link stays as it was; where the system gives up, the write
// fails with its reason and changes nothing.
TEST_P(LinkTest, AreFollowedAsTheSystemFollowsThem) {
  const Links& row = GetParam();
  for (const char* folder : {"b", "c", "d"}) fs::create_directory(Path(folder));
  Write(Path("old.csv"), kOld);
  Write(Path("d/old.csv"), kOld);
  for (const auto& [link, target] : row.links) fs::create_symlink(target, Path(link));
  std::vector<std::string> expected = Tree();
  const std::string table = Table(50'000);

  const std::string outcome = Outcome(Path(row.path), table);
  if (row.written.empty()) {
    EXPECT_EQ(outcome, Failure(row.code, Path(row.path)));
  } else {
    EXPECT_EQ(outcome, "saved");
    EXPECT_EQ(Read(Path(row.written)), table);
    const std::string entry = row.written + " file";
    if (std::find(expected.begin(), expected.end(), entry) == expected.end()) {
      expected.push_back(entry);
      std::sort(expected.begin(), expected.end());
    }
  }
  EXPECT_EQ(Tree(), expected);
  if (row.written != "old.csv") {
    EXPECT_EQ(Read(Path("old.csv")), kOld);
  }
}

INSTANTIATE_TEST_SUITE_P(Chains, LinkTest, testing::ValuesIn(kLinks),
                         [](const auto& p) { return p.param.row; });

// ---- Targets that are no regular file ----

TEST_F(ScratchFolder, PipeAlsoBehindALinkIsLeftAsItIs) {
  ASSERT_EQ(::mkfifo(Path("pipe.csv").c_str(), 0600), 0);
  fs::create_symlink("pipe.csv", Path("link.csv"));
  const std::vector<std::string> before = Tree();
  for (const char* name : {"pipe.csv", "link.csv"}) {
    EXPECT_EQ(Outcome(Path(name), "new"), Failure(files::WriteError::kNotRegularFile, Path(name)));
  }
  EXPECT_EQ(Tree(), before);
}

// ---- The limits and states of the system ----

// A file-size limit (ulimit -f), with SIGXFSZ left as the system sets it, fails the write
// with EFBIG; the program goes on and the older file is kept.
TEST_F(ScratchFolder, FileSizeLimitFailsTheWriteInsteadOfEndingTheProgram) {
  Write(Path("old.csv"), kOld);
  for (const bool tmpfile : {true, false}) {
    const int status = ChildStatus([&] {
      ::signal(SIGXFSZ, SIG_DFL);
      const Played played;
      play.noTmpfile = !tmpfile;
      const rlimit limit{4096, RLIM_INFINITY};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      const bool right = Outcome(Path("old.csv"), Table(70'000)) == Failure(EFBIG, Path("old.csv"));
      ::_exit(right ? 0 : 1);
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << (tmpfile ? "" : "without O_TMPFILE: ")
        << (WIFSIGNALED(status) ? strsignal(WTERMSIG(status)) : "the wrong reason");
    EXPECT_EQ(Read(Path("old.csv")), kOld);
    EXPECT_EQ(Tree(), std::vector<std::string>{"old.csv file"});
  }
}

// A folder removed after it was chosen: the system's reason, and the whole path, also for a
// path given from a working folder that was removed.
TEST_F(ScratchFolder, RemovedFolderIsNamedWholeWithTheSystemsReason) {
  fs::create_directory(Path("gone"));
  fs::remove(Path("gone"));
  EXPECT_EQ(Outcome(Path("gone/table.csv"), "new"), Failure(ENOENT, Path("gone/table.csv")));

  fs::create_directory(Path("gone"));
  int pipe[2];
  ASSERT_EQ(::pipe(pipe), 0);
  const int status = ChildStatus([&] {
    if (::chdir(Path("gone").c_str()) != 0 || ::rmdir(Path("gone").c_str()) != 0) ::_exit(2);
    const std::string outcome = Outcome("table.csv", "new");
    if (::write(pipe[1], outcome.data(), outcome.size()) < 0) ::_exit(3);
  });
  ::close(pipe[1]);
  std::string outcome(4096, '\0');
  outcome.resize(static_cast<std::size_t>(std::max<ssize_t>(::read(pipe[0], outcome.data(), outcome.size()), 0)));
  ::close(pipe[0]);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(outcome, Failure(ENOENT, Path("gone/table.csv")));
}

// What the check before any write says, and what the write then gives: the same failure, or
// none; the check itself leaves the folder as it was. A folder still to be made is writable
// by the one above it, though the write alone does not make it.
TEST_F(ScratchFolder, CheckBeforeWritingMeetsWhatTheWriteMeets) {
  Write(Path("old.csv"), kOld);
  Write(Path("plain"), kOld);
  fs::create_directory(Path("folder"));
  fs::create_symlink("old.csv", Path("link.csv"));
  ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0644), 0);
  const std::vector<std::string> before = Tree();
  struct Case {
    const char* name;
    std::string checked;  // what the check gives
    std::string written;  // what a write then gives
  };
  const Case cases[] = {
      {"new.csv", "writable", "saved"},
      {"old.csv", "writable", "saved"},
      {"link.csv", "writable", "saved"},
      {"plain/table.csv", Failure(ENOTDIR, Path("plain/table.csv")),
       Failure(ENOTDIR, Path("plain/table.csv"))},
      {"folder", Failure(EISDIR, Path("folder")), Failure(EISDIR, Path("folder"))},
      {"pipe", Failure(files::WriteError::kNotRegularFile, Path("pipe")),
       Failure(files::WriteError::kNotRegularFile, Path("pipe"))},
      {"to/be/made/table.csv", "writable", Failure(ENOENT, Path("to/be/made/table.csv"))},
      {"plain/to/be/made.csv", Failure(ENOTDIR, Path("plain/to/be/made.csv")),
       Failure(ENOTDIR, Path("plain/to/be/made.csv"))},
  };
  for (const Case& one : cases) EXPECT_EQ(Checked(Path(one.name)), one.checked) << one.name;
  EXPECT_EQ(Tree(), before);
  for (const Case& one : cases) EXPECT_EQ(Outcome(Path(one.name), "new"), one.written) << one.name;
}

// The same check against a file and a folder their user may not write, where rights count.
TEST_F(ScratchFolder, CheckBeforeWritingMeetsTheUsersRights) {
  Write(Path("old.csv"), kOld);
  fs::create_directory(Path("closed"));
  Write(Path("closed/old.csv"), kOld);
  fs::permissions(Path("old.csv"), fs::perms::owner_read);
  fs::permissions(Path("closed"), fs::perms::owner_read | fs::perms::owner_exec);
  const bool rightsCount = ::access(Path("old.csv").c_str(), W_OK) != 0;
  if (rightsCount) {
    EXPECT_EQ(Checked(Path("old.csv")), Failure(EACCES, Path("old.csv")));
    EXPECT_EQ(Checked(Path("closed/old.csv")), Failure(EACCES, Path("closed/old.csv")));
    EXPECT_EQ(Checked(Path("closed/new/table.csv")), Failure(EACCES, Path("closed/new/table.csv")));
    EXPECT_EQ(Outcome(Path("closed/old.csv"), "new"), Failure(EACCES, Path("closed/old.csv")));
  }
  fs::permissions(Path("closed"), fs::perms::owner_all);
  if (!rightsCount) GTEST_SKIP() << "this user writes anything";
}

// A read-only file system, for a new file and an old one. Root only: it mounts one.
TEST_F(ScratchFolder, ReadOnlyFileSystemIsNamedAsSuch) {
  const fs::path mount = Path("mount");
  fs::create_directory(mount);
  if (::mount("tmpfs", mount.c_str(), "tmpfs", 0, "size=64k") != 0) {
    GTEST_SKIP() << "cannot mount here: " << std::strerror(errno);
  }
  Write(mount / "old.csv", kOld);
  const bool readOnly =
      ::mount(nullptr, mount.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  if (readOnly) {
    EXPECT_EQ(Checked(mount / "old.csv"), Failure(EROFS, mount / "old.csv"));
    EXPECT_EQ(Checked(mount / "new.csv"), Failure(EROFS, mount / "new.csv"));
    EXPECT_EQ(Outcome(mount / "old.csv", "new"), Failure(EROFS, mount / "old.csv"));
    EXPECT_EQ(Outcome(mount / "new.csv", "new"), Failure(EROFS, mount / "new.csv"));
    EXPECT_EQ(Read(mount / "old.csv"), kOld);
  }
  ::umount(mount.c_str());
  if (!readOnly) GTEST_SKIP() << "cannot remount read-only here";
}

// An append-only folder lets files in but none out: a new file is written, an old one cannot
// be replaced, and no temporary name is left in it that no one could remove. Root only, on a
// file system that keeps the flag.
TEST_F(ScratchFolder, AppendOnlyFolderGetsNoTemporaryFile) {
#ifdef FS_IOC_SETFLAGS
  const fs::path folder = Path("append");
  fs::create_directory(folder);
  Write(folder / "old.csv", kOld);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  int flags = 0;
  const bool set = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                   (flags |= FS_APPEND_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
  if (set) {
    EXPECT_EQ(Outcome(folder / "old.csv", "new"), Failure(EPERM, folder / "old.csv"));
    EXPECT_EQ(Outcome(folder / "new.csv", "new"), "saved");
    {
      const Played played;
      play.noTmpfile = true;
      EXPECT_EQ(Outcome(folder / "newer.csv", "new"), Failure(EPERM, folder / "newer.csv"));
    }
    EXPECT_EQ(Tree(), (std::vector<std::string>{"append folder", "append/new.csv file",
                                                "append/old.csv file"}));
    EXPECT_EQ(Read(folder / "old.csv"), kOld);
    flags &= ~FS_APPEND_FL;
    ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
  }
  ::close(fd);
  if (!set) GTEST_SKIP() << "cannot make a folder append-only here";
#else
  GTEST_SKIP() << "no append-only folders here";
#endif
}

// The new file takes the old one's permissions, whatever the umask.
TEST_F(ScratchFolder, OldFilesPermissionsAreKept) {
  const fs::perms kept = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  for (const bool tmpfile : {true, false}) {
    Write(Path("old.csv"), kOld);
    fs::permissions(Path("old.csv"), kept);
    const Played played;
    play.noTmpfile = !tmpfile;
    EXPECT_EQ(Outcome(Path("old.csv"), "new"), "saved");
    EXPECT_EQ(fs::status(Path("old.csv")).permissions(), kept);
  }
}

// A file its user may not write is refused as a write to it is refused, though the rename
// could replace it.
TEST_F(ScratchFolder, FileItsUserMayNotWriteIsRefused) {
  Write(Path("old.csv"), kOld);
  fs::permissions(Path("old.csv"), fs::perms::owner_read);
  if (::access(Path("old.csv").c_str(), W_OK) == 0) GTEST_SKIP() << "this user writes anything";
  EXPECT_EQ(Outcome(Path("old.csv"), "new"), Failure(EACCES, Path("old.csv")));
  EXPECT_EQ(Read(Path("old.csv")), kOld);
}

}  // namespace
}  // namespace files_test
