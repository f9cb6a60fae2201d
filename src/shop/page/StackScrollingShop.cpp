/*
 * Moves preview columns between the scrolled content and the stack holder, and drives the end
 * panel and the packing animation. Each frame lateUpdate compares the content's x with the last
 * recorded one and moves at most one column, while update uses the recorded x and the scroll speed
 * to open or close the panel. The columns are reparented, not copied, so sibling order in both
 * parents carries the strip's order and must agree with the counters in `stack`. StartPacking sets
 * isPacked, which halts both per-frame steps until the component is enabled again.
 */
#include "shop/page/StackScrollingShop.h"

#include <cmath>

#include "catalogue/KTSubCategoryModel.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/draw/CanvasGroup.h"
#include "engine/ui/scroll/ScrollRect.h"
#include "engine/ui/widgets/Button.h"
#include "services/KTAmplitude.h"
#include "shop/KTRecomendedPackItem.h"
#include "shop/page/ShopImagesControllerUGUI.h"

namespace {

// A column's cells are its first two children.
constexpr std::size_t kCellsPerColumn = 2;

// At once: the page builds the next pack's strip in the same frame.
void DestroyChildren(engine::Object& parent) {
    if (parent.destroying()) return;
    // Goes from last to first, so removing a child does not shift the indices still to visit; with
    // no children the body never runs.
    for (std::size_t i = parent.childCount(); i-- > 0;) {
        engine::Object& child = parent.child(i);
        if (!child.destroying()) child.destroyImmediate();
    }
}

}  // namespace

void StackScrollingShop::awake() {
    if (engine::Object* c = content.get()) scrollerHorizontalPosition = c->transform().anchoredPosition().x;
    // A page set by the layout wins; otherwise the nearest ancestor that carries the page
    // component is taken.
    if (!shopImageController) {
        for (engine::Object* o = object().parent(); o; o = o->parent())
            if (auto* page = o->get<ShopImagesControllerUGUI>()) {
                shopImageController = engine::Handle<ShopImagesControllerUGUI>(page);
                break;
            }
    }
}

// Returns the strip to its start. The content's x and the recorded x both become 0, so the first
// lateUpdate does not take the jump back for a scroll. The scroll view is enabled again because
// StartPacking disables it.
void StackScrollingShop::onEnable() {
    isRecommendedViewAppeared = false;
    isPacked = false;
    if (engine::ScrollRect* scroll = Scroll()) {
        scroll->setEnabled(true);
        scroll->stopMovement();
        scroll->setHorizontalNormalizedPosition(0);
    }
    if (engine::Object* c = content.get()) {
        c->transform().setAnchoredPosition({0, c->transform().anchoredPosition().y});
        scrollerHorizontalPosition = 0;
    }
    stack = {};
}

engine::ScrollRect* StackScrollingShop::Scroll() const {
    return object().get<engine::ScrollRect>();
}

float StackScrollingShop::ContentX() const {
    engine::Object* c = content.get();
    return c ? c->transform().anchoredPosition().x : 0;
}

std::size_t StackScrollingShop::StackedCount() const {
    engine::Object* holder = StackedItemsHolder.get();
    return holder ? holder->childCount() : 0;
}

std::size_t StackScrollingShop::ContentCount() const {
    engine::Object* c = content.get();
    return c ? c->childCount() : 0;
}

void StackScrollingShop::update() {
    if (!isRecommendedView || isPacked) return;
    engine::ScrollRect* scroll = Scroll();
    const float velocityX = scroll ? scroll->velocity().x : 0;
    // The position is the one stored by the last lateUpdate; without a scroll view the speed
    // counts as 0.
    const shop::page::EndPanelStep step = shop::page::EndPanelStepOf(
        isRecommendationsOpen, scrollerHorizontalPosition, velocityX, recommendationLimit);
    if (step.open) {
        isRecommendationsOpen = true;
        // The event is sent at most once per enabling: closing the panel leaves this flag set, and
        // only onEnable clears it.
        if (!isRecommendedViewAppeared) {
            isRecommendedViewAppeared = true;
            ShopImagesControllerUGUI* page = shopImageController.get();
            if (page && page->_subcatModel)
                KTAmplitude::RecommendationsAppear(world(), page->_subcatModel->SubCatName());
        }
        if (engine::Object* panel = recommendationPanel.get())
            panel->transform().setAnchoredPosition(kPanelShown);
        if (engine::CanvasGroup* group = recommendedCanvasGroup.get()) FadeIn(*group);
    }
    if (step.close) {
        if (engine::CanvasGroup* group = recommendedCanvasGroup.get()) FadeOut(*group);
        isRecommendationsOpen = false;
    }
}

// The step is chosen from the new x and the previous one, so the new x is stored only after the
// move. Storing it earlier would make both equal and hide the direction of the scroll.
void StackScrollingShop::lateUpdate() {
    if (isPacked) return;
    const float x = ContentX();
    switch (shop::page::StackStep(geometry, stack, x, scrollerHorizontalPosition)) {
        case shop::page::StackMove::Add:
            AddtoStack();
            break;
        case shop::page::StackMove::Remove:
            RemoveFromStack();
            break;
        case shop::page::StackMove::None:
            break;
    }
    scrollerHorizontalPosition = x;
}

// Takes the leftmost column still in the content. Its place is worked out from the state before
// AfterAdd counts it, so the order of these calls matters.
void StackScrollingShop::AddtoStack() {
    engine::Object* c = content.get();
    engine::Object* holder = StackedItemsHolder.get();
    if (!c || !holder || c->childCount() == 0) return;
    engine::Object& column = c->child(0);
    column.setParent(holder);
    const float x = shop::page::StackedColumnX(geometry, stack);
    const float y = column.transform().anchoredPosition().y;
    // The column is already in the holder here, so a count of 1 means it is the first; it is
    // placed at once, while later ones slide over 0.2 seconds.
    if (holder->childCount() == 1) {
        column.transform().setAnchoredPosition({x, y});
    } else {
        engine::tween(column).moveAnchored({x, y}, kStackTweenSeconds).ease(engine::Ease::Linear);
    }
    // The newest column has to be the last child, since RemoveFromStack takes the last one back
    // first.
    column.setAsLastSibling();
    stack = shop::page::AfterAdd(geometry, stack);
}

// Undoes the latest AddtoStack. The state is stepped back first because the column's x in the
// content comes from the updated currentImage: with currentImage 2 and a spacing of 300 it is 600
// plus the left padding.
void StackScrollingShop::RemoveFromStack() {
    engine::Object* c = content.get();
    engine::Object* holder = StackedItemsHolder.get();
    if (!c || !holder || holder->childCount() == 0) return;
    stack = shop::page::AfterRemove(geometry, stack);
    engine::Object& column = holder->child(holder->childCount() - 1);
    column.setParent(c);
    // A column taken back within 0.2 seconds may still be sliding to the stack, and that tween
    // would pull it off the position set below.
    engine::stopTweens(column);
    const float y = column.transform().anchoredPosition().y;
    column.transform().setAnchoredPosition(
        {static_cast<float>(stack.currentImage) * geometry.spacing + shop::page::kPaddingLeft, y});
    // It becomes child 0 again, the one the next AddtoStack will take.
    column.setAsFirstSibling();
}

// Prepares the panel hidden: alpha 0 and parked, until update opens it. Tiles are added to
// whatever the grid already holds, so ClearRecomendationView has to run between two packs.
void StackScrollingShop::SetRecomendationPanel(int pictureCount,
                                               const KTDataModel::KTSubCategoryList& packs) {
    engine::Object* panel = recommendationPanel.get();
    if (!panel) return;
    panel->setActive(true);
    isRecommendedView = true;
    isRecommendationsOpen = false;
    const engine::ScreenInfo& screen = world().screen();
    recommendationLimit = shop::page::RecommendationLimit(pictureCount, static_cast<float>(screen.width),
                                                          static_cast<float>(screen.height));
    if (engine::Object* holder = grid.get()) {
        for (const auto& pack : packs) {
            engine::Object* tile = world().instantiate(tileTemplate, holder);
            if (!tile) continue;
            tile->transform().setLocalPosition({0, 0, 0});
            tile->transform().setLocalScale({1, 1, 1});
            if (auto* item = tile->getInChildren<KTRecomendedPackItem>(true)) item->UpdateFields(pack);
        }
    }
    if (engine::CanvasGroup* group = recommendedCanvasGroup.get()) group->setAlpha(0);
    ResetTransforms();
}

void StackScrollingShop::ClearRecomendationView() {
    if (engine::Object* holder = grid.get()) DestroyChildren(*holder);
    if (engine::CanvasGroup* group = recommendedCanvasGroup.get()) group->setAlpha(0);
    isRecommendationsOpen = false;
    isRecommendedView = false;
    if (engine::Object* panel = recommendationPanel.get()) panel->setActive(false);
}

// Fades run as tweens on the strip's own object, so stopping those first leaves one fade at a time
// writing the alpha. It starts from the current alpha: a fade out caught at 0.4 turns back from
// 0.4 to 1 without a jump.
void StackScrollingShop::FadeIn(engine::CanvasGroup& group) {
    engine::stopTweens(object());
    tempCanvas_ = engine::Handle<engine::CanvasGroup>(&group);
    fadingOut_ = false;
    engine::tween(object())
        .value(group.alpha(), 1, kFadeSeconds)
        .ease(engine::Ease::OutQuint)
        .onValue(this, &StackScrollingShop::setAlpha);
}

void StackScrollingShop::FadeOut(engine::CanvasGroup& group) {
    engine::stopTweens(object());
    tempCanvas_ = engine::Handle<engine::CanvasGroup>(&group);
    fadingOut_ = true;
    auto fade = engine::tween(object()).value(group.alpha(), 0, kFadeSeconds).ease(engine::Ease::OutQuint);
    fade.onValue(this, &StackScrollingShop::setAlpha);
    // The end panel is parked only when its fade has ended; moving it sooner would make it vanish
    // while still visible.
    if (&group == recommendedCanvasGroup.get()) fade.then(this, &StackScrollingShop::ResetTransforms);
}

void StackScrollingShop::ResetTransforms() {
    if (engine::Object* panel = recommendationPanel.get())
        panel->transform().setAnchoredPosition(kPanelParked);
}

void StackScrollingShop::setAlpha(float alpha) {
    if (engine::CanvasGroup* group = tempCanvas_.get()) group->setAlpha(alpha);
}

// Columns and counters are cleared together, since the positions of the next strip's columns are
// computed from `stack`.
void StackScrollingShop::ClearStackHolder() {
    if (engine::Object* holder = StackedItemsHolder.get()) DestroyChildren(*holder);
    stack = {};
}

// Gathers the whole strip and ends in PackingComplete, which gives the kept message to the page.
// Setting isPacked before the columns move stops lateUpdate from stacking or unstacking them
// meanwhile.
void StackScrollingShop::StartPacking(std::string_view message) {
    if (isRecommendationsOpen) {
        if (engine::CanvasGroup* group = recommendedCanvasGroup.get()) FadeOut(*group);
        isRecommendationsOpen = false;
    }
    downloadMessage = std::string(message);
    isPacked = true;
    engine::Object* holder = StackedItemsHolder.get();
    engine::Object* c = content.get();
    if (holder && c) {
        // Child 0 is moved to the end each time, so the rest of the strip follows the stacked
        // columns in its left to right order. The loop ends because each pass takes one child out
        // of the content.
        while (c->childCount() > 0) {
            engine::Object& column = c->child(0);
            column.setParent(holder);
            column.setAsLastSibling();
        }
    }
    if (engine::ScrollRect* scroll = Scroll()) {
        scroll->stopMovement();
        scroll->setEnabled(false);
    }
    // The wait of 0.6 + 0.6 = 1.2 seconds matches the usual path, where the gather takes 0.6 and
    // the closing step waits another 0.6.
    if (!holder || holder->childCount() == 0) {
        // A pack without pictures has nothing to gather, and still reaches its message.
        invoke(&StackScrollingShop::PackingComplete, kGatherSeconds + kPackedSeconds);
        return;
    }
    for (engine::Button* button : holder->getAllInChildren<engine::Button>(true))
        button->setInteractable(false);
    // The x that centres a cell: a strip 1000 wide with cells of 300 gives 500 - 150 = 350. It is
    // worked out while midPos is 0 and then kept.
    if (midPos == 0) midPos = object().transform().rect().size().x / 2 - geometry.cellWidth / 2;
    bool first = true;
    for (engine::Object& column : holder->children()) {
        const float y = column.transform().anchoredPosition().y;
        auto gather =
            engine::tween(column).moveAnchored({midPos, y}, kGatherSeconds).ease(engine::Ease::InOutCubic);
        gather.ignoreTimeScale();
        // All columns gather in the same time, so only the first carries the follow-up; otherwise
        // the closing step would start once per column.
        if (first) gather.then(this, &StackScrollingShop::ShopItemsPackingVertically);
        first = false;
    }
}

// Slides the first two cells of each column to the same y, which closes the gathered columns into
// one stack. The cells take 0.4 seconds and PackingComplete is due after 0.6, so the closed stack
// rests for about 0.2 seconds.
void StackScrollingShop::ShopItemsPackingVertically() {
    engine::Object* holder = StackedItemsHolder.get();
    if (!holder) return;
    const float y = packedCellY;
    for (engine::Object& column : holder->children()) {
        for (std::size_t i = 0; i < kCellsPerColumn && i < column.childCount(); ++i) {
            engine::Object& cell = column.child(i);
            engine::tween(cell).moveLocalY(y, kCloseSeconds).ease(engine::Ease::InOutSine).ignoreTimeScale();
        }
    }
    invoke(&StackScrollingShop::PackingComplete, kPackedSeconds);
}

void StackScrollingShop::PackingComplete() {
    if (ShopImagesControllerUGUI* page = shopImageController.get()) page->DownloadingStart(downloadMessage);
}
