#pragma once
// The download queue's rules, apart from any scene: the overlay's counter text, the head's
// combined progress, what an archive error leads to, and how the native downloader's texts read.
#include <optional>
#include <string>
#include <string_view>

#include "platform/desktop/StorageDownloads.h"

namespace shop::download {

inline constexpr std::string_view kDownloadComplete = "Download Complete";
inline constexpr std::string_view kDownloadFailure = "Download failure";

// "Download Complete" once every pack got has been downloaded, else "Downloading... 2 of 3".
std::string CounterText(int packCount, int downloadCount);

// The head's progress: the pictures weigh two thirds, the thumbnails one, in single precision.
float CombinedProgress(float imageProgress, float thumbnailProgress);

enum class AfterArchiveError { Restart, Fail };
// An archive failed. A head that had got past a tenth of its progress, or that has used its
// automatic restarts, or that failed for a full disk (where trying again cannot help), fails.
AfterArchiveError DecideAfterArchiveError(float lastProgress, int downloadTries, bool diskFull,
                                          float restartBelowProgress, int maxAutomaticRestarts);

// A progress reply: a decimal fraction; none for text that is not one.
std::optional<float> ReadProgress(std::string_view text);

// Whether a download error's text says the disk is full, as the storage downloads word it.
bool IsDiskFullReason(std::string_view text);

}  // namespace shop::download
