#pragma once
// The layout of every JSON file the game saves (puzzle states, board snapshots, the pack list,
// the music record), kept byte for byte so files written by one build read the same in another:
// an object is "{", its members "key":value joined by ", ", then "}"; an array is "[ ", its
// elements joined by ", ", then " ]"; every scalar is a JSON string, flags "true" or "false",
// numbers in plain decimal. Nothing here depends on the process locale.
#include <string>

#include "platform/Json.h"

namespace platform::json {

std::string WriteSaved(const Json& node);

// A single-precision number as saved: at most 7 significant digits, trailing zeros dropped,
// exponent form only for very large or very small values; "." whatever the locale.
std::string SavedFloat(float value);

}  // namespace platform::json
