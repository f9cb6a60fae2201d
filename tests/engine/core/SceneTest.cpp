/*
 * Drives one World through loading, unloading and instantiating, and reads the outcome from its
 * scene list, its lookups and a shared log of lifecycle calls. The fixture registers three scene
 * builders but loads none, so each test picks its own starting point. A plain load between frames
 * takes effect at once, while a load or unload asked for inside a step, or an asynchronous load,
 * is finished by the end of a step. That is why several tests check both before and after
 * world.step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Recorder.h"
#include "engine/core/World.h"

using namespace engine;
using enginetest::kFrame;
using enginetest::Log;
using enginetest::Recorder;
using ::testing::ElementsAre;

namespace {

// Fields a builder sets must be there by awake.
struct Configured : Component {
    // The two defaults differ so that a failure explains itself: 0 in seenInAwake means awake ran
    // before the builder set the field, -1 that it never ran.
    int value = 0;
    int seenInAwake = -1;
    void awake() override { seenInAwake = value; }
};

// The transit scene's job: add the next scene and stay active.
struct Loader : Component {
    std::string target;
    bool loaded = false;
    void start() override { loaded = world().loadScene(target, LoadMode::Additive); }
};

struct Scenes : ::testing::Test {
    Log log;  // before the world, whose end still writes to it
    World world;
    std::vector<std::pair<std::string, LoadMode>> notices;
    // Members die in reverse order: owner first, then the notices its subscriber writes to, then
    // the world.
    Lifetime owner;

    void SetUp() override {
        world.registerScene("Menu", [this](Scene& s) {
            Object& o = s.createObject("Canvas - Menu");
            o.add<Configured>().value = 3;
            o.add<Recorder>(log, "menu");
        });
        world.registerScene("Empty",
                            [](Scene& s) { s.createObject("LoadLevel").add<Loader>().target = "Puzzle"; });
        world.registerScene("Puzzle",
                            [this](Scene& s) { s.createObject("Board").add<Recorder>(log, "board"); });
        world.sceneLoaded.subscribe(owner,
                                    [this](Scene& s, LoadMode m) { notices.emplace_back(s.name(), m); });
    }
};

TEST_F(Scenes, BuilderFieldsAreSetBeforeAwake) {
    ASSERT_TRUE(world.loadScene("Menu"));
    auto* c = world.findObjectOfType<Configured>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->seenInAwake, 3);
    EXPECT_THAT(notices, ElementsAre(std::pair<std::string, LoadMode>("Menu", LoadMode::Single)));
}

TEST_F(Scenes, AdditiveLoadFromATransitSceneLeavesItActive) {
    world.loadScene("Empty");
    world.step(kFrame);  // Loader starts and asks; the load happens at the frame's end
    // The answer was given during start, before the scene existed, so true means the request was
    // accepted.
    EXPECT_TRUE(world.findObjectOfType<Loader>()->loaded);
    EXPECT_EQ(world.sceneCount(), 2u);
    EXPECT_EQ(world.activeScene()->name(), "Empty");
    ASSERT_NE(world.find("/Board"), nullptr);
    // Awake and enable belong to the load itself, but this frame's start and update passes are
    // already over, so start waits for the next step.
    EXPECT_THAT(log, ElementsAre("board:awake", "board:enable"));
    world.step(kFrame);
    EXPECT_THAT(log, ElementsAre("board:awake", "board:enable", "board:start", "board:update", "board:late"));
}

TEST_F(Scenes, SingleLoadReplacesEveryLoadedScene) {
    world.loadScene("Empty");
    world.loadScene("Puzzle", LoadMode::Additive);
    world.loadScene("Menu");
    EXPECT_EQ(world.sceneCount(), 1u);
    EXPECT_EQ(world.activeScene()->name(), "Menu");
    EXPECT_EQ(world.find("/LoadLevel"), nullptr);
    // No step has run, hence no board:start. The old scenes are disabled and destroyed before the
    // new scene's objects awake.
    EXPECT_THAT(log, ElementsAre("board:awake", "board:enable", "board:disable", "board:destroy",
                                 "menu:awake", "menu:enable"));
}

TEST_F(Scenes, AsyncLoadFinishesOnALaterFrame) {
    auto op = world.loadSceneAsync("Menu");
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(op->progress(), 0);
    world.step(kFrame);
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1);
    ASSERT_NE(op->scene(), nullptr);
    EXPECT_EQ(op->scene()->name(), "Menu");
    EXPECT_EQ(world.activeScene(), op->scene());
}

TEST_F(Scenes, UnknownNamesAreOrdinaryErrors) {
    EXPECT_FALSE(world.loadScene("Nowhere"));
    auto op = world.loadSceneAsync("Nowhere");
    // A failed request is done at once, with no step needed, so code polling isDone does not wait
    // forever.
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_EQ(op->scene(), nullptr);
    EXPECT_EQ(world.instantiate("No Such Template"), nullptr);
    // The world's own start scene is still there: a failed Single load must not clear what is
    // loaded.
    EXPECT_EQ(world.sceneCount(), 1u);
}

TEST_F(Scenes, UnloadDuringAFrameWaitsForItsEnd) {
    world.loadScene("Puzzle", LoadMode::Additive);
    Scene* puzzle = world.findScene("Puzzle");
    Handle<Scene> h(puzzle);
    log.clear();
    auto& r = world.createObject("x").add<Recorder>(log, "x");
    r.onUpdate = [&] { world.unloadScene(*puzzle); };
    world.step(kFrame);
    EXPECT_FALSE(h);
    EXPECT_EQ(world.findScene("Puzzle"), nullptr);
    // x goes on to its late pass after asking for the unload, so board:destroy can be the last
    // entry only if the unload waited.
    EXPECT_EQ(log.back(), "board:destroy");
    EXPECT_TRUE(world.validate());
}

TEST_F(Scenes, TemplatesMakeFreshCopiesUnderAParent) {
    world.registerTemplate("Popups/Panel - Difficulty", [](Object& root) {
        root.transform().setLocalPosition({0, -1536, 0});
        root.createChild("Button - Close");
        root.add<Configured>().value = 9;
    });
    Object& host = world.createObject("Canvas - Popup");
    Object* a = world.instantiate("Popups/Panel - Difficulty", &host);
    Object* b = world.instantiate("Popups/Panel - Difficulty", &host);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    // The copy is named after the part of the template's path behind the last slash.
    EXPECT_EQ(a->name(), "Panel - Difficulty");
    EXPECT_EQ(a->parent(), &host);
    EXPECT_EQ(a->get<Configured>()->seenInAwake, 9);
    EXPECT_NE(a->find("Button - Close"), b->find("Button - Close"));
    EXPECT_EQ(a->transform().localPosition().y, -1536);
}

}  // namespace
