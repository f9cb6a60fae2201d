/*
 * Converts between JSON lists and text vectors for the catalogue records.
 */
#include "catalogue/CatalogueJson.h"

#include "platform/Unicode.h"

namespace KTDataModel::catalogue_json {

// An element that is no text is converted, not skipped, so the result has as many entries as the
// list.
std::vector<std::string> TextList(const platform::Json& record, std::string_view key) {
    const platform::Json& list = platform::json::List(record, key);
    std::vector<std::string> texts;
    texts.reserve(list.size());
    for (const auto& element : list) texts.push_back(platform::json::TextOf(element));
    return texts;
}

// The given tags stay unchanged; no tags give an empty array.
platform::Json LowerCasedTags(const std::vector<std::string>& tags) {
    platform::Json list = platform::Json::array();
    for (const auto& tag : tags) list.push_back(platform::text::ToLower(tag));
    return list;
}

}  // namespace KTDataModel::catalogue_json
