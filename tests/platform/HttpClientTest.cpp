/*
 * Drives HttpClient through a transport that answers from a table in memory. A test enters an
 * answer under its URL before sending; the client passes an exchange to Start, which pushes
 * status, length and body pieces into it and ends with Finish or Fail, and the test reads the
 * outcome from the handle. Unless an answer is held, all of this is over before the client's call
 * returns, so nothing has to be polled. Held exchanges are kept in order of arrival, and the test
 * drives them by hand to check what a cancel does midway.
 */
#include "platform/HttpClient.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "platform/TempFolder.h"

namespace fs = std::filesystem;
using platform::ErrorKind;
using platform::HttpClient;
using platform::HttpExchange;
using platform::HttpHandle;
using platform::HttpRequest;
using platform::MakeError;
using platform::testing::TempFolder;

namespace {

// Carries requests in-process, from a script, the way the built-in service and the fault tests
// do: no port is opened, and everything happens inside Start unless the answer is held back.
class ScriptedTransport : public platform::HttpTransport {
  public:
    // Tests fill this with designated initialisers, which must follow the order of declaration, so
    // moving a field can break them.
    struct Answer {
        int status = 200;
        std::string body;
        std::size_t chunk = 4;                      // bytes per delivery
        std::size_t failAfter = std::string::npos;  // deliver this much, then the line drops
        bool hold = false;                          // keep the exchange for the test to drive
    };
    std::map<std::string, Answer> answers;
    // Shared ownership keeps an exchange usable after its handle has been cancelled or destroyed.
    std::vector<std::shared_ptr<HttpExchange>> held;
    int wakes = 0;

    void Start(std::shared_ptr<HttpExchange> exchange) override {
        // Registered first, so that a held exchange has it as well. It captures a bare pointer to
        // the transport, which must therefore be alive whenever a cancel runs it; the fixture
        // keeps it for the whole test.
        exchange->OnCancel([this] { ++wakes; });
        auto it = answers.find(exchange->Request().url);
        if (it == answers.end()) {
            // An unknown URL ends as a Network error, as an unreachable host would, and not as a
            // 404.
            exchange->Fail(MakeError(ErrorKind::Network, "no route to " + exchange->Request().url));
            return;
        }
        const Answer& a = it->second;
        if (a.hold) {
            // The pointer is moved away here, so nothing below may touch the exchange.
            held.push_back(std::move(exchange));
            return;
        }
        exchange->SetStatus(a.status);
        // Announces the full length even when failAfter cuts the body short, so a broken transfer
        // shows 5000 received of 10000.
        exchange->SetTotal(a.body.size());
        // npos is the largest size_t, so without a planned failure the minimum is the whole body.
        std::size_t end = std::min(a.failAfter, a.body.size());
        // A body of 10 bytes with the default chunk goes out as 4, 4 and 2. An empty body makes no
        // delivery at all. A chunk of zero would never advance.
        for (std::size_t at = 0; at < end; at += a.chunk) {
            // False means that the client wants no more, because of a limit or a cancel. The Fail
            // that follows must not replace the cause already recorded.
            if (!exchange->Deliver(a.body.data() + at, std::min(a.chunk, end - at))) {
                exchange->Fail(MakeError(ErrorKind::Network, "the transport stopped"));
                return;
            }
        }
        // A planned failure ends in Fail even if it lies beyond the end of the body.
        if (a.failAfter != std::string::npos) {
            exchange->Fail(MakeError(ErrorKind::Network, "connection reset"));
        } else {
            exchange->Finish();
        }
    }
};

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class HttpClientTest : public ::testing::Test {
  protected:
    // Declared before the client, which is constructed from it: members are initialised in this
    // order.
    std::shared_ptr<ScriptedTransport> transport = std::make_shared<ScriptedTransport>();
    HttpClient client{transport};
    TempFolder temp;
};

TEST_F(HttpClientTest, ASwappedTransportAnswersWithNoPortOpened) {
    transport->answers["https://backend.example/functions/updateTime"] = {
        .status = 200, .body = R"({"result":{"status":2000}})"};
    transport->answers["https://cdn.example/missing.jpg"] = {.status = 404, .body = "no such picture"};

    HttpHandle ok = client.Post("https://backend.example/functions/updateTime", "{}");
    // Holds without waiting because Start has already run to its end inside Post.
    ASSERT_TRUE(ok.IsDone());
    EXPECT_TRUE(ok.Succeeded());
    EXPECT_EQ(ok.StatusCode(), 200);
    EXPECT_EQ(ok.Body(), R"({"result":{"status":2000}})");
    EXPECT_EQ(ok.Progress().received, ok.Progress().total);
    EXPECT_EQ(ok.Progress().Fraction(), 1.0f);

    HttpHandle missing = client.Get("https://cdn.example/missing.jpg");
    // An error status fails the request, yet the body stays readable next to the error.
    ASSERT_NE(missing.GetError(), nullptr);
    EXPECT_EQ(missing.GetError()->kind, ErrorKind::Http);
    EXPECT_EQ(missing.Body(), "no such picture");

    HttpHandle unrouted = client.Get("https://nowhere.example/");
    ASSERT_NE(unrouted.GetError(), nullptr);
    EXPECT_EQ(unrouted.GetError()->kind, ErrorKind::Network);
}

TEST_F(HttpClientTest, ADownloadAppearsWholeOrNotAtAll) {
    std::string archive(10000, 'z');
    transport->answers["https://s3.example/images.zip"] = {.body = archive, .chunk = 1000};
    transport->answers["https://s3.example/broken.zip"] = {.body = archive, .chunk = 1000, .failAfter = 5000};
    transport->answers["https://s3.example/empty.zip"] = {.body = ""};
    std::ofstream(temp / "old.zip") << "previous archive";

    HttpHandle good = client.Download("https://s3.example/images.zip", temp / "new.zip");
    ASSERT_TRUE(good.Succeeded());
    EXPECT_EQ(Slurp(temp / "new.zip"), archive);

    HttpHandle broken = client.Download("https://s3.example/broken.zip", temp / "old.zip");
    ASSERT_NE(broken.GetError(), nullptr);
    EXPECT_EQ(broken.GetError()->kind, ErrorKind::Network);
    // Five pieces of 1000 arrived before the line dropped. The old file is still whole, so they
    // cannot have been written over it.
    EXPECT_EQ(broken.Progress().received, 5000u);
    EXPECT_EQ(Slurp(temp / "old.zip"), "previous archive");

    // With no delivery to create the file, finishing has to do it.
    HttpHandle empty = client.Download("https://s3.example/empty.zip", temp / "empty.zip");
    ASSERT_TRUE(empty.Succeeded());
    EXPECT_TRUE(fs::exists(temp / "empty.zip"));
    EXPECT_EQ(fs::file_size(temp / "empty.zip"), 0u);

    // Just new.zip, old.zip and empty.zip: a leftover from the broken download would raise the
    // count.
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.path()), {}), 3);  // no partial files
}

TEST_F(HttpClientTest, BoundsStopTheTransportAndNameTheRealCause) {
    transport->answers["https://big.example/"] = {.body = std::string(5000, 'x'), .chunk = 1000};
    HttpRequest request{.url = "https://big.example/"};
    // Pieces are 1000 bytes, so the third would reach 3000 and is where the limit bites.
    request.maxBodyBytes = 2500;
    HttpHandle big = client.Send(request);
    ASSERT_NE(big.GetError(), nullptr);
    EXPECT_EQ(big.GetError()->kind, ErrorKind::TooLarge);  // not the transport's "stopped"
    EXPECT_LE(big.Progress().received, 2500u);

    // An error page for a download is kept in memory, but only its start.
    transport->answers["https://s3.example/denied.zip"] = {
        .status = 403, .body = std::string(200000, 'e'), .chunk = 50000};
    HttpHandle denied = client.Download("https://s3.example/denied.zip", temp / "denied.zip");
    ASSERT_NE(denied.GetError(), nullptr);
    EXPECT_EQ(denied.GetError()->kind, ErrorKind::Http);
    // The limit of 65536 falls inside the second piece of 50000, so a piece may have to be cut, or
    // dropped, to keep it.
    EXPECT_LE(denied.Body().size(), 64u * 1024);
    EXPECT_FALSE(denied.Body().empty());
    EXPECT_FALSE(fs::exists(temp / "denied.zip"));
}

TEST_F(HttpClientTest, ACancelIsFinalAtOnce) {
    transport->answers["https://slow.example/thumb_c.zip"] = {.hold = true};
    HttpHandle handle = client.Download("https://slow.example/thumb_c.zip", temp / "temp1.zip");
    ASSERT_EQ(transport->held.size(), 1u);
    // A reference of the test's own, used below to act as a transport that carries on after the
    // cancel.
    auto exchange = transport->held[0];
    exchange->SetStatus(200);
    ASSERT_TRUE(exchange->Deliver("half", 4));
    EXPECT_FALSE(handle.IsDone());
    // Bytes have arrived, but the final name must not appear before the download has finished.
    EXPECT_FALSE(fs::exists(temp / "temp1.zip"));

    handle.Cancel();
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(handle.GetError()->kind, ErrorKind::Cancelled);
    EXPECT_EQ(transport->wakes, 1);
    EXPECT_TRUE(exchange->IsCancelled());
    EXPECT_TRUE(fs::is_empty(temp.path()));  // the partial file is gone
    // What the transport does afterwards changes nothing.
    EXPECT_FALSE(exchange->Deliver("more", 4));
    // A late Finish must neither turn the cancel into a success nor put the file in place.
    exchange->Finish();
    EXPECT_EQ(handle.GetError()->kind, ErrorKind::Cancelled);
    EXPECT_FALSE(fs::exists(temp / "temp1.zip"));

    // Letting go of a handle cancels as well; a finished one has nothing left to cancel.
    transport->answers["https://slow.example/other"] = {.hold = true};
    { HttpHandle forgotten = client.Get("https://slow.example/other"); }
    // Only held requests are listed: 0 is the download above, 1 this one and 2 the one replaced
    // below.
    EXPECT_TRUE(transport->held[1]->IsCancelled());
    transport->answers["https://fast.example/"] = {.body = "done"};
    HttpHandle finished = client.Get("https://fast.example/");
    finished.Cancel();
    EXPECT_TRUE(finished.Succeeded());
    EXPECT_EQ(finished.Body(), "done");

    // Moving a handle onto another cancels the one it replaces.
    transport->answers["https://slow.example/third"] = {.hold = true};
    HttpHandle replaced = client.Get("https://slow.example/third");
    // The new request runs to its end first; then the assignment cancels the old one and takes
    // over the result.
    replaced = client.Get("https://fast.example/");
    EXPECT_TRUE(transport->held[2]->IsCancelled());
    EXPECT_EQ(replaced.Body(), "done");
}

TEST_F(HttpClientTest, AnEmptyHandleIsDoneWithNothing) {
    // An empty handle is done, so a loop that waits on it ends. It has not succeeded and has no
    // error either, so a caller must check the pointer before reading the kind.
    HttpHandle none;
    EXPECT_FALSE(none.IsValid());
    EXPECT_TRUE(none.IsDone());
    EXPECT_FALSE(none.Succeeded());
    EXPECT_EQ(none.Body(), "");
    EXPECT_EQ(none.GetError(), nullptr);
}

}  // namespace
