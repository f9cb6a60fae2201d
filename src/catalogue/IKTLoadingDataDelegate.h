#pragma once
// The receiver of the start-up fetches: the remote configuration row and the catalogue text.
// Each fetch ends in exactly one of its two calls, on the main thread. The loading screen
// implements it.
#include <string>

#include "platform/backend/ParseObject.h"

namespace KTNetworkPlugin {

class IKTLoadingDataDelegate {
  public:
    virtual ~IKTLoadingDataDelegate() = default;
    // No configuration row: the fetch failed or timed out.
    virtual void GameConfigRequestFailure() = 0;
    virtual void GameConfigRequestSuccess(const platform::backend::ParseObject& row) = 0;
    // No catalogue text.
    virtual void MetaDataRequestFailure() = 0;
    // The catalogue document as text, already unpacked.
    virtual void MetaDataRequestSuccess(const std::string& metaText) = 0;
};

}  // namespace KTNetworkPlugin
