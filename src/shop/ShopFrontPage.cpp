// The page builds of the shop front: the front page and the filtered tabs, row by row from the
// plan of ShopRules; the pooled tiles they place; and the clearing that every way off a page
// goes through.
#include <algorithm>
#include <utility>

#include "catalogue/KTMetaDataModel.h"
#include "catalogue/KTSubCategoryModel.h"
#include "catalogue/KTUserModel.h"
#include "core/GameDirector.h"
#include "core/KTConfigurationModel.h"
#include "core/KTConstants.h"
#include "core/KTObjectPool.h"
#include "core/UtilityStorage.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/draw/RawImage.h"
#include "engine/draw/Text.h"
#include "engine/ui/scroll/ScrollRect.h"
#include "engine/ui/widgets/Toggle.h"
#include "engine/ui/widgets/ToggleGroup.h"
#include "menus/PictureFill.h"
#include "platform/DataDir.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "play/KTPuzzleStatesModel.h"
#include "search/KTRecommendationController.h"
#include "shop/KTRecommendationService.h"
#include "shop/PictureFetch.h"
#include "shop/ShopPromotionUGUI.h"
#include "shop/ShopServices.h"
#include "shop/ShopSubcategoryUGUI.h"
#include "shop/ShopViewControllerUGUI.h"
#include "shop/SnapRotatingScroll.h"

namespace {

// Searches depth first: a child is tested before its own descendants, and its whole subtree before
// the next sibling. The root itself is not tested, and the first match wins when a name occurs
// twice.
engine::Object* FindNamed(engine::Object& root, std::string_view name) {
    for (engine::Object& child : root.children()) {
        if (child.name() == name) return &child;
        if (engine::Object* found = FindNamed(child, name)) return found;
    }
    return nullptr;
}

void Show(engine::Handle<engine::Object>& object, bool shown) {
    if (engine::Object* o = object.get()) o->setActive(shown);
}

void SetWidth(engine::Object& object, float width) {
    object.transform().setSizeWithCurrentAnchors(engine::Axis::Horizontal, width);
}

}  // namespace

// Collects what the page rules ask about into one value. The tests capture the world by reference
// and the catalogue and puzzle states as plain pointers, so the facts are made anew for each plan
// and must not outlive these objects. Without a hub or a catalogue, the in-progress test stays
// unassigned and the date, title and recommendation fields keep their defaults.
shop::ShopFacts ShopViewControllerUGUI::Facts() {
    shop::ShopFacts facts;
    engine::World& w = world();
    GameDirector* hub = shop::Hub(w);
    KTDataModel::KTMetaDataModel* catalogue = shop::Catalogue(w);
    const KTDataModel::KTUserModel* player = shop::Player(w);
    facts.hasPlayer = player != nullptr;
    facts.packListSize = player ? player->UserStateModel().PurchaseState().size() : 0;
    ArchivedSubcategoriesController* archive = shop::Archive(w);
    facts.archiveCount = archive ? archive->ArchivedSubcategories().size() : 0;
    facts.inPackList = [&w](const KTDataModel::KTSubCategoryModel& pack) {
        return shop::InPackList(w, pack);
    };
    facts.onDevice = [&w](const KTDataModel::KTSubCategoryModel& pack) { return shop::OnDevice(w, pack); };
    facts.archived = [&w](const KTDataModel::KTSubCategoryModel& pack) { return shop::Archived(w, pack); };
    if (hub && catalogue) {
        const play::KTPuzzleStatesModel* states = hub->puzzleStates.get();
        const int premium = hub->PremiumImageIndex;
        facts.inProgress = [states, catalogue, premium](const KTDataModel::KTSubCategoryModel& pack) {
            return shop::IsPackInProgress(pack, states, *catalogue, premium);
        };
        facts.serverTimeKnown = hub->isServerTimeFetched;
        facts.year = hub->year;
        facts.month = hub->month;
        facts.showPopular = hub->Configuration()._showPopularPacks;
        facts.recommendedTitle = hub->Configuration()._recomendedForYouTitle;
        if (auto* service = hub->Service<KTRecommendationService>())
            facts.recommended = service->Recommendations().RecommendationsForYou();
    }
    facts.premiumAvailable = isPremiumImageAvailable;
    return facts;
}

// Sets the state of the new page at once and leaves the rows to the BuildPage routine. It removes
// nothing from the grid, so the rows of the page before must already be gone through
// RemoveShopItems, or the new ones are laid over them.
void ShopViewControllerUGUI::BeginBuild(shop::ShopTab tab) {
    GameDirector* hub = shop::Hub(world());
    KTDataModel::KTMetaDataModel* catalogue = shop::Catalogue(world());
    if (hub && hub->puzzleStates && catalogue) {
        std::vector<std::string> folders;
        for (const auto& pack : catalogue->_subCategoryModelList)
            if (pack) folders.push_back(pack->SubCatName());
        const platform::DataDir* dir = shop::Folder(world());
        // A folder passes the test only when both its picture folder and its collection folder
        // exist; without a data folder none passes. A count of zero hides the in-progress button,
        // and a higher count leaves the button as it is.
        const int count =
            hub->puzzleStates->GetDownloadedAndInProgressCount(folders, [dir](const std::string& name) {
                return dir && dir->FolderExists(name + "/" + std::string(KTConstants::ACTUAL_IMAGE)) &&
                       dir->FolderExists(name + "/" + std::string(KTConstants::COLLECTION_IMAGE_DIR));
            });
        if (count == 0) Show(inProgressButton, false);
    }
    isOwnedPressed = tab == shop::ShopTab::Owned;
    isInProgressPressed = tab == shop::ShopTab::InProgress;
    isArchivePressed = tab == shop::ShopTab::Archive;
    builtTab = tab;
    Highlight(tab);
    CheckArchiveBgSpriteVisible();
    isCreated = true;
    Show(paginationContainer, tab == shop::ShopTab::All);
    if (engine::ScrollRect* scroll = verticalScrollRectComponent.get()) {
        scroll->setEnabled(true);
        scroll->stopMovement();
    }
    // Back to the top before the rows come; BuildPage moves the view again at its end when the
    // player returns from a pack.
    if (engine::Object* grid = mainScrollGrid.get()) grid->transform().setAnchoredPosition({0, 0});
    CheckPremiumImageAvailability();
    // The models are populated on the first build only. If the flag is still false afterwards, no
    // routine is started and the page stays without rows.
    if (!isModelPopulated) PopulateModels();
    if (isModelPopulated) startRoutine(&ShopViewControllerUGUI::BuildPage, tab);
}

// Builds the page over several frames. The plan is complete before the first row is made, so
// heights and positions are fixed from the start; whatever follows the loop runs only if no
// RemoveShopItems stopped the routine in between.
engine::Routine ShopViewControllerUGUI::BuildPage(shop::ShopTab tab) {
    KTDataModel::KTMetaDataModel* catalogue = shop::Catalogue(world());
    if (!catalogue) co_return;
    // A page built after a tap on its tab sends the tab's event once it is whole; a page left
    // half built sends none.
    const bool tapped = std::exchange(tabEventPending_, false);
    if (tab == shop::ShopTab::All) ShowWhatsNew();
    const shop::PagePlan plan = tab == shop::ShopTab::All ? shop::FrontPage(*catalogue, Facts())
                                                          : shop::FilteredPage(*catalogue, Facts(), tab);
    // Drops the handles only; the row objects themselves are destroyed in RemoveShopItems.
    categories.clear();
    isRecommendedForYouCreated = false;
    Show(ArchiveNotice, plan.notice);
    // The page is as tall as its rows from the start, so every row can be scrolled to while the
    // later ones are still being made.
    verticalScrollViewHeight = plan.ContentHeight();
    SetGridHeight(verticalScrollViewHeight);
    if (plan.rows.empty()) ShowEmptyTab(tab, plan.RowY(0));
    for (std::size_t slot = 0; slot < plan.rows.size(); ++slot) {
        const shop::RowPlan& row = plan.rows[slot];
        const char* name = row.kind == shop::RowKind::Carousel ? kCarouselTemplate
                           : row.kind == shop::RowKind::RateUs ? kRateUsTemplate
                                                               : kRowTemplate;
        engine::Object* made = MakeRow(name, plan.RowY(slot));
        // A row that could not be made leaves a gap: the rows after it keep their places, because
        // y comes from the slot in the plan and not from the number of rows made.
        if (!made) continue;
        categories.push_back(made->handle());
        if (row.kind == shop::RowKind::Carousel) {
            FillCarousel(*made);
        } else if (row.kind == shop::RowKind::RateUs) {
            if (auto* scroll = made->get<engine::ScrollRect>()) scroll->setEnabled(false);
        } else {
            if (row.kind == shop::RowKind::Recommended) {
                made->setName("Recommended");
                isRecommendedForYouCreated = true;
                ShowRecommendedTheme(*made);
            }
            FillRow(*made, row);
        }
        // The rows above the categories come in the first frame; then one category a step.
        if (row.kind == shop::RowKind::Category) co_await seconds(kRowStepSeconds);
    }
    isAnimating = false;
    scrollTempHeight = verticalScrollViewHeight;
    // The old scroll position is put back only now, after the last row. The Owned and in-progress
    // tabs stay at the top and leave the flag set, so the next finished build of another tab uses
    // it up.
    if (backFromSubcategory && !isOwnedPressed && !isInProgressPressed) {
        if (engine::ScrollRect* scroll = verticalScrollRectComponent.get())
            scroll->setVerticalNormalizedPosition(previousVerticalNormalizedPosition);
        backFromSubcategory = false;
    }
    if (tapped) SendTabEvent(tab);
}

// Makes one row from its template at height y, a little narrower than the grid. Gives null when
// the grid is gone or the template is unknown, so callers must test the result; the caller also
// adds the row to `categories`.
engine::Object* ShopViewControllerUGUI::MakeRow(const char* templateName, float y) {
    engine::Object* grid = mainScrollGrid.get();
    if (!grid) return nullptr;
    engine::Object* row = world().instantiate(templateName, grid);
    if (!row) {
        spdlog::error("shop: no template \"{}\"", templateName);
        return nullptr;
    }
    row->transform().setLocalScale({1, 1, 1});
    row->transform().setAnchoredPosition({0, y});
    SetWidth(*row, GridWidth() - kRowInset);
    return row;
}

float ShopViewControllerUGUI::GridWidth() const {
    engine::Object* grid = mainScrollGrid.get();
    return grid ? grid->transform().size().x : 0;
}

void ShopViewControllerUGUI::SetGridHeight(float height) {
    if (engine::Object* grid = mainScrollGrid.get())
        grid->transform().setSizeWithCurrentAnchors(engine::Axis::Vertical, height);
}

// Writes the header, places the tiles and then makes the content panel as wide as what it holds,
// which sets how far the row can scroll. Three packs in a plain row give 3 · kTileShare +
// kLeftPadding. A row without a content panel gets its header and nothing more.
void ShopViewControllerUGUI::FillRow(engine::Object& row, const shop::RowPlan& plan) {
    if (engine::Text* header = row.getInChildren<engine::Text>(true)) header->setText(plan.header);
    engine::Object* panel = FindNamed(row, kContentPanel);
    if (!panel) return;
    float width = 0;
    if (plan.kind == shop::RowKind::Free) {
        // The gift stands in the first place of the free row and adds its own width. Without its
        // template the row still shows the packs, in the same places.
        if (engine::Object* gift = world().instantiate(kGiftTemplate, panel)) {
            gift->transform().setAnchoredPosition({shop::kLeftPadding, shop::kTileTop});
            width = gift->transform().size().x;
        }
        // Counts from 1 because the gift holds place 0; plain rows count from 0.
        int i = 1;
        for (const Pack& pack : plan.packs) {
            PlaceTile(*panel, shop::FreeTileX(i++), pack, plan.element, false);
            width += shop::kTileShare;
        }
    } else {
        int n = 0;
        for (const Pack& pack : plan.packs) {
            PlaceTile(*panel, shop::TileX(n++), pack, plan.element, plan.archiveButtons);
            width += shop::kTileShare;
        }
    }
    SetWidth(*panel, width + shop::kLeftPadding);
}

// Takes a tile from the pool and dresses it for this place. A pooled tile may come from another
// row, so parent, scale, position, pack, element and archive button are all set again each time.
// When the pool gives no tile, the place stays empty.
void ShopViewControllerUGUI::PlaceTile(engine::Object& panel, float x, const Pack& pack,
                                       std::string_view element, bool archive) {
    KTObjectPool* pool = subcategoryObjectPool.get();
    engine::Object* tile = pool ? pool->GetObject() : nullptr;
    if (!tile) return;
    tile->setParent(&panel, engine::Keep::Local);
    tile->transform().setLocalScale({1, 1, 1});
    tile->transform().setAnchoredPosition({x, shop::kTileTop});
    if (auto* view = tile->get<ShopSubcategoryUGUI>()) {
        view->shopController = engine::Handle<ShopViewControllerUGUI>(this);
        view->UpdateFields(pack, element);
        view->ShowArchiveButton(archive);
    }
}

// Puts a message in place of the first row when the plan has none. The message depends on the tab;
// a tab without one, such as the front page, gets an empty text and returns before anything is
// made.
void ShopViewControllerUGUI::ShowEmptyTab(shop::ShopTab tab, float y) {
    const std::string_view message = tab == shop::ShopTab::Archive ? KTConstants::EMPTY_ARCHIVE_MESSAGE
                                     : tab == shop::ShopTab::InProgress
                                         ? KTConstants::EMPTY_IN_PROGRESS_MESSAGE
                                     : tab == shop::ShopTab::Owned ? KTConstants::EMPTY_OWNED_MESSAGE
                                                                   : std::string_view();
    if (message.empty()) return;
    // It stands where the first row would, and moves aside like one for the search results.
    engine::Object* empty = MakeRow(kEmptyTabTemplate, y);
    if (!empty) return;
    if (engine::Object* line = empty->find(kEmptyTabText))
        if (auto* text = line->get<engine::Text>()) text->setText(std::string(message));
    categories.push_back(empty->handle());
    // A plan without rows may be lower than one row, so the grid is raised to at least one row
    // pitch to give the message room. A taller grid keeps its height.
    verticalScrollViewHeight = std::max(verticalScrollViewHeight, shop::kRowPitch);
    SetGridHeight(verticalScrollViewHeight);
}

// Turns the hub's theme word into a file: the word "cats" reads "cats.png" below kThemeFolder. The
// art object is switched on only once a picture is there, so each early return leaves the row as
// its template made it.
void ShopViewControllerUGUI::ShowRecommendedTheme(engine::Object& row) {
    GameDirector* hub = shop::Hub(world());
    if (!hub || hub->recommendationBanner.empty()) return;
    engine::Object* art = row.find(kRowThemeName);
    auto* raw = art ? art->get<engine::RawImage>() : nullptr;
    if (!raw) return;
    const std::string file = std::string(kThemeFolder) + hub->recommendationBanner + ".png";
    engine::TexturePtr picture = shop::ReadCached(world(), file);
    if (!picture) {
        // The row reads well on the plain ground too; the art is only missing from this install.
        spdlog::warn("shop: no theme art {}", file);
        return;
    }
    menus::ShowPicture(*raw, picture);
    art->setActive(true);
}

// Fills the carousel row with one banner and one page dot for each shown promotion, then lets the
// scroll set itself up. Without a catalogue or a content panel the row stays empty.
void ShopViewControllerUGUI::FillCarousel(engine::Object& row) {
    KTDataModel::KTMetaDataModel* catalogue = shop::Catalogue(world());
    engine::Object* panel = FindNamed(row, kContentPanel);
    if (!catalogue || !panel) return;
    GameDirector* hub = shop::Hub(world());
    // The old files must go before the banners are made, because each banner looks in the
    // "Promotion" cache first and would show the old picture. The flag is cleared at once, so a
    // second build of the page does not empty the cache again.
    if (hub && hub->loadFeaturedPacksImages) {
        // A new featured version: the banners are fetched again.
        if (const platform::DataDir* dir = shop::Folder(world()))
            Utility::RemoveAllFileInDirectory(*dir, "Promotion");
        hub->loadFeaturedPacksImages = false;
        hub->Preferences().SetString(KTConstants::FEATURED_PACKS_VERSION,
                                     hub->Configuration()._featuredPacksVersion);
        if (auto saved = hub->Preferences().Save(); !saved)
            spdlog::error("shop: could not save {}: {}", hub->Preferences().FileName(), saved.message());
    }
    // The same width that MakeRow gave the row, so one banner fills it and the next begins at its
    // edge.
    const float bannerWidth = GridWidth() - kRowInset;
    int index = 0;
    for (const shop::ShownPromotion& shown : shop::ShownPromotions(*catalogue)) {
        engine::Object* banner = world().instantiate(kBannerTemplate, panel);
        // Stops before the dot is made, so there is no dot without a banner.
        if (!banner) break;
        banner->transform().setLocalScale({1, 1, 1});
        SetWidth(*banner, bannerWidth);
        // Banners stand side by side: with a width of 900 the third, index 2, begins at 1800. The
        // index also becomes the object's name.
        banner->transform().setAnchoredPosition({bannerWidth * static_cast<float>(index), 0});
        banner->setName(std::to_string(index));
        if (auto* view = banner->get<ShopPromotionUGUI>()) {
            view->shopController = engine::Handle<ShopViewControllerUGUI>(this);
            view->UpdateFields(*shown.promotion, shown.pack);
        }
        if (engine::Object* dots = paginationContainer.get()) {
            if (engine::Object* dot = world().instantiate(kPageDotTemplate, dots)) {
                // All dots share one toggle group.
                if (auto* toggle = dot->get<engine::Toggle>()) toggle->setGroup(paginationGroup.get());
            }
        }
        ++index;
    }
    // At least one banner wide, so the panel never gets a width of zero when no promotion is
    // shown.
    SetWidth(*panel, bannerWidth * static_cast<float>(std::max(index, 1)));
    if (auto* carousel = row.get<SnapRotatingScroll>()) {
        promotionRotatingScroll = engine::Handle<SnapRotatingScroll>(carousel);
        carousel->paginationObject = object().handle();
        // Comes last, when the banners, the dots and the panel's width are all in place.
        carousel->ScheduleInit();
    }
}

// Gives a panel's tiles back to the pool, or destroys them when the pool is gone. Tiles are known
// by their object name; other children, such as the gift, stay and go with the row. Each tile is
// reset to its default state before it is pooled, so the next user does not start from this pack's
// look.
void ShopViewControllerUGUI::ReturnTiles(engine::Object& panel) {
    KTObjectPool* pool = subcategoryObjectPool.get();
    std::vector<engine::Object*> tiles;
    // Collected first, because pooling or destroying a tile can change the child list being
    // walked.
    for (engine::Object& child : panel.children())
        if (child.name() == ShopSubcategoryUGUI::kObjectName) tiles.push_back(&child);
    for (engine::Object* tile : tiles) {
        if (auto* view = tile->get<ShopSubcategoryUGUI>()) view->SetDefaultState();
        if (pool) {
            pool->PoolObject(tile);
        } else {
            tile->destroy();
        }
    }
}

// Clears the grid before another page or view. It can be called while a page is still being built,
// and does nothing to the rows when the grid is gone.
void ShopViewControllerUGUI::RemoveShopItems() {
    spdlog::info("RemoveShopItems");
    // Must come first: a BuildPage waiting between two categories would otherwise wake up and add
    // rows to the cleared grid. It stops every other routine of this controller too.
    stopAllRoutines();
    engine::Object* grid = mainScrollGrid.get();
    if (!grid) return;
    std::vector<engine::Object*> rows;
    for (engine::Object& child : grid->children()) {
        // The pagination object itself stays for later pages and loses only its dots, since
        // FillCarousel adds a new set each time. The archive notice also stays; BuildPage only
        // shows or hides it.
        if (child.compareTag(kPaginationTag)) {
            std::vector<engine::Object*> dots;
            for (engine::Object& dot : child.children()) dots.push_back(&dot);
            for (engine::Object* dot : dots) dot->destroyImmediate();
            continue;
        }
        if (child.name() == kNoticeName) continue;
        rows.push_back(&child);
    }
    for (engine::Object* row : rows) {
        // The tiles must leave before the row is destroyed, or they would be destroyed with it and
        // be lost to the pool.
        if (engine::Object* panel = FindNamed(*row, kContentPanel)) ReturnTiles(*panel);
        row->destroyImmediate();
    }
    // These handles and flags point to or describe rows that are now destroyed, so they are reset
    // together.
    categories.clear();
    searchCategoryObject.reset();
    searchNotFoundObject.reset();
    isSearchCategoryPopulated = false;
    Show(clearSearchButton, false);
    PremiumShopView.reset();
}
