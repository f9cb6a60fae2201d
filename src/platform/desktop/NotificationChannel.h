#pragma once
// The channel by which a later start of the game hands an opened push notification to the game
// that already runs on the same app data folder: a Unix socket that only this user can reach. It
// lies in $XDG_RUNTIME_DIR, the user's own folder, when there is one, else in the app data folder
// itself, and is named after the app data folder, as the one-instance lock is kept per folder.
// The socket is made owner-only, and a connection from another user is refused all the same.
//
// One message a connection: the sender writes the notification's data and closes its side; the
// game answers "ok" once it has taken it, or "ignored" when the data is no notification of ours.
// Only the game that holds the one-instance lock listens, so a socket file found at start is a
// leftover of a game that ended and is replaced.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/DataDir.h"
#include "platform/Result.h"

namespace platform::desktop {

class NotificationChannel {
  public:
    static constexpr std::size_t kMaxMessageBytes = 64u << 10;
    // A sender that says nothing for this long is dropped, so it cannot hold up the next one.
    static constexpr std::chrono::milliseconds kReadTimeout{2000};
    static constexpr std::string_view kTaken = "ok";
    static constexpr std::string_view kIgnored = "ignored";

    // Takes the data of a notification (on the channel's thread); answers whether it was taken.
    using Receiver = std::function<bool(std::string data)>;

    static Result<std::unique_ptr<NotificationChannel>> Listen(std::filesystem::path socket,
                                                               Receiver receiver);
    // Stops listening and removes the socket.
    ~NotificationChannel();
    NotificationChannel(const NotificationChannel&) = delete;
    NotificationChannel& operator=(const NotificationChannel&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // Hands the data to the game listening at the socket and waits for its answer at most
    // `within`: kTaken or kIgnored.
    static Result<std::string> Send(const std::filesystem::path& socket, std::string_view data,
                                    std::chrono::milliseconds within);

  private:
    NotificationChannel(std::filesystem::path path, int listenFd, int stopFd, Receiver receiver);
    void Run();
    void Serve(int fd);

    std::filesystem::path path_;
    int listenFd_ = -1;
    int stopFd_ = -1;  // an eventfd that wakes the thread to stop
    Receiver receiver_;
    std::thread thread_;
};

// Where the channel of an app data folder is. runtimeDir: $XDG_RUNTIME_DIR, when set.
std::filesystem::path ChannelPathFor(const DataDir& folder, const std::optional<std::string>& runtimeDir);

}  // namespace platform::desktop
