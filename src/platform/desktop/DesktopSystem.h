#pragma once
// What the desktop answers where a device's system would: the free space of the app data folder,
// the state of the external storage and the permission to write it (both are the gallery's
// folder here), and the game's going to the background, which is when reminder alarms show.
#include "platform/DataDir.h"
#include "platform/desktop/DesktopAlarms.h"
#include "platform/desktop/NativePlugin.h"
#include "platform/desktop/PictureGallery.h"
#include "platform/desktop/StorageDownloads.h"

namespace platform::desktop {

class DesktopSystem : public NativeSystem {
  public:
    // All must outlive it; the probe reads the free space.
    DesktopSystem(const DataDir& dataDir, const PictureGallery& gallery, DesktopAlarms& alarms,
                  FreeSpaceProbe freeSpace = FreeBytesAt)
        : dataDir_(dataDir), gallery_(gallery), alarms_(alarms), freeSpace_(std::move(freeSpace)) {}

    Result<std::uint64_t> FreeSpace() const override;
    Result<std::string> ExternalStorageState() const override;
    bool MayWriteExternalStorage() const override { return gallery_.MayWrite(); }
    void ApplicationPaused(bool paused) override { alarms_.SetInBackground(paused); }

  private:
    const DataDir& dataDir_;
    const PictureGallery& gallery_;
    DesktopAlarms& alarms_;
    FreeSpaceProbe freeSpace_;
};

}  // namespace platform::desktop
