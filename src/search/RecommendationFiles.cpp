/*
 * Converts the browsing history and the recommended packs to saved JSON text and back. Both
 * readers go through one root check, pass its error on unchanged and skip array elements that are
 * not objects. Times travel through a pair of text conversions that fall back to zero, so a bad
 * time never makes a whole file unreadable.
 */
#include "search/RecommendationFiles.h"

#include <charconv>
#include <cmath>

#include "platform/Json.h"
#include "platform/JsonWriter.h"

namespace recommendation_files {

namespace js = platform::json;
using platform::Json;

namespace {

// The largest double in fixed notation has 309 digits before the point.
constexpr std::size_t kSecondsTextRoom = 512;

Json Flag(bool value) {
    // The result is a JSON string, not a JSON boolean, as the saved layout requires.
    return value ? "true" : "false";
}

// The root array, or why there is none. Empty text is an empty array: nothing stored.
platform::Result<Json> ParseArray(std::string_view json) {
    if (json.empty()) return Json::array();
    auto parsed = js::Parse(json);
    if (!parsed) return parsed.error();
    if (!parsed->is_array()) return platform::MakeError(platform::ErrorKind::Corrupt, "the root is no array");
    return std::move(*parsed);
}

}  // namespace

std::string SecondsText(double seconds) {
    if (!std::isfinite(seconds)) return "0";
    // Negative zero also compares equal to 0 and is caught here; to_chars would write its sign.
    if (seconds == 0) return "0";  // and never "-0"
    char buffer[kSecondsTextRoom];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::fixed);
    if (error != std::errc()) return "0";  // cannot happen with this room
    // to_chars writes no terminating null, so the text is bounded by the end pointer it returns.
    return std::string(buffer, end);
}

double ParseSeconds(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // from_chars accepts a leading minus but no plus, so "+12.5" would otherwise fail and read 0.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing must use up the whole text: "12abc" yields 12 with characters left over and so reads
    // 0. The finite test is needed as well, since from_chars accepts "inf" and "nan" without an
    // error.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return 0;
    return value;
}

std::string SerializeToJson(const BrowsingHistory& history) {
    Json list = Json::array();
    for (const auto& entry : history.Entries())
        list.push_back({{"subcatId", entry.subcatId}, {"time", SecondsText(entry.seconds)}});
    return js::WriteSaved(list);
}

platform::Result<BrowsingHistory> DeserializeToDictionary(std::string_view json) {
    auto root = ParseArray(json);
    if (!root) return root.error();
    BrowsingHistory history;
    for (const Json& element : *root) {
        if (!element.is_object()) continue;  // not a record at all
        history.Add(js::Text(element, "subcatId"), ParseSeconds(js::Text(element, "time")));
    }
    return history;
}

std::string SerializeRecommendedHistoryToJson(const std::vector<RecommendedPacks>& entries) {
    Json list = Json::array();
    for (const auto& entry : entries) {
        list.push_back({{"subcatId", entry._subcatId},
                        {"isActive", Flag(entry._isActive)},
                        {"isOpened", Flag(entry._isOpened)},
                        {"activeDays", std::to_string(entry._activeDays)},
                        {"isFromBrowsingHistory", Flag(entry._isFromBrowsingHistory)}});
    }
    return js::WriteSaved(list);
}

platform::Result<std::vector<RecommendedPacks>> DeserializeToRecommendedHistory(std::string_view json) {
    auto root = ParseArray(json);
    if (!root) return root.error();
    std::vector<RecommendedPacks> entries;
    for (const Json& element : *root) {
        if (!element.is_object()) continue;
        // Values are looked up by key, so the order of keys in the file does not matter. The
        // constructor takes the browsing flag before the day count, the reverse of the order in
        // which they are written.
        entries.emplace_back(js::Text(element, "subcatId"), js::Flag(element, "isActive"),
                             js::Flag(element, "isOpened"), js::Flag(element, "isFromBrowsingHistory"),
                             js::Integer(element, "activeDays"));
    }
    return entries;
}

}  // namespace recommendation_files
