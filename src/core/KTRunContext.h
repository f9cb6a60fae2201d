#pragma once
// What the game is handed when it starts: the outside world. The app data folder and its
// preferences, the clock, the link opener, the transport that carries every request (to the
// deployment's backend, or to the built-in service), the built-in resources, the device, the
// deployment's settings, the native plugins, the screen's timeout and the way to quit. The caller (the game's
// main, or the test driver) owns all of it and keeps it alive for the whole run; nothing here is global.
#include <functional>
#include <memory>
#include <string>

#include "catalogue/ParseConnection.h"
#include "core/KTConstants.h"
#include "core/UtilityFeedbackMail.h"
#include "platform/desktop/NativePlugin.h"

namespace platform {
class Clock;
class DataDir;
class HttpTransport;
class LinkOpener;
class PrefStore;
}  // namespace platform

class KTResources;

namespace KTNetworkPlugin {
enum class ParseConnectionId { Prod = 0, Dev = 1, SashidoDev = 2 };
}

// The three known backends, and the client key the game's own client sends.
struct KTBackendProfiles {
    KTNetworkPlugin::ParseConnection prod;
    KTNetworkPlugin::ParseConnection dev;
    KTNetworkPlugin::ParseConnection sashidoDev;
    std::string clientKey;
    // Base address of the hosted backend's row classes, for GETs with a "where" condition.
    std::string restClassesBase;

    const KTNetworkPlugin::ParseConnection& At(KTNetworkPlugin::ParseConnectionId id) const {
        switch (id) {
            case KTNetworkPlugin::ParseConnectionId::Dev:
                return dev;
            case KTNetworkPlugin::ParseConnectionId::SashidoDev:
                return sashidoDev;
            default:
                return prod;
        }
    }
};

struct KTRunContext {
    const platform::DataDir* dataDir = nullptr;
    platform::PrefStore* preferences = nullptr;
    const platform::Clock* clock = nullptr;
    platform::LinkOpener* links = nullptr;
    std::shared_ptr<platform::HttpTransport> transport;
    const KTResources* resources = nullptr;
    Utility::KTDeviceDescription device;
    KTServiceSettings services;
    KTBackendProfiles backends;
    // The game's native plugins and the push client; any of them may be missing.
    platform::desktop::NativePlugins native;
    // Ends the run as closing the window does. Empty: nothing happens.
    std::function<void()> quit;
    // Keeps the display from blanking (true) or gives it back to the system's timeout (false).
    // Empty: nothing happens.
    std::function<void(bool)> keepScreenAwake;
};
