/*
 * Gathers the answer to one request, either in memory or in a temporary file that gets its final
 * name only on success. The status must be set before the first Deliver, since it decides where
 * the bytes go; after the data, Finish or Fail ends the exchange, and Cancel may end it at any
 * point before that. These calls take the same mutex, and the first to complete the exchange
 * settles its outcome: later ones find done_ set and change nothing.
 */
#include "platform/HttpExchange.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/AtomicFile.h"
#include "platform/Log.h"

namespace platform {

namespace {

constexpr int kFirstErrorStatus = 400;
// An error answer to a download is kept in memory up to this size, for the log and the caller.
constexpr std::size_t kMaxErrorBodyBytes = 64 * 1024;
constexpr mode_t kDownloadMode = 0644;

}  // namespace

HttpExchange::HttpExchange(HttpRequest request) : request_(std::move(request)) {}

HttpExchange::~HttpExchange() {
    DropFile();
}

void HttpExchange::SetStatus(int status) {
    status_.store(status, std::memory_order_release);
}

void HttpExchange::SetTotal(std::uint64_t total) {
    total_.store(total, std::memory_order_relaxed);
}

HttpProgress HttpExchange::Progress() const {
    return {received_.load(std::memory_order_relaxed), total_.load(std::memory_order_relaxed)};
}

Result<void> HttpExchange::OpenFile() {
    partPath_ = TemporaryPathFor(request_.downloadTo).string();
    fd_ = ::mkostemp(partPath_.data(), O_CLOEXEC);
    if (fd_ < 0) {
        // No file was made, so the name is forgotten and DropFile has nothing to unlink.
        partPath_.clear();
        return ErrorFromErrno(errno, "create the download", request_.downloadTo);
    }
    // mkostemp creates the file for the owner alone, and fchmod sets the wider mode regardless of
    // the umask. If it fails, descriptor and name stay recorded so that DropFile can clean up.
    if (::fchmod(fd_, kDownloadMode) != 0)
        return ErrorFromErrno(errno, "set the mode of", request_.downloadTo);
    return {};
}

// Resetting both members makes a second call harmless, which matters because Complete and the
// destructor both call this.
void HttpExchange::DropFile() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!partPath_.empty()) ::unlink(partPath_.c_str());
    partPath_.clear();
}

Status HttpExchange::Deliver(const void* data, std::size_t size) {
    std::lock_guard lock(mutex_);
    if (done_.load(std::memory_order_relaxed)) return MakeError(ErrorKind::Cancelled, "the request is over");
    auto refuse = [&](Error error) -> Status {
        // The error is remembered because the transport may later call Fail with a vaguer one of
        // its own; Fail prefers this first cause.
        sinkError_ = error;
        return error;
    };
    std::uint64_t received = received_.load(std::memory_order_relaxed) + size;
    bool errorAnswer = StatusCode() >= kFirstErrorStatus;
    // An error page goes to memory even for a download, so it never ends up in the requested file.
    if (request_.downloadTo.empty() || errorAnswer) {
        std::uint64_t bound =
            errorAnswer && !request_.downloadTo.empty() ? kMaxErrorBodyBytes : request_.maxBodyBytes;
        // The total includes the new chunk, which is refused whole before anything is stored. With
        // a bound of 65536 and 60000 bytes held, a chunk of 8000 makes 68000 and is turned down,
        // while a total of exactly 65536 passes.
        if (received > bound) {
            if (errorAnswer) {
                // The error is what matters; the rest of its page is not worth the wait.
                return refuse(MakeError(ErrorKind::Http,
                                        "HTTP " + std::to_string(StatusCode()) + " from " + request_.url));
            }
            return refuse(MakeError(
                ErrorKind::TooLarge,
                "the answer from " + request_.url + " is larger than " + std::to_string(bound) + " bytes"));
        }
        body_.append(static_cast<const char*>(data), size);
    } else {
        if (received > request_.maxFileBytes) {
            return refuse(
                MakeError(ErrorKind::TooLarge, "the download from " + request_.url + " is larger than " +
                                                   std::to_string(request_.maxFileBytes) + " bytes"));
        }
        if (fd_ < 0) {
            if (auto opened = OpenFile(); !opened) return refuse(opened.error());
        }
        const char* p = static_cast<const char*>(data);
        // A write may take fewer bytes than asked, so the loop goes on from where it stopped. A
        // result of zero sets no errno, hence EIO.
        for (std::size_t left = size; left > 0;) {
            ssize_t n = ::write(fd_, p, left);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return refuse(ErrorFromErrno(n < 0 ? errno : EIO, "write", request_.downloadTo));
            p += n;
            left -= static_cast<std::size_t>(n);
        }
    }
    received_.store(received, std::memory_order_relaxed);
    return {};
}

// The caller must hold the mutex and have seen that done_ is not set. To complete a download
// without error, the file must already be open, which Finish sees to.
void HttpExchange::Complete(std::optional<Error> error) {
    if (!request_.downloadTo.empty()) {
        if (!error) {
            // Closing comes before the rename because close can report a late write error, and
            // such a file must not take the final name. The descriptor is given up either way, so
            // DropFile does not close it twice.
            int closed = ::close(fd_);
            fd_ = -1;
            if (closed != 0) {
                error = ErrorFromErrno(errno, "close", request_.downloadTo);
            } else if (::rename(partPath_.c_str(), request_.downloadTo.c_str()) != 0) {
                error = ErrorFromErrno(errno, "save the download as", request_.downloadTo);
            } else {
                partPath_.clear();  // it has become the file
            }
        }
        DropFile();
    }
    if (error && error->kind == ErrorKind::Cancelled) {
        spdlog::info("Request {} cancelled", request_.url);
    } else if (error) {
        spdlog::warn("Request {} failed: {}", request_.url, error->message);
    }
    error_ = std::move(error);
    // Set last, with release order, so a thread that reads it with acquire order also sees the
    // error and the body.
    done_.store(true, std::memory_order_release);
}

void HttpExchange::Finish() {
    std::lock_guard lock(mutex_);
    if (done_.load(std::memory_order_relaxed)) return;
    int status = StatusCode();
    if (status >= kFirstErrorStatus) {
        Complete(MakeError(ErrorKind::Http, "HTTP " + std::to_string(status) + " from " + request_.url));
        return;
    }
    // A download with an empty body still makes its (empty) file.
    if (!request_.downloadTo.empty() && fd_ < 0) {
        if (auto opened = OpenFile(); !opened) {
            Complete(opened.error());
            return;
        }
    }
    Complete(std::nullopt);
}

void HttpExchange::Fail(Error error) {
    std::lock_guard lock(mutex_);
    if (done_.load(std::memory_order_relaxed)) return;
    Complete(sinkError_ ? *sinkError_ : std::move(error));
}

void HttpExchange::OnCancel(std::function<void()> wake) {
    std::lock_guard lock(mutex_);
    wake_ = std::move(wake);
}

void HttpExchange::Cancel() {
    std::function<void()> wake;
    {
        std::lock_guard lock(mutex_);
        if (done_.load(std::memory_order_relaxed)) return;
        cancelled_.store(true, std::memory_order_release);
        Complete(MakeError(ErrorKind::Cancelled, "cancelled: " + request_.url));
        wake = wake_;
    }
    // Called after the lock is released, so the callback can use this exchange without waiting on
    // a lock its own thread holds.
    if (wake) wake();
}

}  // namespace platform
