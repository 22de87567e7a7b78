#pragma once

// A folder of a test's own, empty at the start and removed after it, with the means to look
// at what a write left in it.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "files/system_calls.h"

namespace files_test {

// What an older file holds, to be seen whole after a failed write.
inline const std::string kOld = "Ремонт;Боев\r\n0;80\r\n";

class ScratchFolder : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::filesystem::path Path(std::string_view name) const;
  // Every entry below the folder, sorted: its path from the folder, its kind and, for a link,
  // where it points. A failed write must change none, and leave none behind.
  std::vector<std::string> Tree() const;

  // Writes a table to old.csv, over an older file when `exists`, inside `underFault`, which
  // plays a fault around the write it is given: the write must fail with `code` and leave the
  // folder as it was, the older file byte for byte; the same write without the fault then
  // goes through whole.
  void ExpectFaultLeavesTheFolder(
      bool exists, int code,
      const std::function<void(const std::function<void()>& write)>& underFault);

  std::filesystem::path folder_;
};

void Write(const std::filesystem::path& path, std::string_view bytes);
std::string Read(const std::filesystem::path& path);

// What a whole-file write gave: "saved", or the failure's code and the path it names.
std::string Outcome(const std::filesystem::path& path, std::string_view bytes);
std::string Failure(int code, const std::filesystem::path& path);

// A text long enough for several writes of the system's.
std::string Table(std::size_t bytes);

// While it lives, the writer calls what the test put in Calls(); the system's own again after.
class CallsOverride {
 public:
  CallsOverride() = default;
  CallsOverride(const CallsOverride&) = delete;
  CallsOverride& operator=(const CallsOverride&) = delete;
  ~CallsOverride() { files::Calls() = files::RealCalls(); }
};

}  // namespace files_test
