#pragma once
// Reading JSON the one way the game reads it everywhere. Text is the string itself; an integer is
// an optional sign and decimal digits with blanks allowed around them, anything else reads 0; a
// flag is "true" or "false" in any letter case, any other non-empty text reads true, empty text
// false; a missing key reads as empty text, 0, false or an empty list. A bare JSON number or
// true/false in the same place reads as its text would. Parsing is bounded in size and nesting
// before anything is allocated, so a hostile document is an ordinary error.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/JsonObject.h"
#include "platform/Result.h"

namespace platform {

// Keys keep the order they were read or inserted in: saved files depend on it. Members are found
// through a hash, so a document of many keys reads in time linear in its size.
using Json = nlohmann::basic_json<JsonObject>;

namespace json {

struct Limits {
    std::size_t maxBytes = 64u << 20;  // the catalogue document is a few megabytes
    int maxDepth = 64;                 // the catalogue nests five deep
};

Result<Json> Parse(std::string_view text, const Limits& limits = {});

// The rules on one value.
std::string TextOf(const Json& value);
int IntegerOf(const Json& value);
bool FlagOf(const Json& value);
float FloatOf(const Json& value);  // a decimal number with "." whatever the locale; else 0

// The rules on text.
std::optional<int> ParseInteger(std::string_view text);  // none where the rule reads 0
bool ParseFlag(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

// The rules on a key of an object; a missing key, or a node that is no object, gives the default.
std::string Text(const Json& object, std::string_view key);
int Integer(const Json& object, std::string_view key);
bool Flag(const Json& object, std::string_view key);
float Float(const Json& object, std::string_view key);
// The array under the key, or an empty one when the key is missing or holds no array.
const Json& List(const Json& object, std::string_view key);
// The object under the key, or an empty one.
const Json& Object(const Json& object, std::string_view key);

}  // namespace json
}  // namespace platform
