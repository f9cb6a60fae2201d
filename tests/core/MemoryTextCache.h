#pragma once
// A stored copy kept in memory, that counts its saves and can be told to fail them.
#include <optional>
#include <string>

#include "core/KTTextCache.h"

namespace testing_support {

class MemoryTextCache : public KTTextCache {
  public:
    std::optional<std::string> stored;
    int saves = 0;
    bool failSaves = false;

    std::optional<std::string> Read() override { return stored; }
    platform::Status Save(std::string_view text) override {
        ++saves;
        if (failSaves)
            return platform::MakeError(platform::ErrorKind::DiskFull, "no space left for the cache");
        stored = std::string(text);
        return {};
    }
};

}  // namespace testing_support
