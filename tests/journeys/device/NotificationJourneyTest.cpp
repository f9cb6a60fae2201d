// Opened push notifications, played through the driver on the game's own pack page: from the home
// screen, the shop front, a pack page and the collection screen; before the menu is up; during a
// puzzle (with the pause menu open, "Not now" and then Yes, the puzzle saved; a question already up
// answered first); and handed by a later start of the game's executable to the game that runs.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/geometric.hpp>
#include "board/Board.h"
#include "board/hud/Timer.h"
#include "catalogue/KTMetaDataModel.h"
#include "catalogue/KTSubCategoryModel.h"
#include "core/GameDirector.h"
#include "core/NavigationHelper.h"
#include "desktop/ChildProcess.h"
#include "engine/core/World.h"
#include "journeys/play/PlayJourney.h"
#include "menus/MenuScreens.h"
#include "play/GamePlayManager.h"
#include "play/KTInGameMenuController.h"
#include "services/device/PushBehaviour.h"
#include "shop/page/ShopImagesControllerUGUI.h"
#include "support/BuildPaths.h"

namespace journeys {
namespace {

using namespace std::chrono_literals;

class Notifications : public PlayJourney {
  protected:
    // Packs of the catalogue that are no packs of the puzzles played here, last first.
    std::string SomePackId(std::size_t fromTheEnd = 0) {
        GameDirector* hub = Hub();
        if (!hub || !hub->MetaDataModel) return {};
        const auto& packs = hub->MetaDataModel->_subCategoryModelList;
        return packs.size() <= fromTheEnd ? std::string() : packs[packs.size() - 1 - fromTheEnd]->SubCatId();
    }
    static std::string Data(const std::string& id) { return R"({"packId":")" + id + R"("})"; }

    NavigationHelper* Screens() { return NavigationHelper::Instance(game->world()); }
    bool HomeShowed() { return Screens() && Screens()->HomeShowed; }
    bool WaitFor(const std::function<bool()>& done, double guard = 20) {
        for (double t = 0; t < guard && !done(); t += 0.1) game->wait(0.1);
        return done();
    }
    // A menu screen is in front when its panel is shown at its place; screens that wait keep
    // their panels shown below it.
    bool InFront(std::string_view canvas, std::string_view panel) {
        engine::Object* object = menus::ScreenPanel(game->world(), canvas, panel);
        return object && object->activeInHierarchy() && glm::length(object->transform().localPosition()) < 1;
    }
    bool HomeInFront() { return game->world().find(NavigationHelper::kHomeScreenPath) != nullptr; }
    bool WaitForHome() {
        return WaitFor([&] { return HomeShowed() && HomeInFront(); });
    }

    // The pack the shop's pack page shows when it is the screen in front.
    std::string ShownPack() {
        auto* page = dynamic_cast<ShopImagesControllerUGUI*>(menus::PackPage(game->world()));
        if (!page || !page->_subcatModel || !InFront(menus::kShopCanvas, menus::kPackPagePanel)) return {};
        return page->_subcatModel->SubCatId();
    }
    bool Opens(const std::string& id, double guard = 10) {
        return WaitFor([&] { return ShownPack() == id; }, guard);
    }
    bool CollectionLeft() { return !InFront(menus::kCollectionCanvas, menus::kCollectionPanel); }
    // A press as soon as the control has come in.
    void PressShown(const std::string& name) {
        ASSERT_TRUE(WaitFor([&] { return OnScreen(name); }, 10)) << name << " never showed";
        Press(name);
    }

    PushBehaviour* Push() { return PushBehaviour::Instance(game->world()); }
};

TEST_F(Notifications, OnTheHomeScreenThePackOpensAndDataWithoutAUsablePackChangesNothing) {
    Start("tablet");
    ASSERT_TRUE(ReachMenu());
    ASSERT_TRUE(WaitForHome());
    const std::string id = SomePackId();
    ASSERT_FALSE(id.empty());

    struct Case {
        const char* data;
        bool taken;  // by the push client: a JSON object
    };
    for (const Case& c :
         {Case{"[1, 2]", false}, Case{"not json", false}, Case{"{}", true}, Case{R"({"packId": ""})", true},
          Case{R"({"packId": 7})", true}, Case{R"({"packId": "NoSuchPack"})", true}}) {
        SCOPED_TRACE(c.data);
        EXPECT_EQ(game->notify(c.data).ok(), c.taken);
        game->wait(0.5);
        EXPECT_TRUE(HomeInFront()) << "the home screen stays";
        EXPECT_TRUE(ShownPack().empty());
    }

    ASSERT_TRUE(game->notify(Data(id)).ok());
    EXPECT_TRUE(Opens(id));
    EXPECT_FALSE(HomeInFront());
    EXPECT_FALSE(Hub()->cameFromNotification);
    EXPECT_FALSE(Hub()->IsCameFromStore);
    EXPECT_EQ(Hub()->subcategoryIdFromPush, id);
}

// Each menu screen a notification can find, reached as a player reaches it from the home screen.
class NotificationsOnAMenuScreen : public Notifications, public ::testing::WithParamInterface<const char*> {};

TEST_P(NotificationsOnAMenuScreen, OpensThePackOnThePackPage) {
    Start("tablet");
    ASSERT_TRUE(ReachMenu());
    ASSERT_TRUE(WaitForHome());
    const std::string first = SomePackId(1), id = SomePackId();
    ASSERT_FALSE(first.empty());
    const std::string screen = GetParam();
    if (screen == "shop front") {
        ASSERT_NO_FATAL_FAILURE(PressShown("Button - Shop"));
        ASSERT_TRUE(
            WaitFor([&] { return InFront(menus::kShopCanvas, menus::kMainShopPanel) && !HomeInFront(); }));
    } else if (screen == "pack page") {
        // Reached by an earlier notification; the later one changes the pack the page shows.
        ASSERT_TRUE(game->notify(Data(first)).ok());
        ASSERT_TRUE(Opens(first));
    } else {
        ASSERT_NO_FATAL_FAILURE(PressShown("Button - Play"));
        ASSERT_TRUE(WaitFor([&] { return !CollectionLeft() && !HomeInFront(); }));
        if (screen == "collection screen, profile up") {
            game->wait(1);
            ASSERT_NO_FATAL_FAILURE(PressShown("Button - Profile"));
            ASSERT_TRUE(WaitFor([&] { return Screens()->IsProfilePanel(); }));
        }
    }
    game->wait(1);
    ASSERT_TRUE(game->notify(Data(id)).ok());
    EXPECT_TRUE(Opens(id)) << "from the " << screen;
    EXPECT_FALSE(Hub()->IsCameFromStore);
    game->wait(1);
    EXPECT_EQ(ShownPack(), id) << "and stays in front";
    EXPECT_FALSE(Screens()->IsProfilePanel());
    EXPECT_TRUE(CollectionLeft());
}

INSTANTIATE_TEST_SUITE_P(Screens, NotificationsOnAMenuScreen,
                         ::testing::Values("shop front", "pack page", "collection screen",
                                           "collection screen, profile up"),
                         [](const auto& info) {
                             std::string name;
                             for (char c : std::string(info.param))
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

TEST_F(Notifications, BeforeTheMenuIsUpThePackWaitsInTheHubAndOpensFromTheHomeScreen) {
    // A first start learns a pack's id; the notification then comes while the next start loads.
    Start("tablet");
    ASSERT_TRUE(ReachMenu());
    const std::string id = SomePackId();
    ASSERT_FALSE(id.empty());
    Close();

    Start("tablet");
    ASSERT_FALSE(HomeShowed());
    ASSERT_TRUE(game->notify(Data(id)).ok());
    EXPECT_TRUE(Hub()->cameFromNotification);
    EXPECT_EQ(Hub()->subcategoryIdFromPush, id);
    EXPECT_TRUE(Push()->packId == id);
    ASSERT_TRUE(ReachMenu());
    EXPECT_TRUE(Opens(id, 30)) << "the home screen opened it";
    EXPECT_FALSE(Hub()->cameFromNotification);
    EXPECT_FALSE(Push()->WasPushOnGamePlay);
}

TEST_F(Notifications, InAPuzzleNotNowLetsTheClockRunAndYesSavesAndOpensThePackInTheMenu) {
    Start("tablet");
    ASSERT_TRUE(ReachMenu());
    ASSERT_TRUE(WaitForHome());
    const std::string id = SomePackId();
    ASSERT_TRUE(OpenPuzzle(42, false, true, false));
    PlacePieces(3);
    Timer* clock = Play()->timer.get();
    ASSERT_TRUE(clock);

    // The pause menu is open and its clock stopped when the notification comes.
    Press("Button - Menu");
    game->wait(0.6);
    ASSERT_TRUE(clock->Paused());
    ASSERT_TRUE(game->notify(Data(id)).ok());
    game->wait(0.8);
    EXPECT_TRUE(Push()->WasPushOnGamePlay);
    ASSERT_TRUE(OnScreen("New pack is available"));
    EXPECT_FALSE(Play()->inGameMenu->MenuOpen()) << "the notification closed the pause menu";
    Press("Not now");
    game->wait(0.8);
    EXPECT_FALSE(Push()->WasPushOnGamePlay);
    ASSERT_TRUE(Play()) << "the puzzle goes on";
    EXPECT_FALSE(clock->Paused()) << "after Not now the clock runs";
    const float before = clock->TimeElapsed();
    game->wait(2);
    EXPECT_GT(clock->TimeElapsed(), before + 1);

    // Yes: the puzzle is saved and left, and the pack opens once the menu is back.
    const int placed = GetBoard()->State().MergesShown();
    const std::string puzzle = PuzzleId();
    ASSERT_TRUE(game->notify(Data(id)).ok());
    game->wait(0.8);
    Press("Yes");
    ASSERT_TRUE(BackToMenu());
    EXPECT_TRUE(Opens(id));
    EXPECT_FALSE(Push()->WasPushOnGamePlay);
    game->wait(1);
    EXPECT_TRUE(CollectionLeft()) << "the collection screen it came back to was left";
    EXPECT_TRUE(Exists("puzzleStates"));
    EXPECT_NE(File("puzzleStates").find(puzzle), std::string::npos) << placed << " joins saved";
}

TEST_F(Notifications, InAPuzzleAQuestionThatWaitsIsAnsweredNoBeforeThePlayerIsAsked) {
    Start("tablet");
    ASSERT_TRUE(ReachMenu());
    ASSERT_TRUE(WaitForHome());
    const std::string id = SomePackId();
    ASSERT_TRUE(OpenPuzzle(42, false, false, false));
    PlacePieces(3);
    const int merges = GetBoard()->State().MergesShown();

    // The restart question is up when the notification comes: it is answered with its NO, so the
    // board stays as it was, and the new-pack question shows in its place.
    Press("Button - Menu");
    game->wait(0.6);
    Press("Button - Restart");
    game->wait(0.6);
    ASSERT_TRUE(OnScreen("Are you sure you want to restart?"));
    ASSERT_TRUE(game->notify(Data(id)).ok());
    ASSERT_TRUE(WaitFor([&] { return OnScreen("New pack is available"); }, 3));
    EXPECT_FALSE(OnScreen("Are you sure you want to restart?"));
    EXPECT_EQ(GetBoard()->State().MergesShown(), merges) << "the restart was not taken";
    Press("Not now");
    game->wait(0.8);
    ASSERT_TRUE(Play()) << "the puzzle goes on";
    EXPECT_EQ(GetBoard()->State().MergesShown(), merges);
}

TEST_F(Notifications, ALaterStartOfTheGameHandsItsNotificationToTheRunningGame) {
    Start("tablet");
    ASSERT_TRUE(ReachMenu());
    ASSERT_TRUE(WaitForHome());
    ASSERT_TRUE(game->channel()) << "the driven game listens as the game does";
    const std::string id = SomePackId();

    const std::filesystem::path executable = testing_support::BinaryDir() / "tessora";
    ASSERT_TRUE(std::filesystem::exists(executable));
    const std::filesystem::path log = data.path().parent_path() / (data.path().filename().string() + ".log");
    auto handOver = [&](const std::string& notification) {
        desktoptest::ChildProcess later(
            {executable.string(), "--data-dir", data.path().string(), "--notification", notification},
            desktoptest::ChildProcess::Options{{{"SDL_VIDEODRIVER", "offscreen"}}, {}, log});
        EXPECT_TRUE(later.started());
        return later.wait(desktoptest::kPatience);
    };
    EXPECT_EQ(handOver("[]"), 0) << "the running game ignores it, which is no failure of the start";
    game->wait(0.5);
    EXPECT_TRUE(ShownPack().empty());
    EXPECT_EQ(handOver(Data(id)), 0) << desktoptest::ReadFile(log);
    EXPECT_TRUE(Opens(id));
    std::filesystem::remove(log);
}

}  // namespace
}  // namespace journeys
