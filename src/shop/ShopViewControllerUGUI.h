#pragma once
// ShopViewControllerUGUI: the shop front. One panel of the menu scene that slides up over the
// home screen and shows the catalogue as a column of rows, each a sideways list of pooled pack
// tiles or, at the top of the front page, the featured carousel. It is responsible for building
// a page (the front page, or one of the tabs MY PACKS, IN PROGRESS and ARCHIVE) row by row from
// the rules of ShopRules, for clearing it whenever the player leaves it, for the search results
// row, and for opening a pack: on the collection screen when the player has it on the device,
// else on the pack page. It also decides when the new-pack announcement shows.
//
// Its duties are in four source files: this screen's life and the ways out
// (ShopViewControllerUGUI.cpp), the page builds (ShopFrontPage.cpp), the tabs (ShopTabs.cpp) and
// the search (ShopSearch.cpp).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/IKTPopupViewDelegate.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "menus/IKTShopScreens.h"
#include "search/KTSearchController.h"
#include "search/KTSearchField.h"
#include "shop/ShopRules.h"
#include "shop/download/IKTDownloadScreens.h"

class KTObjectPool;
class ShopSubcategoryUGUI;
class SnapRotatingScroll;

namespace engine {
class Button;
class InputField;
class Object;
class ScrollRect;
class Text;
class ToggleGroup;
}  // namespace engine

class ShopViewControllerUGUI : public engine::Component,
                               public IKTShopScreen,
                               public IKTOwnedPackOpener,
                               public SearchResultsView,
                               public SearchFieldShop,
                               public KTNetworkPlugin::IKTPopupViewDelegate {
  public:
    using Pack = std::shared_ptr<KTDataModel::KTSubCategoryModel>;

    // --- Templates, by name. ---
    static constexpr const char* kRowTemplate = "Shop - Row";
    static constexpr const char* kRateUsTemplate = "Shop - Rate Us Row";
    static constexpr const char* kCarouselTemplate = "Shop - Carousel Row";
    static constexpr const char* kBannerTemplate = "Shop - Banner";
    static constexpr const char* kGiftTemplate = "Shop - Gift Tile";
    static constexpr const char* kPageDotTemplate = "Shop - Page Dot";
    static constexpr const char* kNoResultsTemplate = "Shop - No Results";
    static constexpr const char* kEmptyTabTemplate = "Shop - Empty Tab";
    static constexpr const char* kEmptyTabText = "Card/Text";
    static constexpr const char* kTileTemplate = "Subcategory";
    // A row's parts, by name.
    static constexpr const char* kContentPanel = "Horizontal Content Panel";
    static constexpr const char* kNoticeName = "ArchiveNotice";
    static constexpr const char* kRowThemeName = "Theme";
    // The Recommended row's art for a theme word, in the app data folder.
    static constexpr const char* kThemeFolder = "RecommendedBG/";
    static constexpr const char* kPaginationTag = "Pagination";

    static constexpr float kSlideSeconds = 0.4f;
    static constexpr float kPackPageSlideSeconds = 0.5f;
    static constexpr float kRowStepSeconds = 0.01f;
    static constexpr float kTabSlideY = -1800;
    static constexpr float kTabSlideSeconds = 0.3f;
    static constexpr float kSearchScrollSeconds = 0.5f;
    static constexpr float kBarWidthSeconds = 0.7f;
    static constexpr float kParkedY = -2800;
    // The provisional page height while the first rows are made, when no page was finished yet.
    static constexpr float kFirstPageHeight = 3600;
    static constexpr float kRowInset = 20;

    // --- Scene references. ---
    engine::Handle<engine::Object> mainScrollGrid;
    engine::Handle<engine::ScrollRect> verticalScrollRectComponent;
    engine::Handle<engine::Object> shopBackground;
    engine::Handle<engine::Object> paginationContainer;
    engine::Handle<engine::ToggleGroup> paginationGroup;
    engine::Handle<engine::Object> allBgSprite;
    engine::Handle<engine::Object> ownedBgSprite;
    engine::Handle<engine::Object> inProgressBgSprite;
    engine::Handle<engine::Object> ArchiveBgSprite;
    std::vector<engine::Handle<engine::Button>> tabButtons;
    engine::Handle<engine::Object> inProgressButton;
    engine::Handle<engine::Object> archiveButton;
    engine::Handle<engine::Button> backButton;
    engine::Handle<engine::Button> settingButton;
    engine::Handle<engine::Object> searchBar;
    engine::Handle<engine::InputField> searchInputField;
    engine::Handle<KTSearchField> searchField;
    engine::Handle<engine::Object> clearSearchButton;
    engine::Handle<engine::Object> ArchiveNotice;
    engine::Handle<KTObjectPool> subcategoryObjectPool;

    // --- State. ---
    std::vector<engine::Handle<engine::Object>> categories;
    Pack selectedSubcategory;
    std::string eventElement;
    bool isModelPopulated = false;
    bool isOwnedPressed = false;
    bool isInProgressPressed = false;
    bool isArchivePressed = false;
    bool isCreated = false;
    bool isAnimating = false;
    bool isPremiumImageAvailable = false;
    bool isRecommendedForYouCreated = false;
    engine::Handle<ShopSubcategoryUGUI> PremiumShopView;
    engine::Handle<SnapRotatingScroll> promotionRotatingScroll;
    float verticalScrollViewHeight = 0;
    float scrollTempHeight = 0;
    float previousVerticalNormalizedPosition = 1;
    bool backFromSubcategory = false;
    // The tab the rows on screen were built for; the highlight follows it.
    shop::ShopTab builtTab = shop::ShopTab::All;
    // The search row.
    engine::Handle<engine::Object> searchCategoryObject;
    engine::Handle<engine::Object> searchNotFoundObject;
    bool isSearchCategoryPopulated = false;

    // --- IKTShopScreen. ---
    void CreateObjects() override;
    void EnablePremiumView() override;
    void ReturnFromCollection() override;
    void ReturnFromPackPage() override;
    void BackButtonPressed() override;

    // --- Opening packs and leaving. ---
    void OwnedSubcategorySelected(Pack subcategoryModel, std::string_view element) override;
    void SubcategorySelected(Pack subcategoryModel, std::string_view element);
    void SetShopOffScreen();
    void UpdatePagination(int pageNumber);
    void CheckPremiumImageAvailability();
    void RemoveShopItems();
    void OnSettingsPressed();

    // --- Tabs. ---
    void AllButtonClicked();
    void OwnedButtonClicked();
    void InProgressButtonClicked();
    void ArchiveButtonClicked();
    void CreateObjects(bool isOwned, bool isArchive);
    void CheckArchiveBgSpriteVisible();
    void ReloadStore() override;

    // --- Search. ---
    bool IsOwnedPressed() const override { return isOwnedPressed; }
    void ClearSearchCategory(bool clearWithButton) override;
    void NoResultsFoundForSearch(const std::string& text) override;
    void CreateSpaceForSearchCategory(const KTDataModel::KTSubCategoryList& packs) override;
    void ClearSearchCategoryWithCrossButton();
    void BlockButtonsOnSearch() override;
    void UnBlockButtonsOnSearchClear() override;
    // The field's events: the bar widens and narrows, and the end of an edit runs the search.
    void OnSearchFocusGained();
    void OnSearchFocusLost();
    void OnSearchEndEdit(const std::string& text);
    void tweenOnUpdateCallBack(float value);

    void OKButtonPressed() override;
    void CloseButtonPressed() override;
    void CancelButtonPressed() override;

    // The tab the flags name.
    shop::ShopTab CurrentTab() const;

  protected:
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;

  private:
    void PopulateModels();
    shop::ShopFacts Facts();
    void Highlight(shop::ShopTab tab);
    void ShowWhatsNew();
    void ShowAnnouncement();
    engine::Routine BuildPage(shop::ShopTab tab);
    void BeginBuild(shop::ShopTab tab);
    engine::Object* MakeRow(const char* templateName, float y);
    void FillRow(engine::Object& row, const shop::RowPlan& plan);
    void FillCarousel(engine::Object& row);
    void ShowRecommendedTheme(engine::Object& row);
    // A filtered tab with no row says why it is empty and how it fills.
    void ShowEmptyTab(shop::ShopTab tab, float y);
    void PlaceTile(engine::Object& panel, float x, const Pack& pack, std::string_view element, bool archive);
    void ReturnTiles(engine::Object& panel);
    void SetGridHeight(float height);
    float GridWidth() const;
    void MoveRows(float dy);
    void MakeRoomForSearch();
    void SetSearchTitle();
    void SetButtonsBlocked(bool blocked);
    void Park();
    void OwnedCategoryLoaded();
    void SubcategoryLoaded();
    void BackAnimationComplete();
    void EnsureSearch();
    void StartSwitch(shop::ShopTab tab);
    void SlideEnded();
    void SendTabEvent(shop::ShopTab tab);
    // Every row after the first goes, with its tiles back to the pool.
    void RemoveAllCategories();

    shop::ShopTab pendingTab_ = shop::ShopTab::All;
    bool tabEventPending_ = false;

    std::unique_ptr<KTSearchController> search_;
    bool firstActivation_ = true;
};
