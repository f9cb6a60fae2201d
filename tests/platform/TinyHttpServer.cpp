/*
 * Answers HTTP requests on the loopback interface with scripted behaviour, so a client can be
 * tested against slow, stalled and abandoned transfers. The constructor starts an accept thread,
 * which gives each connection its own worker; a worker reads one request, records it, answers
 * according to the path and closes. The destructor writes a byte to a pipe that each poll also
 * watches, then joins the accept thread and the workers. The lists of workers and requests are
 * guarded by mutex_, and the hangup count is atomic.
 */
#include "platform/TinyHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace platform::testing {

namespace {

constexpr std::size_t kMaxHeaderBytes = 64 * 1024;
constexpr std::size_t kChunk = 64 * 1024;
constexpr std::size_t kSlowChunk = 1024;
// With 1024 bytes per chunk this comes to roughly 50 KiB a second: 10240 bytes take ten chunks and
// nine pauses, about 180 ms.
constexpr int kSlowPauseMs = 20;

bool SendAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        // send may take fewer bytes than offered, hence the loop. Without MSG_NOSIGNAL, writing to
        // a connection the client has closed would raise SIGPIPE and by default end the whole test
        // process.
        ssize_t n = ::send(fd, p, size, MSG_NOSIGNAL);
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool SendText(int fd, const std::string& s) {
    return SendAll(fd, s.data(), s.size());
}

// extra must consist of whole header lines, each with its own line end, because the blank line
// that closes the head follows it directly.
std::string Head(int status, std::uint64_t length, const std::string& extra = {}) {
    return "HTTP/1.1 " + std::to_string(status) + " Test\r\nContent-Length: " + std::to_string(length) +
           "\r\nConnection: close\r\n" + extra + "\r\n";
}

std::string Lower(std::string s) {
    // tolower is undefined for negative values, so the character goes through unsigned char first.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

TinyHttpServer::TinyHttpServer() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    // The port stays 0, which lets the system choose a free one, so servers in parallel test runs
    // do not collide.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listenFd_, 64);
    // Reads back the address to learn which port was chosen.
    socklen_t size = sizeof address;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    if (::pipe2(stopPipe_, O_CLOEXEC) != 0) stopPipe_[0] = stopPipe_[1] = -1;
    // Started last, because the thread uses the listening socket and the pipe at once.
    acceptThread_ = std::thread([this] { AcceptLoop(); });
}

TinyHttpServer::~TinyHttpServer() {
    // Nobody reads this byte, so the pipe stays readable and wakes each polling thread, not just
    // the first.
    char stop = 1;
    (void)!::write(stopPipe_[1], &stop, 1);  // every wait polls the read end
    // The accept thread must end first: it is the one that adds workers, and the list has to be
    // final before it is taken.
    acceptThread_.join();
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(mutex_);
        // Moved out under the lock but joined without it: a worker locks mutex_ to record its
        // request, so joining while holding it could deadlock.
        workers.swap(workers_);
    }
    for (auto& w : workers) w.join();
    ::close(listenFd_);
    ::close(stopPipe_[0]);
    ::close(stopPipe_[1]);
}

std::string TinyHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<SeenRequest> TinyHttpServer::Received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

bool TinyHttpServer::WaitForHangup(int fd, int timeoutMs) {
    pollfd fds[2] = {{stopPipe_[0], POLLIN, 0}, {fd, POLLIN, 0}};
    for (;;) {
        int n = ::poll(fds, 2, timeoutMs);
        if (n <= 0) return false;  // timed out
        if (fds[0].revents) return false;
        if (fds[1].revents) {
            char c;
            // Reading takes the stray byte out of the socket; if it stayed there, poll would
            // return at once and the loop would spin. Each such byte starts the timeout afresh.
            if (::recv(fd, &c, 1, MSG_DONTWAIT) <= 0) return true;  // closed (or reset)
        }
    }
}

void TinyHttpServer::AcceptLoop() {
    for (;;) {
        pollfd fds[2] = {{stopPipe_[0], POLLIN, 0}, {listenFd_, POLLIN, 0}};
        if (::poll(fds, 2, -1) <= 0 || fds[0].revents) return;
        int client = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        std::lock_guard lock(mutex_);
        workers_.emplace_back([this, client] {
            // Serve returns from many places, so the socket is closed here, after whichever one it
            // took.
            Serve(client);
            ::close(client);
        });
    }
}

void TinyHttpServer::Serve(int fd) {
    std::string data;
    char buffer[4096];
    std::size_t headerEnd;
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
        // Tested before each read, so data can pass the limit by up to one buffer, 4096 bytes.
        if (data.size() > kMaxHeaderBytes) return;
        pollfd fds[2] = {{stopPipe_[0], POLLIN, 0}, {fd, POLLIN, 0}};
        if (::poll(fds, 2, -1) <= 0 || fds[0].revents) return;
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        data.append(buffer, static_cast<std::size_t>(n));
    }
    SeenRequest request;
    std::string head = data.substr(0, headerEnd);
    // Skips the four bytes of the blank line. The last read may already have brought part of the
    // body, which starts here.
    std::string rest = data.substr(headerEnd + 4);
    std::size_t lineEnd = head.find("\r\n");
    std::string requestLine = head.substr(0, lineEnd);
    // The first and the last space bound the path, so a path with spaces in it is kept whole.
    std::size_t space1 = requestLine.find(' '), space2 = requestLine.rfind(' ');
    request.method = requestLine.substr(0, space1);
    request.path = requestLine.substr(space1 + 1, space2 - space1 - 1);
    std::size_t contentLength = 0;
    // pos stands on the line break before the header to be read, hence the + 2. For "POST /echo
    // HTTP/1.1" it starts at 19 and the first header at 21. Without headers lineEnd is npos and
    // the loop does not run.
    for (std::size_t pos = lineEnd; pos != std::string::npos && pos < head.size();) {
        std::size_t next = head.find("\r\n", pos + 2);
        std::string line =
            head.substr(pos + 2, next == std::string::npos ? std::string::npos : next - pos - 2);
        std::size_t colon = line.find(':');
        if (colon != std::string::npos) {
            std::string name = Lower(line.substr(0, colon));
            std::string value = line.substr(colon + 1);
            value.erase(0, value.find_first_not_of(' '));
            if (name == "content-length") contentLength = std::stoul(value);
            if (name == "x-test") request.testHeader = value;
        }
        pos = next;
    }
    while (rest.size() < contentLength) {
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        rest.append(buffer, static_cast<std::size_t>(n));
    }
    request.body = rest.substr(0, contentLength);
    {
        std::lock_guard lock(mutex_);
        // Recorded before any answer is sent, so a test that has its response will find the
        // request in Received().
        received_.push_back(request);
    }

    const std::string& path = request.path;
    auto number = [&](std::size_t prefix) { return std::stoull(path.substr(prefix)); };
    if (path.rfind("/status/", 0) == 0) {
        int status = static_cast<int>(number(8));
        std::string body = "status " + std::to_string(status);
        SendText(fd, Head(status, body.size()) + body);
    } else if (path == "/echo") {
        std::string body = request.method + "\n" + request.testHeader + "\n" + request.body;
        SendText(fd, Head(200, body.size()) + body);
    } else if (path.rfind("/bytes/", 0) == 0 || path.rfind("/slow/", 0) == 0) {
        // Picks the prefix length too: "/slow/" has 6 characters, "/bytes/" has 7.
        bool slow = path[1] == 's';
        std::uint64_t total = number(slow ? 6 : 7);
        if (!SendText(fd, Head(200, total))) return;
        std::vector<std::uint8_t> chunk(slow ? kSlowChunk : kChunk);
        for (std::uint64_t sent = 0; sent < total;) {
            std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), total - sent));
            // The pattern follows the position in the whole body, not in the chunk, so both paths
            // send identical bytes. The second 1 KiB chunk starts with 1024 % 251 = 20, so a lost
            // or repeated chunk shows.
            for (std::size_t i = 0; i < n; ++i) chunk[i] = PatternByte(sent + i);
            if (!SendAll(fd, chunk.data(), n)) {
                ++hangups_;
                return;
            }
            sent += n;
            // The pause doubles as a watch for the client leaving. No pause follows the last
            // chunk.
            if (slow && sent < total && WaitForHangup(fd, kSlowPauseMs)) {
                ++hangups_;
                return;
            }
        }
    } else if (path == "/stall") {
        SendText(fd, Head(200, 100) + std::string(10, 'x'));
        // Keeps the connection open with 90 bytes owing, until the client gives up or the server
        // stops.
        if (WaitForHangup(fd)) ++hangups_;
    } else if (path == "/silent") {
        if (WaitForHangup(fd)) ++hangups_;
    } else if (path.rfind("/redirect?to=", 0) == 0) {
        SendText(fd, Head(302, 0, "Location: " + path.substr(13) + "\r\n"));
    } else {
        SendText(fd, Head(404, 9) + "not found");
    }
}

}  // namespace platform::testing
