#pragma once
// Numbers in the saved files. Files are written with a point whatever the locale; older files
// were written with the device's number format, so a comma is read as the decimal point too.
#include <optional>
#include <string_view>

#include "platform/Json.h"

namespace play {

std::optional<float> ParseSavedFloat(std::string_view text);
// The value under a key: missing or not a number reads 0.
float SavedFloat(const platform::Json& object, std::string_view key);

}  // namespace play
