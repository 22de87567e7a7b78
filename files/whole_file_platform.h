#pragma once

// What each platform's writer gives the common part.

#include <filesystem>
#include <string_view>

#include "system_calls.h"

namespace files::detail {

SystemCalls SystemsOwnCalls();
void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace files::detail
