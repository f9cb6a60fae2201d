// Opened push notifications, played through the driver: on the home screen, before the menu is
// up, during a puzzle (with the pause menu open, "Not now" and then Yes), and handed by a later
// start of the game's executable to the game that runs. The shop's pack page is stood in for by
// a page that records what it is asked to show, so the journeys see which pack a route opens.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/hud/Timer.h"
#include "catalogue/KTMetaDataModel.h"
#include "catalogue/KTSubCategoryModel.h"
#include "core/GameDirector.h"
#include "core/NavigationHelper.h"
#include "desktop/ChildProcess.h"
#include "engine/core/World.h"
#include "journeys/play/PlayJourney.h"
#include "menus/IKTShopScreens.h"
#include "menus/MenuScreens.h"
#include "play/GamePlayManager.h"
#include "play/KTInGameMenuController.h"
#include "services/device/PushBehaviour.h"
#include "support/BuildPaths.h"

namespace journeys {
namespace {

using namespace std::chrono_literals;

class RecordingPackPage : public engine::Component, public IKTPackPage {
  public:
    std::vector<std::string> shown;  // pack ids, in order
    void InitiaizeSubcategory(std::shared_ptr<KTDataModel::KTSubCategoryModel> pack,
                              std::shared_ptr<KTDataModel::KTSubCategoryModel>) override {
        shown.push_back(pack ? pack->SubCatId() : std::string());
    }
    void BackButtonPressed() override {}
    void ChangePack() override { shown.push_back("changed"); }
};

class Notifications : public PlayJourney {
  protected:
    // A pack of the catalogue that is no pack of the puzzles played here.
    std::string SomePackId() {
        GameDirector* hub = Hub();
        if (!hub || !hub->MetaDataModel) return {};
        const auto& packs = hub->MetaDataModel->_subCategoryModelList;
        return packs.empty() ? std::string() : packs.back()->SubCatId();
    }
    static std::string Data(const std::string& id) { return R"({"packId":")" + id + R"("})"; }

    // Stands in for the shop's pack page on the menu scene that shows now.
    RecordingPackPage* PackPage() {
        engine::Object* panel = menus::ScreenPanel(game->world(), menus::kShopCanvas, menus::kPackPagePanel);
        if (!panel) return nullptr;
        if (auto* page = panel->get<RecordingPackPage>()) return page;
        return &panel->add<RecordingPackPage>();
    }
    bool HomeShowed() {
        NavigationHelper* screens = NavigationHelper::Instance(game->world());
        return screens && screens->HomeShowed;
    }
    bool WaitForHome() {
        for (double t = 0; t < 20 && !HomeShowed(); t += 0.25) game->wait(0.25);
        return HomeShowed();
    }
    PushBehaviour* Push() { return PushBehaviour::Instance(game->world()); }
};

TEST_F(Notifications, OnTheHomeScreenThePackOpensAndDataWithoutAUsablePackChangesNothing) {
    Start("tablet");
    ASSERT_TRUE(ReachMenu());
    ASSERT_TRUE(WaitForHome());
    RecordingPackPage* page = PackPage();
    ASSERT_TRUE(page);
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
        EXPECT_TRUE(page->shown.empty());
    }

    ASSERT_TRUE(game->notify(Data(id)).ok());
    game->wait(0.5);
    EXPECT_EQ(page->shown, std::vector<std::string>{id});
    EXPECT_FALSE(Hub()->cameFromNotification);
    EXPECT_EQ(Hub()->subcategoryIdFromPush, id);
}

TEST_F(Notifications, BeforeTheMenuIsUpThePackWaitsInTheHubForTheHomeScreen) {
    Start("tablet");
    ASSERT_FALSE(HomeShowed());
    // The catalogue is not even read yet: the id waits whatever it names.
    ASSERT_TRUE(game->notify(Data("WaitingPack")).ok());
    EXPECT_TRUE(Hub()->cameFromNotification);
    EXPECT_EQ(Hub()->subcategoryIdFromPush, "WaitingPack");
    EXPECT_TRUE(Push()->packId == "WaitingPack");
    ASSERT_TRUE(ReachMenu());
    ASSERT_TRUE(WaitForHome());
    // The home screen opens it on the shop's pack page once there is one; it is the shop's to
    // show, and until then nothing else changes.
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
    ASSERT_TRUE(game->notify(Data(id)).ok());
    game->wait(0.8);
    Press("Yes");
    ASSERT_TRUE(BackToMenu());
    RecordingPackPage* page = nullptr;
    for (double t = 0; t < 5 && !(page && !page->shown.empty()); t += 0.1) {
        page = PackPage();
        game->wait(0.1);
    }
    ASSERT_TRUE(page);
    EXPECT_EQ(page->shown, std::vector<std::string>{id});
    EXPECT_FALSE(Push()->WasPushOnGamePlay);
    EXPECT_TRUE(Exists("puzzleStates"));
    EXPECT_NE(File("puzzleStates").find(PuzzleId()), std::string::npos) << placed << " joins saved";
}

TEST_F(Notifications, ALaterStartOfTheGameHandsItsNotificationToTheRunningGame) {
    Start("tablet");
    ASSERT_TRUE(ReachMenu());
    ASSERT_TRUE(WaitForHome());
    RecordingPackPage* page = PackPage();
    ASSERT_TRUE(page);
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
    EXPECT_TRUE(page->shown.empty());
    EXPECT_EQ(handOver(Data(id)), 0) << desktoptest::ReadFile(log);
    game->wait(0.5);
    EXPECT_EQ(page->shown, std::vector<std::string>{id});
    std::filesystem::remove(log);
}

}  // namespace
}  // namespace journeys
