#pragma once
// ShopImagesControllerUGUI: the pack page. It shows one pack of the catalogue: its title, its
// number of pictures, its state ("FREE" until the player has it, then "OWNED"), a strip of
// preview thumbnails in columns of two and, at the strip's end, up to three similar packs. A tap
// on a preview or on Get hands the pack to the download queue; the strip packs itself away and
// the page shows the queue's message and a progress bar until the download ends. Once the pack
// is on the device, Play opens it on the collection screen, where a picture is chosen.
//
// A similar pack tapped in the end panel replaces the pack shown and the pack left is kept on a
// back stack; the last back leaves towards whichever screen opened the page. The time the player
// looked at a pack not yet got is handed to the recommendations.
//
// Its duties are spread over source files: opening a pack and the strip's build
// (ShopImagesControllerUGUI.cpp), getting and the download's end (ShopImagesControllerUGUIGet.cpp),
// switching, back and leaving (ShopImagesControllerUGUINavigation.cpp).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/KTCategoryModel.h"
#include "core/IKTPopupViewDelegate.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/render/Texture.h"
#include "menus/IKTShopScreens.h"
#include "shop/IKTBrowsingHistory.h"
#include "shop/download/IKTDownloadScreens.h"
#include "shop/download/SubcategoryDownloadProgressDelegate.h"

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine
class KTSubcategoryProgress;
class StackScrollingShop;

class ShopImagesControllerUGUI : public engine::Component,
                                 public IKTPackPage,
                                 public IKTPackPageDownloads,
                                 public KTNetworkPlugin::IKTPopupViewDelegate,
                                 public SubcategoryDownloadProgressDelegate {
  public:
    using Pack = std::shared_ptr<KTDataModel::KTSubCategoryModel>;

    // Recommended tiles find the page by this tag.
    static constexpr std::string_view kTag = "ShopSubcategory";
    static constexpr const char* kGiftBackground = "templates/s_gift_bg";
    static constexpr const char* kGiftBasket = "templates/s_gift";
    static constexpr float kFinishBuildSeconds = 0.03f;
    static constexpr float kPackQueuedSeconds = 0.2f;
    static constexpr float kSwitchSeconds = 0.7f;
    static constexpr float kSwitchFadeSeconds = 0.5f;
    static constexpr float kLeaveSeconds = 0.5f;
    static constexpr float kOpenCollectionSeconds = 0.5f;

    ShopImagesControllerUGUI();
    ~ShopImagesControllerUGUI() override;

    // --- The page's parts, set by its layout. ---
    engine::Handle<engine::Text> subCategoryName;
    engine::Handle<engine::Text> numberOfPics;
    engine::Handle<engine::Text> price;
    engine::Handle<engine::Text> downloadMsg;
    engine::Handle<engine::Object> imagesGrid;  // the strip's content; the columns are its children
    std::string imageTemplate;                  // the column template's name
    engine::Handle<KTSubcategoryProgress> progressSlider;
    engine::Handle<engine::Button> buyButton;
    engine::Handle<engine::Text> buyLabel;
    engine::Handle<engine::Object> shopImageBG;
    engine::Handle<engine::Object> pagePanel;  // the panel the openers move and show
    engine::Handle<StackScrollingShop> subcategoryStackScroller;

    // --- The pack shown. ---
    Pack _subcatModel;
    float imagesCellWidth = 0;
    bool isForceLoad = false;
    int imagesCount = 0;
    engine::TexturePtr freeBackgroundSprite;
    engine::TexturePtr freeBasketSprite;
    KTDataModel::KTSubCategoryList recommendedSubCategories;
    bool isRecommendationsAvailable = false;
    std::vector<Pack> packTrack;  // packs left for a similar one, most recent last
    bool isBackTapped = false;
    // When the pack shown began to be timed; none: not timed.
    std::optional<double> packOpenTime;

    // --- IKTPackPage. ---
    void InitiaizeSubcategory(Pack pack, Pack previous) override;
    void BackButtonPressed() override;
    void ChangePack() override;

    // --- IKTPackPageDownloads: the queue's calls. ---
    void DisableBuyButton() override;
    void EnableBuyButton() override;
    void StartPacking(std::string_view message) override;

    // A similar pack of the end panel: the page changes to it.
    void LoadSubcategory(Pack pack);
    // Every preview's tap and Get: the pack goes to the download queue. Once the pack is on the
    // device the same button plays it instead.
    void PurchaseSubcategory();
    // The strip's packing has ended: the message shows with the progress bar.
    void DownloadingStart(std::string message);
    void OnDownloadComplete(int code) override;
    void SaveBrowsingHistory();
    void PushScrollViewOnBackAnimationComplete();

    void OKButtonPressed() override;
    void CloseButtonPressed() override;
    void CancelButtonPressed() override;

    // Whether the pack shown is on the device for the player.
    bool IsPackReady() const;

  protected:
    void onEnable() override;
    void onDisable() override;
    void onPause(bool paused) override;

  private:
    engine::Routine InitializeImages(Pack pack);
    engine::Routine ClearSubcategory(Pack pack);
    engine::Object* InitializeTemplate(engine::Object& parent, float x, float y, int index);
    void PackQueued();
    void ClearStrip();
    void DropFreeArt();
    void ShowGetOrPlay();
    void PlayPack();
    void CollectionShown();
    void ShowProgress(bool shown);
    void Click();
    double Now() const;
    KTDataModel::KTSubCategoryList SimilarPacks(const KTDataModel::KTSubCategoryModel& pack);

    bool downloadStarted_ = false;
};
