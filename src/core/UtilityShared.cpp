/*
 * Computes small answers from its arguments and hands signing, percent-encoding, mail links and
 * disk queries on to other code. Two functions change what they are given: the premium lookup
 * sorts the catalogue's own picture list, and its wrapper stores the index found in the hub, where
 * it has meaning only for that sorted order. The border test builds on the row and column helpers.
 */
#include "core/UtilityShared.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <system_error>

#include "catalogue/KTMetaDataModel.h"
#include "core/GameDirector.h"
#include "platform/Log.h"
#include "platform/PercentEncoding.h"
#include "platform/backend/StorageSignature.h"

namespace Utility {

bool IsHDDevice(bool isPhone, int screenWidth) {
    return !isPhone && screenWidth > kHDScreenWidth;
}

std::string GetTextWithClamp(std::string_view text, int maxSize) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        std::size_t start = i;
        while (i < text.size() && text[i] != ' ') ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    if (words.empty()) return {};
    // A zero or negative maxSize becomes a limit of 0, which cuts even the first word away and
    // gives an empty text.
    std::size_t limit = maxSize > 0 ? static_cast<std::size_t>(maxSize) : 0;
    std::string joined(words.front());
    for (std::size_t w = 1; w < words.size(); ++w) {
        // The 1 counts the joining blank: "Forest Walk" needs 6 + 1 + 4 = 11, so a limit of 10
        // gives "Forest". The first word that does not fit ends the text, even if a later one is
        // shorter.
        if (joined.size() + 1 + words[w].size() > limit) break;
        joined += ' ';
        joined += words[w];
    }
    if (joined.size() > limit) joined.resize(limit);
    return joined;
}

int RoundUp(float number, float multiple) {
    // Guards the fmod below, which gives NaN for a zero multiple.
    if (multiple == 0) return static_cast<int>(number);
    int remainder = static_cast<int>(std::fmod(number, multiple));
    if (remainder == 0) return static_cast<int>(number);
    // For 12 and 5 the remainder is 2, so 17 - 2 gives 15.
    return static_cast<int>(number + multiple) - remainder;
}

std::optional<int> PremiumImageIndexForDate(KTDataModel::KTMetaDataModel& catalogue, platform::DateTime now) {
    auto premium = catalogue.GetPremiumSubcategory();
    if (!premium) return std::nullopt;
    auto& images = premium->GetImageModels();
    if (images.empty()) return std::nullopt;
    // Dates only: a picture released today is released from midnight.
    std::stable_sort(images.begin(), images.end(), [](const auto& a, const auto& b) {
        return a.AvailableDate().Date() < b.AvailableDate().Date();
    });
    if (now < images.front().AvailableDate() || now > images.back().AvailableDate()) return std::nullopt;
    for (std::size_t i = 0; i < images.size(); ++i) {
        // The first later picture ends the search and the one before it is the answer: with
        // releases at midnight on 1, 2 and 3 May, noon on 2 May gives 1. The range test above
        // rules out a result of -1.
        if (images[i].AvailableDate() > now) return static_cast<int>(i) - 1;
    }
    // Reached only when `now` is exactly the last picture's release time.
    return static_cast<int>(images.size()) - 1;
}

bool SetIsPremiumImageAvailableForCurrentDate(GameDirector& hub) {
    if (!hub.MetaDataModel) return false;
    std::optional<int> index = PremiumImageIndexForDate(*hub.MetaDataModel, hub.CurrentDate);
    if (index) hub.PremiumImageIndex = *index;
    return index.has_value();
}

int GetColumnForTile(int tileId, int columns) {
    // In 4 columns, tile 7 lies in column 3 and row 1. Without columns both helpers give 0 rather
    // than divide by zero.
    return columns > 0 ? tileId % columns : 0;
}

int GetRowForTile(int tileId, int columns) {
    return columns > 0 ? tileId / columns : 0;
}

bool isBorderTile(int tileId, int columns, int rows) {
    int column = GetColumnForTile(tileId, columns);
    int row = GetRowForTile(tileId, columns);
    return row == 0 || row == rows - 1 || column == 0 || column == columns - 1;
}

std::vector<platform::HttpHeader> GetS3HeaderForWWWRequest(std::string_view item, std::string_view bucket,
                                                           std::string_view accessKeyId,
                                                           std::string_view secretAccessKey,
                                                           platform::DateTime nowUtc) {
    // Signed over the key as it travels, percent-encoded: keys hold blanks ("Forest Walk"), and
    // storage refuses a signature made over the raw key.
    return platform::backend::SignedStorageGetHeaders(
        {std::string(accessKeyId), std::string(secretAccessKey), std::string(bucket)}, item, nowUtc);
}

std::string MyEscapeURL(std::string_view text) {
    return platform::text::PercentEncode(text);
}

std::string ShareViaEmailLink(std::string_view subject, std::string_view body, std::string_view picturePath) {
    return "mailto:?subject=" + platform::text::PercentEncode(subject) +
           "&body=" + platform::text::PercentEncode(body) +
           "&attachment=" + platform::text::PercentEncode(picturePath);
}

void ShowContactUS(platform::LinkOpener& links, const KTConstants& constants,
                   const KTDataModel::KTUserModel* player, const KTDeviceDescription& device) {
    std::string link = ContactUsMailLink(constants, player, device);
    if (auto opened = links.Open(link); !opened) {
        spdlog::warn("feedback mail: no program took the mail link: {}", opened.message());
    }
}

std::optional<std::uint64_t> GetFreeSpace(const std::filesystem::path& folder) {
    std::error_code ec;
    auto info = std::filesystem::space(folder, ec);
    if (ec) {
        spdlog::warn("free space: cannot ask about {}: {}", folder.string(), ec.message());
        return std::nullopt;
    }
    // The space this process may use, which can be less than all that is free.
    return info.available;
}

}  // namespace Utility
