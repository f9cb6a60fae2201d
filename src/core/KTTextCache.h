#pragma once
// A stored copy of a text fetched from the backend (the remote configuration, the catalogue), kept
// so that the next start without a network has something to read. Reading answers none when
// nothing is stored or the stored copy fails its check; the game's stored files provide the real
// one, tests an in-memory one.
#include <optional>
#include <string>
#include <string_view>

#include "platform/Result.h"

class KTTextCache {
  public:
    virtual ~KTTextCache() = default;
    virtual std::optional<std::string> Read() = 0;
    virtual platform::Status Save(std::string_view text) = 0;
};
