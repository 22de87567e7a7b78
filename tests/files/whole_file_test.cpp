// What a whole-file write does on every platform: the new file whole in place of the old one,
// nothing else left in the folder, and a name as long as the folder takes.
#include <gtest/gtest.h>

#include <string>

#include "files/whole_file.h"
#include "scratch_folder.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#endif

namespace files_test {
namespace {

namespace fs = std::filesystem;

class WholeFileTest : public ScratchFolder {};

TEST_F(WholeFileTest, NewFileAndLongerOldOneBothEndUpHoldingTheBytesAlone) {
  const std::string table = Table(100'000);
  EXPECT_EQ(Outcome(Path("new.csv"), table), "saved");
  EXPECT_EQ(Read(Path("new.csv")), table);

  Write(Path("old.csv"), std::string(300'000, 'x'));
  EXPECT_EQ(Outcome(Path("old.csv"), "short"), "saved");
  EXPECT_EQ(Read(Path("old.csv")), "short");
  EXPECT_EQ(Tree(), (std::vector<std::string>{"new.csv file", "old.csv file"}));
}

// A file made a piece at a time is the pieces one after the other; when its maker stops with
// an error of its own, the older file stays as it was and nothing new is left.
TEST_F(WholeFileTest, FileOfPiecesIsThemAllOrNothing) {
  const std::string table = Table(100'000);
  files::WriteWholeFile(Path("new.csv"), [&](files::Pieces& file) {
    for (std::size_t at = 0; at < table.size(); at += 7'000)
      file.Write(std::string_view(table).substr(at, 7'000));
    file.Write("");
  });
  EXPECT_EQ(Read(Path("new.csv")), table);

  Write(Path("old.csv"), kOld);
  const std::vector<std::string> before = Tree();
  struct Stopped {};
  EXPECT_THROW(files::WriteWholeFile(Path("old.csv"),
                                     [&](files::Pieces& file) {
                                       file.Write(table);
                                       throw Stopped{};
                                     }),
               Stopped);
  EXPECT_EQ(Read(Path("old.csv")), kOld);
  EXPECT_EQ(Tree(), before);
}

// Writing to a folder fails as the system fails it, and the folder keeps what it holds.
TEST_F(WholeFileTest, FolderIsRefusedWithTheSystemsReason) {
  fs::create_directory(Path("table.csv"));
  Write(Path("table.csv/inside.txt"), "old");
  const std::vector<std::string> before = Tree();
#ifdef _WIN32
  const int refusal = ERROR_ACCESS_DENIED;
#else
  const int refusal = EISDIR;
#endif
  EXPECT_EQ(Outcome(Path("table.csv"), "new"), Failure(refusal, Path("table.csv")));
  EXPECT_EQ(Tree(), before);
}

struct LongName {
  const char* row;
  std::size_t length;  // in bytes on POSIX, in UTF-16 units on Windows
  bool exists;
};

void PrintTo(const LongName& name, std::ostream* out) { *out << name.row; }

class LongNameTest : public ScratchFolder, public testing::WithParamInterface<LongName> {};

// The temporary name must fit beside the target's: a name of up to 255 is replaced whole,
// with nothing left beside it.
TEST_P(LongNameTest, NameTheFolderTakesIsWrittenWhole) {
  const LongName& name = GetParam();
  const fs::path path = Path(std::string(name.length - 4, 'a') + ".csv");
  if (name.exists) Write(path, "old");
  const std::string table = Table(70'000);
  EXPECT_EQ(Outcome(path, table), "saved");
  EXPECT_EQ(Read(path), table);
  EXPECT_EQ(Tree(), std::vector<std::string>{path.filename().generic_string() + " file"});
}

INSTANTIATE_TEST_SUITE_P(Names, LongNameTest,
                         testing::Values(LongName{"Existing249", 249, true},
                                         LongName{"Existing252", 252, true},
                                         LongName{"Existing255", 255, true},
                                         LongName{"New255", 255, false}),
                         [](const auto& p) { return std::string(p.param.row); });

// One longer than a name may be fails with the system's reason, and nothing is made.
TEST_F(WholeFileTest, NameLongerThanTheFolderTakesFailsWithTheSystemsReason) {
  const fs::path path = Path(std::string(252, 'a') + ".csv");
  const std::string outcome = Outcome(path, "new");
#ifdef _WIN32
  EXPECT_NE(outcome, "saved");
#else
  EXPECT_EQ(outcome, Failure(ENAMETOOLONG, path));
#endif
  EXPECT_TRUE(Tree().empty());
}

}  // namespace
}  // namespace files_test
