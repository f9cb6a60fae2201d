// The shop's filtered tabs on the built-in service, with a pack the player got: its archive button
// says what a tap does on each tab, the pack goes into the archive and comes back, an empty
// archive says why it is empty, a tab's event goes out once its page is whole, and a social log-in
// builds the tab again. The front page's Recommended row wears the art of its theme.
#include <gtest/gtest.h>

#include <fstream>

#include "core/GameDirector.h"
#include "core/KTConstants.h"
#include "engine/core/Object.h"
#include "engine/draw/RawImage.h"
#include "engine/draw/Text.h"
#include "engine/render/Icons.h"
#include "journeys/shop/ShopJourney.h"
#include "menus/KTMainMenuHudController.h"
#include "menus/KTProfileViewController.h"
#include "platform/Json.h"
#include "shop/ShopSubcategoryUGUI.h"
#include "shop/ShopViewControllerUGUI.h"
#include "shop/download/KTStoreKitHandler.h"
#include "support/ScreenChecks.h"

namespace journeys {
namespace {

// A pack of the sample catalogue in a category row, which no new player has.
constexpr const char* kPack = "Mountain Views";
constexpr double kFrame = 1.0 / 60;
// A button shown whole on the tablet is about a hundred pixels high.
constexpr float kTouchPixels = 80;

class ShopTabs : public ShopJourney {
  protected:
    int Events(std::string_view name) {
        int count = 0;
        std::ifstream in(data.path() / "analytics/product.jsonl");
        for (std::string line; std::getline(in, line);) {
            auto parsed = platform::json::Parse(line);
            count += parsed && parsed->value("event", "") == name;
        }
        return count;
    }
    std::string ArchiveGlyph(const std::string& pack) {
        ShopSubcategoryUGUI* tile = TileOf(pack);
        if (!tile || !tile->Archive || !tile->Archive->activeSelf() || !tile->archiveGlyph) return "";
        return tile->archiveGlyph->text();
    }
};

TEST_F(ShopTabs, ArchiveAndBringBackAnEmptyArchiveTheTabEventAndTheRecommendedArt) {
    ASSERT_NO_FATAL_FAILURE(StartOnScreen("tablet", false));
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    ASSERT_NO_FATAL_FAILURE(AnswerQueuedPopups());
    ASSERT_NO_FATAL_FAILURE(TapTile(kPack, "Button - Download"));
    ASSERT_NO_FATAL_FAILURE(AnswerYes());
    KTStoreKitHandler* queue = KTStoreKitHandler::Instance(game->world());
    ASSERT_TRUE(queue);
    ASSERT_TRUE(WaitFor([&] { return queue->CurrentState() == KTStoreKitHandler::State::Complete; }, 30));
    ShopViewControllerUGUI* shop = Shop();

    // MY PACKS: its event goes out with the page whole, not while its rows are still being made.
    const int before = Events("Owned Packs Tap");
    ASSERT_NO_FATAL_FAILURE(Press("Button - MY PACKS"));
    bool sent = false;
    for (int frame = 0; frame < 120 && !sent; ++frame) {
        game->wait(kFrame);
        if (Events("Owned Packs Tap") > before) {
            sent = true;
            EXPECT_FALSE(shop->isAnimating) << "the event came before the page was whole";
        }
    }
    ASSERT_TRUE(sent);
    ASSERT_TRUE(WaitFor([&] { return Built(); }));
    game->wait(1);
    EXPECT_EQ(ArchiveGlyph(kPack), engine::IconText(engine::icons::kArchive));

    // The download bar stays up with "Download Complete" along the bottom; the list ends above it,
    // so the pack's buttons scroll clear of it and stay in reach.
    game->drag({1024, 1300}, {1024, 700}, 0.5);
    game->wait(1.5);
    const auto card = testing_support::BoxOf(*game, "Download Card");
    const auto archive = testing_support::BoxOf(*game, "Button - Archive");
    ASSERT_TRUE(card && archive);
    EXPECT_LE(archive->y + archive->h, card->y) << "the pack's buttons lie under the download bar";
    EXPECT_GT(archive->h, kTouchPixels) << "the button is cut to a sliver";

    // A social log-in while the shop shows reloads the tab: the rows under the first go at once,
    // then the switch runs in full.
    KTProfileViewController* profile = PopupHost()->profileViewController.get();
    ASSERT_TRUE(profile);
    profile->FacebookResponse({false, "Welcome back"});
    EXPECT_LE(shop->categories.size(), 1u);
    ASSERT_TRUE(WaitFor([&] { return Built() && shop->CurrentTab() == shop::ShopTab::Owned; }));
    EXPECT_EQ(Events("Owned Packs Tap"), before + 2);
    ASSERT_NO_FATAL_FAILURE(AnswerQueuedPopups());
    EXPECT_TRUE(shop->ownedBgSprite->activeSelf());
    game->wait(1);

    // Archived, and on ARCHIVE the same button brings it back and shows that.
    ASSERT_NO_FATAL_FAILURE(TapTile(kPack, "Button - Archive"));
    ASSERT_NO_FATAL_FAILURE(AnswerYes());
    EXPECT_TRUE(Shown("Moved to\n\"ARCHIVE\""));
    ASSERT_NO_FATAL_FAILURE(SwitchTab("Button - ARCHIVE", shop::ShopTab::Archive));
    EXPECT_EQ(ArchiveGlyph(kPack), engine::IconText(engine::icons::kUnarchive));
    EXPECT_FALSE(Shown(std::string(KTConstants::EMPTY_ARCHIVE_MESSAGE)));
    ASSERT_NO_FATAL_FAILURE(TapTile(kPack, "Button - Archive"));
    ASSERT_NO_FATAL_FAILURE(AnswerYes());
    EXPECT_TRUE(Shown("Moved to\n\"MY PACKS\""));

    // Built again, the archive is empty and says so.
    ASSERT_NO_FATAL_FAILURE(SwitchTab("Button - MY PACKS", shop::ShopTab::Owned));
    EXPECT_EQ(ArchiveGlyph(kPack), engine::IconText(engine::icons::kArchive));
    ASSERT_NO_FATAL_FAILURE(SwitchTab("Button - ARCHIVE", shop::ShopTab::Archive));
    EXPECT_FALSE(TileOf(kPack));
    EXPECT_TRUE(Shown(std::string(KTConstants::EMPTY_ARCHIVE_MESSAGE)));
    LookAt("shop-archive-empty-tablet");

    // The front page: the pack got brings recommendations, whose row shows the art of the theme
    // the hub names (the sample catalogue's categories have none of their own).
    Hub()->recommendationBanner = "nature";
    ASSERT_NO_FATAL_FAILURE(SwitchTab("Button - ALL", shop::ShopTab::All));
    engine::Object* recommended = nullptr;
    for (const auto& row : shop->categories)
        if (row && row->name() == "Recommended") recommended = row.get();
    ASSERT_TRUE(recommended);
    engine::Object* art = recommended->find(ShopViewControllerUGUI::kRowThemeName);
    ASSERT_TRUE(art && art->activeSelf());
    ASSERT_TRUE(art->get<engine::RawImage>());
    EXPECT_TRUE(art->get<engine::RawImage>()->texture());
    for (const auto& row : shop->categories) {
        engine::Object* other = row ? row->find(ShopViewControllerUGUI::kRowThemeName) : nullptr;
        if (row.get() != recommended && other) {
            EXPECT_FALSE(other->activeSelf()) << row->name();
        }
    }
}

}  // namespace
}  // namespace journeys
