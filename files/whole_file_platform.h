#pragma once

// What each platform's writer gives the common part.

#include <filesystem>
#include <functional>
#include <string_view>

#include "system_calls.h"
#include "whole_file.h"

namespace files::detail {

SystemCalls SystemsOwnCalls();
void WriteWholeFile(const std::filesystem::path& path, const std::function<void(Pieces&)>& make);
void CheckWritable(const std::filesystem::path& path);

}  // namespace files::detail
