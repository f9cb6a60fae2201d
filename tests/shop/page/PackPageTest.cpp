// The pack page in the menu scene as the game builds it, with the delivery network scripted: the
// strip's columns, each preview fetched once and kept, a reply that is no picture, the free-pack
// art, the version rule at work, the stack under a scroll, packing (also with no pictures), the
// end of a download, similar packs with the back stack, and the browsing time.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>

#include "catalogue/KTMetaDataModel.h"
#include "catalogue/KTSubCategoryModel.h"
#include "catalogue/KTUserModel.h"
#include "core/GameDirector.h"
#include "core/KTConstants.h"
#include "engine/core/World.h"
#include "engine/draw/CanvasGroup.h"
#include "engine/draw/Text.h"
#include "engine/render/Texture.h"
#include "engine/ui/scroll/ScrollRect.h"
#include "engine/ui/widgets/Button.h"
#include "menus/KTPremiumPackTimer.h"
#include "menus/MenuScreens.h"
#include "play/GameStateManager.h"
#include "scenes/GameScenes.h"
#include "shop/KTRecomendedPackItem.h"
#include "shop/KTRecommendationService.h"
#include "shop/page/ShopCellUGUI.h"
#include "shop/page/ShopImageCellUGUI.h"
#include "shop/page/ShopImagesControllerUGUI.h"
#include "shop/page/StackScrollingShop.h"
#include "support/GameFixture.h"
#include "support/ScriptedTransport.h"

namespace {

using platform::Json;
using Pack = std::shared_ptr<KTDataModel::KTSubCategoryModel>;

// Goes into the hub's constants as the base of every picture address. The scripted transport
// answers by parts of the address, so the host itself is never matched.
constexpr const char* kCdn = "https://cdn.test";

// One catalogue entry, with the folder name used for its names, its address and its tile. Version
// and purchase flag are strings, not a JSON number and boolean. A `purchase` of false makes it a
// pack of gift art, as the test of Gifts shows.
Json PackRecord(const char* id, const char* folder, int pictures, bool purchase, int version) {
    Json pack = {{"objectId", id},
                 {"subCatname", folder},
                 {"subCatDisplayName", folder},
                 {"directoryURL", fmt::format("packs/{}", folder)},
                 {"thumbURL", fmt::format("{}-tile", folder)},
                 {"publishStatus", "Live"},
                 {"versionNumber", std::to_string(version)},
                 {"isPurchaseItem", purchase ? "true" : "false"},
                 {"tags", Json::array({"water", "calm", "blue", "nature", "scenic", "outdoors"})},
                 {"imagesData", Json::array()}};
    // The image ids begin at 1, while previews are fetched by their place from 0. The tests
    // therefore look for 0.jpg to 6.jpg in a pack of 7.
    for (int n = 1; n <= pictures; ++n)
        pack["imagesData"].push_back(
            Json{{"imageId", std::to_string(n)}, {"title", fmt::format("{} {}", folder, n)}});
    return pack;
}

// Lakes, Rivers and Seas share their tags, so each is among the others' similar packs.
Json Document(int lakesVersion) {
    // All packs are in one category. Only the version of Lakes varies, which is what the test of a
    // raised version needs.
    Json category = {{"objectId", "CatWater01"}, {"name", "Water"}, {"subcategories", Json::array()}};
    // The sizes are chosen for the edges: 7 leaves the last column half empty, 4 fills two
    // columns, and Empty has no pictures at all.
    for (const Json& pack :
         {PackRecord("PkLakes001", "Lakes", 7, true, lakesVersion),
          PackRecord("PkRiver001", "Rivers", 4, true, 1), PackRecord("PkSeas0001", "Seas", 3, true, 1),
          PackRecord("PkGifts001", "Gifts", 4, false, 1), PackRecord("PkEmpty001", "Empty", 0, true, 1)})
        category["subcategories"].push_back(pack);
    return Json{{"Categories", Json::array({category})}};
}

// A real picture encoded as a JPEG, because the page decodes what it gets and refuses a reply that
// is none. Any text would do for the transport, but no thumbnail would come of it.
std::string Jpeg() {
    auto picture = engine::Texture::Create(50, 40, engine::Color{90, 140, 200, 255});
    auto bytes = picture->encodeJpg();
    return std::string(bytes->begin(), bytes->end());
}

// Remembers what the page hands the recommendations.
class RecordedBrowsing : public engine::Component, public IKTBrowsingHistory {
  public:
    // In the order of the calls, so a test can check both how often a time was reported and for
    // which pack.
    std::vector<std::pair<std::string, double>> calls;
    void SetBrowsingHistory(std::string_view packId, double seconds) override {
        calls.emplace_back(std::string(packId), seconds);
    }
};

// Builds the menu scene with its pack page on a scripted network. The hub is filled before the
// scene is loaded, so that the page finds its services, models and the network's address when it
// starts.
class PackPageTest : public ::testing::Test {
  protected:
    PackPageTest() {
        // The part "/thumb_s" also fits the "/thumb_s-hd" addresses, so one answer serves both
        // resolutions.
        transport->Answer("/thumb_s", 200, Jpeg());
        transport->Answer("-tile", 200, Jpeg());  // "-tile.jpg", or "-tile-hd.jpg" on this device
        hub = &game.AddHub();
        hub->object().add<KTPremiumPackTimer>();
        hub->object().add<GameStateManager>(game.dir());
        // Added before the recommendation service, because the page takes the first history it
        // finds on the hub.
        browsing = &hub->object().add<RecordedBrowsing>();
        // The similar packs; the page's browsing time still goes to the recorder, found first.
        hub->object().add<KTRecommendationService>(game.dir());
        hub->MetaDataModel = std::make_shared<KTDataModel::KTMetaDataModel>(Document(3), false);
        hub->UserModel = std::make_shared<KTDataModel::KTUserModel>();
        hub->Constants().CLOUD_FRONT_BASE_URL = kCdn;
        scenes::RegisterGameScenes(game.world(), game.context);
        game.world().loadScene(KTConstants::MENU_SCENE);
        // Gives the freshly loaded scene two frames before a test touches the page.
        game.Step(2);
    }

    // Looks in the catalogue the hub holds at this moment, so after a change of the catalogue the
    // same id gives the new record.
    Pack Find(const char* id) { return hub->MetaDataModel->GetSubcategoryWithId(id); }
    engine::Object& Panel() {
        // Found by name in the scene on each call, and there only once the menu scene is loaded.
        return *menus::ScreenPanel(game.world(), menus::kShopCanvas, menus::kPackPagePanel);
    }
    ShopImagesControllerUGUI& Page() {
        return *dynamic_cast<ShopImagesControllerUGUI*>(menus::PackPage(game.world()));
    }
    StackScrollingShop& Strip() { return *Page().subcategoryStackScroller.get(); }

    // As the home screen and the notifications open the page.
    void Open(const char* id) {
        // The panel is put in place and switched on before the page gets its pack, because filling
        // the page starts work that runs over the following frames.
        Panel().transform().setLocalPosition({0, 0, 0});
        Panel().setActive(true);
        Page().InitiaizeSubcategory(Find(id), nullptr);
        game.Seconds(0.1);
    }
    // Only the columns still in the strip: a stacked one moves to StackedItemsHolder and is no
    // longer a child of the grid.
    std::vector<ShopImageCellUGUI*> Columns() {
        std::vector<ShopImageCellUGUI*> columns;
        for (engine::Object& c : Page().imagesGrid.get()->children())
            columns.push_back(c.get<ShopImageCellUGUI>());
        return columns;
    }
    // Takes active cells only. The unused eighth cell of Lakes is switched off and must not be
    // among them, since the tests ask each cell returned for its thumbnail.
    std::vector<ShopCellUGUI*> Cells() {
        return Page().imagesGrid.get()->getAllInChildren<ShopCellUGUI>(false);
    }
    // Counts from the start of the test, so reopening a page shows as a rise in the number, or as
    // none when the cache was used.
    std::size_t PreviewRequests() const {
        return static_cast<std::size_t>(
            std::count_if(transport->seen.begin(), transport->seen.end(),
                          [](const std::string& s) { return s.find("/thumb_s") != std::string::npos; }));
    }
    // A handle that points to nothing reads as an empty text, so a comparison fails with a message
    // instead of a crash.
    std::string Text(const engine::Handle<engine::Text>& text) {
        return text.get() ? text.get()->text() : "";
    }
    // Taps the end panel's tile of that pack; fails the test when the panel offers none.
    void TapSimilar(std::string_view id) {
        for (KTRecomendedPackItem* tile : Strip().grid.get()->getAllInChildren<KTRecomendedPackItem>(true))
            if (tile->subcategoryModel && tile->subcategoryModel->SubCatId() == id) {
                EXPECT_EQ(Text(tile->text), tile->subcategoryModel->SubCatDisplayName());
                // Opening switches the page to the other pack, so the search ends here and does
                // not go on through the old panel's tiles.
                tile->OpenSubcategory();
                return;
            }
        ADD_FAILURE() << "no similar pack tile of " << id;
    }

    // Declared before the game, which takes it in its own initializer; members are built in this
    // order.
    std::shared_ptr<testing_support::ScriptedTransport> transport =
        std::make_shared<testing_support::ScriptedTransport>();
    testing_support::GameFixture game{false, transport};
    // Both pointers belong to objects in the game's world. They are set in the constructor and are
    // good as long as `game` is.
    GameDirector* hub = nullptr;
    RecordedBrowsing* browsing = nullptr;
};

// Opens the same pack three times: first with nothing on the disk, then from the cache, then with
// a raised version.
TEST_F(PackPageTest, ColumnsOfTwoEachPreviewFetchedOnceThenShownFromTheCache) {
    Open("PkLakes001");
    EXPECT_EQ(Text(Page().subCategoryName), "LAKES");
    EXPECT_EQ(Text(Page().numberOfPics), "7 PUZZLES");
    EXPECT_EQ(Text(Page().price), "FREE");
    game.Seconds(1);
    auto columns = Columns();
    ASSERT_EQ(columns.size(), 4u);
    const float xs[] = {30, 710, 1390, 2070};
    for (std::size_t c = 0; c < 4; ++c)
        EXPECT_FLOAT_EQ(columns[c]->object().transform().anchoredPosition().x, xs[c]);
    // An odd count: the last column's second cell shows nothing and asks for nothing.
    EXPECT_FALSE(columns[3]->cell2.get()->object().activeSelf());
    EXPECT_EQ(PreviewRequests(), 7u);
    EXPECT_TRUE(std::none_of(transport->seen.begin(), transport->seen.end(),
                             [](const std::string& s) { return s.find("/7.jpg") != std::string::npos; }));
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(game.dir().FileExists(fmt::format("Lakes/thumb_s/{}.jpg", i))) << i;
    EXPECT_EQ(game.dir().ReadText("Lakes/thumb_s/version.txt").value(), "3");
    for (ShopCellUGUI* cell : Cells()) EXPECT_TRUE(cell->HasThumbnail()) << cell->ImageId;
    // Similar packs take the end panel, which widens the strip.
    EXPECT_FLOAT_EQ(Page().imagesGrid.get()->transform().sizeDelta().x, 2720 + 570);
    EXPECT_FALSE(Page().recommendedSubCategories.empty());

    // Again: the versions match and every preview comes from the cache, with no request.
    Panel().setActive(false);
    Open("PkLakes001");
    game.Seconds(0.3);
    // From the cache the cells decode after a random wait. At 0.4 s in all none may have done so
    // yet, while the 1.2 s that follow are enough for every one.
    for (ShopCellUGUI* cell : Cells()) EXPECT_FALSE(cell->HasThumbnail()) << "decoded after a random wait";
    game.Seconds(1.2);
    EXPECT_EQ(PreviewRequests(), 7u);
    for (ShopCellUGUI* cell : Cells()) EXPECT_TRUE(cell->HasThumbnail()) << cell->ImageId;

    // A raised version fetches every preview again and brings the file up to it.
    hub->MetaDataModel = std::make_shared<KTDataModel::KTMetaDataModel>(Document(4), false);
    Panel().setActive(false);
    Open("PkLakes001");
    game.Seconds(1);
    // Seven from the first opening and seven more now; the second opening added none.
    EXPECT_EQ(PreviewRequests(), 14u);
    EXPECT_EQ(game.dir().ReadText("Lakes/thumb_s/version.txt").value(), "4");
}

TEST_F(PackPageTest, AReplyThatIsNoPictureIsAFailedFetchAndNothingIsKept) {
    // Drops the constructor's answers, so that the one below is the only answer for previews.
    transport->Forget();
    // The status is 200 all the same: only the content shows that this is no picture. Judging by
    // the status alone would put the page's text into the cache as a .jpg.
    transport->Answer("/thumb_s", 200, "<html>Service unavailable</html>");
    Open("PkLakes001");
    game.Seconds(1);
    // One request for each picture: a bad reply is not asked for again while the page stays open
    // this second.
    EXPECT_EQ(PreviewRequests(), 7u);
    for (ShopCellUGUI* cell : Cells()) {
        EXPECT_FALSE(cell->HasThumbnail());
        EXPECT_TRUE(cell->activityIndicator.get()->activeSelf()) << "the spinner stays";
        EXPECT_FALSE(game.dir().FileExists(fmt::format("Lakes/thumb_s/{}.jpg", cell->ImageId)));
    }
}

TEST_F(PackPageTest, AFreePackShowsTheGiftArtAndAsksForNothing) {
    Open("PkGifts001");
    game.Seconds(1);
    EXPECT_EQ(PreviewRequests(), 0u);
    // The cells still come from the pack's list of pictures, four of them, though no preview is
    // fetched for any.
    ASSERT_EQ(Cells().size(), 4u);
    for (ShopCellUGUI* cell : Cells()) {
        EXPECT_TRUE(cell->freePack.get()->activeSelf());
        EXPECT_FALSE(cell->activityIndicator.get()->activeSelf());
    }
    EXPECT_TRUE(Page().freeBackgroundSprite);
    EXPECT_TRUE(Page().freeBasketSprite);
}

TEST_F(PackPageTest, ScrollingStacksColumnsAtTheLeftEdgeAndBringsThemBack) {
    Open("PkLakes001");
    game.Seconds(1);
    engine::Object& content = *Page().imagesGrid.get();
    // Moves the strip and lets one frame run. The page compares positions from frame to frame and
    // moves one column at most, so each call is one step of the stack.
    auto scrollTo = [&](float x) {
        content.transform().setAnchoredPosition({x, content.transform().anchoredPosition().y});
        game.Step();
    };
    // Just past -16, the point where the first column goes to the stack at 15.
    scrollTo(-20);
    EXPECT_EQ(Strip().StackedCount(), 1u);
    EXPECT_FLOAT_EQ(Strip().StackedItemsHolder.get()->child(0).transform().anchoredPosition().x, 15);
    // Past -676 for the second column but well short of -1336 for the third: two are stacked and
    // two stay in the strip.
    scrollTo(-700);
    EXPECT_EQ(Strip().StackedCount(), 2u);
    EXPECT_EQ(Strip().ContentCount(), 2u);
    // Back to the start: one column a frame, each where it was.
    scrollTo(-12);
    // Both columns are due back from -14 on, but each frame returns only one. The position has to
    // change again as well, because a strip that stands still moves nothing; hence -12 and then
    // -10.
    scrollTo(-10);
    EXPECT_EQ(Strip().StackedCount(), 0u);
    auto columns = Columns();
    ASSERT_EQ(columns.size(), 4u);
    EXPECT_FLOAT_EQ(columns[0]->object().transform().anchoredPosition().x, 30);
    EXPECT_FLOAT_EQ(columns[1]->object().transform().anchoredPosition().x, 710);
}

// The message follows the packing, so it must not hang on columns being there: a pack with no
// pictures has nothing to gather and still has to show it.
TEST_F(PackPageTest, PackingGathersTheStripAndThenShowsTheMessageAlsoForAPackWithoutPictures) {
    for (const char* id : {"PkLakes001", "PkEmpty001"}) {
        SCOPED_TRACE(id);
        Open(id);
        game.Seconds(1);
        // As the queue leaves a pack it has taken.
        Find(id)->SetIsDownloadinginProgress(true);
        Find(id)->SetProgress(0.01f);
        Page().StartPacking(KTConstants::DOWNLOADING_IN_BACKGROUNND);
        // Locked at once and not at the end of the packing, so a second tap cannot get the pack
        // twice.
        EXPECT_FALSE(Page().buyButton.get()->interactable());
        game.Seconds(0.5);
        // After half a second the columns are still on their way and the text must be empty; by
        // 1.5 s it is there.
        EXPECT_EQ(Text(Page().downloadMsg), "");
        game.Seconds(1);
        EXPECT_EQ(Text(Page().downloadMsg), KTConstants::DOWNLOADING_IN_BACKGROUNND);
        // Nothing is left in the strip, and it no longer scrolls. A scroll would otherwise pull
        // columns back out of the finished stack.
        EXPECT_EQ(Strip().ContentCount(), 0u);
        EXPECT_FALSE(Strip().object().get<engine::ScrollRect>()->enabled());
        // Stacked cells lie on top of each other, so their buttons must not take taps any more.
        for (engine::Button* b : Strip().StackedItemsHolder.get()->getAllInChildren<engine::Button>(true))
            EXPECT_FALSE(b->interactable());
        Panel().setActive(false);
    }
}

TEST_F(PackPageTest, TheEndOfADownloadLeavesItsMessageAndGetTakesTapsAgainAfterAFailure) {
    Open("PkLakes001");
    struct Case {
        int code;
        std::string_view message;
        bool getAgain;
    } cases[] = {{-1, KTConstants::DOWNLOADING_CANCEL, true},
                 {0, KTConstants::DOWNLOADING_NO_RESPONSE, true}};
    for (const Case& c : cases) {
        // Disabled first in each round, so an enabled button afterwards can only come from
        // OnDownloadComplete.
        Page().DisableBuyButton();
        Page().OnDownloadComplete(c.code);
        EXPECT_EQ(Text(Page().downloadMsg), c.message);
        EXPECT_EQ(Page().buyButton.get()->interactable(), c.getAgain);
    }
}

// Walks from Lakes to Rivers to Seas through the end panel and back again. Each switch leaves the
// pack behind on packTrack, and Back takes the last one off.
TEST_F(PackPageTest, SimilarPacksSwitchThePageAndBackWalksThemInReverse) {
    Open("PkLakes001");
    game.Seconds(1);
    // A tile's picture is fetched once into the shop's cache; the next tile of that pack reads it.
    const auto seasRequests = [&] {
        return std::count_if(transport->seen.begin(), transport->seen.end(),
                             [](const std::string& s) { return s.find("/Seas-tile") != std::string::npos; });
    };
    // Opening Lakes has shown the tile of Seas once and fetched its picture.
    EXPECT_EQ(seasRequests(), 1);
    EXPECT_TRUE(game.dir().FileExists("Shop/Seas.jpg"));
    TapSimilar("PkRiver001");
    game.Seconds(1);
    EXPECT_EQ(Text(Page().subCategoryName), "RIVERS");
    EXPECT_EQ(Columns().size(), 2u);
    // The panel of Rivers offers Seas again and reads the picture from Shop/Seas.jpg, so the count
    // stays at 1.
    EXPECT_EQ(seasRequests(), 1);
    TapSimilar("PkSeas0001");
    game.Seconds(1);
    EXPECT_EQ(Text(Page().subCategoryName), "SEAS");
    // Lakes and Rivers; the pack now shown is not on the track itself.
    EXPECT_EQ(Page().packTrack.size(), 2u);

    Page().BackButtonPressed();
    // Were this press taken too, the page would go two steps back and show Lakes instead of
    // Rivers.
    Page().BackButtonPressed();  // while the switch runs: ignored
    game.Seconds(1);
    EXPECT_EQ(Text(Page().subCategoryName), "RIVERS");
    Page().BackButtonPressed();
    game.Seconds(1);
    EXPECT_EQ(Text(Page().subCategoryName), "LAKES");
    EXPECT_TRUE(Page().packTrack.empty());
    // With the track empty, Back closes the page instead of switching the pack.
    Page().BackButtonPressed();
    game.Seconds(1);
    EXPECT_FALSE(Panel().activeSelf());
    EXPECT_EQ(Columns().size(), 0u) << "a hidden page holds no columns";
}

// The time is reported when the page is left, once per visit, and only for a pack the player could
// still get.
TEST_F(PackPageTest, BrowsingTimeIsTheWholeSecondsLookedAtAPackNotYetGotWithoutTimeInTheBackground) {
    Open("PkLakes001");
    game.Seconds(12.5);
    game.world().app().pause(true);
    game.Seconds(60);
    game.world().app().pause(false);
    game.Seconds(20.7);
    Page().BackButtonPressed();
    ASSERT_EQ(browsing->calls.size(), 1u);
    EXPECT_EQ(browsing->calls[0].first, "PkLakes001");
    // The whole part of the 20.7 s after the resume. Neither the 60 s in the background nor the
    // 12.5 s before the pause are in it.
    EXPECT_DOUBLE_EQ(browsing->calls[0].second, 20);

    // A pack the player has, and a free one, are not timed.
    hub->UserModel->UserStateModel().SetPurchaseItemInState("PkRiver001", false);
    game.Seconds(1);
    for (const char* id : {"PkRiver001", "PkGifts001"}) {
        SCOPED_TRACE(id);
        Open(id);
        if (std::string_view(id) == "PkRiver001") {
            EXPECT_EQ(Text(Page().price), "OWNED");
        }
        // Long enough to be reported if these packs were timed at all.
        game.Seconds(30);
        Page().BackButtonPressed();
        game.Seconds(1);
    }
    // Still the single entry from the visit to Lakes.
    EXPECT_EQ(browsing->calls.size(), 1u);
}

}  // namespace
