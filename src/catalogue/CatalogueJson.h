#pragma once
// Small pieces shared by the catalogue records' readers and writers: a list of texts read by the
// document rules, and the scalar forms of the saved layout (every scalar a JSON string).
#include <string>
#include <string_view>
#include <vector>

#include "platform/Json.h"

namespace KTDataModel::catalogue_json {

// The texts of the list under the key, in order; a missing key or one holding no list gives none.
std::vector<std::string> TextList(const platform::Json& record, std::string_view key);

inline platform::Json Scalar(int value) {
    return std::to_string(value);
}
inline platform::Json Scalar(bool value) {
    return value ? "true" : "false";
}

// Tags go out in small letters by the invariant rules, blanks kept.
platform::Json LowerCasedTags(const std::vector<std::string>& tags);

}  // namespace KTDataModel::catalogue_json
