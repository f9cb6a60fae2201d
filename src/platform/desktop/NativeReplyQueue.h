#pragma once
// Where the native side's replies wait for the game: posted from any thread (a download's
// watcher, a gallery save), taken in the order they came by the game's main thread once a frame.
// While the game is in the background nothing takes them; they wait, as on a device.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform::desktop {

// One named reply: the method `method` of the scene object `receiver`, with one text argument.
struct NativeReply {
    std::string receiver;
    std::string method;
    std::string argument;

    bool operator==(const NativeReply&) const = default;
};

class NativeReplyQueue {
  public:
    void Post(std::string_view receiver, std::string_view method, std::string_view argument);
    // Every reply posted so far, oldest first; the queue is empty afterwards.
    std::vector<NativeReply> TakeAll();
    // Drops what waits: the replies of a run that has ended mean nothing to the next one.
    void Clear();
    // Drops what waits for one receiver: the replies of transfers that were called off.
    void Drop(std::string_view receiver);

  private:
    std::mutex mutex_;
    std::vector<NativeReply> replies_;
};

}  // namespace platform::desktop
