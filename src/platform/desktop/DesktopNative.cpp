/*
 * Builds the native objects once and wires them to shared parts: the plugin posts into replies_,
 * and both plugin and system use gallery_. Plugins hands out plain pointers, so this object must
 * outlive their users.
 */
#include "platform/desktop/DesktopNative.h"

namespace platform::desktop {

DesktopNative::DesktopNative(DesktopNativeOptions options)
    : options_(std::move(options)), gallery_(options_.picturesFolder) {
    DesktopAlarmsOptions alarms;
    alarms.dataDir = options_.dataDir;
    alarms.clock = options_.clock;
    // A borrowed pointer: options_ keeps the shared owner alive for as long as the alarms.
    alarms.programs = options_.programs.get();
    alarms.watchInterval = options_.alarmWatch;
    alarms_ = std::make_unique<DesktopAlarms>(std::move(alarms));

    StorageDownloadsOptions storage;
    storage.transport = options_.transport;
    storage.dataDir = options_.dataDir;
    storage.clock = options_.clock;
    storage.replies = &replies_;
    storage.storageHost = options_.storageHost;
    storage.storageEndpoint = options_.storageEndpoint;
    plugin_ = std::make_unique<DesktopPlugin>(std::move(storage), gallery_, options_.programs.get());
    // Made last because it refers to *alarms_.
    system_ = std::make_unique<DesktopSystem>(*options_.dataDir, gallery_, *alarms_);
}

NativePlugins DesktopNative::Plugins() {
    return {plugin_.get(), alarms_.get(), system_.get(), &replies_, &push_};
}

}  // namespace platform::desktop
