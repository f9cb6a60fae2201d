#pragma once
// The two files of the recommendations in the app data folder, in the game's saved layout (every
// scalar a JSON string, keys in a fixed order):
//   "BrowsingHistory":  [ {"subcatId":"<id>", "time":"<seconds>"}, ... ]
//   "RecommendedPacks": [ {"subcatId":"<id>", "isActive":"true", "isOpened":"false",
//                          "activeDays":"2", "isFromBrowsingHistory":"true"}, ... ]
// Reading takes every object of the array in file order by the game's JSON rules. Empty text reads
// as nothing stored; text that does not parse, or whose root is no array, is an error that the
// caller logs and reads as nothing stored.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"
#include "search/BrowsingHistory.h"
#include "search/RecommendedPacks.h"

namespace recommendation_files {

inline constexpr std::string_view kBrowsingHistory = "BrowsingHistory";
inline constexpr std::string_view kRecommendedPacks = "RecommendedPacks";

std::string SerializeToJson(const BrowsingHistory& history);
// A pack listed twice (a file edited by hand) keeps its first place and the sum of its times.
platform::Result<BrowsingHistory> DeserializeToDictionary(std::string_view json);

std::string SerializeRecommendedHistoryToJson(const std::vector<RecommendedPacks>& entries);
platform::Result<std::vector<RecommendedPacks>> DeserializeToRecommendedHistory(std::string_view json);

// Seconds as decimal text with no exponent, as short as reads back the same: "30", "12.5".
std::string SecondsText(double seconds);
// The inverse; anything that is not a finite decimal number reads 0.
double ParseSeconds(std::string_view text);

}  // namespace recommendation_files
