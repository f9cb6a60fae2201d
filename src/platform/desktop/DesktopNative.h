#pragma once
// The whole native side of the game on a desktop, made once for the process and handed to each
// run as NativePlugins: the device kit, the reminder alarms, the system's answers, the reply
// queue and the push client. It outlives the runs of a process, as a device's plugins outlive a
// restart of the game.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Clock.h"
#include "platform/DataDir.h"
#include "platform/HttpTransport.h"
#include "platform/desktop/DesktopAlarms.h"
#include "platform/desktop/DesktopPlugin.h"
#include "platform/desktop/DesktopSystem.h"
#include "platform/desktop/NativePlugin.h"
#include "platform/desktop/NativeReplyQueue.h"
#include "platform/desktop/PictureGallery.h"
#include "platform/desktop/Programs.h"
#include "platform/desktop/PushClient.h"

namespace platform::desktop {

struct DesktopNativeOptions {
    // Carries the storage requests: the deployment's network or the built-in service.
    std::shared_ptr<HttpTransport> transport;
    const DataDir* dataDir = nullptr;
    const Clock* clock = nullptr;
    std::string storageHost;
    std::string storageEndpoint;
    std::filesystem::path picturesFolder;
    // Starts the mail composer and the notification tool; none: nothing is started.
    std::shared_ptr<Programs> programs;
    std::chrono::milliseconds alarmWatch{1000};
};

class DesktopNative {
  public:
    explicit DesktopNative(DesktopNativeOptions options);

    NativePlugins Plugins();
    NativeReplyQueue& Replies() { return replies_; }
    PushClient& Push() { return push_; }
    DesktopPlugin& Plugin() { return *plugin_; }
    DesktopAlarms& Alarms() { return *alarms_; }
    const PictureGallery& Gallery() const { return gallery_; }

  private:
    DesktopNativeOptions options_;
    NativeReplyQueue replies_;
    PushClient push_;
    PictureGallery gallery_;
    std::unique_ptr<DesktopAlarms> alarms_;
    std::unique_ptr<DesktopPlugin> plugin_;
    std::unique_ptr<DesktopSystem> system_;
};

}  // namespace platform::desktop
