// Getting a pack through the driver on the built-in service, on the tablet (4:3), the phone (16:9)
// and a 2.2:1 phone: the overlay comes up with its counter, the archives arrive through the
// desktop's storage downloads, Play opens the pack and one of its pictures is played. With the
// network gone the head fails, restarts and offers Retry, which brings the pack in once the network
// is back. Shots go to build/<preset>/look/ for looking at; after a restart the pack is still the
// player's, as the backend keeps it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/Options.h"
#include "catalogue/KTMetaDataModel.h"
#include "catalogue/KTSubCategoryModel.h"
#include "catalogue/KTUserModel.h"
#include "core/GameDirector.h"
#include "engine/core/World.h"
#include "engine/draw/SceneWalk.h"
#include "engine/draw/Text.h"
#include "journeys/menus/MenuJourney.h"
#include "journeys/shop/ShopJourney.h"
#include "menus/KTMainMenuHudController.h"
#include "menus/KTMyCollectionMenu.h"
#include "shop/download/KTStoreKitHandler.h"
#include "support/ScreenChecks.h"

namespace journeys {
namespace {

namespace fs = std::filesystem;
using State = KTStoreKitHandler::State;

std::shared_ptr<KTDataModel::KTSubCategoryModel> PackNamed(GameDirector& hub, const std::string& folder) {
    for (const auto& p : hub.MetaDataModel->_subCategoryModelList)
        if (p && p->SubCatName() == folder) return p;
    return nullptr;
}

bool QueueReaches(driver::Driver& game, State state) {
    return FramesUntilInRealTime(
        game, [&] { return KTStoreKitHandler::Instance(game.world())->CurrentState() == state; });
}

class PackDownload : public MenuJourney, public ::testing::WithParamInterface<JourneyScreen> {
  protected:
    void StartHere() { StartOnScreen(GetParam().device); }
    KTStoreKitHandler* Queue() { return KTStoreKitHandler::Instance(game->world()); }
    std::shared_ptr<KTDataModel::KTSubCategoryModel> Pack(const std::string& folder) {
        return PackNamed(*Hub(), folder);
    }
    bool Reaches(State state) { return QueueReaches(*game, state); }
    std::string Counter() { return Queue()->_downloadText ? Queue()->_downloadText->text() : ""; }
    void Look(const std::string& what) {
        testing_support::LookShot(*game, "download-" + what + "-" + GetParam().name);
        // The bar lies whole on the screen, its buttons are touch-sized.
        const engine::ScreenInfo& screen = game->world().screen();
        for (const driver::ScreenObject& o : game->screen()) {
            if (o.path.find("/Download Card") == std::string::npos || !o.object) continue;
            const engine::ScreenRect r = engine::ScreenRectOf(o.object->transform());
            testing_support::ExpectOnScreen(screen, r, o.path);
            if (o.path.find("/Button - ") != std::string::npos && !o.path.ends_with("/Text"))
                testing_support::ExpectTouchSized(screen, r, o.path);
        }
    }
};

TEST_P(PackDownload, APackIsGotDownloadedWithItsOverlayAndOneOfItsPicturesPlayed) {
    ASSERT_NO_FATAL_FAILURE(StartHere());
    // The player is on the collection screen, where the overlay's Play shows the new pack.
    ASSERT_NO_FATAL_FAILURE(PlayFromHome());
    auto pack = Pack("Mountain Views");
    auto other = Pack("Night Skies");
    ASSERT_TRUE(pack && other);
    ASSERT_FALSE(Exists("Mountain Views/images"));

    Queue()->RewardFreePack(pack);
    EXPECT_TRUE(Shown("Download Text"));
    EXPECT_EQ(Counter(), "Downloading... 1 of 1");
    Look("downloading");
    ASSERT_TRUE(Reaches(State::Complete));
    EXPECT_EQ(Counter(), "Download Complete");
    EXPECT_TRUE(Exists("Mountain Views/images"));
    EXPECT_TRUE(Exists("Mountain Views/thumb_c"));
    EXPECT_EQ(pack->Progress(), KTStoreKitHandler::kDoneProgress);
    game->wait(0.3);
    Look("complete");

    // With no network the next one fails, is tried again and then waits for Retry.
    ASSERT_TRUE(game->network(false).ok());
    Queue()->RewardFreePack(other);
    // Cancel asks first; NO lets the download go on.
    ASSERT_NO_FATAL_FAILURE(Press("Button - Cancel"));
    ASSERT_TRUE(WaitFor([&] { return Shown("ALERT!"); }, 3));
    game->wait(0.6);
    Look("cancel-confirm");
    ASSERT_NO_FATAL_FAILURE(Press("NO"));
    ASSERT_TRUE(Reaches(State::Failed));
    EXPECT_EQ(Counter(), "Download failure");
    game->wait(0.3);
    Look("failed");
    ASSERT_TRUE(game->network(true).ok());
    ASSERT_NO_FATAL_FAILURE(Press("Button - Retry"));
    ASSERT_TRUE(Reaches(State::Complete));
    EXPECT_TRUE(Exists("Night Skies/images"));
    EXPECT_EQ(Queue()->GetDownloadedSubcatModel(), other);
    Queue()->ResetProgressBar();

    // A third, played once it is in.
    Queue()->RewardFreePack(pack);
    ASSERT_TRUE(Reaches(State::Complete));

    // The overlay's Play: the pack on the collection screen, then one of its pictures as a puzzle.
    // The overlay lies over every screen, so its Play is the one in front.
    ASSERT_NO_FATAL_FAILURE(Press("Button - Play"));
    ASSERT_TRUE(WaitFor([&] {
        auto shown = Collection()->_currentSubcategory;
        return shown && shown->SubCatName() == "Mountain Views";
    }));
    // The pack's pictures come in once the screen's slide is over.
    game->wait(1);
    ASSERT_TRUE(StripSettled());
    EXPECT_FALSE(Queue()->IsOverlayShown());
    ASSERT_NO_FATAL_FAILURE(TapCentredPicture());
    ASSERT_TRUE(WaitFor([&] { return PopupHost()->difficultyPanel && PopupHost()->isAnimComplete; }));
    ASSERT_NO_FATAL_FAILURE(Press("Toggle - 42"));
    ASSERT_NO_FATAL_FAILURE(Press("Button - New"));
    ASSERT_TRUE(PuzzleReady());
    EXPECT_EQ(Hub()->puzzleImageSubcatName, "Mountain Views");
    EXPECT_TRUE(Hub()->puzzleImagePath.starts_with("Mountain Views/images/"));
    game->wait(0.5);
    Look("playing");

    // After a restart the backend still lists the pack as the player's.
    Close();
    ASSERT_NO_FATAL_FAILURE(StartHere());
    ASSERT_TRUE(Hub()->UserModel);
    EXPECT_TRUE(Hub()->UserModel->UserStateModel().IsItemAlreadyExist(pack->SubCatId()));
}

// Got from the shop front, the pack opens there too: the overlay's Play slides the collection
// screen in with the new pack, and the shop goes.
TEST_F(ShopJourney, PlayOnTheOverlayOverTheShopOpensTheNewPack) {
    ASSERT_NO_FATAL_FAILURE(StartOnScreen("tablet", false));
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    ASSERT_NO_FATAL_FAILURE(AnswerQueuedPopups());
    auto pack = PackNamed(*Hub(), "Mountain Views");
    ASSERT_TRUE(pack);
    KTStoreKitHandler::Instance(game->world())->RewardFreePack(pack);
    ASSERT_TRUE(QueueReaches(*game, State::Complete));

    ASSERT_NO_FATAL_FAILURE(Press("Button - Play"));
    ASSERT_TRUE(WaitFor([&] { return !Shown("Panel - MainShop"); }, 5)) << "the shop stays in front";
    EXPECT_TRUE(Shown("Panel - MyCollection"));
    ASSERT_TRUE(Collection()->_currentSubcategory);
    EXPECT_EQ(Collection()->_currentSubcategory->SubCatName(), "Mountain Views");
}

INSTANTIATE_TEST_SUITE_P(Devices, PackDownload, ::testing::ValuesIn(kJourneyScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace journeys
