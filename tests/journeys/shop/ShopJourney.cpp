/*
 * Drives the running shop for the journey tests and reads back what it shows. The lookups start
 * from the game's world on each call and hold no pointer between calls, so a missing panel comes
 * back as null or an empty result. Opening the shop and switching tabs both wait on the same test
 * of a finished page before a fixed pause. Tapping a tile chains three helpers: find it by pack,
 * scroll until it lies whole in view, then tap its centre. Steps that assert return only from
 * themselves, so callers wrap them in ASSERT_NO_FATAL_FAILURE to stop as well.
 */
#include "journeys/shop/ShopJourney.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "catalogue/KTSubCategoryModel.h"
#include "core/KTPopupController.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/draw/RawImage.h"
#include "engine/draw/SceneWalk.h"
#include "engine/draw/Text.h"
#include "engine/ui/scroll/ScrollRect.h"
#include "engine/ui/widgets/Button.h"
#include "menus/MenuScreens.h"
#include "shop/ShopPromotionUGUI.h"
#include "shop/ShopSubcategoryUGUI.h"
#include "shop/ShopViewControllerUGUI.h"
#include "shop/SnapRotatingScroll.h"
#include "shop/page/ShopImagesControllerUGUI.h"
#include "support/ScreenChecks.h"

namespace journeys {

namespace {
// Steps of the page's scroll while a tile is looked for, top to bottom.
constexpr int kScrollSteps = 12;
}  // namespace

ShopViewControllerUGUI* ShopJourney::Shop() {
    engine::Object* panel = menus::ScreenPanel(game->world(), menus::kShopCanvas, menus::kMainShopPanel);
    return panel ? panel->getInChildren<ShopViewControllerUGUI>(true) : nullptr;
}

ShopImagesControllerUGUI* ShopJourney::Page() {
    engine::Object* panel = menus::ScreenPanel(game->world(), menus::kShopCanvas, menus::kPackPagePanel);
    return panel ? panel->getInChildren<ShopImagesControllerUGUI>(true) : nullptr;
}

// The null check comes first, so a caller that sees true may use Shop() without checking it again.
// A page with no rows at all does not count as built, and a tween on the shop's parent object
// holds the answer back too.
bool ShopJourney::Built() {
    ShopViewControllerUGUI* shop = Shop();
    return shop && shop->isCreated && !shop->isAnimating && !shop->categories.empty() &&
           !engine::isTweening(*shop->object().parent());
}

std::vector<ShopPromotionUGUI*> ShopJourney::Banners() {
    std::vector<ShopPromotionUGUI*> banners;
    ShopViewControllerUGUI* shop = Shop();
    SnapRotatingScroll* carousel = shop ? shop->promotionRotatingScroll.get() : nullptr;
    auto* scroll = carousel ? carousel->object().get<engine::ScrollRect>() : nullptr;
    if (!scroll || !scroll->content()) return banners;
    // Children that carry no banner component are passed over, so the result can be shorter than
    // the child list.
    for (engine::Object& child : scroll->content()->children())
        if (auto* banner = child.get<ShopPromotionUGUI>()) banners.push_back(banner);
    return banners;
}

// The order decides: a picture that is enabled and has a texture wins even if the plain face is
// active. Spinner is what remains when neither shows; the spinner object itself is not looked at.
ShopJourney::BannerShows ShopJourney::ShownBy(const ShopPromotionUGUI& banner) {
    const engine::RawImage* picture = banner.image.get();
    if (picture && picture->enabled() && picture->texture()) return BannerShows::Picture;
    const engine::Object* unavailable = banner.unavailable.get();
    if (unavailable && unavailable->activeSelf()) return BannerShows::Unavailable;
    return BannerShows::Spinner;
}

void ShopJourney::AnswerQueuedPopups() {
    // Four rounds at most, so a popup that keeps coming back cannot hold the test in an endless
    // loop.
    for (int i = 0; i < 4; ++i) {
        KTPopupController* popups = KTPopupController::Instance(game->world());
        if (!popups || !popups->Current()) return;
        game->wait(0.6);
        ASSERT_NO_FATAL_FAILURE(Press("Button - OK"));
        game->wait(0.6);
    }
}

void ShopJourney::OpenShop() {
    ASSERT_NO_FATAL_FAILURE(Press("Button - Shop"));
    ASSERT_TRUE(WaitFor([&] { return Built(); }));
    game->wait(1);
}

void ShopJourney::SwitchTab(const std::string& button, shop::ShopTab tab) {
    ASSERT_NO_FATAL_FAILURE(Press(button));
    // Built() may still be true of the page before the press, so the tab is compared as well.
    ASSERT_TRUE(WaitFor([&] { return Built() && Shop()->CurrentTab() == tab; }));
    game->wait(1);
}

void ShopJourney::AnswerYes() {
    ASSERT_TRUE(WaitFor([&] { return Shown("YES"); }, 3));
    game->wait(0.6);  // the popup rises
    ASSERT_NO_FATAL_FAILURE(Press("YES"));
    game->wait(0.6);
}

std::vector<std::string> ShopJourney::TilesOf(const std::string& rowName) {
    std::vector<std::string> titles;
    // The slashes on both sides make the row name match a whole path step: "Results" would not
    // match "/Search Results/".
    for (const driver::ScreenObject& o : game->screen())
        if (o.path.find("/" + rowName + "/") != std::string::npos && o.path.ends_with("/Subcategory/Title") &&
            o.text)
            titles.push_back(*o.text);
    return titles;
}

// Gives an empty string for a missing shop, a slot past the last row, an empty slot or a row
// without text, so a comparison fails instead of crashing.
std::string ShopJourney::RowTitle(std::size_t slot) {
    ShopViewControllerUGUI* shop = Shop();
    if (!shop || slot >= shop->categories.size() || !shop->categories[slot]) return "";
    auto* text = shop->categories[slot]->getInChildren<engine::Text>(true);
    return text ? text->text() : "";
}

glm::vec2 ShopJourney::CentreOf(const std::string& pathPart) {
    for (const driver::ScreenObject& o : game->screen())
        if (o.path.find(pathPart) != std::string::npos)
            return {o.rect.x + o.rect.w / 2, o.rect.y + o.rect.h / 2};
    // This failure is not fatal: the caller carries on with the point {0, 0}.
    ADD_FAILURE() << pathPart << " is not on screen";
    return {0, 0};
}

ShopSubcategoryUGUI* ShopJourney::TileOf(const std::string& packFolderName) {
    ShopViewControllerUGUI* shop = Shop();
    engine::Object* grid = shop ? shop->mainScrollGrid.get() : nullptr;
    if (!grid) return nullptr;
    // Tiles that have no model yet are skipped, since their pack cannot be told.
    for (ShopSubcategoryUGUI* tile : grid->getAllInChildren<ShopSubcategoryUGUI>(false))
        if (tile->_subcategoryModel && tile->_subcategoryModel->SubCatName() == packFolderName) return tile;
    return nullptr;
}

bool ShopJourney::ScrollIntoView(engine::Object& target) {
    ShopViewControllerUGUI* shop = Shop();
    engine::ScrollRect* scroll = shop ? shop->verticalScrollRectComponent.get() : nullptr;
    if (!scroll) return false;
    // The page scrolls, top to bottom, until the target lies whole in the rows' view, as a
    // player's thumb would bring it there.
    const engine::ScreenRect view = engine::ScreenRectOf(scroll->transform());
    // Measured anew on each call, because the target moves with the page while the view's
    // rectangle, taken once above, stays. A target larger than the view never passes.
    auto inView = [&] {
        const engine::ScreenRect r = engine::ScreenRectOf(target.transform());
        return r.w > 0 && r.x >= view.x && r.y >= view.y && r.x + r.w <= view.x + view.w &&
               r.y + r.h <= view.y + view.h;
    };
    // A target already in view leaves the page where it is. Otherwise the position runs from 1
    // (top) down to 0 (bottom): step 0 gives 1, step 6 gives 0.5 and step 12 gives 0.
    for (int step = 0; step <= kScrollSteps && !inView(); ++step) {
        // Ends any glide left from an earlier drag, which could move the page off the position set
        // next.
        scroll->stopMovement();
        scroll->setVerticalNormalizedPosition(1.0f - static_cast<float>(step) / kScrollSteps);
        game->wait(0.1);
    }
    // Asked once more because the loop also ends when its steps run out.
    return inView();
}

void ShopJourney::TapTile(const std::string& packFolderName, const std::string& name) {
    ShopViewControllerUGUI* shop = Shop();
    ASSERT_TRUE(shop && shop->verticalScrollRectComponent);
    ShopSubcategoryUGUI* tile = TileOf(packFolderName);
    ASSERT_TRUE(tile) << packFolderName << " has no tile on this page";
    engine::Object* target = name.empty() ? &tile->object() : tile->object().find(name);
    ASSERT_TRUE(target && target->activeInHierarchy()) << packFolderName << "'s " << name << " does not show";
    ASSERT_TRUE(ScrollIntoView(*target))
        << packFolderName << "'s " << (name.empty() ? "tile" : name) << " never came into view";
    // Read only after the scroll, which may have moved the target.
    const engine::ScreenRect r = engine::ScreenRectOf(target->transform());
    game->tap({r.x + r.w / 2, r.y + r.h / 2});
}

void ShopJourney::LookAt(const std::string& name) {
    SCOPED_TRACE(name);
    testing_support::LookShot(*game, name);
    const engine::ScreenInfo& screen = game->world().screen();
    for (const driver::ScreenObject& o : game->screen()) {
        engine::Object* object = o.object.get();
        if (!object) continue;
        // Comes before the rows are skipped, so text inside them is still checked for reading
        // size.
        testing_support::ExpectReadable(o);
        // The rows run past the right edge on purpose; the header stays on screen.
        if (o.path.find("/Rows View/") != std::string::npos) continue;
        const engine::ScreenRect whole = engine::ScreenRectOf(object->transform());
        if (whole.w <= 0 || whole.h <= 0) continue;
        testing_support::ExpectOnScreen(screen, whole, o.path);
        if (testing_support::IsTouchTarget(*object)) testing_support::ExpectTouchSized(screen, whole, o.path);
    }
}

}  // namespace journeys
