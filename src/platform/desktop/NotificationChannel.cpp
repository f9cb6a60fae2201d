/*
 * Carries one message per connection over a Unix stream socket, with the listening and the sending
 * end both here. Listen binds the socket and starts a thread in Run, which accepts one client at a
 * time and passes it to Serve; Serve reads to the end of input, calls the receiver and writes a
 * one-word answer. Send is the other end: it connects, writes, shuts down its writing side so that
 * Serve sees the end, then reads the answer. The destructor wakes the thread through an eventfd
 * and joins it before closing the descriptors, since Run uses them without a lock.
 */
#include "platform/desktop/NotificationChannel.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/AtomicFile.h"
#include "platform/Hash.h"
#include "platform/Log.h"

namespace platform::desktop {

namespace fs = std::filesystem;

namespace {

constexpr mode_t kOwnerOnly = 0600;
constexpr int kBacklog = 8;
constexpr std::size_t kNameHashDigits = 16;
constexpr std::size_t kMaxAnswerBytes = 64;
constexpr std::chrono::milliseconds kConnectRetry{100};

// sun_path is a fixed array, so a path that does not fit with its NUL is refused, not cut short,
// which would name another socket. With the 108 bytes Linux gives it, 107 characters fit and 108
// do not.
Result<sockaddr_un> AddressOf(const fs::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string text = path.string();
    if (text.empty() || text.size() >= sizeof(address.sun_path)) {
        return MakeError(ErrorKind::Refused,
                         "the socket path " + text + " is longer than a socket path may be");
    }
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return address;
}

// Clamped at 0 because poll takes a negative timeout as no timeout at all. Part milliseconds are
// cut off, so 0.9 ms left counts as 0.
int MillisecondsLeft(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Reads until the other side closes, the bound is passed, or the deadline; false on a timeout
// or an error.
bool ReadAll(int fd, std::string& out, std::size_t bound, std::chrono::steady_clock::time_point deadline) {
    char buffer[4096];
    while (true) {
        pollfd ready{fd, POLLIN, 0};
        // The wait is worked out anew each round, so the deadline covers the whole message and a
        // sender that trickles bytes cannot stretch it.
        const int polled = ::poll(&ready, 1, MillisecondsLeft(deadline));
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) return false;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        out.append(buffer, static_cast<std::size_t>(n));
        // Checked after the append, so out may pass the bound by up to one buffer: with a bound of
        // 64 it can reach 4160 bytes. True here does not mean the other side closed; Serve tells
        // the cases apart by the size.
        if (out.size() > bound) return true;
    }
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return, where SIGPIPE would by
        // default end the process. send may take only part of the data, hence the loop.
        const ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

fs::path ChannelPathFor(const DataDir& folder, const std::optional<std::string>& runtimeDir) {
    // Listener and sender must reach the same name from the same folder. The hash keeps it short
    // however deep the folder lies: at most 8 + 16 + 5 = 29 characters.
    const std::string name =
        "tessora-" + Sha1Hex(folder.Root().string()).substr(0, kNameHashDigits) + ".sock";
    if (runtimeDir && !runtimeDir->empty() && fs::path(*runtimeDir).is_absolute())
        return fs::path(*runtimeDir) / name;
    return folder.Root() / name;
}

Result<std::unique_ptr<NotificationChannel>> NotificationChannel::Listen(fs::path socket, Receiver receiver) {
    auto address = AddressOf(socket);
    if (!address) return address.error();
    struct stat existing {};
    // lstat looks at the entry itself, so a symbolic link counts as no socket and is refused, not
    // followed.
    if (::lstat(socket.c_str(), &existing) == 0) {
        if (!S_ISSOCK(existing.st_mode)) {
            return MakeError(ErrorKind::Refused,
                             "something that is no socket is in the way at " + socket.string());
        }
        // We hold the one-instance lock: whoever made this socket has ended.
        ::unlink(socket.c_str());
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return ErrorFromErrno(errno, "make the notification socket", socket);
    // bind fails on a path that exists, even with nobody listening behind it, which is why the
    // leftover had to go first.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof(sockaddr_un)) != 0) {
        const int err = errno;
        ::close(fd);
        return ErrorFromErrno(err, "open the notification socket", socket);
    }
    // Clients can connect only after listen, so the mode is already set when the first one comes
    // in.
    if (::chmod(socket.c_str(), kOwnerOnly) != 0 || ::listen(fd, kBacklog) != 0) {
        const int err = errno;
        ::close(fd);
        ::unlink(socket.c_str());
        return ErrorFromErrno(err, "listen on the notification socket", socket);
    }
    const int stop = ::eventfd(0, EFD_CLOEXEC);
    if (stop < 0) {
        const int err = errno;
        ::close(fd);
        ::unlink(socket.c_str());
        return ErrorFromErrno(err, "listen on the notification socket", socket);
    }
    // The object is complete before the thread starts, as Run works on its members. From here on
    // the destructor owns both descriptors and the socket file.
    std::unique_ptr<NotificationChannel> channel(
        new NotificationChannel(std::move(socket), fd, stop, std::move(receiver)));
    channel->thread_ = std::thread(&NotificationChannel::Run, channel.get());
    spdlog::info("notifications of later starts come through {}", channel->path_.string());
    return channel;
}

NotificationChannel::NotificationChannel(fs::path path, int listenFd, int stopFd, Receiver receiver)
    : path_(std::move(path)), listenFd_(listenFd), stopFd_(stopFd), receiver_(std::move(receiver)) {}

NotificationChannel::~NotificationChannel() {
    const std::uint64_t one = 1;
    // Run never reads the eventfd, so it stays readable and the stop is not missed when the thread
    // is busy in Serve.
    if (::write(stopFd_, &one, sizeof one) < 0) spdlog::warn("notification channel: cannot wake its thread");
    // Waits for a client being served, the receiver's call included. Descriptors closed earlier
    // could have their numbers reused while Run still polls them.
    if (thread_.joinable()) thread_.join();
    ::close(listenFd_);
    ::close(stopFd_);
    ::unlink(path_.c_str());
}

void NotificationChannel::Run() {
    while (true) {
        pollfd ready[2] = {{listenFd_, POLLIN, 0}, {stopFd_, POLLIN, 0}};
        const int polled = ::poll(ready, 2, -1);
        if (polled < 0 && errno == EINTR) continue;
        if (polled < 0 || (ready[1].revents & POLLIN)) return;
        if (!(ready[0].revents & POLLIN)) continue;
        const int client = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        Serve(client);
        ::close(client);
    }
}

void NotificationChannel::Serve(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    // The kernel recorded these ids when the peer connected; the sender does not state them
    // itself.
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != ::geteuid()) {
        spdlog::warn("notification channel: refused a connection of another user (uid {})", peer.uid);
        return;
    }
    std::string data;
    const auto deadline = std::chrono::steady_clock::now() + kReadTimeout;
    if (!ReadAll(fd, data, kMaxMessageBytes, deadline)) {
        spdlog::warn("notification channel: a sender said nothing in time; dropped");
        return;
    }
    bool taken = false;
    // A message of exactly 65536 bytes passes, one of 65537 does not. The oversized one is still
    // answered, with kIgnored, but the receiver never sees it.
    if (data.size() > kMaxMessageBytes) {
        spdlog::warn("notification channel: a notification of more than {} bytes ignored", kMaxMessageBytes);
    } else {
        taken = receiver_(std::move(data));
    }
    const std::string answer = std::string(taken ? kTaken : kIgnored) + "\n";
    if (!WriteAll(fd, answer)) spdlog::warn("notification channel: the sender left before the answer");
}

Result<std::string> NotificationChannel::Send(const fs::path& socket, std::string_view data,
                                              std::chrono::milliseconds within) {
    auto address = AddressOf(socket);
    if (!address) return address.error();
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return ErrorFromErrno(errno, "make a socket for", socket);
    auto fail = [&](ErrorKind kind, const std::string& why) -> Result<std::string> {
        ::close(fd);
        return MakeError(kind, why);
    };
    const auto deadline = std::chrono::steady_clock::now() + within;
    // A game that has just taken the lock may not listen yet: it is given until the deadline.
    while (::connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof(sockaddr_un)) != 0) {
        const int err = errno;
        // ENOENT means no socket file yet, ECONNREFUSED one that nobody listens on, such as a
        // leftover. Other errors would not mend by waiting and fail at once.
        const bool notYet = err == ENOENT || err == ECONNREFUSED || err == EINTR;
        if (!notYet || MillisecondsLeft(deadline) == 0) {
            return fail(ErrorKind::Network,
                        "no game listens at " + socket.string() + ": " + std::strerror(err));
        }
        std::this_thread::sleep_for(kConnectRetry);
    }
    // Shutting only the writing side ends the read in Serve while this side can still receive.
    // Without it Serve would wait out kReadTimeout and drop the message.
    if (!WriteAll(fd, data) || ::shutdown(fd, SHUT_WR) != 0) {
        return fail(ErrorKind::Network, "the game at " + socket.string() + " did not take the notification");
    }
    std::string answer;
    if (!ReadAll(fd, answer, kMaxAnswerBytes, deadline)) {
        return fail(ErrorKind::Timeout, "the game at " + socket.string() + " did not answer in time");
    }
    ::close(fd);
    while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r')) answer.pop_back();
    // A connection closed without a word leaves the answer empty and ends here too.
    if (answer != kTaken && answer != kIgnored) {
        return MakeError(ErrorKind::Corrupt, "the game at " + socket.string() + " answered '" + answer + "'");
    }
    return answer;
}

}  // namespace platform::desktop
