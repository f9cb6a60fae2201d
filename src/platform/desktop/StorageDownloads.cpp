/*
 * Runs archive downloads in the background and reports on them by posting replies. Start checks
 * the key and destination, signs the request and queues a Transfer; the watcher thread in Watch
 * sends it through SendPending, then polls it with Look until it ends. At most one transfer of a
 * kind is queued, as Start replaces the older one. The mutex guards the transfers, credentials and
 * stop flag, but is released while a request is sent, so the transfer must then be found again by
 * its serial.
 */
#include "platform/desktop/StorageDownloads.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/Log.h"
#include "platform/desktop/NativePlugin.h"

namespace platform::desktop {

namespace {

std::string_view ProgressReply(ArchiveKind kind) {
    return kind == ArchiveKind::Images ? kUpdateImageProgress : kUpdateThumbProgress;
}

std::string_view EndReply(ArchiveKind kind) {
    return kind == ArchiveKind::Images ? kDownloadImagesComplete : kDownloadThumbsComplete;
}

std::string_view CallName(ArchiveKind kind) {
    return kind == ArchiveKind::Images ? "DownloadImage" : "DownloadThumbnails";
}

// The storage service names what it refused in its XML error: <Code>SignatureDoesNotMatch</Code>.
std::string StorageErrorCode(std::string_view body) {
    constexpr std::string_view kOpen = "<Code>";
    constexpr std::string_view kClose = "</Code>";
    const auto begin = body.find(kOpen);
    if (begin == std::string_view::npos) return {};
    const auto end = body.find(kClose, begin + kOpen.size());
    // Without both tags the result is empty, and Look then adds nothing to its message.
    if (end == std::string_view::npos) return {};
    return std::string(body.substr(begin + kOpen.size(), end - begin - kOpen.size()));
}

// Look posts progress only when this text changes, so four decimals also limit the number of
// replies: 0.33333 and 0.33334 both give 0.3333.
std::string FractionText(double fraction) {
    return fmt::format("{:.4f}", std::clamp(fraction, 0.0, 1.0));
}

}  // namespace

std::optional<std::uint64_t> FreeBytesAt(const std::filesystem::path& folder) {
    std::error_code ec;
    const auto info = std::filesystem::space(folder, ec);
    if (ec) return std::nullopt;
    // available is what an ordinary process may use, which can be less than what is free. nullopt
    // means unknown, not full.
    return static_cast<std::uint64_t>(info.available);
}

StorageDownloads::StorageDownloads(StorageDownloadsOptions options)
    : options_(std::move(options)), client_(options_.transport) {
    // Started in the body, once the members are set up, because Watch uses them at once.
    watcher_ = std::thread(&StorageDownloads::Watch, this);
}

StorageDownloads::~StorageDownloads() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so the watcher cannot miss it between testing the flag and going to
        // sleep. The join below also waits out a request being sent.
        stopping_ = true;
    }
    wake_.notify_all();
    watcher_.join();
}

void StorageDownloads::SetCredentials(backend::StorageCredentials credentials) {
    std::lock_guard lock(mutex_);
    credentials_ = std::move(credentials);
}

std::string StorageDownloads::AddressOf(std::string_view key) const {
    std::string bucket;
    {
        std::lock_guard lock(mutex_);
        bucket = credentials_.bucket;
    }
    const std::string encoded = backend::EncodeStorageKey(key);
    // With an endpoint set, the bucket is the first part of the path; otherwise it is part of the
    // host name. Trailing slashes go, so the join has exactly one.
    if (!options_.storageEndpoint.empty()) {
        std::string base = options_.storageEndpoint;
        while (!base.empty() && base.back() == '/') base.pop_back();
        return base + "/" + bucket + "/" + encoded;
    }
    return "https://" + bucket + "." + options_.storageHost + "/" + encoded;
}

void StorageDownloads::Start(ArchiveKind kind, std::string_view key, std::string_view destination) {
    if (key.empty()) {
        Fail(kind, fmt::format("{}: no storage key to fetch", CallName(kind)));
        return;
    }
    auto file = options_.dataDir->Resolve(destination);
    if (!file || destination.empty()) {
        Fail(kind, fmt::format("{} {}: the destination {} is refused: {}", CallName(kind), key, destination,
                               file ? "it names no file" : file.message()));
        return;
    }
    const auto slash = destination.rfind('/');
    // For pics/a.zip this makes pics; a bare a.zip needs no folder.
    if (slash != std::string_view::npos) {
        if (auto made = options_.dataDir->MakeFolders(destination.substr(0, slash)); !made) {
            Fail(kind, fmt::format("{} {}: no folder for {}: {}", CallName(kind), key, destination,
                                   made.message()));
            return;
        }
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->kind = kind;
    transfer->key = std::string(key);
    // AddressOf locks the mutex itself, so it must be called before the block below: a std::mutex
    // cannot be locked twice by one thread.
    transfer->url = AddressOf(key);
    transfer->file = *file;
    {
        std::lock_guard lock(mutex_);
        // Signed with the credentials held now; a later SetCredentials does not change a transfer
        // already queued.
        transfer->headers = backend::SignedStorageGetHeaders(credentials_, key, options_.clock->NowUtc());
        transfer->serial = nextSerial_++;
        // A new transfer of a kind replaces the old one, which ends without a word.
        std::erase_if(transfers_, [&](const auto& t) { return t->kind == kind; });
        transfers_.push_back(std::move(transfer));
    }
    wake_.notify_all();
}

void StorageDownloads::CancelAll() {
    std::vector<std::unique_ptr<Transfer>> ended;
    {
        // Under the lock nothing of the ended transfers can be told any more: what they told
        // before it is withdrawn, so no late progress or end is taken for a later attempt.
        std::lock_guard lock(mutex_);
        // Moved out under the lock but destroyed after it, so cancelling does not hold up the
        // watcher.
        ended.swap(transfers_);
        options_.replies->Drop(kStorageReceiver);
    }
    // Their handles cancel as they go: the half-written files are removed.
    ended.clear();
    wake_.notify_all();
}

bool StorageDownloads::IsRunning(ArchiveKind kind) const {
    std::lock_guard lock(mutex_);
    for (const auto& t : transfers_)
        if (t->kind == kind) return true;
    return false;
}

void StorageDownloads::Watch() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        SendPending(lock);
        // SendPending gives up the lock for a while, so the stop may have come in the meantime.
        if (stopping_) break;
        // Look answers true once a transfer has ended and been reported, which removes it here.
        // Unsent ones are skipped, as they have no handle yet.
        std::erase_if(transfers_, [&](const auto& t) { return t->sent && Look(*t); });
        if (transfers_.empty()) {
            // The condition is tested before sleeping, so a Start that notified earlier is not
            // missed.
            wake_.wait(lock, [&] { return stopping_ || !transfers_.empty(); });
        } else {
            wake_.wait_for(lock, options_.pollInterval);
        }
    }
    // The handles cancel as they go.
    transfers_.clear();
}

void StorageDownloads::SendPending(std::unique_lock<std::mutex>& lock) {
    while (!stopping_) {
        Transfer* pending = nullptr;
        // With several unsent the last one is taken; the outer loop comes back for the others.
        for (auto& t : transfers_)
            if (!t->sent) pending = t.get();
        if (!pending) return;
        pending->sent = true;
        // Copied before the lock is given up: CancelAll or Start may destroy the transfer
        // meanwhile, and pending would then point at nothing.
        const std::uint64_t serial = pending->serial;
        const std::string url = pending->url;
        const auto headers = pending->headers;
        const auto file = pending->file;
        // The request may be answered in full before Download returns (the built-in service
        // answers on the caller's thread): no lock while it runs, so a cancel is never held up.
        lock.unlock();
        HttpHandle handle = client_.Download(url, file, headers);
        lock.lock();
        for (auto& t : transfers_) {
            if (t->serial == serial) {
                t->handle = std::move(handle);
                break;
            }
        }
        // Cancelled or replaced meanwhile: the handle goes here and cancels what is left of it.
    }
}

bool StorageDownloads::Look(Transfer& transfer) {
    const ArchiveKind kind = transfer.kind;
    if (transfer.handle.IsDone()) {
        if (transfer.handle.Succeeded()) {
            // A short transfer can finish between two looks, so the full 1.0000 is posted here
            // unless it was the last text sent. The end reply comes after it.
            if (transfer.lastProgress != FractionText(1)) {
                options_.replies->Post(kStorageReceiver, ProgressReply(kind), FractionText(1));
            }
            Report(kind, false);
            return true;
        }
        const Error* error = transfer.handle.GetError();
        std::string why =
            fmt::format("{} {}: {}{}", CallName(kind), transfer.key,
                        error && error->kind == ErrorKind::DiskFull ? fmt::format("{}: ", kDiskFullReason)
                                                                    : std::string(),
                        error ? error->message : "the transfer ended without an answer");
        if (std::string code = StorageErrorCode(transfer.handle.Body()); !code.empty()) why += ": " + code;
        Fail(kind, why);
        return true;
    }
    const HttpProgress progress = transfer.handle.Progress();
    // Without a total there is neither a fraction to post nor a size to check against the disk.
    if (progress.total == 0) return false;
    if (!transfer.spaceChecked) {
        transfer.spaceChecked = true;
        // Only what is still to come needs room: of 1000 bytes with 300 received, 700. The
        // comparison keeps the unsigned subtraction from wrapping round.
        const std::uint64_t needed =
            progress.total > progress.received ? progress.total - progress.received : 0;
        const auto free = options_.freeSpace(transfer.file.parent_path());
        // Done once, when the total is first known. An unknown amount of free space does not stop
        // the transfer.
        if (free && *free < needed) {
            transfer.handle.Cancel();
            Fail(kind,
                 fmt::format("{} {}: {}: {} bytes to come and {} free in {}", CallName(kind), transfer.key,
                             kDiskFullReason, needed, *free, transfer.file.parent_path().string()));
            return true;
        }
    }
    std::string text = FractionText(progress.Fraction());
    if (text != transfer.lastProgress) {
        transfer.lastProgress = text;
        options_.replies->Post(kStorageReceiver, ProgressReply(kind), text);
    }
    return false;
}

// Posts the reason first and the end reply second, so a refused Start also gets its end. Look
// calls this with the mutex held and Start without it, so it must not lock the mutex itself.
void StorageDownloads::Fail(ArchiveKind kind, std::string_view why) {
    spdlog::warn("{}", why);
    options_.replies->Post(kStorageReceiver, kLogDownloadingError, why);
    Report(kind, true);
}

void StorageDownloads::Report(ArchiveKind kind, bool failed) {
    options_.replies->Post(kStorageReceiver, EndReply(kind), failed ? kFailed : kArrived);
}

}  // namespace platform::desktop
