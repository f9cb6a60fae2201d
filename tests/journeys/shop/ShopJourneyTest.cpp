// The shop front through the driver, on the built-in service: open it from home, answer What's
// New, swipe the carousel, search with and without results, open a pack's page, walk the tabs,
// meet the new-pack announcement on a later opening, and go back home. The look test shoots every
// shop screen on the tablet (4:3), the phone (16:9) and a 2.2:1 phone, online and offline, into
// build/<preset>/look/, and checks the header's targets and the text sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/Options.h"
#include "catalogue/KTSubCategoryModel.h"
#include "core/GameDirector.h"
#include "core/KTPopupController.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/draw/SceneWalk.h"
#include "engine/draw/ScreenView.h"
#include "engine/draw/Text.h"
#include "engine/ui/scroll/ScrollRect.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "journeys/shop/ShopJourney.h"
#include "menus/HomeScreenViewController.h"
#include "menus/IKTShopScreens.h"
#include "menus/KTMainMenuHudController.h"
#include "menus/MenuScreens.h"
#include "play/KTPuzzleStatesModel.h"
#include "play/PuzzleStatesFile.h"
#include "scenes/ui/Layout.h"
#include "shop/ShopPromotionUGUI.h"
#include "shop/ShopViewControllerUGUI.h"
#include "shop/SnapRotatingScroll.h"
#include "shop/page/ShopImagesControllerUGUI.h"
#include "support/BuildPaths.h"

namespace journeys {
namespace {

namespace fs = std::filesystem;

TEST_F(ShopJourney, HomeCarouselSearchPackPageTabsAnnouncementAndHomeAgain) {
    ASSERT_NO_FATAL_FAILURE(StartOnScreen("tablet", false));
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    ShopViewControllerUGUI* shop = Shop();
    ASSERT_TRUE(shop);
    // The first opening after an install says what is new, once; the announcement waits its turn.
    EXPECT_TRUE(Shown("What's New in 4.5.0"));
    ASSERT_NO_FATAL_FAILURE(AnswerQueuedPopups());
    EXPECT_FALSE(PopupHost()->offerPopup) << "never over another popup";
    EXPECT_EQ(RowTitle(1), "FREE PUZZLE PACKS");
    EXPECT_TRUE(shop->allBgSprite->activeSelf());

    // The carousel: the second banner shows first; a long swipe left brings the third.
    SnapRotatingScroll* carousel = shop->promotionRotatingScroll.get();
    ASSERT_TRUE(carousel);
    EXPECT_EQ(carousel->Track().rotationIndex, 1);
    const engine::ScreenRect row = engine::ScreenRectOf(carousel->object().transform());
    const glm::vec2 banner{row.x + row.w / 2, row.y + row.h / 2};
    const float unit = static_cast<float>(game->world().screen().height) / 1536.0f;
    game->drag({banner.x + 400 * unit, banner.y}, {banner.x - 400 * unit, banner.y}, 0.3);
    ASSERT_TRUE(WaitFor([&] { return !carousel->isTweening; }, 3));
    game->wait(0.6);
    EXPECT_EQ(carousel->Track().rotationIndex, 2);
    // A short one snaps back.
    game->drag({banner.x, banner.y}, {banner.x - 150 * unit, banner.y}, 0.3);
    game->wait(0.8);
    EXPECT_EQ(carousel->Track().rotationIndex, 2);

    // Search with no result, then with results, whose pack the player does not have opens on its
    // page.
    ASSERT_NO_FATAL_FAILURE(Press("Input - Search"));
    ASSERT_TRUE(game->type("zzqx").ok());
    game->wait(0.8);
    ASSERT_TRUE(shop->isSearchCategoryPopulated);
    EXPECT_TRUE(Shown("SEARCH RESULTS"));
    EXPECT_TRUE(Shown("No results found for \" zzqx \". Please try some other keyword."));
    ASSERT_NO_FATAL_FAILURE(Press("Button - Clear Search"));
    game->wait(0.8);
    EXPECT_FALSE(shop->isSearchCategoryPopulated);
    EXPECT_FALSE(Shown("SEARCH RESULTS"));
    ASSERT_NO_FATAL_FAILURE(Press("Input - Search"));
    ASSERT_TRUE(game->type("mountains").ok());
    game->wait(0.8);
    ASSERT_FALSE(TilesOf("Search Results").empty());
    EXPECT_EQ(TilesOf("Search Results").front(), "Mountain Views");
    ASSERT_NO_FATAL_FAILURE(Press("Mountain Views"));
    auto* page = menus::ScreenPanel(game->world(), menus::kShopCanvas, menus::kPackPagePanel)
                     ->getInChildren<ShopImagesControllerUGUI>(true);
    ASSERT_TRUE(page);
    ASSERT_TRUE(WaitFor([&] { return page->_subcatModel != nullptr; }, 3));
    EXPECT_EQ(page->_subcatModel->SubCatName(), "Mountain Views");
    EXPECT_FALSE(shop->isCreated) << "the front page is cleared behind the pack page";
    EXPECT_FALSE(shop->isSearchCategoryPopulated);
    game->back();
    ASSERT_TRUE(WaitFor([&] { return Built(); }));
    game->wait(0.5);

    // The tabs: each builds its own page under its own highlight.
    ASSERT_NO_FATAL_FAILURE(Press("Button - MY PACKS"));
    ASSERT_TRUE(WaitFor([&] { return Built() && shop->isOwnedPressed; }));
    EXPECT_TRUE(shop->ownedBgSprite->activeSelf());
    EXPECT_FALSE(shop->allBgSprite->activeSelf());
    EXPECT_EQ(RowTitle(0), "FREE PUZZLE PACKS");
    if (shop->inProgressButton->activeSelf()) {
        ASSERT_NO_FATAL_FAILURE(Press("Button - IN PROGRESS"));
        ASSERT_TRUE(WaitFor([&] { return Built() && shop->isInProgressPressed; }));
        EXPECT_TRUE(shop->inProgressBgSprite->activeSelf());
    }
    ASSERT_NO_FATAL_FAILURE(Press("Button - ALL"));
    ASSERT_TRUE(WaitFor([&] { return Built() && shop->CurrentTab() == shop::ShopTab::All; }));
    EXPECT_TRUE(shop->allBgSprite->activeSelf());

    // Home; then the shop again, where the announcement of a pack not collected slides in once.
    ASSERT_NO_FATAL_FAILURE(Press("Button - Back"));
    ASSERT_TRUE(WaitFor(
        [&] { return menus::Home(game->world())->HomePanel()->activeInHierarchy() && !shop->isCreated; }));
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    ASSERT_TRUE(WaitFor([&] { return PopupHost()->offerPopup && PopupHost()->isAnimComplete; }, 3));
    EXPECT_TRUE(Shown("NEW PACK!"));
    game->back();  // the back key closes it
    ASSERT_TRUE(WaitFor([&] { return !PopupHost()->offerPopup && PopupHost()->isAnimComplete; }, 3));
    ASSERT_NO_FATAL_FAILURE(Press("Button - Back"));
    ASSERT_TRUE(WaitFor(
        [&] { return menus::Home(game->world())->HomePanel()->activeInHierarchy() && !shop->isCreated; }));
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    ASSERT_TRUE(WaitFor([&] { return PopupHost()->offerPopup && PopupHost()->isAnimComplete; }, 3));
    EXPECT_TRUE(Shown("LOOK UP TONIGHT")) << "the second announcement on the next opening";
    ASSERT_NO_FATAL_FAILURE(Press("Button - See the Pack"));
    ASSERT_TRUE(
        WaitFor([&] { return page->_subcatModel && page->_subcatModel->SubCatName() == "Night Skies"; }, 3));
    game->back();
    ASSERT_TRUE(WaitFor([&] { return Built(); }));
    game->wait(0.5);  // the pack page slides away
    ASSERT_NO_FATAL_FAILURE(Press("Button - Back"));
    ASSERT_TRUE(WaitFor(
        [&] { return menus::Home(game->world())->HomePanel()->activeInHierarchy() && !shop->isCreated; }));
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    game->wait(1);
    EXPECT_FALSE(PopupHost()->offerPopup) << "each announcement at most once a run";
}

// A banner whose picture cannot be had ends its spinner and shows its plain face; the next build
// of the row fetches it. Offline, a banner shows its cached picture, or the plain face without one.
TEST_F(ShopJourney, BannersWithoutTheirPictureShowThePlainFaceAndFetchItLater) {
    auto all = [&](BannerShows shows) {
        std::vector<ShopPromotionUGUI*> banners = Banners();
        return !banners.empty() && std::all_of(banners.begin(), banners.end(),
                                               [&](auto* banner) { return ShownBy(*banner) == shows; });
    };
    ASSERT_NO_FATAL_FAILURE(StartOnScreen("tablet", false));
    // The first start empties the banner cache (a new featured version), so every banner is
    // fetched, and the network has gone.
    ASSERT_TRUE(game->network(false).ok());
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    ASSERT_NO_FATAL_FAILURE(AnswerQueuedPopups());
    EXPECT_TRUE(WaitFor([&] { return all(BannerShows::Unavailable); }, 5)) << "no banner spins for ever";
    LookAt("shop-banner-unavailable-tablet");
    for (ShopPromotionUGUI* banner : Banners())
        EXPECT_FALSE(banner->title->text().empty()) << "the texts stay on " << banner->localName;

    ASSERT_TRUE(game->network(true).ok());
    ASSERT_NO_FATAL_FAILURE(Press("Button - Back"));
    ASSERT_TRUE(WaitFor([&] { return !Shop()->isCreated; }));
    game->wait(1);
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    EXPECT_TRUE(WaitFor([&] { return all(BannerShows::Picture); }, 5));
    game->quit();
    game.reset();

    const std::vector<std::string> cached = [&] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(data.path() / "Promotion"))
            names.push_back(entry.path().filename().string());
        return names;
    }();
    ASSERT_EQ(cached.size(), 5u) << "one picture per banner was kept";
    fs::remove(data.path() / "Promotion" / "Night Skies.jpg");
    ASSERT_NO_FATAL_FAILURE(StartOnScreen("tablet", true));
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    ASSERT_NO_FATAL_FAILURE(AnswerQueuedPopups());
    ASSERT_TRUE(WaitFor(
        [&] {
            std::vector<ShopPromotionUGUI*> banners = Banners();
            return banners.size() == 5 && std::none_of(banners.begin(), banners.end(), [&](auto* banner) {
                       return ShownBy(*banner) == BannerShows::Spinner;
                   });
        },
        5));
    for (ShopPromotionUGUI* banner : Banners())
        EXPECT_EQ(ShownBy(*banner),
                  banner->localName == "Night Skies" ? BannerShows::Unavailable : BannerShows::Picture)
            << banner->localName;
}

// With no network, the tiles whose picture is not on the device wait for it (the daily and the
// premium tile among them): each spinner turns at the middle of its picture's place.
TEST_F(ShopJourney, ATileWaitingForItsPictureSpinsAtThePicturesMiddle) {
    ASSERT_NO_FATAL_FAILURE(StartOnScreen("tablet", false));
    ASSERT_TRUE(game->network(false).ok());
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    ASSERT_NO_FATAL_FAILURE(AnswerQueuedPopups());
    game->wait(1);
    auto middle = [](const engine::Object& o) {
        const engine::ScreenRect r = engine::ScreenRectOf(o.transform());
        return glm::vec2{r.x + r.w / 2, r.y + r.h / 2};
    };
    int spinning = 0;
    for (const driver::ScreenObject& shown : game->screen()) {
        if (!shown.path.ends_with("/Picture Frame/Spinner")) continue;
        const engine::Object* spinner = shown.object.get();
        ASSERT_TRUE(spinner && spinner->parent());
        const engine::Object* picture = spinner->parent()->find("Picture");
        ASSERT_TRUE(picture) << shown.path;
        SCOPED_TRACE(shown.path);
        EXPECT_NEAR(middle(*spinner).x, middle(*picture).x, 1);
        EXPECT_NEAR(middle(*spinner).y, middle(*picture).y, 1);
        ++spinning;
    }
    EXPECT_GT(spinning, 1) << "the daily and the premium tile wait at least";
}

class ShopLook : public ShopJourney, public ::testing::WithParamInterface<JourneyScreen> {
  protected:
    void Look(const std::string& what) { LookAt("shop-" + what + "-" + GetParam().name); }
};

TEST_P(ShopLook, EveryShopScreenOnlineAndOffline) {
    {
        // A picture in progress, so that IN PROGRESS has a page.
        play::KTPuzzleStatesModel states;
        auto record = std::make_shared<play::KTProgressModel>("Garden Flowers_1");
        record->SetProgress(play::KTPuzzleType::x42, true, false, 30);
        states.puzzles.push_back(record);
        fs::create_directories(data.path());
        ASSERT_TRUE(play::WritePuzzleStates(*platform::DataDir::Open(data.path()), states));
    }
    ASSERT_NO_FATAL_FAILURE(StartOnScreen(GetParam().device, false));
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    Look("whats-new");
    ASSERT_NO_FATAL_FAILURE(AnswerQueuedPopups());
    game->wait(1.5);
    Look("front");
    ShopViewControllerUGUI* shop = Shop();
    shop->verticalScrollRectComponent->setVerticalNormalizedPosition(0);
    game->wait(1.5);
    Look("front-bottom");
    ASSERT_NO_FATAL_FAILURE(Press("Input - Search"));
    ASSERT_TRUE(game->type("water").ok());
    game->wait(1.5);
    Look("search");
    ASSERT_NO_FATAL_FAILURE(Press("Input - Search"));
    ASSERT_TRUE(game->type("a query nobody would type").ok());
    game->wait(1);
    Look("search-none");
    // A text longer than the bar keeps to one line and stops short of the clear button, at rest
    // and while typed in.
    auto typedTextClearsTheButton = [&] {
        engine::Text* typed = shop->searchInputField->textComponent();
        const engine::ScreenRect text = engine::ScreenRectOf(typed->transform());
        const engine::ScreenRect clear = engine::ScreenRectOf(shop->clearSearchButton->transform());
        EXPECT_EQ(typed->layout().lines.size(), 1u);
        EXPECT_LT(text.x + text.w, clear.x);
    };
    typedTextClearsTheButton();
    ASSERT_NO_FATAL_FAILURE(Press("Input - Search"));
    game->wait(1);
    ASSERT_TRUE(shop->searchInputField->isFocused());
    typedTextClearsTheButton();
    Look("search-typing");
    game->tap({10, static_cast<float>(game->world().screen().height) - 10});
    game->wait(1);
    ASSERT_NO_FATAL_FAILURE(Press("Button - Clear Search"));
    game->tap({10, static_cast<float>(game->world().screen().height) - 10});
    game->wait(1);
    ASSERT_NO_FATAL_FAILURE(Press("Button - MY PACKS"));
    ASSERT_TRUE(WaitFor([&] { return Built() && shop->isOwnedPressed; }));
    game->wait(1.5);
    Look("my-packs");
    ASSERT_NO_FATAL_FAILURE(Press("Button - IN PROGRESS"));
    ASSERT_TRUE(WaitFor([&] { return Built() && shop->isInProgressPressed; }));
    game->wait(1.5);
    Look("in-progress");
    ASSERT_NO_FATAL_FAILURE(Press("Button - ALL"));
    ASSERT_TRUE(WaitFor([&] { return Built() && shop->CurrentTab() == shop::ShopTab::All; }));
    ASSERT_NO_FATAL_FAILURE(Press("Button - Back"));
    ASSERT_TRUE(WaitFor([&] { return !shop->isCreated; }));
    game->wait(1);
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    ASSERT_TRUE(WaitFor([&] { return PopupHost()->offerPopup && PopupHost()->isAnimComplete; }, 3));
    game->wait(1);
    Look("announcement");
    game->quit();
    game.reset();

    ASSERT_NO_FATAL_FAILURE(StartOnScreen(GetParam().device, true));
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    game->wait(1.5);
    Look("offline");
    ASSERT_NO_FATAL_FAILURE(Press("Input - Search"));
    ASSERT_TRUE(game->type("mountains").ok());
    game->wait(0.8);
    ASSERT_NO_FATAL_FAILURE(Press("Mountain Views"));
    game->wait(0.8);
    Look("offline-pack");
    EXPECT_TRUE(Shown("OH NO!"));
}

INSTANTIATE_TEST_SUITE_P(Devices, ShopLook, ::testing::ValuesIn(kJourneyScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace journeys
