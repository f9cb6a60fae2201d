/*
 * Pure functions without state: each answer depends on the arguments alone.
 */
#include "shop/download/DownloadRules.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace shop::download {

std::string CounterText(int packCount, int downloadCount) {
    // The counts being equal still reads as downloading: 3 and 3 give "Downloading... 3 of 3", and
    // only a count of 4 gives the complete text.
    if (packCount < downloadCount) return std::string(kDownloadComplete);
    return fmt::format("Downloading... {} of {}", downloadCount, packCount);
}

float CombinedProgress(float imageProgress, float thumbnailProgress) {
    return imageProgress * 2.0f / 3.0f + thumbnailProgress / 3.0f;
}

AfterArchiveError DecideAfterArchiveError(float lastProgress, int downloadTries, bool diskFull,
                                          float restartBelowProgress, int maxAutomaticRestarts) {
    // With limits of 0.1 and 3, progress 0.05 after 2 tries restarts, while a third try or
    // progress 0.2 fails.
    if (diskFull || lastProgress > restartBelowProgress || downloadTries >= maxAutomaticRestarts)
        return AfterArchiveError::Fail;
    return AfterArchiveError::Restart;
}

std::optional<float> ReadProgress(std::string_view text) {
    float value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be a number: "0.5" passes, "0.5%" and empty text don't. from_chars also
    // accepts "inf" and "nan", hence the finite check.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

bool IsDiskFullReason(std::string_view text) {
    return text.find(platform::desktop::kDiskFullReason) != std::string_view::npos;
}

}  // namespace shop::download
