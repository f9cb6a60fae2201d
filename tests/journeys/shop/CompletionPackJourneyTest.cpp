// A similar pack opened from the completion screen, by finger: a pack is got and downloaded, a
// picture of it solved, the screen offers packs like it with their thumbnails, and a tap on one
// leaves the puzzle and opens that pack's page in the menu.
#include <gtest/gtest.h>

#include <filesystem>

#include "catalogue/KTSubCategoryModel.h"
#include "catalogue/KTUserModel.h"
#include "core/GameDirector.h"
#include "engine/core/World.h"
#include "engine/draw/RawImage.h"
#include "journeys/play/PlayJourney.h"
#include "menus/MenuScreens.h"
#include "platform/PrefStore.h"
#include "play/CompletionAnimationController.h"
#include "play/GamePlayManager.h"
#include "shop/KTRecomendedPackItem.h"
#include "shop/page/ShopImagesControllerUGUI.h"
#include "support/ScreenChecks.h"

namespace journeys {
namespace {

class CompletionPack : public PlayJourney {
  protected:
    std::vector<KTRecomendedPackItem*> Tiles() {
        GamePlayManager* play = Play();
        engine::Object* winner = play ? play->winnerScreen.get() : nullptr;
        return winner ? winner->getAllInChildren<KTRecomendedPackItem>()
                      : std::vector<KTRecomendedPackItem*>{};
    }
};

TEST_F(CompletionPack, ASimilarPackTappedAfterAWinOpensOnItsPageInTheMenu) {
    Start("tablet");
    ASSERT_TRUE(ReachMenu());
    Hub()->Preferences().SetInt("reviewStatus", 1);  // no review prompt over the tiles
    // Forest Trails shares most of its tags with packs the player has not got.
    constexpr const char* kPlayed = "Forest Trails";
    ASSERT_TRUE(GetPack(kPlayed));
    ASSERT_TRUE(OpenPuzzle(42, false, true, false, {}, kPlayed));
    const std::string played = Hub()->currentSubcategory->SubCatName();
    ASSERT_EQ(played, kPlayed);
    PlacePieces();
    game->wait(4);
    ASSERT_TRUE(Play()->winnerScreen->activeInHierarchy());

    // Up to three packs like the one played, none of them the player's, each with its thumbnail.
    auto* completion = Play()->winnerScreen->get<CompletionAnimationController>();
    ASSERT_TRUE(completion);
    ASSERT_FALSE(completion->recommendedPacks.empty()) << "the built-in packs have packs like them";
    EXPECT_LE(completion->recommendedPacks.size(), CompletionAnimationController::kMaxRecommended);
    const std::vector<KTRecomendedPackItem*> tiles = Tiles();
    ASSERT_EQ(tiles.size(), completion->recommendedPacks.size());
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const auto& pack = completion->recommendedPacks[i];
        SCOPED_TRACE(pack->SubCatName());
        EXPECT_EQ(tiles[i]->subcategoryModel, pack) << "in the order given";
        EXPECT_NE(pack->SubCatName(), played);
        EXPECT_FALSE(Hub()->UserModel->UserStateModel().IsItemAlreadyExist(pack->SubCatId()));
        EXPECT_TRUE(OnScreen(pack->SubCatDisplayName()));
        EXPECT_TRUE(tiles[i]->image->enabled()) << "the thumbnail arrived";
    }

    testing_support::LookShot(*game, "completion-recommended-tablet");

    const auto tapped = completion->recommendedPacks.back();
    Press(tapped->SubCatDisplayName());
    ASSERT_TRUE(BackToMenu());
    auto* page = dynamic_cast<ShopImagesControllerUGUI*>(menus::PackPage(game->world()));
    ASSERT_TRUE(page);
    for (double t = 0; t < 5 && !(page->_subcatModel && page->object().activeInHierarchy()); t += 0.1)
        game->wait(0.1);
    ASSERT_TRUE(page->_subcatModel);
    EXPECT_EQ(page->_subcatModel->SubCatId(), tapped->SubCatId());
    EXPECT_TRUE(page->object().activeInHierarchy());
    EXPECT_FALSE(Hub()->IsSubcategoryTaped) << "the menu took the request";
}

}  // namespace
}  // namespace journeys
