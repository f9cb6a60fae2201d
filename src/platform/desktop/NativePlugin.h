#pragma once
// The game's native plugins as the game's bridge calls them: the device kit (storage downloads of
// pack archives, mail with an attached picture, saving to the photo gallery), the reminder
// alarms, and what the system itself tells (free space, the external storage, the permission to
// write it). Calls return at once; results come back later as named replies, each a method name
// with one text argument for a scene object, posted to a NativeReplyQueue from whatever thread
// finished the work and delivered by the game on its main thread.
//
// A call answers an error only when it could not be made at all; everything that goes wrong
// after a call was taken is told through its replies. On a desktop the classes of this folder
// do the real work; a test hands in its own.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Result.h"

namespace platform::desktop {

class NativeReplyQueue;
class PushClient;

// The scene objects the replies go to, by name: the scenes name those objects so.
inline constexpr std::string_view kStorageReceiver = "KTStoreKitHandler";
inline constexpr std::string_view kGalleryReceiver = "MenuButtonsCompletionScreen";

// Method names of the replies and the texts they carry.
inline constexpr std::string_view kDownloadImagesComplete = "DownloadImagesComplete";
inline constexpr std::string_view kDownloadThumbsComplete = "DownloadThumbsComplete";
inline constexpr std::string_view kUpdateImageProgress = "UpdateImageProgress";
inline constexpr std::string_view kUpdateThumbProgress = "UpdateThumbProgress";
inline constexpr std::string_view kLogDownloadingError = "LogDownloadingError";
inline constexpr std::string_view kHandleOnImageSave = "HandleOnImageSave";
// A download's end: "true" says it failed, anything else that it arrived.
inline constexpr std::string_view kFailed = "true";
inline constexpr std::string_view kArrived = "false";

// com.mistralworks.devicekit2.MyPlugin. Paths are relative to the app data folder.
class MyPlugin {
  public:
    static constexpr std::string_view kClassName = "com.mistralworks.devicekit2.MyPlugin";

    virtual ~MyPlugin() = default;
    virtual Status initializeAmazonSDK(std::string_view secretAccessKey, std::string_view accessKeyId,
                                       std::string_view bucket) = 0;
    // Fetches the storage key into the destination in the background. Progress comes as a
    // fraction from 0 to 1 in decimal text, then one end ("true" for a failure); an error is also
    // told as LogDownloadingError before that end.
    virtual Status DownloadImage(std::string_view key, std::string_view destination) = 0;
    virtual Status DownloadThumbnails(std::string_view key, std::string_view destination) = 0;
    // Stops both transfers; a stopped transfer sends no end.
    virtual Status CancelDownloading() = 0;
    virtual Status OnPauseGame() = 0;
    virtual Status OnResumeGame() = 0;
    // Opens the mail composer with the picture attached; no reply.
    virtual Status EmailImage(std::string_view title, std::string_view picturePath) = 0;
    // Copies the picture into the gallery under the file name; replies HandleOnImageSave with
    // "true" when the file was written and "false" otherwise.
    virtual Status AddPictureToGallery(std::string_view picturePath, std::string_view fileName) = 0;
};

// com.mistralworks.stonegate.TimeAlarm: one alarm per id; a new alarm of an id replaces the old.
class TimeAlarm {
  public:
    static constexpr std::string_view kClassName = "com.mistralworks.stonegate.TimeAlarm";

    virtual ~TimeAlarm() = default;
    // "seconds from now:id:title:text"; the text comes last and may hold colons of its own.
    virtual Status startAlarm(std::string_view request) = 0;
    virtual Status cancelNotification(std::int32_t id) = 0;
};

// What the system answers about the device.
class NativeSystem {
  public:
    virtual ~NativeSystem() = default;
    // Free bytes of the device's data directory.
    virtual Result<std::uint64_t> FreeSpace() const = 0;
    // The external storage's state in the system's own words ("mounted", "mounted_ro", "removed").
    virtual Result<std::string> ExternalStorageState() const = 0;
    // Whether the game may write to the external storage (the photo gallery).
    virtual bool MayWriteExternalStorage() const = 0;
    // The application went to the background, or came back from it.
    virtual void ApplicationPaused(bool paused) = 0;
};

// The native side one run of the game is handed, with the push service's client. Any of them may be missing:
// a call to a missing plugin fails as a call that could not be made.
struct NativePlugins {
    MyPlugin* myPlugin = nullptr;
    TimeAlarm* timeAlarm = nullptr;
    NativeSystem* system = nullptr;
    NativeReplyQueue* replies = nullptr;
    // Opened push notifications waiting for the game.
    PushClient* push = nullptr;
};

}  // namespace platform::desktop
