#pragma once
// The catalogue of the tool tests, as a developer enters it by hand: two editions, three
// categories, a pack of 1100 pictures (more than one page of a thousand rows), a small pack, a
// premium pack whose pictures come from the small one, and a pack that is not live yet; and the
// two tag sheets for it.
#include <string>

#include "devtools/ToolBench.h"
#include "platform/Json.h"

namespace devtools_testing {

inline constexpr int kBigPackPictures = 1100;
// Rows of "Images" in order: the big pack's, the small pack's three, the two premium ones, the
// draft pack's one.
inline constexpr int kFirstSmallPicture = kBigPackPictures;
inline constexpr int kFirstPremiumPicture = kBigPackPictures + 3;
inline constexpr int kOrdinaryPictures = kBigPackPictures + 3 + 1;
inline constexpr int kPremiumPictures = 2;

platform::Json HandEnteredTables();
platform::Json ImageSheet();
platform::Json PackSheet();
// Writes a sheet beside the bench's folders; gives its path.
std::string WriteSheet(const ToolBench& bench, const std::string& name, const platform::Json& sheet);
// The three link tables made as a developer makes them, one filler after the other.
void LinkEverything(ToolBench& bench);

}  // namespace devtools_testing
