// How the client's tasks live: answers that come later (as over a real network), a save nobody
// waits for, a cancel, a client that goes away, and answers that are no answers at all.
#include <gtest/gtest.h>

#include "platform/HttpExchange.h"
#include "platform/backend/BackendServices.h"
#include "platform/backend/ParseClient.h"

namespace {

using namespace platform::backend;

// Holds every request until told, then hands it to the service behind it (or answers it itself).
class HeldTransport : public platform::HttpTransport {
  public:
    explicit HeldTransport(std::shared_ptr<platform::HttpTransport> inner) : inner_(std::move(inner)) {}
    void Start(std::shared_ptr<platform::HttpExchange> exchange) override {
        held.push_back(std::move(exchange));
    }
    void ReleaseAll() {
        // Moved out before the loop because the service may answer inside Start and lead the
        // client to send its next request. That request would otherwise grow held while the loop
        // walks it; now it lands in the emptied list and waits for the next release.
        auto now = std::move(held);
        held.clear();
        for (auto& e : now)
            if (!e->IsCancelled()) inner_->Start(e);
    }
    void AnswerAll(int status, const std::string& body) {
        auto now = std::move(held);
        held.clear();
        for (auto& e : now) {
            // Status first, then body, then Finish, which ends the exchange. inner_ is not asked,
            // so a test can play answers the built-in service does not give.
            e->SetStatus(status);
            (void)e->Deliver(body.data(), body.size());
            e->Finish();
        }
    }
    std::vector<std::shared_ptr<platform::HttpExchange>> held;

  private:
    std::shared_ptr<platform::HttpTransport> inner_;
};

class ParseTaskTest : public ::testing::Test {
  protected:
    // clock_ is initialised at its declaration, so it is ready when this body opens the service
    // with it.
    ParseTaskTest() {
        service_ = backend_testing::BuiltInService(clock_);
        held_ = std::make_shared<HeldTransport>(service_.transport);
        settings_ = service_.settings;
        settings_.masterKey.clear();
    }
    // Answers and polls until nothing is pending, as frames would.
    void RunFrames(ParseClient& client) {
        // Twenty frames are a cap: a task that never ends fails the caller's check instead of
        // hanging the run. Release comes before Update, so a request sent during Update waits for
        // the next frame.
        for (int frame = 0; frame < 20 && client.PendingCount() > 0; ++frame) {
            held_->ReleaseAll();
            client.Update();
        }
    }

    std::shared_ptr<platform::ManualClock> clock_ =
        std::make_shared<platform::ManualClock>(*platform::DateTime::FromCivil(2031, 3, 5, 12));
    backend_testing::ServiceUnderTest service_;
    std::shared_ptr<HeldTransport> held_;
    ParseSettings settings_;
};

TEST_F(ParseTaskTest, ASaveNobodyWaitsForStillGoesOutRowAfterRow) {
    ParseClient client(settings_, held_);
    ParseUser user = ParseUser::Create();
    user.SetUsername("later");
    user.SetPassword("482915");
    auto signUp = client.SignUp(user);
    EXPECT_FALSE(signUp.IsDone()) << "nothing has answered yet";
    RunFrames(client);
    ASSERT_TRUE(signUp.IsCompleted());

    ParseObject state("UserState");
    state.Set("purchaseState", R"({"purchaseStateArray": []})");
    user.Set("userState", state);
    (void)client.Save(user);  // the game saves the player and goes on
    // The task handle was dropped at once, so the client itself keeps the save alive. Two rows to
    // store count as one pending task.
    EXPECT_EQ(client.PendingCount(), 1u);
    held_->ReleaseAll();
    client.Update();
    EXPECT_FALSE(state.IsNew()) << "the state row went first";
    EXPECT_TRUE(user.IsDirty()) << "the player's own save waits for the next frame";
    RunFrames(client);
    EXPECT_EQ(client.PendingCount(), 0u);
    EXPECT_FALSE(user.IsDirty());

    // Goes past held_ to the service, which answers within the call, so these tasks are complete
    // without polling.
    ParseClient reader(settings_, service_.transport);
    ASSERT_TRUE(reader.LogIn("later", "482915").IsCompleted());
    auto read = reader.Fetch(ParseObject::CreateWithoutData("_User", user.ObjectId()));
    ASSERT_TRUE(read.IsCompleted());
    EXPECT_EQ(read.Result().GetObject("userState")->ObjectId(), state.ObjectId());
}

TEST_F(ParseTaskTest, CancellingATaskOrDroppingTheClientEndsItsRequest) {
    auto client = std::make_unique<ParseClient>(settings_, held_);
    auto cancelled = client->Count(ParseQuery("Configurations"));
    ASSERT_EQ(held_->held.size(), 1u);
    auto exchange = held_->held.front();
    cancelled.Cancel();
    EXPECT_TRUE(cancelled.IsCancelled());
    client->Update();
    EXPECT_EQ(client->PendingCount(), 0u);
    EXPECT_TRUE(exchange->IsCancelled());
    // Empties the queue so that front() below is the request of orphan and not the cancelled one.
    held_->held.clear();

    auto orphan = client->Find(ParseQuery("Configurations"));
    auto orphanExchange = held_->held.front();
    // The task handle outlives the client, so destruction has to leave it done; a caller polling
    // it would otherwise wait forever.
    client.reset();
    EXPECT_TRUE(orphan.IsDone());
    EXPECT_TRUE(orphan.IsCancelled());
    EXPECT_TRUE(orphanExchange->IsCancelled());
}

TEST_F(ParseTaskTest, AnswersThatAreNoAnswersFaultWithACode) {
    ParseClient client(settings_, held_);
    struct Case {
        int status;
        std::string body;
        int code;
    };
    // A 200 is not enough: HTML is no JSON, and an object with rows lacks the list a query
    // expects, so both give kInvalidJson. Under an error status, a body that does not parse gives
    // kOtherCause, while one with its own code passes that on, here 102.
    for (const Case& c : {Case{200, "<html>gateway</html>", parse_code::kInvalidJson},
                          Case{200, R"({"rows": []})", parse_code::kInvalidJson},
                          Case{502, "<html>bad gateway</html>", parse_code::kOtherCause},
                          Case{400, R"({"code": 102, "error": "bad query"})", 102}}) {
        auto found = client.Find(ParseQuery("Configurations"));
        held_->AnswerAll(c.status, c.body);
        ASSERT_TRUE(found.IsDone());
        EXPECT_TRUE(found.IsFaulted()) << c.body;
        EXPECT_EQ(found.Error().code, c.code) << c.body;
    }
    auto unreachable = client.Count(ParseQuery("Configurations"));
    // Here neither status nor body arrives; the transport's Network error has to come out as
    // kConnectionFailed.
    held_->held.front()->Fail(platform::MakeError(platform::ErrorKind::Network, "could not connect"));
    held_->held.clear();
    ASSERT_TRUE(unreachable.IsDone());
    EXPECT_EQ(unreachable.Error().code, parse_code::kConnectionFailed);
}

}  // namespace
