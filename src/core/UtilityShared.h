#pragma once
// The small routines many screens share: the high-resolution device test, the text clamp of the
// profile's name, the rounding of the shop's tiles, today's premium picture, the piece position
// tests, the signed headers of a cloud storage request, the mail links and the free-space probe.
// Plain functions of what they are handed; none keeps state.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/UtilityFeedbackMail.h"
#include "platform/DateTime.h"
#include "platform/HttpRequest.h"
#include "platform/LinkOpener.h"

class GameDirector;
namespace KTDataModel {
class KTMetaDataModel;
}

namespace Utility {

// Screens wider than this, on devices that are no phones, take the "-hd" pictures.
inline constexpr int kHDScreenWidth = 1500;

bool IsHDDevice(bool isPhone, int screenWidth);

// Leading words of the text that fit in maxSize characters, joined by single blanks; the first
// word always (cut to maxSize when it alone is longer). No trailing blank.
std::string GetTextWithClamp(std::string_view text, int maxSize);

// The number rounded up to the next multiple, unless its whole part already is one.
int RoundUp(float number, float multiple);

// Sorts the premium pack's pictures by release date (in place: every later reader sees that
// order) and gives the index of the latest one released at or before `now`; none when there is
// no premium pack with pictures or `now` lies outside its release dates.
std::optional<int> PremiumImageIndexForDate(KTDataModel::KTMetaDataModel& catalogue, platform::DateTime now);
// Whether today's premium picture is out by the server clock; when it is, the hub's
// PremiumImageIndex names it, so every screen that asked shows the same picture. The index keeps
// its value otherwise.
bool SetIsPremiumImageAvailableForCurrentDate(GameDirector& hub);

// Pieces are numbered in picture order from the bottom left, `columns` to a row.
int GetColumnForTile(int tileId, int columns);
int GetRowForTile(int tileId, int columns);
bool isBorderTile(int tileId, int columns, int rows);

// The headers of a cloud storage GET of `item` (its key under the bucket), signed with the
// storage credentials as the S3 interface's second signature version asks, over the key
// percent-encoded as it is requested; none for no item.
std::vector<platform::HttpHeader> GetS3HeaderForWWWRequest(std::string_view item, std::string_view bucket,
                                                           std::string_view accessKeyId,
                                                           std::string_view secretAccessKey,
                                                           platform::DateTime nowUtc);

// Percent-encoded, blanks as "%20".
std::string MyEscapeURL(std::string_view text);
// A mail with a picture attached. Its parts are percent-encoded, as the feedback mail's are, so a
// title or a path cannot add fields to the link.
std::string ShareViaEmailLink(std::string_view subject, std::string_view body, std::string_view picturePath);

// Opens the feedback mail; nothing happens when no program takes it (logged).
void ShowContactUS(platform::LinkOpener& links, const KTConstants& constants,
                   const KTDataModel::KTUserModel* player, const KTDeviceDescription& device);

// Free bytes of the file system that holds the folder; none when it cannot be asked.
std::optional<std::uint64_t> GetFreeSpace(const std::filesystem::path& folder);

}  // namespace Utility
