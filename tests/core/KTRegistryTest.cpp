// Components that exist once: the first stays, copies go, a made-on-demand service is named after
// its type, a service that has gone stays gone, and a new World starts with none of it.
#include <gtest/gtest.h>

#include "core/GameDirector.h"
#include "core/LoadLevel.h"
#include "core/NavigationHelper.h"
#include "support/GameFixture.h"

namespace {

using testing_support::GameFixture;

TEST(Registry, ASecondHubAndEverythingOnItsObjectGo) {
    GameFixture game(false);
    GameDirector& first = game.AddHub();
    game.Step();
    engine::Scene& later = game.world().createScene("Later");
    engine::Object& copy = later.createObject("GameDirector");
    copy.add<GameDirector>(game.context);
    engine::Handle<engine::Object> gone = copy.handle();
    game.Step();
    EXPECT_FALSE(gone);
    EXPECT_EQ(GameDirector::Instance(game.world()), &first);
    // The hub survives scene loads.
    EXPECT_TRUE(first.object().scene().isPersistent());
}

TEST(Registry, WithoutAnyHubThereIsNone) {
    engine::World world;
    EXPECT_EQ(GameDirector::Instance(world), nullptr);
}

TEST(Registry, TheScreenProbeIsMadeOnDemandAndNotRebuiltOnceGone) {
    engine::World world;
    NavigationHelper* probe = NavigationHelper::Instance(world);
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->object().name(), "NavigationHelper (Singleton)");
    EXPECT_TRUE(probe->object().scene().isPersistent());
    EXPECT_EQ(NavigationHelper::Instance(world), probe);

    probe->object().destroyImmediate();
    EXPECT_EQ(NavigationHelper::Instance(world), nullptr);
    EXPECT_EQ(world.findObjectOfType<NavigationHelper>(), nullptr);

    // A restart is a new World: it has its own probe.
    engine::World restarted;
    EXPECT_NE(NavigationHelper::Instance(restarted), nullptr);
}

TEST(Registry, AStrayProbeGoingDoesNotShutTheOneDown) {
    engine::World world;
    NavigationHelper* probe = NavigationHelper::Instance(world);
    engine::Scene& scene = world.createScene("Menu");
    scene.createObject("Stray").add<NavigationHelper>();
    world.unloadScene(scene);
    world.step(0.016f);
    EXPECT_EQ(NavigationHelper::Instance(world), probe);
}

TEST(Registry, TheProbeSeesOnlyShownScreensAndTheTransitScene) {
    engine::World world;
    engine::Scene& menu = world.createScene("Empty 1");
    engine::Object& canvas = menu.createObject("Canvas - Collection");
    engine::Object& home = canvas.createChild("Home Screen");
    NavigationHelper* probe = NavigationHelper::Instance(world);
    world.setActiveScene(menu);
    EXPECT_TRUE(probe->IsHomeScreen());
    EXPECT_FALSE(probe->IsGamePlay());
    home.setActive(false);
    EXPECT_FALSE(probe->IsHomeScreen());
    EXPECT_FALSE(probe->IsProfilePanel());
    // The profile's container, as the menu lays it out, is up while it shows.
    engine::Object& profile = menu.createObject("Canvas - Popup").createChild("Panel - Profile");
    EXPECT_TRUE(probe->IsProfilePanel());
    profile.setActive(false);
    EXPECT_FALSE(probe->IsProfilePanel());

    engine::Scene& puzzle = world.createScene("Empty");
    world.setActiveScene(puzzle);
    EXPECT_TRUE(probe->IsGamePlay());
}

TEST(Registry, TheTransitScenesShortNamesStandForTheFullOnes) {
    EXPECT_EQ(LoadLevel::SceneNameFor("MenuScene"), "MenuScene_iPhone");
    EXPECT_EQ(LoadLevel::SceneNameFor("PuzzleScene"), "PuzzleScene_iPhone");
    EXPECT_EQ(LoadLevel::SceneNameFor("Other"), "Other");
}

}  // namespace
