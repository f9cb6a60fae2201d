#pragma once
// A damaged file moved out of the way before anything can overwrite it, for whoever wants to look
// into it: kept under its name and ".damaged", or ".damaged-2" and on while earlier ones are there,
// so that a file damaged again never replaces the copy kept the first time.
#include <string>
#include <string_view>

#include "platform/DataDir.h"
#include "platform/Result.h"

namespace platform {

// Past this many kept copies the last name is used again.
inline constexpr int kMaxKeptAsideNames = 100;

// The first free name for a kept copy of the file.
std::string FreeKeptAsideName(const DataDir& folder, std::string_view name);
// Moves the file to that name and gives the name.
Result<std::string> KeepAside(const DataDir& folder, std::string_view name);

}  // namespace platform
