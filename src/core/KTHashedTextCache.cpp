/*
 * Reads and writes one text whose salted SHA-1 lies in the preferences under its own key. Save
 * writes the file first and the hash after it. Read computes the hash again from the file and
 * hands the text out only when the two agree, so a missing, an empty and an altered file all give
 * the same empty result.
 */
#include "core/KTHashedTextCache.h"

#include "platform/Hash.h"
#include "platform/Log.h"

namespace Utility {

namespace {
// The caches' salt: fixed for the life of the game, since changing it makes every stored copy
// read as damaged. 48 printable characters.
constexpr std::string_view kCacheSalt = "Tessora/caches/7Qm2#vL9@xR4!kT8&pW3^zN6*bJ1%hD5e";
static_assert(kCacheSalt.size() == 48);
}  // namespace

std::string SHA1_Sum(std::string_view text) {
    std::string salted(text);
    salted += kCacheSalt;
    return platform::Sha1Hex(salted);
}

}  // namespace Utility

std::optional<std::string> KTHashedTextCache::Read() {
    auto text = dir_.ReadText(names_.fileName);
    bool good = text && !text->empty() && preferences_.GetString(names_.hashKey) == Utility::SHA1_Sum(*text);
    if (!good) {
        spdlog::info("{}", names_.missing);
        return std::nullopt;
    }
    spdlog::info("{}", names_.found);
    return std::move(*text);
}

platform::Status KTHashedTextCache::Save(std::string_view text) {
    if (text.empty()) {
        spdlog::info("{}", names_.refused);
        return platform::MakeError(platform::ErrorKind::Corrupt, std::string(names_.refused));
    }
    if (auto written = dir_.WriteFile(names_.fileName, text); !written) {
        spdlog::error("cache: could not write {}: {}", names_.fileName, written.message());
        return written;
    }
    // If the program stops between the file write and this, the old hash no longer fits the
    // changed text, and Read gives nothing until a later Save.
    preferences_.SetString(names_.hashKey, Utility::SHA1_Sum(text));
    if (auto saved = preferences_.Save(); !saved) {
        spdlog::error("cache: could not save the hash of {} to {}: {}", names_.fileName,
                      preferences_.FileName(), saved.message());
        return saved;
    }
    return {};
}
