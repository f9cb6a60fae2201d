// The shop front's tabs: ALL, MY PACKS, IN PROGRESS and ARCHIVE. A switch slides the page away,
// clears it and builds the new one; the highlight always names the tab whose rows are shown.
#include "catalogue/KTUserModel.h"
#include "core/KTObjectPool.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "engine/ui/scroll/ScrollRect.h"
#include "engine/ui/widgets/Button.h"
#include "menus/MenuScreens.h"
#include "menus/ProfileButtonHandler.h"
#include "services/KTAmplitude.h"
#include "shop/ShopServices.h"
#include "shop/ShopViewControllerUGUI.h"

namespace {

void Show(engine::Handle<engine::Object>& object, bool shown) {
    if (engine::Object* o = object.get()) o->setActive(shown);
}

}  // namespace

void ShopViewControllerUGUI::Highlight(shop::ShopTab tab) {
    // One comparison per sprite means exactly one highlight is on for any of the four tabs, with
    // no need to know the previous one.
    Show(allBgSprite, tab == shop::ShopTab::All);
    Show(ownedBgSprite, tab == shop::ShopTab::Owned);
    Show(inProgressBgSprite, tab == shop::ShopTab::InProgress);
    Show(ArchiveBgSprite, tab == shop::ShopTab::Archive);
}

void ShopViewControllerUGUI::CheckArchiveBgSpriteVisible() {
    const KTDataModel::KTUserModel* player = shop::Player(world());
    // The archive tab is offered only to a player with at least one purchase entry; without a
    // player it is hidden.
    Show(archiveButton, player && !player->UserStateModel().PurchaseState().empty());
}

void ShopViewControllerUGUI::AllButtonClicked() {
    StartSwitch(shop::ShopTab::All);
}

void ShopViewControllerUGUI::OwnedButtonClicked() {
    StartSwitch(shop::ShopTab::Owned);
}

void ShopViewControllerUGUI::InProgressButtonClicked() {
    StartSwitch(shop::ShopTab::InProgress);
}

void ShopViewControllerUGUI::ArchiveButtonClicked() {
    StartSwitch(shop::ShopTab::Archive);
}

void ShopViewControllerUGUI::StartSwitch(shop::ShopTab tab) {
    // Tapping the current tab, or any tab during a slide, is dropped before the click sound, so
    // slides cannot overlap.
    if (CurrentTab() == tab || isAnimating) return;
    shop::Click(world());
    if (isSearchCategoryPopulated) ClearSearchCategory(false);
    Highlight(tab);
    CheckArchiveBgSpriteVisible();
    isAnimating = true;
    if (tab != shop::ShopTab::All) Show(paginationContainer, false);
    if (engine::ScrollRect* scroll = verticalScrollRectComponent.get()) scroll->setEnabled(false);
    // The flags change before the slide, so CurrentTab already names the new tab while the old
    // rows move away. At most one flag is set here; all three false means ALL.
    isOwnedPressed = tab == shop::ShopTab::Owned;
    isInProgressPressed = tab == shop::ShopTab::InProgress;
    isArchivePressed = tab == shop::ShopTab::Archive;
    // The tween's callback takes no argument, so the target tab waits here for SlideEnded.
    pendingTab_ = tab;
    tabEventPending_ = tab == shop::ShopTab::Owned || tab == shop::ShopTab::InProgress;
    engine::Object* grid = mainScrollGrid.get();
    if (!grid) {
        // With no grid there is no tween to call back, so the build has to start at once or the
        // switch would never finish.
        SlideEnded();
        return;
    }
    engine::tween(*grid)
        .moveLocalY(kTabSlideY, kTabSlideSeconds)
        .ease(engine::Ease::OutCubic)
        .then(this, &ShopViewControllerUGUI::SlideEnded);
}

void ShopViewControllerUGUI::SlideEnded() {
    // The old rows go only when the slide is over, and before the new tab is built into the same
    // page.
    RemoveShopItems();
    isCreated = false;
    BeginBuild(pendingTab_);
}

void ShopViewControllerUGUI::SendTabEvent(shop::ShopTab tab) {
    if (tab == shop::ShopTab::Owned) KTAmplitude::OwnedPacksTap(world());
    if (tab == shop::ShopTab::InProgress) KTAmplitude::InProgressPacksTap(world());
}

void ShopViewControllerUGUI::ReloadStore() {
    const shop::ShopTab tab = CurrentTab();
    if (tab == shop::ShopTab::All) {
        RemoveShopItems();
        isCreated = false;
        BeginBuild(shop::ShopTab::All);
        return;
    }
    // The rows under the first go at once; then the switch runs again in full, from a page with
    // no tab set. A switch that still slides builds its tab anyway, so it is left to do that.
    const bool sliding = isAnimating;
    RemoveAllCategories();
    if (sliding) return;
    // CurrentTab now answers ALL, which differs from the saved tab; otherwise StartSwitch would
    // return at once as if nothing had changed.
    isOwnedPressed = isInProgressPressed = isArchivePressed = false;
    StartSwitch(tab);
}

void ShopViewControllerUGUI::RemoveAllCategories() {
    // Row 0 is kept, so zero or one row leaves nothing to do. With four rows, indices 1 to 3 go.
    if (categories.size() < 2) return;
    for (std::size_t i = 1; i < categories.size(); ++i) {
        engine::Object* row = categories[i].get();
        if (!row) continue;
        // Tiles must leave the panel before the row is destroyed, or the pooled objects would be
        // destroyed with it.
        if (engine::Object* panel = row->find(kContentPanel)) ReturnTiles(*panel);
        row->destroyImmediate();
    }
    // Drops the handles of the destroyed rows along with any that were already empty.
    categories.resize(1);
}

void ShopViewControllerUGUI::SetButtonsBlocked(bool blocked) {
    if (ProfileButtonHandler* profile = menus::ProfileButton(world())) {
        if (blocked) {
            profile->DeactiveProfileButton();
        } else {
            profile->ActivateProfileButton();
        }
    }
    if (engine::Button* b = backButton.get()) b->setInteractable(!blocked);
    if (engine::Button* b = settingButton.get()) b->setInteractable(!blocked);
    for (auto& tab : tabButtons)
        if (engine::Button* b = tab.get()) b->setInteractable(!blocked);
    // The archive button's visibility depends on purchases, so it is refreshed on blocking and
    // unblocking alike.
    CheckArchiveBgSpriteVisible();
}
