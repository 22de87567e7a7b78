/*
 * Gives a test an empty folder of its own and turns what a write did there into text that can be
 * compared. Outcome runs the write and catches its WriteError, and Failure spells an expected
 * error in the same form. Tree shows whether entries came, went or changed kind, but not their
 * bytes, so Read checks those.
 */
#include "scratch_folder.h"

#include <fstream>
#include <random>
#include <sstream>

#include "files/whole_file.h"

namespace files_test {

namespace fs = std::filesystem;

void ScratchFolder::SetUp() {
  std::random_device random;
  folder_ = fs::temp_directory_path() / ("tolvenar-files-" + std::to_string(random()));
  // False when the name is already taken, so a test fails here rather than share a folder.
  ASSERT_TRUE(fs::create_directory(folder_));
}

void ScratchFolder::TearDown() {
  std::error_code error;
  // A folder a case made unwritable is made writable again, so that it can go.
  for (auto it = fs::recursive_directory_iterator(folder_, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    // The link itself is looked at, so a folder it points to keeps its permissions. The iterator
    // enters a folder only at the next increment, after the rights are added.
    if (it->symlink_status().type() == fs::file_type::directory) {
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
    }
  }
  fs::remove_all(folder_, error);
}

fs::path ScratchFolder::Path(std::string_view name) const { return folder_ / fs::path(name); }

std::vector<std::string> ScratchFolder::Tree() const {
  std::vector<std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
    const fs::file_status status = entry.symlink_status();
    std::string line = entry.path().lexically_relative(folder_).generic_string();
    switch (status.type()) {
      case fs::file_type::regular: line += " file"; break;
      case fs::file_type::directory: line += " folder"; break;
      case fs::file_type::symlink:
        line += " link -> " + fs::read_symlink(entry.path()).generic_string();
        break;
      default: line += " other"; break;
    }
    entries.push_back(line);
  }
  // The iterator's order is unspecified; without the sort, equal folders could give unequal lists.
  std::sort(entries.begin(), entries.end());
  return entries;
}

void ScratchFolder::ExpectFaultLeavesTheFolder(
    bool exists, int code,
    const std::function<void(const std::function<void()>& write)>& underFault) {
  const fs::path path = Path("old.csv");
  if (exists) Write(path, kOld);
  const std::vector<std::string> before = Tree();
  const std::string table = Table(100'000);
  // underFault must have ended its fault by the time it returns, as the write below has to
  // succeed.
  underFault([&] { EXPECT_EQ(Outcome(path, table), Failure(code, path)); });
  EXPECT_EQ(Tree(), before);
  if (exists) {
    EXPECT_EQ(Read(path), kOld);
  }

  EXPECT_EQ(Outcome(path, table), "saved");
  EXPECT_EQ(Read(path), table);
  EXPECT_EQ(Tree(), std::vector<std::string>{"old.csv file"});
}

void Write(const fs::path& path, std::string_view bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(file.good()) << path;
}

std::string Read(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return "(unreadable)";
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string Failure(int code, const fs::path& path) {
  return "failed: " + std::to_string(code) + " (" +
         (code == files::WriteError::kNotRegularFile ? "not a regular file"
                                                     : files::SystemReason(code)) +
         ") at " + path.generic_string();
}

std::string Outcome(const fs::path& path, std::string_view bytes) {
  try {
    files::WriteWholeFile(path, bytes);
    return "saved";
  } catch (const files::WriteError& error) {
    // The path comes from the error, so a comparison also catches a failure that names the wrong
    // file.
    return Failure(error.Code(), error.Path());
  }
}

// Numbered rows make a lost or repeated piece show. The last row may be cut: Table(30) makes two
// rows of 22 bytes and ends in "1;572;27".
std::string Table(std::size_t bytes) {
  std::string text;
  for (int row = 0; text.size() < bytes; ++row) {
    text += std::to_string(row) + ";" + std::to_string(571 + row) + ";279;60 %;11776\r\n";
  }
  text.resize(bytes);
  return text;
}

}  // namespace files_test
