// The whole shop road against Parse Server and the S3 server that ./test starts: open the shop,
// find a pack by search, get it on its page, watch its archives come from the S3 server through
// the queue and the desktop's storage downloads, play one of its pictures, archive it and delete
// it from the device on MY PACKS and ARCHIVE, and meet the packs recommended for it on the front
// page. Then the game is closed and started again, and the pack list comes back from the backend,
// which holds the pack in the player's state row. Everything waits in real time: the servers do.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "catalogue/KTMetaDataModel.h"
#include "catalogue/KTNetworkController.h"
#include "catalogue/KTSubCategoryModel.h"
#include "catalogue/KTUserModel.h"
#include "core/GameDirector.h"
#include "core/KTConstants.h"
#include "engine/core/World.h"
#include "engine/draw/RawImage.h"
#include "journeys/shop/ShopJourney.h"
#include "menus/KTMainMenuHudController.h"
#include "menus/KTMyCollectionMenu.h"
#include "platform/HttpClient.h"
#include "platform/Json.h"
#include "platform/backend/BackendServices.h"
#include "shop/ShopPromotionUGUI.h"
#include "shop/ShopSubcategoryUGUI.h"
#include "shop/ShopViewControllerUGUI.h"
#include "shop/download/KTStoreKitHandler.h"
#include "shop/page/ShopImagesControllerUGUI.h"

namespace journeys {
namespace {

namespace fs = std::filesystem;
using State = KTStoreKitHandler::State;

// A pack of the sample catalogue that the S3 server holds and no new player has.
constexpr const char* kPack = "Mountain Views";
// The longest a download from the S3 server on loopback may take, with a loaded machine.
constexpr double kDownloadGuardSeconds = 90;
// The longest the five banner pictures may take to come.
constexpr double kBannerGuardSeconds = 30;

class RealShopJourney : public ShopJourney {
  protected:
    KTStoreKitHandler* Queue() { return KTStoreKitHandler::Instance(game->world()); }
    std::shared_ptr<KTDataModel::KTSubCategoryModel> Pack(const std::string& folder) {
        for (const auto& p : Hub()->MetaDataModel->_subCategoryModelList)
            if (p && p->SubCatName() == folder) return p;
        return nullptr;
    }
    bool Owned(const std::string& packId) {
        GameDirector* hub = Hub();
        return hub && hub->UserModel && hub->UserModel->UserStateModel().IsItemAlreadyExist(packId);
    }
    // The pack list the backend holds for the player, as its operator reads it.
    std::string StoredPackList(const backend_testing::ServiceUnderTest& real, const std::string& player) {
        platform::HttpClient http(real.transport);
        auto row = http.Get(real.settings.serverUrl + "users/" + player + "?include=userState",
                            {{"X-Parse-Application-Id", real.settings.applicationId},
                             {"X-Parse-Master-Key", real.settings.masterKey}});
        while (!row.IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (!row.Succeeded()) return "";
        auto user = platform::json::Parse(row.Body());
        if (!user || !user->is_object() || !user->contains("userState")) return "";
        return (*user)["userState"].value("purchaseState", "");
    }
};

TEST_F(RealShopJourney, GetDownloadPlayArchiveDeleteBeRecommendedAndFindThePackAfterARestart) {
    auto real = backend_testing::RealServices();
    if (!real) GTEST_SKIP() << "the real services are not running: ./test starts them (TESSORA_SERVICES)";
    ASSERT_NO_FATAL_FAILURE(StartOnScreen("tablet", false, real->settingsFile));
    ASSERT_TRUE(Hub()->UserModel) << "a new player signed up on the backend";
    ASSERT_TRUE(Hub()->Network()->isConnected);
    auto pack = Pack(kPack);
    ASSERT_TRUE(pack);
    const std::string packId = pack->SubCatId();
    ASSERT_FALSE(Owned(packId));

    // The shop, and the pack found by a word of its tags.
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    ASSERT_NO_FATAL_FAILURE(AnswerQueuedPopups());
    ShopViewControllerUGUI* shop = Shop();
    ASSERT_TRUE(shop);
    // The carousel's banners come from the S3 server, where the seeded catalogue names them.
    EXPECT_TRUE(WaitFor(
        [&] {
            std::vector<ShopPromotionUGUI*> banners = Banners();
            return !banners.empty() && std::all_of(banners.begin(), banners.end(), [](auto* banner) {
                return ShownBy(*banner) == BannerShows::Picture;
            });
        },
        kBannerGuardSeconds))
        << "every banner shows its picture";
    ASSERT_NO_FATAL_FAILURE(Press("Input - Search"));
    ASSERT_TRUE(game->type("mountains").ok());
    game->wait(0.8);
    ASSERT_FALSE(TilesOf("Search Results").empty());
    ASSERT_NO_FATAL_FAILURE(Press(kPack));
    ShopImagesControllerUGUI* page = Page();
    ASSERT_TRUE(page);
    ASSERT_TRUE(WaitFor([&] { return page->_subcatModel && page->_subcatModel->SubCatName() == kPack; }, 5));
    game->wait(1);
    EXPECT_TRUE(Shown("FREE"));

    // Got: the pack list has it at once, and its archives come from the S3 server through the
    // storage downloads, as they would on a device.
    ASSERT_NO_FATAL_FAILURE(Press("Button - Get"));
    EXPECT_TRUE(Owned(packId));
    KTStoreKitHandler* queue = Queue();
    ASSERT_TRUE(queue && queue->GetIsDevice());
    EXPECT_EQ(queue->CurrentState(), State::Downloading);
    EXPECT_TRUE(Shown("Downloading... 1 of 1"));
    LookAt("shop-real-downloading-tablet");
    ASSERT_TRUE(WaitFor([&] { return queue->CurrentState() == State::Complete; }, kDownloadGuardSeconds))
        << "the download ends; the queue says " << static_cast<int>(queue->CurrentState());
    EXPECT_TRUE(Shown("Download Complete"));
    game->wait(0.5);
    LookAt("shop-real-complete-tablet");
    EXPECT_EQ(pack->Progress(), KTStoreKitHandler::kDoneProgress);
    EXPECT_FALSE(Hub()->IsInAppPurchase);
    std::size_t pictures = 0;
    for (const auto& entry : fs::directory_iterator(data.path() / kPack / "images"))
        pictures += entry.is_regular_file();
    EXPECT_EQ(pictures, pack->GetImageModels().size()) << "every picture of the pack came";
    EXPECT_TRUE(fs::is_directory(data.path() / kPack / "thumb_c"));
    EXPECT_FALSE(Exists(std::string(kPack) + "/temp.zip")) << "the received archives are not kept";

    // Played: the page's Play opens the pack on the collection screen, whose centred picture is
    // started at 42 pieces and left through the in-game menu.
    ASSERT_TRUE(WaitFor([&] { return Shown("PLAY"); }, 5));
    ASSERT_NO_FATAL_FAILURE(Press("PLAY"));
    ASSERT_TRUE(StripSettled());
    ASSERT_TRUE(Collection()->_currentSubcategory);
    EXPECT_EQ(Collection()->_currentSubcategory->SubCatName(), kPack);
    ASSERT_NO_FATAL_FAILURE(TapCentredPicture());
    ASSERT_TRUE(WaitFor([&] { return PopupHost()->difficultyPanel && PopupHost()->isAnimComplete; }));
    ASSERT_NO_FATAL_FAILURE(Press("Toggle - 42"));
    ASSERT_NO_FATAL_FAILURE(Press("Button - New"));
    ASSERT_TRUE(PuzzleReady());
    EXPECT_EQ(Hub()->currentPuzzleID.rfind(std::string(kPack) + "_", 0), 0u) << Hub()->currentPuzzleID;
    ASSERT_NO_FATAL_FAILURE(Press("Button - Menu"));
    game->wait(1);
    ASSERT_NO_FATAL_FAILURE(Press("Button - Exit"));
    if (WaitFor([&] { return Shown("YES"); }, 2)) {
        ASSERT_NO_FATAL_FAILURE(Press("YES"));
    }
    ASSERT_TRUE(BackInMenu());
    ASSERT_TRUE(StripSettled());

    // Archived on MY PACKS: the collection's Back returns to the shop, where the pack's tile moves
    // it into the archive.
    ASSERT_NO_FATAL_FAILURE(Press("Button - Back"));
    ASSERT_TRUE(WaitFor([&] { return Built(); }));
    game->wait(1);
    shop = Shop();
    if (shop->CurrentTab() != shop::ShopTab::Owned) {
        ASSERT_NO_FATAL_FAILURE(SwitchTab("Button - MY PACKS", shop::ShopTab::Owned));
    }
    ASSERT_NO_FATAL_FAILURE(TapTile(kPack, "Button - Archive"));
    ASSERT_NO_FATAL_FAILURE(AnswerYes());
    EXPECT_TRUE(Shown("Moved to\n\"ARCHIVE\""));
    EXPECT_NE(File("archive.data").find(packId), std::string::npos) << "the archive list is kept";

    // Deleted on ARCHIVE: the pictures leave the device, the pack stays the player's.
    ASSERT_NO_FATAL_FAILURE(SwitchTab("Button - ARCHIVE", shop::ShopTab::Archive));
    ASSERT_TRUE(TileOf(kPack)) << "the archived pack has its tile on ARCHIVE";
    LookAt("shop-real-archive-tablet");
    ASSERT_NO_FATAL_FAILURE(TapTile(kPack, "Button - Delete"));
    ASSERT_NO_FATAL_FAILURE(AnswerYes());
    EXPECT_FALSE(Exists(std::string(kPack) + "/images"));
    EXPECT_FALSE(Exists(std::string(kPack) + "/thumb_c"));
    EXPECT_TRUE(Owned(packId));
    ShopSubcategoryUGUI* tile = TileOf(kPack);
    ASSERT_TRUE(tile);
    EXPECT_TRUE(tile->downloadTag->activeSelf()) << "it can be downloaded again";

    // Recommended: the front page now has the packs like the one got, none of them the player's.
    ASSERT_NO_FATAL_FAILURE(SwitchTab("Button - ALL", shop::ShopTab::All));
    shop = Shop();
    ASSERT_TRUE(shop->isRecommendedForYouCreated);
    engine::Object* recommended = nullptr;
    for (const auto& row : shop->categories)
        if (row && row->name() == "Recommended") recommended = row.get();
    ASSERT_TRUE(recommended);
    auto tiles = recommended->getAllInChildren<ShopSubcategoryUGUI>(false);
    ASSERT_FALSE(tiles.empty());
    for (ShopSubcategoryUGUI* t : tiles) {
        ASSERT_TRUE(t->_subcategoryModel);
        EXPECT_FALSE(Owned(t->_subcategoryModel->SubCatId())) << t->_subcategoryModel->SubCatName();
    }
    // Behind them the art of the theme most of them share.
    ASSERT_FALSE(Hub()->recommendationBanner.empty());
    engine::Object* art = recommended->find(ShopViewControllerUGUI::kRowThemeName);
    ASSERT_TRUE(art);
    EXPECT_TRUE(art->activeSelf());
    EXPECT_TRUE(art->get<engine::RawImage>() && art->get<engine::RawImage>()->texture());
    EXPECT_TRUE(ScrollIntoView(*recommended));
    game->wait(1);
    LookAt("shop-real-recommended-tablet");
    const std::string player = Hub()->UserModel->Id();
    Close();

    // The backend holds the pack in the player's state row...
    EXPECT_NE(StoredPackList(*real, player).find(packId), std::string::npos);
    // ... and the next start reads it back from there, with the archive as the device kept it.
    ASSERT_NO_FATAL_FAILURE(StartOnScreen("tablet", false, real->settingsFile));
    ASSERT_TRUE(Hub()->UserModel);
    EXPECT_EQ(Hub()->UserModel->Id(), player);
    EXPECT_TRUE(Hub()->Network()->isConnected);
    EXPECT_TRUE(Owned(packId));
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    ASSERT_NO_FATAL_FAILURE(AnswerQueuedPopups());
    // What's New is told once; this opening may announce a new pack instead, which the back key
    // closes.
    if (WaitFor([&] { return PopupHost()->offerPopup && PopupHost()->isAnimComplete; }, 2)) {
        game->back();
        ASSERT_TRUE(WaitFor([&] { return !PopupHost()->offerPopup && PopupHost()->isAnimComplete; }, 3));
    }
    ASSERT_NO_FATAL_FAILURE(SwitchTab("Button - ARCHIVE", shop::ShopTab::Archive));
    EXPECT_TRUE(TileOf(kPack));
}

TEST_F(RealShopJourney, WithPlainHttpDownloadsTheGameFetchesTheArchivesFromTheS3ServerItself) {
    auto real = backend_testing::RealServices();
    if (!real) GTEST_SKIP() << "the real services are not running: ./test starts them (TESSORA_SERVICES)";
    // The deployment's settings with the development choice: the game's own signed requests, to
    // the S3 server's endpoint, in place of the storage downloads.
    std::ifstream in(real->settingsFile);
    std::stringstream text;
    text << in.rdbuf();
    std::string settings = text.str();
    const std::string storage = "[storage]\n";
    ASSERT_NE(settings.find(storage), std::string::npos);
    settings.insert(settings.find(storage) + storage.size(), "downloads = \"http\"\n");
    const fs::path file = data.path() / "http-settings.toml";
    std::ofstream(file) << settings;
    ASSERT_NO_FATAL_FAILURE(StartOnScreen("tablet", false, file.string()));
    KTStoreKitHandler* queue = Queue();
    ASSERT_TRUE(queue);
    EXPECT_FALSE(queue->GetIsDevice());
    auto pack = Pack(kPack);
    ASSERT_TRUE(pack);

    queue->RewardFreePack(pack);
    ASSERT_TRUE(WaitFor(
        [&] { return queue->CurrentState() == State::Complete || queue->CurrentState() == State::Failed; },
        kDownloadGuardSeconds));
    ASSERT_EQ(queue->CurrentState(), State::Complete) << "the S3 server answered the game's own requests";
    std::size_t pictures = 0;
    for (const auto& entry : fs::directory_iterator(data.path() / kPack / "images"))
        pictures += entry.is_regular_file();
    EXPECT_EQ(pictures, pack->GetImageModels().size());
    EXPECT_TRUE(fs::is_directory(data.path() / kPack / "thumb_c"));
}

}  // namespace
}  // namespace journeys
