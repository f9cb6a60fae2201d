// The shop front's search: the field's end of edit runs the query, and the outcome shows as one
// extra row at the top, the "SEARCH RESULTS" row, holding a tile per live result or the
// no-results message; every other row moves down one pitch to make room, and back when cleared.
#include "catalogue/KTSubCategoryModel.h"
#include "core/GameDirector.h"
#include "core/KTConstants.h"
#include "core/KTObjectPool.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/draw/Text.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/widgets/InputField.h"
#include "search/CatalogueSearch.h"
#include "services/KTAmplitude.h"
#include "shop/KTRecommendationService.h"
#include "shop/ShopServices.h"
#include "shop/ShopSubcategoryUGUI.h"
#include "shop/ShopViewControllerUGUI.h"

namespace {

constexpr const char* kSearchTitle = "SEARCH RESULTS";
constexpr float kBarHeight = 70;

// Searches depth first and returns the first match, or null when the row has no such panel, so
// callers test the result.
engine::Object* PanelOf(engine::Object& row) {
    for (engine::Object& child : row.children()) {
        if (child.name() == ShopViewControllerUGUI::kContentPanel) return &child;
        if (engine::Object* found = PanelOf(child)) return found;
    }
    return nullptr;
}

void Show(engine::Handle<engine::Object>& object, bool shown) {
    if (engine::Object* o = object.get()) o->setActive(shown);
}

}  // namespace

// Builds the controller on first use. If the hub or the service is not there yet, search_ stays
// empty and the next end of edit tries again.
void ShopViewControllerUGUI::EnsureSearch() {
    if (search_) return;
    GameDirector* hub = shop::Hub(world());
    auto* service = hub ? hub->Service<KTRecommendationService>() : nullptr;
    if (!service) return;
    search_ = std::make_unique<KTSearchController>(
        service->Search(), *this,
        [this](const std::string& text, int found) { KTAmplitude::SearchForKeywords(world(), text, found); });
}

void ShopViewControllerUGUI::OnSearchFocusGained() {
    if (KTSearchField* field = searchField.get()) field->OnFocusGained();
}

// A missing input field is reported as empty text, so the search field still learns that focus has
// gone.
void ShopViewControllerUGUI::OnSearchFocusLost() {
    engine::InputField* input = searchInputField.get();
    if (KTSearchField* field = searchField.get()) field->OnFocusLost(input ? input->text() : std::string());
}

void ShopViewControllerUGUI::OnSearchEndEdit(const std::string& text) {
    if (KTSearchField* field = searchField.get()) field->OnEndEdit(text);
    EnsureSearch();
    if (search_) search_->Search(text);
}

// Shifts by a relative amount, so each move down must be matched by exactly one move up, or the
// rows drift. A negative dy moves them down.
void ShopViewControllerUGUI::MoveRows(float dy) {
    for (auto& row : categories) {
        if (engine::Object* r = row.get()) {
            glm::vec2 at = r->transform().anchoredPosition();
            r->transform().setAnchoredPosition({at.x, at.y + dy});
        }
    }
    // The dots belong to the carousel, which the filtered pages do not have.
    if (!isOwnedPressed && !isInProgressPressed) {
        if (engine::Object* dots = paginationContainer.get()) {
            glm::vec2 at = dots->transform().anchoredPosition();
            dots->transform().setAnchoredPosition({at.x, at.y + dy});
        }
    }
}

// Call this only while no search row exists, since a second call would push the rows down another
// pitch. The old rows move before the new one is made at 0, so the new one is not shifted with
// them.
void ShopViewControllerUGUI::MakeRoomForSearch() {
    MoveRows(-shop::kRowPitch);
    // ClearSearchCategory passes verticalScrollViewHeight without the extra pitch, so that field
    // has to remain the height without the search row.
    SetGridHeight(verticalScrollViewHeight + shop::kRowPitch);
    if (engine::Object* row = MakeRow(kRowTemplate, 0)) {
        row->setName("Search Results");
        searchCategoryObject = row->handle();
    }
}

void ShopViewControllerUGUI::SetSearchTitle() {
    if (engine::Object* row = searchCategoryObject.get())
        if (engine::Text* header = row->getInChildren<engine::Text>(true)) header->setText(kSearchTitle);
}

// A row left from an earlier search is emptied and used again, which keeps the other rows from
// moving twice.
void ShopViewControllerUGUI::CreateSpaceForSearchCategory(const KTDataModel::KTSubCategoryList& packs) {
    if (engine::Object* grid = mainScrollGrid.get())
        engine::tween(*grid).moveAnchored({0, 0}, kSearchScrollSeconds).ease(engine::Ease::OutExpo);
    if (engine::Object* row = searchCategoryObject.get()) {
        if (engine::Object* message = searchNotFoundObject.get()) message->destroyImmediate();
        searchNotFoundObject.reset();
        // The old tiles go back before new ones are placed, or both sets would stand in the same
        // positions.
        if (engine::Object* panel = PanelOf(*row)) ReturnTiles(*panel);
    } else {
        MakeRoomForSearch();
    }
    SetSearchTitle();
    engine::Object* row = searchCategoryObject.get();
    engine::Object* panel = row ? PanelOf(*row) : nullptr;
    if (!panel) return;
    // Counts placed tiles, not list entries, so skipped packs leave no gap: with the second of
    // three packs not live, the tiles stand at 20 and 450 and the panel becomes 2 * 440 + 20 = 900
    // wide.
    int placed = 0;
    for (const Pack& pack : packs) {
        if (!pack || pack->PublishStatus() != KTConstants::SUBCATEGORY_LIVE) continue;
        PlaceTile(*panel, shop::TileX(placed++), pack, KTConstants::SEARCH_ELEMENT, false);
    }
    panel->transform().setSizeWithCurrentAnchors(engine::Axis::Horizontal, shop::RowContentWidth(placed));
    isSearchCategoryPopulated = true;
    Show(clearSearchButton, true);
}

// Mirrors CreateSpaceForSearchCategory, with a message in place of tiles; the tiles of an earlier
// successful search are returned first.
void ShopViewControllerUGUI::NoResultsFoundForSearch(const std::string& text) {
    if (engine::Object* grid = mainScrollGrid.get())
        engine::tween(*grid).moveAnchored({0, 0}, kSearchScrollSeconds).ease(engine::Ease::OutExpo);
    if (engine::Object* row = searchCategoryObject.get()) {
        if (engine::Object* panel = PanelOf(*row)) ReturnTiles(*panel);
    } else {
        MakeRoomForSearch();
    }
    engine::Object* row = searchCategoryObject.get();
    if (!row) return;
    // A message from the previous failed search is kept and only its words change, so messages do
    // not pile up in the row.
    if (!searchNotFoundObject) {
        if (engine::Object* message = world().instantiate(kNoResultsTemplate, row)) {
            message->transform().setLocalScale({1, 1, 1});
            searchNotFoundObject = message->handle();
        }
    }
    if (engine::Object* message = searchNotFoundObject.get())
        if (engine::Text* words = message->getInChildren<engine::Text>(true))
            words->setText(shop::NoResultsText(text));
    SetSearchTitle();
    // The same width RowContentWidth gives for no tiles, so the empty panel does not keep the
    // scroll width of earlier results.
    if (engine::Object* panel = PanelOf(*row))
        panel->transform().setSizeWithCurrentAnchors(engine::Axis::Horizontal, shop::kLeftPadding);
    isSearchCategoryPopulated = true;
    Show(clearSearchButton, true);
}

// Takes the search row away and gives its space back. The cross button passes true, which leaves
// the bar wide and the focus alone.
void ShopViewControllerUGUI::ClearSearchCategory(bool clearWithButton) {
    if (engine::InputField* field = searchInputField.get()) field->setTextWithoutNotify("");
    if (engine::Object* message = searchNotFoundObject.get()) message->destroyImmediate();
    searchNotFoundObject.reset();
    // Rows move up only if a search row had pushed them down, so clearing twice or without a
    // search does no harm to the layout. The tiles are returned before the row is destroyed,
    // because they would go with it as its children.
    if (engine::Object* row = searchCategoryObject.get()) {
        if (engine::Object* panel = PanelOf(*row)) ReturnTiles(*panel);
        row->destroyImmediate();
        searchCategoryObject.reset();
        MoveRows(shop::kRowPitch);
        SetGridHeight(verticalScrollViewHeight);
    }
    if (!clearWithButton) {
        if (engine::Object* bar = searchBar.get()) {
            // Starts from the bar's present width, so a bar caught halfway through widening
            // narrows without a jump.
            engine::tween(*bar)
                .value(bar->transform().size().x, KTSearchField::kNarrowWidth, kBarWidthSeconds)
                .ease(engine::Ease::OutBack)
                .onValue(this, &ShopViewControllerUGUI::tweenOnUpdateCallBack);
        }
        if (engine::EventSystem* events = engine::EventSystem::current(world()))
            if (!events->changingFocus()) events->clearFocus();
    }
    isSearchCategoryPopulated = false;
    Show(clearSearchButton, false);
}

// Puts the focus back in the field after clearing, so the player can type the next query at once.
void ShopViewControllerUGUI::ClearSearchCategoryWithCrossButton() {
    shop::Click(world());
    ClearSearchCategory(true);
    if (engine::InputField* field = searchInputField.get())
        if (engine::EventSystem* events = engine::EventSystem::current(world()))
            events->setFocus(&field->object());
}

// Called for each step of the bar's tween; only the width varies, the height is set to the same
// value each time.
void ShopViewControllerUGUI::tweenOnUpdateCallBack(float value) {
    if (engine::Object* bar = searchBar.get()) bar->transform().setSize({value, kBarHeight});
}

void ShopViewControllerUGUI::BlockButtonsOnSearch() {
    SetButtonsBlocked(true);
}

void ShopViewControllerUGUI::UnBlockButtonsOnSearchClear() {
    SetButtonsBlocked(false);
}
