/*
 * Opens a pack on the page and builds its strip. InitiaizeSubcategory sets the labels, the timing
 * and the free art, then starts InitializeImages, which makes the columns, adds the similar packs
 * and finishes the sizes after a short wait. The columns read _subcatModel, imagesCount and
 * isForceLoad back from the page, so these are set before the first column is made. Opening does
 * not clear the old strip: ClearSubcategory and ChangePack do that before they call it.
 */
#include "shop/page/ShopImagesControllerUGUI.h"

#include "catalogue/KTMetaDataModel.h"
#include "catalogue/KTSubCategoryModel.h"
#include "catalogue/KTUserModel.h"
#include "core/GameDirector.h"
#include "core/KTConfigurationModel.h"
#include "core/KTHubServices.h"
#include "core/KTResources.h"
#include "core/KTRunContext.h"
#include "core/UtilityStorage.h"
#include "engine/core/World.h"
#include "engine/draw/CanvasGroup.h"
#include "engine/draw/Text.h"
#include "engine/ui/widgets/Button.h"
#include "platform/Log.h"
#include "services/KTAmplitude.h"
#include "services/SoundFxManager.h"
#include "shop/download/KTStoreKitHandler.h"
#include "shop/download/KTSubcategoryProgress.h"
#include "shop/page/PackPageRules.h"
#include "shop/page/PreviewThumbnails.h"
#include "shop/page/ShopImageCellUGUI.h"
#include "shop/page/StackScrollingShop.h"

namespace {

void SetText(const engine::Handle<engine::Text>& text, std::string_view value) {
    if (engine::Text* t = text.get()) t->setText(std::string(value));
}

// Gives null when there is no hub, no resource store, no such path or no readable picture; the
// page then opens without that piece of art.
engine::TexturePtr Resource(engine::World& world, std::string_view name) {
    GameDirector* hub = GameDirector::Instance(world);
    if (!hub || !hub->Context().resources) return nullptr;
    auto path = hub->Context().resources->Path(name);
    if (!path) {
        spdlog::warn("pack page: no resource {}", name);
        return nullptr;
    }
    auto loaded = engine::Texture::Load(path->string());
    if (!loaded) spdlog::warn("pack page: {}: {}", path->string(), loaded.message());
    return loaded ? *loaded : nullptr;
}

// At once, not at the frame's end: the strip that follows is built in the same frame, and the
// stack must not take a column that is on its way out.
void DestroyChildren(engine::Object& parent) {
    // Runs from the last child to the first, because destroying one at once shortens the list and
    // would shift the places still to visit. With 3 children it takes 2, 1, 0; with none the test
    // fails before the unsigned index is used.
    for (std::size_t i = parent.childCount(); i-- > 0;) {
        engine::Object& child = parent.child(i);
        if (!child.destroying()) child.destroyImmediate();
    }
}

}  // namespace

ShopImagesControllerUGUI::ShopImagesControllerUGUI() = default;
ShopImagesControllerUGUI::~ShopImagesControllerUGUI() = default;

// packOpenTime is stamped from this clock and measured against it; a stamp from another clock
// would make the seconds in SaveBrowsingHistory meaningless.
double ShopImagesControllerUGUI::Now() const {
    return world().time().realtime;
}

void ShopImagesControllerUGUI::Click() {
    GameDirector* hub = GameDirector::Instance(world());
    if (SoundFxManager* sound = hub ? hub->soundManager() : nullptr) sound->PlayGeneralSound();
}

void ShopImagesControllerUGUI::ShowProgress(bool shown) {
    if (KTSubcategoryProgress* slider = progressSlider.get()) slider->object().setActive(shown);
}

bool ShopImagesControllerUGUI::IsPackReady() const {
    GameDirector* hub = GameDirector::Instance(world());
    if (!hub || !_subcatModel) return false;
    // A pack on its way again (a second get, a forced download) plays once it has arrived.
    KTStoreKitHandler* queue = KTStoreKitHandler::Instance(world());
    if (queue && queue->IsSubcategoryInDownloadQueue(_subcatModel->SubCatId())) return false;
    return Utility::IsPurchasedAndDownloaded(*hub->Context().dataDir, hub->UserModel.get(), *_subcatModel);
}

// The label is only a snapshot. PurchaseSubcategory asks IsPackReady again at the tap, so what the
// button does follows the state at that moment and not the text.
void ShopImagesControllerUGUI::ShowGetOrPlay() {
    SetText(buyLabel, IsPackReady() ? "PLAY" : "GET");
}

void ShopImagesControllerUGUI::onEnable() {
    if (engine::Object* bg = shopImageBG.get()) bg->setActive(true);
    EnableBuyButton();
    ShowProgress(false);
    packTrack.clear();
    // The last back leaves this flag set, and BackButtonPressed ignores taps while it is; without
    // the reset a page opened again could not be left.
    isBackTapped = false;
}

void ShopImagesControllerUGUI::onDisable() {
    ClearStrip();
    DropFreeArt();
    packTrack.clear();
}

void ShopImagesControllerUGUI::onPause(bool paused) {
    // Time in the background is not time spent looking at the pack.
    if (!paused && packOpenTime) packOpenTime = Now();
}

void ShopImagesControllerUGUI::DropFreeArt() {
    freeBackgroundSprite.reset();
    freeBasketSprite.reset();
}

void ShopImagesControllerUGUI::ClearStrip() {
    // Going with the page: its children go with it.
    if (object().destroying()) return;
    if (engine::Object* grid = imagesGrid.get()) DestroyChildren(*grid);
    if (StackScrollingShop* strip = subcategoryStackScroller.get()) {
        strip->ClearRecomendationView();
        if (engine::Object* holder = strip->StackedItemsHolder.get()) DestroyChildren(*holder);
        // Emptied along with the columns, so that the next build does not start with entries of
        // the old strip.
        strip->stack = {};
    }
}

// `previous` is the pack to come back to. It is null when going back or coming from a
// notification, and then nothing is added to the back stack.
void ShopImagesControllerUGUI::InitiaizeSubcategory(Pack pack, Pack previous) {
    if (!pack) {
        spdlog::warn("pack page: asked to show no pack");
        return;
    }
    if (previous) packTrack.push_back(std::move(previous));
    ShowProgress(false);
    SetText(downloadMsg, "");
    downloadStarted_ = false;
    _subcatModel = pack;
    packOpenTime = Now();
    EnableBuyButton();
    // Loaded before the build starts, since the free cells take both pictures from the page when
    // their art turns on.
    if (!pack->IsPurchaseItem()) {
        freeBackgroundSprite = Resource(world(), kGiftBackground);
        freeBasketSprite = Resource(world(), kGiftBasket);
    }
    SetText(subCategoryName, shop::page::TitleText(pack->SubCatDisplayName()));
    const int count = static_cast<int>(pack->GetImageModels().size());
    SetText(numberOfPics, shop::page::CountText(count));
    GameDirector* hub = GameDirector::Instance(world());
    // Owned is less than ready: a pack the player has but has not downloaded reads as owned here
    // while the button still says GET.
    const bool owned = hub && Utility::IsPurchased(hub->UserModel.get(), *pack);
    SetText(price, shop::page::StateLabel(owned));
    // A pack the player has, or a free one, tells the recommendations nothing.
    if (owned || !pack->IsPurchaseItem()) packOpenTime.reset();
    ShowGetOrPlay();
    imagesCellWidth = shop::page::kColumnSpacing;
    // A build still waiting for an earlier pack would otherwise finish on this one's strip, and a
    // pending PackQueued would pack away a strip whose own pack may not be queued.
    stopRoutine(&ShopImagesControllerUGUI::InitializeImages);
    cancelInvoke(&ShopImagesControllerUGUI::PackQueued);
    startRoutine(&ShopImagesControllerUGUI::InitializeImages, pack);
}

// Without the service the list is empty, which InitializeImages treats as no similar packs and so
// adds no end panel.
KTDataModel::KTSubCategoryList ShopImagesControllerUGUI::SimilarPacks(
    const KTDataModel::KTSubCategoryModel& pack) {
    // The run's one catalogue index, which the shop's search and recommendations share.
    GameDirector* hub = GameDirector::Instance(world());
    IKTSimilarPacks* similar = hub ? hub->Service<IKTSimilarPacks>() : nullptr;
    return similar ? similar->SimilarPacks(pack) : KTDataModel::KTSubCategoryList{};
}

engine::Routine ShopImagesControllerUGUI::InitializeImages(Pack pack) {
    StackScrollingShop* strip = subcategoryStackScroller.get();
    // LoadSubcategory fades this group out before a switch; the new strip would stay invisible
    // without this.
    if (strip)
        if (engine::CanvasGroup* group = strip->stackCanvasGroup.get()) group->setAlpha(1);
    GameDirector* hub = GameDirector::Instance(world());
    if (!hub) co_return;
    const platform::DataDir& dir = *hub->Context().dataDir;
    imagesCount = static_cast<int>(pack->GetImageModels().size());
    // Asked once, before any column exists, and kept for all cells. On a mismatch the old version
    // file stays as it is until RefreshVersionFile below, so asking again after that would give
    // another answer.
    isForceLoad = shop::page::IsLoadFromServer(dir, *pack);
    engine::Object* grid = imagesGrid.get();
    if (grid) {
        // `i` is the first picture of each column: 5 pictures at two per column give columns 0, 1
        // and 2 starting at 0, 2 and 4. An empty pack makes no column.
        for (int i = 0, column = 0; i < imagesCount; i += shop::page::kPicturesPerColumn, ++column)
            InitializeTemplate(*grid, shop::page::ColumnX(column), shop::page::kPaddingTop, i);
    }
    recommendedSubCategories = SimilarPacks(*pack);
    isRecommendationsAvailable = !recommendedSubCategories.empty();
    if (isRecommendationsAvailable && strip)
        strip->SetRecomendationPanel(imagesCount, recommendedSubCategories);
    // By now each cell has chosen between cache and network, so bringing the version file up to
    // date can no longer change that choice.
    co_await seconds(kFinishBuildSeconds);
    shop::page::RefreshVersionFile(dir, *pack);
    KTStoreKitHandler* queue = KTStoreKitHandler::Instance(world());
    // Got in the moment since the build began, the strip is packing already.
    const bool packing = strip && strip->isPacked;
    // A pack opened while it is already in the queue gets no new call from a tap on Get, so the
    // page itself starts the packing, a little later.
    if (!packing && queue && queue->IsSubcategoryInDownloadQueue(pack->SubCatId()))
        invoke(&ShopImagesControllerUGUI::PackQueued, kPackQueuedSeconds);
    if (grid) {
        const glm::vec2 size = grid->transform().sizeDelta();
        // Only the width follows the content, with room for the end panel when there is one; the
        // height from the layout is kept.
        grid->transform().setSizeDelta(
            {shop::page::StripWidth(imagesCount, isRecommendationsAvailable), size.y});
    }
}

engine::Object* ShopImagesControllerUGUI::InitializeTemplate(engine::Object& parent, float x, float y,
                                                             int index) {
    engine::Object* column = world().instantiate(imageTemplate, &parent);
    if (!column) return nullptr;
    if (auto* cells = column->get<ShopImageCellUGUI>()) {
        // Has to come before LoadCells, which does nothing without a page.
        cells->_shopImagesController = engine::Handle<ShopImagesControllerUGUI>(this);
        cells->LoadCells(index);
    }
    for (engine::Button* button : column->getAllInChildren<engine::Button>(true))
        button->onClick.subscribe(this, &ShopImagesControllerUGUI::PurchaseSubcategory);
    column->transform().setLocalScale({1, 1, 1});
    column->transform().setAnchoredPosition({x, y});
    return column;
}

// Does nothing for an untimed pack: one owned or free when opened, or one whose Get was tapped.
// Seconds are rounded down, so 12.9 is told as 12 and a look of under a second as 0.
void ShopImagesControllerUGUI::SaveBrowsingHistory() {
    if (!packOpenTime || !_subcatModel) return;
    const double seconds = std::floor(Now() - *packOpenTime);
    GameDirector* hub = GameDirector::Instance(world());
    IKTBrowsingHistory* history = hub ? hub->Service<IKTBrowsingHistory>() : nullptr;
    if (!history) {
        spdlog::debug("pack page: no recommendations to tell of {} s on {}", seconds,
                      _subcatModel->SubCatName());
        return;
    }
    history->SetBrowsingHistory(_subcatModel->SubCatId(), seconds);
}
