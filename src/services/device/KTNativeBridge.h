#pragma once
// KTNativeBridge: the game's end of its native plugins, on the hub's object for the whole run. It
// holds the plugins the run was handed, makes each call of the bridge functions (KTIOSWrapper,
// ShareUtility, the reminders) so that one that cannot be made comes back as a failure to log
// rather than anything thrown, hands the plugins' named replies to their scene objects once a
// frame on the main thread, in the order they came (a reply nobody receives is dropped), and
// tells the system when the application goes to the background and back.
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "platform/Result.h"
#include "platform/desktop/NativePlugin.h"

namespace engine {
class World;
}

// Why a native call could not be made: the message, the native class it failed in, and where.
struct KTNativeFailure {
    std::string message;
    std::string source;
    std::string stackTrace;
};

class KTNativeBridge : public engine::Component {
  public:
    explicit KTNativeBridge(platform::desktop::NativePlugins plugins) : plugins_(plugins) {}

    // The run's bridge; none in a run without one.
    static KTNativeBridge* Instance(engine::World& world);
    const platform::desktop::NativePlugins& Plugins() const { return plugins_; }

    // Calls `call` on the plugin of the run named by `which` (a member of NativePlugins). A plugin
    // that is missing, an error it answers, or anything it throws is the failure answered.
    template <class Plugin, class Call>
    static std::optional<KTNativeFailure> CallNative(engine::World& world,
                                                     Plugin* platform::desktop::NativePlugins::*which,
                                                     std::string_view method, Call&& call);

    // Hands every waiting reply to its receiver; run once a frame.
    void DeliverReplies();

  protected:
    void awake() override;
    void update() override;
    void onPause(bool paused) override;

  private:
    static KTNativeFailure Failure(std::string_view className, std::string_view method, std::string message,
                                   std::string_view kind);

    platform::desktop::NativePlugins plugins_;
};

template <class Plugin, class Call>
std::optional<KTNativeFailure> KTNativeBridge::CallNative(engine::World& world,
                                                          Plugin* platform::desktop::NativePlugins::*which,
                                                          std::string_view method, Call&& call) {
    KTNativeBridge* bridge = Instance(world);
    Plugin* plugin = bridge ? bridge->plugins_.*which : nullptr;
    if (!plugin) {
        return Failure(
            Plugin::kClassName, method,
            "the native class " + std::string(Plugin::kClassName) + " is not available in this run",
            "missing");
    }
    try {
        platform::Status done = call(*plugin);
        if (done) return std::nullopt;
        return Failure(Plugin::kClassName, method, done.message(), platform::KindName(done.kind()));
    } catch (const std::exception& e) {
        return Failure(Plugin::kClassName, method, e.what(), "exception");
    }
}
