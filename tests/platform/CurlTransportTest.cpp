/*
 * Runs HTTP requests through a client and its curl transport against a small local server, and
 * checks how they end: status and body, what is refused before it is sent, files written, limits
 * on size and time, cancelling, and certificates. A request gives back a handle at once and goes
 * on in the background, so a test waits for the handle before reading the result, unless the point
 * is that it is already done. A null error means success, and the error's kind tells the failures
 * apart. A listener with a full queue and an openssl process cover the cases the small server does
 * not.
 */
#include "platform/CurlTransport.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>

#include "platform/HttpClient.h"
#include "platform/HttpTestSupport.h"
#include "platform/RunProgram.h"
#include "platform/TempFolder.h"
#include "platform/TinyHttpServer.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using platform::ErrorKind;
using platform::HttpClient;
using platform::HttpHandle;
using platform::HttpRequest;
using platform::testing::PollUntil;
using platform::testing::TempFolder;
using platform::testing::TinyHttpServer;
using platform::testing::WaitDone;

namespace {

// Builds the body that /bytes and /slow are expected to send. Byte i comes from the server's own
// PatternByte, so the comparison covers content and order as well as length.
std::string Pattern(std::uint64_t size) {
    std::string s(size, '\0');
    for (std::uint64_t i = 0; i < size; ++i) s[i] = static_cast<char>(TinyHttpServer::PatternByte(i));
    return s;
}

// Reads in binary so that no byte is translated. A file that cannot be opened gives an empty
// string, not an error.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Members are destroyed in reverse order, so the server, declared first, is still there while the
// client and the transport shut down. The transport is kept as a member beside the client so that
// a test can let go of both.
class CurlTransportTest : public ::testing::Test {
  protected:
    TinyHttpServer server;
    std::shared_ptr<platform::CurlTransport> transport = std::make_shared<platform::CurlTransport>();
    HttpClient client{transport};
    TempFolder temp;
};

TEST_F(CurlTransportTest, StatusCodesAndBodies) {
    struct Case {
        std::string path;
        int status;
        std::string body;
        bool ok;
    };
    // The line between success and failure runs between 399 and 400. An empty body is a success,
    // and a redirect reports the status and body of the page it leads to.
    const Case cases[] = {
        {"/status/200", 200, "status 200", true},
        {"/status/201", 201, "status 201", true},
        {"/status/399", 399, "status 399", true},
        {"/status/400", 400, "status 400", false},
        {"/status/404", 404, "status 404", false},
        {"/status/503", 503, "status 503", false},
        {"/bytes/0", 200, "", true},
        {"/redirect?to=/bytes/5", 200, Pattern(5), true},
        {"/no-such-page", 404, "not found", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        HttpHandle handle = client.Get(server.Url(c.path));
        ASSERT_TRUE(WaitDone(handle));
        EXPECT_EQ(handle.StatusCode(), c.status);
        EXPECT_EQ(handle.Body(), c.body);  // kept for errors too
        EXPECT_EQ(handle.Succeeded(), c.ok);
        // An error status is still a complete answer: the handle keeps code and body, and the
        // message has to contain the number, such as 503.
        if (!c.ok) {
            ASSERT_NE(handle.GetError(), nullptr);
            EXPECT_EQ(handle.GetError()->kind, ErrorKind::Http);
            EXPECT_NE(handle.GetError()->message.find(std::to_string(c.status)), std::string::npos);
        }
    }
}

TEST_F(CurlTransportTest, PostCarriesHeadersAndABodyOfAnyBytes) {
    // The length is given because the text holds a zero byte, where a plain C string would end: 13
    // characters of JSON and three raw bytes make 16.
    std::string body("{\"appId\":\"x\"}\0\x01\xff", 16);
    HttpHandle handle = client.Post(server.Url("/echo"), body,
                                    {{"X-Test", "rest key"}, {"Content-Type", "application/json"}});
    ASSERT_TRUE(WaitDone(handle));
    ASSERT_TRUE(handle.Succeeded()) << handle.GetError()->message;
    // The echo page answers with the method, the X-Test header and the body, so one comparison
    // covers all three.
    EXPECT_EQ(handle.Body(), "POST\nrest key\n" + body);

    HttpHandle get = client.Get(server.Url("/echo"), {{"X-Test", "signed"}});
    ASSERT_TRUE(WaitDone(get));
    EXPECT_EQ(get.Body(), "GET\nsigned\n");
}

TEST_F(CurlTransportTest, OnlyHttpAndHttpsAreFetched) {
    for (const char* url : {"ftp://127.0.0.1/x", "file:///etc/passwd", "gopher://127.0.0.1/",
                            "javascript:alert(1)", "", "http://", "http:///etc/passwd", "127.0.0.1/x"}) {
        SCOPED_TRACE(url);
        HttpHandle handle = client.Get(url);
        EXPECT_TRUE(handle.IsDone());  // refused at once, nothing sent
        ASSERT_NE(handle.GetError(), nullptr);
        EXPECT_EQ(handle.GetError()->kind, ErrorKind::Refused);
    }
    // A header that would add a line of its own.
    HttpHandle smuggler = client.Get(server.Url("/echo"), {{"X-Test", "a\r\nX-Admin: yes"}});
    ASSERT_NE(smuggler.GetError(), nullptr);
    EXPECT_EQ(smuggler.GetError()->kind, ErrorKind::Refused);
    // The header case was aimed at this server, so an empty list shows that the request was
    // stopped before it was sent.
    EXPECT_TRUE(server.Received().empty());

    // Nor after a redirect; the scheme test does not care about letter case.
    HttpHandle redirected = client.Get(server.Url("/redirect?to=file:///etc/passwd"));
    // The first hop is a proper http request and does go out. The refusal comes with the server's
    // answer, so this one has to be waited for.
    ASSERT_TRUE(WaitDone(redirected));
    ASSERT_NE(redirected.GetError(), nullptr);
    EXPECT_EQ(redirected.GetError()->kind, ErrorKind::Refused);
    HttpHandle upper = client.Get("HTTP://127.0.0.1:" + std::to_string(server.Port()) + "/status/200");
    ASSERT_TRUE(WaitDone(upper));
    EXPECT_TRUE(upper.Succeeded());
}

TEST_F(CurlTransportTest, DownloadsStreamToAFileThatAppearsWhenComplete) {
    // 24 MiB, far above the 1 MiB body limit set below. A limit wrongly applied to downloads would
    // end this request with an error.
    constexpr std::uint64_t kSize = 24u << 20;
    HttpRequest request{.url = server.Url("/bytes/" + std::to_string(kSize)),
                        .downloadTo = temp / "temp.zip"};
    request.maxBodyBytes = 1u << 20;  // a bound on memory only: the file may be larger
    HttpHandle handle = client.Send(request);
    ASSERT_TRUE(WaitDone(handle));
    ASSERT_TRUE(handle.Succeeded()) << handle.GetError()->message;
    // The bytes went to the file, so the handle holds no copy in memory.
    EXPECT_TRUE(handle.Body().empty());
    EXPECT_EQ(handle.Progress().received, kSize);
    EXPECT_EQ(handle.Progress().total, kSize);
    EXPECT_EQ(fs::file_size(temp / "temp.zip"), kSize);
    EXPECT_EQ(Slurp(temp / "temp.zip"), Pattern(kSize));
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.path()), {}), 1);  // no partial file left

    // While it comes in, the file is not there yet under its name.
    HttpHandle slow = client.Download(server.Url("/slow/50000"), temp / "thumb.zip");
    // Stopping on IsDone as well ends the wait early if the request fails. The next check then
    // tells a running transfer from a finished one.
    ASSERT_TRUE(PollUntil([&] { return slow.Progress().received > 0 || slow.IsDone(); }));
    EXPECT_FALSE(slow.IsDone());
    // The full size is known while the transfer is still running, so progress can be shown as a
    // share.
    EXPECT_GT(slow.Progress().total, 0u);
    EXPECT_FALSE(fs::exists(temp / "thumb.zip"));
    ASSERT_TRUE(WaitDone(slow));
    EXPECT_EQ(Slurp(temp / "thumb.zip"), Pattern(50000));
}

TEST_F(CurlTransportTest, AFailedDownloadLeavesTheOldFile) {
    // The unnamed stream closes at the end of this statement, so the old content is in the file
    // before the request starts.
    std::ofstream(temp / "images.zip") << "the archive from last time";
    HttpHandle missing = client.Download(server.Url("/status/404"), temp / "images.zip");
    ASSERT_TRUE(WaitDone(missing));
    ASSERT_NE(missing.GetError(), nullptr);
    EXPECT_EQ(missing.GetError()->kind, ErrorKind::Http);
    // The body of an error answer goes to the handle, even for a download, and not into the target
    // file.
    EXPECT_EQ(missing.Body(), "status 404");

    HttpRequest stalling{.url = server.Url("/stall"), .downloadTo = temp / "images.zip", .stallTimeout = 1s};
    HttpHandle stalled = client.Send(stalling);
    ASSERT_TRUE(WaitDone(stalled));
    ASSERT_NE(stalled.GetError(), nullptr);
    // Checked after two different failures, a 404 and a transfer that stalled. Neither may touch
    // the old archive, and the single entry counted next means that no partial file stayed behind.
    EXPECT_EQ(Slurp(temp / "images.zip"), "the archive from last time");
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.path()), {}), 1);

    // The transport does not make the missing parent folder; the request ends with NotFound.
    HttpHandle noFolder = client.Download(server.Url("/bytes/10"), temp / "no-folder" / "x.zip");
    ASSERT_TRUE(WaitDone(noFolder));
    ASSERT_NE(noFolder.GetError(), nullptr);
    EXPECT_EQ(noFolder.GetError()->kind, ErrorKind::NotFound);
}

TEST_F(CurlTransportTest, AnswersKeptInMemoryAreBounded) {
    HttpRequest request{.url = server.Url("/bytes/2000000")};
    // Half of the 2000000 bytes the server sends. Without downloadTo the body is held in memory,
    // and there this limit applies.
    request.maxBodyBytes = 1000000;
    HttpHandle handle = client.Send(request);
    ASSERT_TRUE(WaitDone(handle));
    ASSERT_NE(handle.GetError(), nullptr);
    EXPECT_EQ(handle.GetError()->kind, ErrorKind::TooLarge);
}

// A listening socket whose queue is full: the kernel drops new connection attempts, so a
// client waits for its connection exactly as with an unreachable server.
class FullListener {
  public:
    // The backlog is zero and nothing ever calls accept, so the three connections opened here are
    // enough to fill the queue. Binding to port 0 lets the kernel choose a free port.
    FullListener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd_, 0);
        // This overwrites address with the port the kernel chose; the connects below use the same
        // variable and need it.
        socklen_t size = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        for (int i = 0; i < 3; ++i) {
            // Non-blocking, because a connect that finds the queue full would otherwise hold up
            // the constructor.
            int c = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            (void)::connect(c, reinterpret_cast<sockaddr*>(&address), sizeof address);
            // The sockets stay open until the destructor, so that they go on holding their places
            // in the queue.
            fillers_.push_back(c);
        }
        ::usleep(50000);  // let the handshakes that fit complete
    }
    ~FullListener() {
        for (int c : fillers_) ::close(c);
        ::close(fd_);
    }
    int Port() const { return port_; }

  private:
    int fd_ = -1;
    int port_ = 0;
    std::vector<int> fillers_;
};

TEST_F(CurlTransportTest, ConnectAndStallTimeOuts) {
    FullListener full;
    HttpRequest connecting{.url = "http://127.0.0.1:" + std::to_string(full.Port()) + "/",
                           .connectTimeout = 300ms};
    // The three requests are started before any is waited for, so their time limits run side by
    // side and the test takes about as long as the slowest.
    HttpHandle notConnecting = client.Send(connecting);

    HttpRequest silent{.url = server.Url("/silent"), .stallTimeout = 1s};
    HttpRequest stall{.url = server.Url("/stall"), .stallTimeout = 1s};
    HttpHandle silentHandle = client.Send(silent);
    HttpHandle stallHandle = client.Send(stall);
    for (HttpHandle* h : {&notConnecting, &silentHandle, &stallHandle}) {
        ASSERT_TRUE(WaitDone(*h));
        ASSERT_NE(h->GetError(), nullptr);
        EXPECT_EQ(h->GetError()->kind, ErrorKind::Timeout) << h->GetError()->message;
    }
    // The limit on the whole request is separate from the stall limit: it ends a transfer that is
    // still receiving data.
    HttpRequest whole{.url = server.Url("/slow/1000000"), .totalTimeout = 300ms};
    HttpHandle tooLong = client.Send(whole);
    ASSERT_TRUE(WaitDone(tooLong));
    ASSERT_NE(tooLong.GetError(), nullptr);
    EXPECT_EQ(tooLong.GetError()->kind, ErrorKind::Timeout);
}

TEST_F(CurlTransportTest, CancelIsImmediateAndDropsTheConnection) {
    HttpHandle slow = client.Download(server.Url("/slow/1000000"), temp / "temp1.zip");
    // Waiting for the first bytes makes sure that the cancel meets a running transfer and not one
    // that has yet to connect.
    ASSERT_TRUE(PollUntil([&] { return slow.Progress().received > 0; }));
    slow.Cancel();
    // No wait here: the handle has to be done by the time Cancel returns.
    EXPECT_TRUE(slow.IsDone());
    ASSERT_NE(slow.GetError(), nullptr);
    EXPECT_EQ(slow.GetError()->kind, ErrorKind::Cancelled);
    EXPECT_TRUE(fs::is_empty(temp.path()));  // the partial file went with it
    // The server notices the closed connection in its own time, so this is polled.
    EXPECT_TRUE(PollUntil([&] { return server.Hangups() == 1; }));

    // Letting go of a handle cancels its request, even one waiting on a silent server.
    {
        HttpHandle forgotten = client.Get(server.Url("/silent"));
        // Two requests received means the download above and this one. The handle must not go
        // before its request has reached the server, or there would be no connection to hang up.
        ASSERT_TRUE(PollUntil([&] { return server.Received().size() == 2; }));
    }
    EXPECT_TRUE(PollUntil([&] { return server.Hangups() == 2; }));
}

TEST_F(CurlTransportTest, ClosingTheTransportEndsWhatIsRunning) {
    HttpHandle silent = client.Get(server.Url("/silent"));
    ASSERT_TRUE(PollUntil([&] { return !server.Received().empty(); }));
    // The client shares ownership of the transport. Both references have to go, or the reset below
    // would not destroy it.
    client = HttpClient(nullptr);
    transport.reset();  // joins its thread
    // The handle outlives the transport and stays readable. It is checked without waiting, since
    // nothing is left running that could finish it later.
    ASSERT_TRUE(silent.IsDone());
    ASSERT_NE(silent.GetError(), nullptr);
    EXPECT_EQ(silent.GetError()->kind, ErrorKind::Cancelled);
}

// An HTTPS server with a certificate of its own making, run by the openssl tool.
class TlsServer {
  public:
    // Makes the certificate, starts the server in a child process and waits until it answers. If a
    // step fails, port_ stays 0, which the test checks before going on.
    explicit TlsServer(const fs::path& folder) : cert_(folder / "cert.pem") {
        fs::path key = folder / "key.pem";
        // The certificate is made out to localhost alone, which the last check of the test depends
        // on. The key has no passphrase, so the server can start without asking for one.
        int made = platform::testing::RunProgram(
            {"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
             "-days", "2", "-subj", "/CN=localhost", "-addext", "subjectAltName=DNS:localhost", "-keyout",
             key.string(), "-out", cert_.string()},
            {.stdoutFile = folder / "req.log"});
        if (made != 0) return;
        int port = FreePort();
        pid_ = ::fork();
        // The child never leaves this branch: either openssl takes its place, or _exit ends it
        // without running destructors that belong to the parent.
        if (pid_ == 0) {
            int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, 1);
            ::dup2(quiet, 2);
            std::string accept = "127.0.0.1:" + std::to_string(port);
            ::execlp("openssl", "openssl", "s_server", "-accept", accept.c_str(), "-cert", cert_.c_str(),
                     "-key", key.c_str(), "-www", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Ready once it takes connections.
        if (PollUntil([&] { return Accepts(port); })) port_ = port;
    }
    ~TlsServer() {
        // The check matters: given -1, kill would signal every process it is allowed to reach.
        // Waiting afterwards collects the child, so that no zombie is left.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    int Port() const { return port_; }
    const fs::path& Certificate() const { return cert_; }

  private:
    // Port 0 asks the kernel to pick a port when the address is bound. Port and address are stored
    // in network byte order.
    static sockaddr_in Loopback(int port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        return address;
    }
    // A port nobody holds right now; the server takes it a moment later.
    static int FreePort() {
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = Loopback(0);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t size = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
        ::close(fd);
        return ntohs(address.sin_port);
    }
    // A trial connection, closed again at once. While the server is not listening yet, loopback
    // refuses it straight away and the caller polls again.
    static bool Accepts(int port) {
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = Loopback(port);
        bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return connected;
    }

    fs::path cert_;
    pid_t pid_ = -1;
    int port_ = 0;
};

TEST_F(CurlTransportTest, CertificatesAreChecked) {
    TlsServer tls(temp.path());
    ASSERT_GT(tls.Port(), 0) << "the openssl tool could not start a server";
    std::string url = "https://localhost:" + std::to_string(tls.Port()) + "/";

    // The fixture's client has not been told about this certificate, which is signed by its own
    // key, so the handshake fails and no status arrives.
    HttpHandle untrusted = client.Get(url);
    ASSERT_TRUE(WaitDone(untrusted));
    ASSERT_NE(untrusted.GetError(), nullptr);
    EXPECT_EQ(untrusted.GetError()->kind, ErrorKind::Network);
    EXPECT_NE(untrusted.GetError()->message.find("certificate"), std::string::npos)
        << untrusted.GetError()->message;

    // This needs a transport of its own, because the certificate file to accept is handed over
    // when the transport is built.
    HttpClient trusting(
        std::make_shared<platform::CurlTransport>(platform::CurlOptions{.caFile = tls.Certificate()}));
    HttpHandle trusted = trusting.Get(url);
    ASSERT_TRUE(WaitDone(trusted));
    EXPECT_TRUE(trusted.Succeeded()) << trusted.GetError()->message;
    EXPECT_EQ(trusted.StatusCode(), 200);

    // The right certificate for another name is still refused.
    HttpHandle wrongName = trusting.Get("https://127.0.0.1:" + std::to_string(tls.Port()) + "/");
    ASSERT_TRUE(WaitDone(wrongName));
    // Server, certificate and client are the same as in the request that succeeded; the address is
    // the one difference.
    EXPECT_NE(wrongName.GetError(), nullptr);
}

}  // namespace
