#pragma once
// Unpacking a zip archive (a pack's pictures and thumbnails, the built-in asset archives) into a
// folder. Archives come from outside, so every entry is checked before a byte is written: no
// name may land outside the target (absolute names, "..", links already in the target), no link
// or device entry is made, and the sizes the archive claims are bounded in total, per entry and
// against the compressed size (a zip bomb claims little and unpacks to a lot) before anything is
// allocated; the whole archive is held to the same ratio against its own size. An unreadable or truncated
// archive is an error. Entries keep their folders; folder entries themselves are skipped, their files'
// folders are made as needed.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/DiskIo.h"
#include "platform/Result.h"

namespace platform {

struct ZipLimits {
    std::uint64_t maxEntries = 20000;
    std::uint64_t maxEntryBytes = 64ull << 20;  // one full-size picture is a few megabytes
    std::uint64_t maxTotalBytes = 2ull << 30;   // a pack of hundreds of pictures
    std::uint64_t maxRatio = 100;               // uncompressed : compressed; deflate rarely passes 10
    std::uint64_t ratioFloor = 1ull << 20;      // entries, or archives, unpacking to no more skip it
};

struct ZipExtractOptions {
    ZipLimits limits;
    std::string password;  // empty: none
    DiskIo* io = nullptr;  // null: the real disk
};

struct ZipExtractReport {
    std::uint64_t files = 0;           // files written
    std::uint64_t bytes = 0;           // bytes written
    std::vector<std::string> skipped;  // entries refused, each "name: why"
};

// Unpacks every file entry into target (created when missing), replacing files already there.
// An entry that is refused is skipped and logged; a failure part way leaves what was written.
Result<ZipExtractReport> ExtractZip(const std::filesystem::path& archive, const std::filesystem::path& target,
                                    const ZipExtractOptions& options = {});

}  // namespace platform
