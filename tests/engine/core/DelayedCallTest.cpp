/*
 * Exercises two indirect ways of calling a component's methods: timed calls through invoke and
 * invokeRepeating, and messages sent to an object by name. In the timed tests a component logs
 * what ran and at which game time, while world.step supplies the time, so nothing runs until the
 * test steps the world. In the message test, receivers register their methods by name when they
 * awake, and the test checks who received what after sending to an object or up through its
 * parents.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/World.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

constexpr float kStep = 0.25f;

struct Downloader : Component {
    std::vector<std::string> calls;
    void note(const char* what) {
        calls.push_back(std::string(what) + "@" + std::to_string(world().time().time));
    }
    void CheckTimeOut() { note("timeout"); }
    void TrackProgress() { note("progress"); }
    void StopDownloading() {
        note("stop");
        // Cancels a repeating call from inside another timed call, so the list of pending calls
        // changes while the world is working through it.
        cancelInvoke(&Downloader::TrackProgress);
    }
    void Again() {
        note("again");
        invoke(&Downloader::Again, 0);  // waits for the next frame, never loops within one
    }
};

struct DelayedCalls : ::testing::Test {
    World world;
    Downloader& d = world.createObject("d").add<Downloader>();
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step(kStep);
    }
};

TEST_F(DelayedCalls, DelayedAndRepeatingInGameTime) {
    d.invoke(&Downloader::CheckTimeOut, 0.5f);
    d.invokeRepeating(&Downloader::TrackProgress, 0.25f, 0.5f);
    d.invoke(&Downloader::StopDownloading, 1.5f);
    EXPECT_TRUE(d.isInvoking(&Downloader::CheckTimeOut));
    // Eight steps make 2 s. Progress is due at 0.25, 0.75, 1.25 and 1.75, but the stop at 1.5
    // cancels the last of these.
    steps(8);
    EXPECT_THAT(d.calls, ElementsAre("progress@0.250000", "timeout@0.500000", "progress@0.750000",
                                     "progress@1.250000", "stop@1.500000"));
    EXPECT_FALSE(d.isInvoking());
}

TEST_F(DelayedCalls, CancelByMethodOrAll) {
    d.invoke(&Downloader::CheckTimeOut, 0.5f);
    d.invoke(&Downloader::TrackProgress, 0.5f);
    d.cancelInvoke(&Downloader::CheckTimeOut);
    EXPECT_FALSE(d.isInvoking(&Downloader::CheckTimeOut));
    EXPECT_TRUE(d.isInvoking(&Downloader::TrackProgress));
    steps(2);
    EXPECT_THAT(d.calls, ElementsAre("progress@0.500000"));
    // Even a delay of 0 does not call at once: the cancel below comes before the next step, so
    // this adds nothing to the log.
    d.invokeRepeating(&Downloader::TrackProgress, 0, 0.25f);
    d.invoke(&Downloader::CheckTimeOut, 1);
    d.cancelInvoke();
    steps(8);
    // The one entry is the progress call made before the second round of scheduling.
    EXPECT_EQ(d.calls.size(), 1u);
}

TEST_F(DelayedCalls, LongFramesCatchUpAndSelfReschedulingWaits) {
    d.invokeRepeating(&Downloader::TrackProgress, 0, 0.1f);
    world.step(0.35f);  // due at 0, 0.1, 0.2, 0.3
    // A single frame makes up for several intervals; the next call would be due at 0.4, beyond the
    // 0.35 reached.
    EXPECT_EQ(d.calls.size(), 4u);
    d.cancelInvoke();
    d.calls.clear();
    d.invoke(&Downloader::Again, 0);
    steps(3);
    // One call per step, although each call asks for the next with no delay.
    EXPECT_EQ(d.calls.size(), 3u);
}

TEST_F(DelayedCalls, ScaledTimeAndTheEndOfTheComponent) {
    // At half speed a step of 0.25 adds 0.125 to game time, so a delay of 0.25 needs two steps.
    world.setTimeScale(0.5f);
    d.invoke(&Downloader::CheckTimeOut, 0.25f);
    steps(1);
    EXPECT_TRUE(d.calls.empty());
    steps(1);
    EXPECT_EQ(d.calls.size(), 1u);

    Downloader& gone = world.createObject("gone").add<Downloader>();
    gone.invokeRepeating(&Downloader::TrackProgress, 0, 0.25f);
    // The repeating call is still pending here, and destroy() leaves the component in place until
    // a frame ends.
    gone.object().destroy();
    steps(4);  // ends with it, and never calls into freed memory
    EXPECT_FALSE(d.isInvoking());
}

TEST_F(DelayedCalls, TooShortAnIntervalIsRefused) {
    d.invokeRepeating(&Downloader::TrackProgress, 0, 0);
    // With an interval of 0 the due time would not move forward and catching up could not finish,
    // so the request leaves nothing pending.
    EXPECT_FALSE(d.isInvoking());
}

struct Popup : Component {
    std::vector<std::string> got;
    void awake() override {
        // Registering in awake() makes the names usable as soon as add() returns; the test sends
        // messages without stepping the world first.
        handleMessage("OnCloseButtonClick", &Popup::Close);
        handleMessage("UpdatePagination", &Popup::Page);
        handleMessage("OnText", &Popup::Text);
        handleMessage("OnScale", &Popup::Scale);
    }
    void Close() { got.push_back("close"); }
    void Page(int page) { got.push_back("page " + std::to_string(page)); }
    void Text(const std::string& s) { got.push_back("text " + s); }
    void Scale(float f) { got.push_back("scale " + std::to_string(f)); }
};

struct Host : Component {
    int closes = 0;
    void awake() override { handleMessage("OnCloseButtonClick", &Host::Close); }
    void Close() { ++closes; }
};

TEST(Messages, ByNameToEveryReceiverOfTheObject) {
    World world;
    Object& host = world.createObject("Canvas - Popup");
    Host& h = host.add<Host>();
    Object& panel = host.createChild("Panel - Difficulty");
    Popup& p = panel.add<Popup>();
    // Shares the panel with the Popup and listens to the same name, so one message has to reach
    // two components.
    Host& second = panel.add<Host>();

    panel.sendMessage("OnCloseButtonClick");
    panel.sendMessage("UpdatePagination", 3);
    panel.sendMessage("OnText", std::string("hello"));
    panel.sendMessage("OnScale", 2);                              // an int feeds a float receiver
    panel.sendMessage("UpdatePagination", std::string("wrong"));  // logged, not delivered
    panel.sendMessage("NobodyListens");                           // ignored
    EXPECT_THAT(p.got, ElementsAre("close", "page 3", "text hello", "scale 2.000000"));
    EXPECT_EQ(second.closes, 1);
    // sendMessage stays on the object it is called on; the Host on the parent hears nothing.
    EXPECT_EQ(h.closes, 0);

    p.handleMessage("UpdatePagination", &Popup::Close);  // registered again: replaces, never doubles
    p.got.clear();
    panel.sendMessage("UpdatePagination", 1);
    // The message carried an int, yet a method without parameters accepts it and the argument is
    // dropped.
    EXPECT_THAT(p.got, ElementsAre("close"));

    // The walk begins at the panel itself, so its Popup and Host are called again before the
    // parent's Host gets its first call.
    panel.sendMessageUpwards("OnCloseButtonClick");
    EXPECT_EQ(h.closes, 1);
    EXPECT_EQ(second.closes, 2);
    EXPECT_THAT(p.got, ElementsAre("close", "close"));
}

}  // namespace
