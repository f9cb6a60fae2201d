// A pack's page played through the driver on the built-in service, on the tablet (4:3), the
// phone (16:9) and a 2.2:1 phone: opened as the home screen opens a pushed pack, its previews
// shown from the delivery network, got with Get, its download followed to the end, then played:
// Play opens the pack on the collection screen, whose centred picture starts a puzzle. Each step
// is shot into build/<preset>/look/ and checked where a fault would show: what shows lies on the
// screen, touch targets are 110 units or more, no text is set below 34 units.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Options.h"
#include "catalogue/KTMetaDataModel.h"
#include "catalogue/KTSubCategoryModel.h"
#include "core/GameDirector.h"
#include "core/KTConstants.h"
#include "engine/core/World.h"
#include "engine/draw/SceneWalk.h"
#include "engine/draw/Text.h"
#include "engine/ui/widgets/Button.h"
#include "journeys/menus/MenuJourney.h"
#include "menus/KTMainMenuHudController.h"
#include "menus/KTMyCollectionMenu.h"
#include "menus/MenuScreens.h"
#include "shop/download/KTSubcategoryProgress.h"
#include "shop/page/ShopCellUGUI.h"
#include "shop/page/ShopImagesControllerUGUI.h"
#include "shop/page/StackScrollingShop.h"
#include "support/ScreenChecks.h"

namespace journeys {
namespace {

namespace fs = std::filesystem;

// A pack of the sample catalogue that ships outside the game, with previews.
constexpr const char* kPack = "Mountain Views";

class PackPageJourney : public MenuJourney, public ::testing::WithParamInterface<JourneyScreen> {
  protected:
    void StartHere() { StartOnScreen(GetParam().device); }

    ShopImagesControllerUGUI* Page() {
        return dynamic_cast<ShopImagesControllerUGUI*>(menus::PackPage(game->world()));
    }

    // As the home screen opens the page of a pushed pack.
    void OpenPage(const std::string& folder) {
        GameDirector* hub = Hub();
        ASSERT_TRUE(hub && hub->MetaDataModel);
        std::shared_ptr<KTDataModel::KTSubCategoryModel> pack;
        for (const auto& p : hub->MetaDataModel->_subCategoryModelList)
            if (p && p->SubCatName() == folder) pack = p;
        ASSERT_TRUE(pack) << folder;
        engine::Object* panel = menus::ScreenPanel(game->world(), menus::kShopCanvas, menus::kPackPagePanel);
        ASSERT_TRUE(panel && Page());
        panel->transform().setLocalPosition({0, 0, 0});
        panel->setActive(true);
        Page()->InitiaizeSubcategory(pack, nullptr);
        if (engine::Object* home = game->world().find("Home Screen")) home->setActive(false);
    }

    void Look(const std::string& what) {
        SCOPED_TRACE(what);
        testing_support::LookShot(*game, "pack-page-" + what + "-" + GetParam().name);
        const engine::ScreenInfo& screen = game->world().screen();
        for (const driver::ScreenObject& o : game->screen()) {
            engine::Object* object = o.object.get();
            if (!object) continue;
            // The strip's columns run past the right edge by design; nothing else does.
            const bool strip = o.path.find("/Strip/") != std::string::npos;
            const engine::ScreenRect whole = engine::ScreenRectOf(object->transform());
            if (!strip && whole.w > 0 && whole.h > 0) testing_support::ExpectOnScreen(screen, whole, o.path);
            testing_support::ExpectReadable(o);
            if (testing_support::IsTouchTarget(*object))
                testing_support::ExpectTouchSized(screen, o.rect, o.path);
        }
    }
};

TEST_P(PackPageJourney, OpenAPackGetItWatchItDownloadAndPlayAPicture) {
    ASSERT_NO_FATAL_FAILURE(StartHere());
    game->wait(2);
    ASSERT_NO_FATAL_FAILURE(OpenPage(kPack));
    ShopImagesControllerUGUI* page = Page();
    ASSERT_TRUE(page);
    ASSERT_TRUE(WaitFor(
        [&] {
            auto cells = page->imagesGrid.get()->getAllInChildren<ShopCellUGUI>(false);
            return !cells.empty() &&
                   std::all_of(cells.begin(), cells.end(), [](ShopCellUGUI* c) { return c->HasThumbnail(); });
        },
        10))
        << "every preview comes from the delivery network";
    game->wait(1);
    EXPECT_TRUE(Shown("FREE"));
    EXPECT_TRUE(Shown("5 PUZZLES"));
    Look("open");

    // The built-in service answers at once; without the network for a moment the download waits,
    // as a slow one would, and its bar can be seen.
    ASSERT_TRUE(game->network(false).ok());
    ASSERT_NO_FATAL_FAILURE(Press("Button - Get"));
    EXPECT_TRUE(Shown("OWNED"));
    ASSERT_TRUE(WaitFor(
        [&] { return page->progressSlider.get() && page->progressSlider.get()->object().activeSelf(); }, 5))
        << "the strip packs away and the bar shows";
    EXPECT_EQ(page->downloadMsg.get()->text(), KTConstants::DOWNLOADING_IN_BACKGROUNND);
    EXPECT_EQ(page->subcategoryStackScroller.get()->ContentCount(), 0u) << "every column is packed";
    Look("downloading");

    // Still without the network the download fails, is tried again, and then waits for Retry.
    ASSERT_TRUE(WaitFor([&] { return Shown("Button - Retry"); }, 30));
    EXPECT_TRUE(page->progressSlider.get()->object().activeSelf()) << "the page still follows the pack";
    ASSERT_TRUE(game->network(true).ok());
    ASSERT_NO_FATAL_FAILURE(Press("Button - Retry"));
    ASSERT_TRUE(FramesUntilInRealTime(*game, [&] { return page->IsPackReady(); })) << "the download ends";
    ASSERT_TRUE(WaitFor([&] { return Shown("PLAY"); }, 5));
    Look("downloaded");

    ASSERT_NO_FATAL_FAILURE(Press("PLAY"));
    ASSERT_TRUE(StripSettled());
    KTMyCollectionMenu* collection = Collection();
    ASSERT_TRUE(collection && collection->_currentSubcategory);
    EXPECT_EQ(collection->_currentSubcategory->SubCatName(), kPack);
    game->wait(1);
    Look("collection");
    TapCentredPicture();
    ASSERT_TRUE(WaitFor([&] { return PopupHost()->difficultyPanel && PopupHost()->isAnimComplete; }));
    Press("Toggle - 42");
    Press("Toggle - S");
    Press("Button - New");
    ASSERT_TRUE(PuzzleReady());
    EXPECT_EQ(Hub()->currentPuzzleID.rfind(std::string(kPack) + "_", 0), 0u) << Hub()->currentPuzzleID;
}

INSTANTIATE_TEST_SUITE_P(Devices, PackPageJourney, ::testing::ValuesIn(kJourneyScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace journeys
