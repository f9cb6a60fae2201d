#pragma once
// A fetched text kept in the app data folder with a salted hash of it in the preferences, so that
// a copy damaged on the disk, edited by hand or half written is never taken for the real one:
// the remote configuration ("configurations.txt", "ConfigSHA-1Hash") and the catalogue
// ("metadata.txt", "MetaSHA-1Hash").
//
// Saving empty text is refused and changes nothing, neither the file nor the hash: storing the
// hash of nothing would make a good copy on the disk read as damaged and throw it away. A text is
// written first and its hash stored only once the file is whole.
#include <string>
#include <string_view>

#include "core/KTTextCache.h"
#include "platform/DataDir.h"
#include "platform/PrefStore.h"

namespace Utility {
// SHA-1 over the text's UTF-8 bytes followed by the caches' salt, as 40 lower-case hex digits.
std::string SHA1_Sum(std::string_view text);
}  // namespace Utility

class KTHashedTextCache : public KTTextCache {
  public:
    struct Names {
        std::string_view fileName;
        std::string_view hashKey;
        std::string_view found;    // logged when the copy serves
        std::string_view missing;  // logged when it does not
        std::string_view refused;  // logged when empty text is offered
    };
    static constexpr Names kConfigurations{
        "configurations.txt", "ConfigSHA-1Hash", "Local config found", "config not found",
        "In Save Configurations method.. but data corrupted didnt overwrite"};
    static constexpr Names kMetaData{"metadata.txt", "MetaSHA-1Hash", "Local meta found", "meta not found",
                                     "In Save Meta data method.. but data corrupted didnt overwrite"};

    // The folder and the preferences must outlive the cache.
    KTHashedTextCache(const platform::DataDir& dir, platform::PrefStore& preferences, const Names& names)
        : dir_(dir), preferences_(preferences), names_(names) {}

    std::optional<std::string> Read() override;
    platform::Status Save(std::string_view text) override;

  private:
    const platform::DataDir& dir_;
    platform::PrefStore& preferences_;
    Names names_;
};
