#pragma once
// The pack archives' downloads of the desktop's device kit: signed GETs of the cloud storage (the
// storage interface's signature version 2 over the percent-encoded key), streamed straight into
// the destination file by the HTTP client, so memory stays the same whatever the archive's size.
// One transfer per archive kind (pictures, thumbnails) runs at a time; a new one of a kind
// replaces the old.
//
// Everything after a start happens on a watcher thread of its own: the request is sent from there
// (so even a transport that answers at once never holds up the game), progress is read there, and
// the outcome goes to the reply queue: progress as a fraction in decimal text, a failure as
// LogDownloadingError with the reason, then the archive's end ("true" on a failure). A transfer
// that is cancelled ends quietly, its half-written file removed and whatever was at the
// destination kept; what it had told and the game had not yet taken is withdrawn, so that nothing
// of it reaches the game after the cancel. An archive announced larger than the free space of its
// folder is given up at once as a full disk, before it fills the disk for the rest of the game;
// so is one whose writes the system refuses for want of space or quota.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/Clock.h"
#include "platform/DataDir.h"
#include "platform/HttpClient.h"
#include "platform/HttpTransport.h"
#include "platform/backend/StorageSignature.h"
#include "platform/desktop/NativeReplyQueue.h"

namespace platform::desktop {

enum class ArchiveKind { Images, Thumbnails };

// Part of every failure's reason when the disk (or the user's quota) is full.
inline constexpr std::string_view kDiskFullReason = "the disk is full";

// Free bytes of the file system that holds a folder; none when it cannot be asked.
using FreeSpaceProbe = std::function<std::optional<std::uint64_t>(const std::filesystem::path& folder)>;
std::optional<std::uint64_t> FreeBytesAt(const std::filesystem::path& folder);

struct StorageDownloadsOptions {
    std::shared_ptr<HttpTransport> transport;
    const DataDir* dataDir = nullptr;  // destinations are relative to it
    const Clock* clock = nullptr;      // the date each request is signed with
    NativeReplyQueue* replies = nullptr;
    // The storage service's host: a bucket's address is https://BUCKET.HOST/.
    std::string storageHost;
    // Optional: an S3-compatible storage reached path-style at ENDPOINT/BUCKET/.
    std::string storageEndpoint;
    FreeSpaceProbe freeSpace = FreeBytesAt;
    // How often the watcher looks at the transfers while any runs.
    std::chrono::milliseconds pollInterval{50};
};

class StorageDownloads {
  public:
    // Every option but the probe and the interval must be given and outlive the downloads.
    explicit StorageDownloads(StorageDownloadsOptions options);
    // Cancels what runs and waits for the watcher.
    ~StorageDownloads();
    StorageDownloads(const StorageDownloads&) = delete;
    StorageDownloads& operator=(const StorageDownloads&) = delete;

    void SetCredentials(backend::StorageCredentials credentials);
    // The storage address of a key, as it is requested.
    std::string AddressOf(std::string_view key) const;

    // Fetches the key into the destination (relative to the app data folder; its folder is
    // made when missing). Never fails here: whatever goes wrong is told through the replies.
    void Start(ArchiveKind kind, std::string_view key, std::string_view destination);
    // Ends both transfers; neither sends an end, and their replies not yet taken are withdrawn.
    void CancelAll();
    // Whether a transfer of the kind is under way (for tests).
    bool IsRunning(ArchiveKind kind) const;

  private:
    struct Transfer {
        ArchiveKind kind;
        std::uint64_t serial = 0;  // tells a replaced transfer from its successor
        std::string key;
        std::string url;
        std::vector<HttpHeader> headers;
        std::filesystem::path file;
        bool sent = false;
        HttpHandle handle;
        std::string lastProgress;
        bool spaceChecked = false;
    };

    void Watch();
    void SendPending(std::unique_lock<std::mutex>& lock);
    // With the lock held: the transfer's progress, its space check, its end. True when it ended.
    bool Look(Transfer& transfer);
    void Fail(ArchiveKind kind, std::string_view why);
    void Report(ArchiveKind kind, bool failed);

    StorageDownloadsOptions options_;
    HttpClient client_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    backend::StorageCredentials credentials_;
    std::vector<std::unique_ptr<Transfer>> transfers_;
    std::uint64_t nextSerial_ = 1;
    bool stopping_ = false;
    std::thread watcher_;
};

}  // namespace platform::desktop
