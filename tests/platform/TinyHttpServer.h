#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the client's tests, one thread per connection. It
// answers a handful of paths that act out what real servers do:
//   /status/N         status N with the body "status N"
//   /echo             the method, the X-Test header and the body, one per line
//   /bytes/N          N bytes of a fixed pattern (byte i is i % 251)
//   /slow/N           the same N bytes, 1 KiB every 20 ms
//   /stall            announces 100 bytes, sends 10, then nothing
//   /silent           reads the request and never answers
//   /redirect?to=X    302 to X
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform::testing {

struct SeenRequest {
    std::string method;
    std::string path;
    std::string testHeader;  // X-Test
    std::string body;
};

class TinyHttpServer {
  public:
    TinyHttpServer();
    ~TinyHttpServer();

    int Port() const { return port_; }
    std::string Url(const std::string& path) const;
    std::vector<SeenRequest> Received() const;
    // How many answers ended because the client went away first.
    int Hangups() const { return hangups_.load(); }

    static std::uint8_t PatternByte(std::uint64_t i) { return static_cast<std::uint8_t>(i % 251); }

  private:
    void AcceptLoop();
    void Serve(int fd);
    // Waits until the server stops or the client closes; true when the client closed.
    bool WaitForHangup(int fd, int timeoutMs = -1);

    int listenFd_ = -1;
    int stopPipe_[2] = {-1, -1};
    int port_ = 0;
    std::thread acceptThread_;
    mutable std::mutex mutex_;
    std::vector<std::thread> workers_;
    std::vector<SeenRequest> received_;
    std::atomic<int> hangups_{0};
};

}  // namespace platform::testing
