#pragma once
// KTMyCollectionMenu: the collection screen. It shows the pictures of one pack in the film strip,
// on two tabs (every picture, or those in progress), and when the centred picture is tapped asks
// the popup host for the difficulty popup or, on the in-progress tab, the continue popup. It also
// shows the centred picture zoomed, and returns to the shop (or, while the menu has no shop, to
// the home screen) with its Back button.
//
// The same component has two more duties, each in a source file of its own: the daily, random
// and premium pictures with their full-picture download and the premium panel
// (KTMyCollectionMenuSpecial.cpp), and the device back key over every panel of the menu scene
// (KTMyCollectionMenuBackKey.cpp). It stands on the screen's canvas, tagged "Canvas - Collection".
#include <memory>
#include <optional>
#include <string>

#include "catalogue/IKTDailyFreeImageDelegate.h"
#include "catalogue/KTImageModel.h"
#include "core/IKTPopupViewDelegate.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Texture.h"

class FilmStripScrollHandler;
class KTImageCellScript;

namespace engine {
class Camera;
class Object;
class RawImage;
class Slider;
class Text;
}  // namespace engine
namespace KTDataModel {
class KTSubCategoryModel;
}

class KTMyCollectionMenu : public engine::Component,
                           public IKTDailyFreeImageDelegate,
                           public KTNetworkPlugin::IKTPopupViewDelegate {
  public:
    using Pack = std::shared_ptr<KTDataModel::KTSubCategoryModel>;

    // A pack is shown this long after it was asked for, so that the screen's slide is over.
    static constexpr float kShowDelay = 0.45f;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kPackPageSlideSeconds = 0.4f;
    static constexpr float kZoomFadeInSeconds = 0.5f;
    static constexpr float kZoomFadeInDelay = 0.1f;
    static constexpr float kZoomFadeOutSeconds = 0.1f;
    static constexpr float kPremiumPanelDelay = 0.7f;
    // The camera's depths: the screen shown, zoomed, and left.
    static constexpr float kShownDepth = 5;
    static constexpr float kZoomDepth = 11;
    static constexpr float kLeftDepth = 1;
    // The zoomed picture keeps this much of the screen free around it.
    static constexpr float kZoomMargin = 96;

    // --- Scene references. ---
    engine::Handle<engine::Object> myCollectionPanel;
    engine::Handle<engine::Object> imagesPanel;  // the scroll view around the strip
    engine::Handle<FilmStripScrollHandler> filmStrip;
    engine::Handle<engine::Text> subcategoryName;
    engine::Handle<engine::Object> imageName;
    engine::Handle<engine::Object> imagesCount;
    engine::Handle<engine::Object> zoomPanel;
    engine::Handle<engine::Object> zoomButton;
    engine::Handle<engine::RawImage> zoomImage;
    engine::Handle<engine::Object> zoomBG;
    engine::Handle<engine::Object> allImages;
    engine::Handle<engine::Object> allImagesSelected;
    engine::Handle<engine::Object> inProgressImages;
    engine::Handle<engine::Object> inProgressImagesSelected;
    engine::Handle<engine::Camera> cam;
    engine::Handle<engine::Object> snowParticlesObject;
    engine::Handle<engine::Object> heartParticlesObject;
    // Shown by the download overlay while a pack download is open.
    engine::Handle<engine::Object> PlayButtonCollider;
    // The full-picture download, the random button and the premium panel.
    engine::Handle<engine::Object> _downloadButton;
    engine::Handle<engine::Object> _background;
    engine::Handle<engine::Object> _progressBar;
    engine::Handle<engine::Slider> _progressSlider;
    engine::Handle<engine::Text> _progressText;
    engine::Handle<engine::Object> randomPuzzleButton;
    engine::Handle<engine::Object> PremiumUI;
    engine::Handle<engine::Object> NamePlaceHolder;
    engine::Handle<engine::Text> SubCatName;
    engine::Handle<engine::RawImage> PremiumImage;
    engine::Handle<engine::Object> StoreIcon;
    engine::Handle<engine::Object> DownloadIcon;
    engine::Handle<engine::Text> TapToPlay;
    engine::Handle<engine::Object> TimerBG;
    engine::Handle<engine::Object> PremiumImageTimer;
    engine::Handle<engine::Object> StaticText;

    // --- State. ---
    Pack _currentSubcategory;
    bool inProgressTab = false;
    engine::Handle<KTImageCellScript> _currentCell;
    bool isDifficultyPanelShown = false;
    bool isLoadingComplete = false;
    bool isCollectionMenu = false;
    bool isbackPressed = false;
    bool isZoomEnabled = true;
    bool isQuitGamePopup = false;
    std::optional<KTDataModel::KTImageModel> fortuneImageModel;
    Pack basicFreeCategory;
    std::string freeImageName;
    engine::Handle<KTImageCellScript> FreeImageCell;
    Pack PremiumModel;
    engine::TexturePtr textureBG;
    engine::TexturePtr textureRateUS;

    // --- The screen. ---
    void OnSubcategorySelectedUpdateImages(Pack subcategoryModel, bool isWait);
    void SubcategorySelectedFromStore();
    void SetCurrentSubcategory(Pack subcategoryModel);
    void showInProgressImages();
    void showInProgressImages(bool isWait);
    void showAllImages();
    void LoadPreviousSubcategory();
    void InitializeImages(Pack subCat);
    void OnImageSelect();
    void EnableCollectionScroll();
    void DisableCollectionScroll();
    void OnZoomButtonPressed();
    void RemoveZoomedImage();
    void BackButtonPressed();
    void ShopOpened();
    // The home screen's Play: the pack shown last, at first the first built-in pack, under the
    // home screen as it slides away.
    void ShowLastPack();
    void ShowSubCategoryImages();

    // --- The daily, random and premium pictures. ---
    void DownloadFreeImageOnCButtonClick();
    void DownloadFreeImageOnCellClick(KTImageCellScript& cellScript);
    void DownloadImage();
    void UpdateDownloadProgress(float progress) override;
    void ImageDownloadSuccess(engine::TexturePtr tex) override;
    void ImageDownloadFailed() override;
    void CheckAndShowFortuneButton();
    void FortuneSubcategoryImage();
    void AdjustPremiumUI(const KTDataModel::KTImageModel& model, Pack subModel, bool isActive);
    void ShowPremiumUI();
    void ShowUI();
    void OnPremiumSubcategoryClicked();
    void SubcategoryLoaded();
    void ShowTimerForPremiumImage();
    void ShowStaticText();
    void HideTimer();
    void SetBackButtonState(bool stat);

    // --- Popup answers. ---
    void OKButtonPressed() override;
    void CloseButtonPressed() override;
    void CancelButtonPressed() override;

  protected:
    void awake() override;
    void start() override;
    void update() override;

  private:
    void Click();
    void SetCameraDepth(float depth);
    void DecideTabs();
    void ShowTabs(bool allSelected, bool offered);
    void CheckDailyFreePack();
    void CheckPremiumPack();
    void DropSavedProgress(const KTDataModel::KTSubCategoryModel& pack);
    void Unblock();
    void HandleBackKey();
    void OpenPackPage(const Pack& pack, std::string_view sourceScreen, std::string_view element);
    std::string ImagesFolder(const KTDataModel::KTSubCategoryModel& pack) const;
    void ReadPuzzleStates();
};
