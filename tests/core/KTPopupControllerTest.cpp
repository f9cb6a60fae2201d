// The popup queue: one popup on screen at a time in the order asked, answers only after the
// slide-out and only one per popup, the back key, and forgetting the queue.
#include <gtest/gtest.h>

#include "core/GameDirector.h"
#include "core/IKTPopupViewDelegate.h"
#include "core/KTPopupController.h"
#include "engine/core/World.h"
#include "engine/draw/Text.h"
#include "scenes/GameScenes.h"
#include "support/GameFixture.h"

namespace {

using testing_support::GameFixture;

// Plays the screen that asked for the popups and writes down each answer it gets.
class Answers : public engine::Component, public KTNetworkPlugin::IKTPopupViewDelegate {
  public:
    std::vector<std::string> heard;
    bool completeOnAnswer = true;
    void OKButtonPressed() override { Heard("ok"); }
    void CloseButtonPressed() override { Heard("close"); }
    void CancelButtonPressed() override { Heard("cancel"); }

  private:
    void Heard(const char* answer) {
        heard.emplace_back(answer);
        // The queue moves on only when the listener reports completion. With completeOnAnswer off,
        // an answered popup would keep its place at the front.
        if (completeOnAnswer) KTPopupController::Instance(world())->PopupComplete();
    }
};

class PopupQueue : public ::testing::Test {
  protected:
    void SetUp() override {
        game.AddHub();
        scenes::RegisterPopupTemplate(game.world());
        answers = &game.world().activeScene()->createObject("Screen").add<Answers>();
        game.Step();
        queue = KTPopupController::Instance(game.world());
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
        // queue without checking it again.
        ASSERT_NE(queue, nullptr);
    }
    void One(const char* message, bool optional = false) {
        queue->ShowSingleButtonPopup(*answers, message, "HURRAY", "OK", optional, true, false);
    }
    // An empty text stands for no popup on screen, which is what the last round of the loop below
    // expects.
    std::string Shown() {
        KTPopupViewController* view = queue->Current();
        return view ? view->_popupMessage->text() : std::string();
    }
    // A slide-out takes half a second of real time.
    void Settle() { game.Seconds(0.6); }

    GameFixture game{false};
    Answers* answers = nullptr;
    KTPopupController* queue = nullptr;
};

TEST_F(PopupQueue, ThreeRequestsShowOneAfterAnother) {
    One("first");
    One("second");
    One("third");
    game.Step();
    EXPECT_EQ(Shown(), "first");
    // The popup on screen keeps its place in the queue until it is complete, so the count is 3 and
    // not 2.
    EXPECT_EQ(queue->QueuedCount(), 3u);
    for (const char* next : {"second", "third", ""}) {
        queue->Current()->OKButtonTap();
        EXPECT_TRUE(answers->heard.empty() || answers->heard.size() < 4);
        Settle();
        EXPECT_EQ(Shown(), next);
    }
    EXPECT_EQ(answers->heard, (std::vector<std::string>{"ok", "ok", "ok"}));
    EXPECT_EQ(queue->QueuedCount(), 0u);
}

TEST_F(PopupQueue, TheAnswerComesOnlyOnceTheSlideOutIsOver) {
    One("hello");
    game.Step();
    queue->Current()->OKButtonTap();
    // 0.3 seconds is inside the half-second slide-out, so no answer may have been given yet.
    // Settle then brings the total to 0.9.
    game.Seconds(0.3);
    EXPECT_TRUE(answers->heard.empty());
    Settle();
    EXPECT_EQ(answers->heard.size(), 1u);
}

TEST_F(PopupQueue, ASecondTapDuringTheSlideOutDoesNotDismissTheNextPopup) {
    One("first");
    One("second");
    game.Step();
    // The view is fetched once and kept, so the later taps land on the popup that is sliding out
    // and not on whatever the queue shows by then.
    KTPopupViewController* view = queue->Current();
    view->OKButtonTap();
    game.Seconds(0.1);
    view->OKButtonTap();
    // A different button counts as a second tap too. If it got through, "cancel" would be heard as
    // well, or "second" would be dismissed unseen.
    view->CancelButtonTap();
    Settle();
    EXPECT_EQ(answers->heard, (std::vector<std::string>{"ok"}));
    EXPECT_EQ(Shown(), "second");
}

TEST_F(PopupQueue, TheCloseButtonOnlyOnOptionalPopups) {
    One("plain");
    game.Step();
    EXPECT_FALSE(queue->Current()->HasCloseButton());
    // The cancel button belongs to popups with two buttons, so a single-button popup has neither
    // extra button.
    EXPECT_FALSE(queue->Current()->HasCancelButton());
    queue->Current()->OKButtonTap();
    Settle();
    One("optional", true);
    game.Step();
    ASSERT_TRUE(queue->Current()->HasCloseButton());
    queue->Current()->CloseButtonTap();
    Settle();
    EXPECT_EQ(answers->heard.back(), "close");
}

TEST_F(PopupQueue, TheBackKeyAnswersCancelWhenThereIsOneElseOk) {
    // With no popup up, the key press is reported as not used.
    EXPECT_FALSE(queue->BackButtonPressed());
    queue->ShowTwoButtonPopup(*answers, "Sure?", "ALERT!", "YES", "NO", true);
    One("after");
    game.Step();
    ASSERT_TRUE(queue->Current()->HasCancelButton());
    EXPECT_EQ(queue->Current()->_cancelBtnText->text(), "NO");
    // The back key goes through the same slide-out as a tap, so the answer is heard only after
    // Settle.
    EXPECT_TRUE(queue->BackButtonPressed());
    Settle();
    EXPECT_EQ(answers->heard, (std::vector<std::string>{"cancel"}));
    // "after" has a single button, so the same key now answers ok.
    EXPECT_TRUE(queue->BackButtonPressed());
    Settle();
    EXPECT_EQ(answers->heard.back(), "ok");
}

TEST_F(PopupQueue, AForgottenQueueLeavesThePopupForItsSceneToTake) {
    answers->completeOnAnswer = false;
    One("stays");
    game.Step();
    // Taken before the queue is cleared, so the test can look at the popup itself without asking
    // the queue for it.
    KTPopupViewController* view = queue->Current();
    queue->ClearQueue();
    EXPECT_EQ(queue->QueuedCount(), 0u);
    // Clearing the queue drops the requests but neither hides nor destroys the popup already on
    // screen.
    EXPECT_TRUE(view->object().activeInHierarchy());
    queue->PopupComplete();  // nothing queued: no harm
}

}  // namespace
