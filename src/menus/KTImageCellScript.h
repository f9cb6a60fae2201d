#pragma once
// KTImageCellScript: one picture cell of the film strip: the thumbnail with its badges, progress
// bars and credit line. Every frame it scales and fades itself by its distance from the strip's
// centre; the cell in the centre takes taps and tells the collection screen its title and place.
// A tap on it writes the puzzle hand-off (PuzzleHandOff.h) and asks the collection screen for the
// play popup, fetching today's daily or premium picture first when it must. Cells come from the
// strip's pool and go back to it.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/KTImageModel.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/events/Handlers.h"
#include "menus/FilmStripRules.h"
#include "play/KTPuzzleType.h"

class KTMyCollectionMenu;

namespace engine {
class CanvasGroup;
class Graphic;
class Object;
class RawImage;
class Slider;
class Text;
}  // namespace engine
namespace KTDataModel {
class KTSubCategoryModel;
}
namespace play {
class KTProgressModel;
}

class KTImageCellScript : public engine::Component, public engine::PressHandler {
  public:
    using Pack = std::shared_ptr<KTDataModel::KTSubCategoryModel>;

    // A cell counts as centred above this scale; it greets the centre above the other.
    static constexpr float kCentredScale = 0.97f;
    static constexpr float kNearCentre = 0.92f;
    static constexpr float kScaleFollow = 8;
    // The bars of a picture in progress show a little more than done, so a start shows at all.
    static constexpr float kBarLead = 0.1f;
    static constexpr const char* kPremiumPanel = "Premium - BG";
    static constexpr const char* kFreeImageBackground = "otherAssets/free_image_bg.png";
    static constexpr const char* kGiftBackground = "otherAssets/gift_bg.png";
    static constexpr const char* kComingSoon = "comingsoon.jpg";

    // One progress bar: its name and its bar.
    struct ProgressBar {
        engine::Handle<engine::Object> root;
        engine::Handle<engine::Text> name;
        engine::Handle<engine::Slider> slider;
    };

    // --- Content. ---
    KTDataModel::KTImageModel _imageModel;
    Pack _subcategoryModel;
    int ImageId = 0;
    int imageIdInCollection = 0;  // from 1
    int TotalImages = 0;
    bool isInProgress = false;
    menus::Completions _puzzlesCompleted;
    std::shared_ptr<play::KTProgressModel> _progressModel;
    engine::Handle<KTMyCollectionMenu> collectionMenuRef;
    // --- Premium. ---
    int PremiumImageId = 0;
    Pack PremiumModel;
    // --- Presentation. ---
    float offsetX = menus::kCenterPosition;
    float r = 1;
    float g = 0;
    bool firstPass = true;

    // --- The cell's parts. ---
    engine::Handle<engine::RawImage> _image;
    engine::Handle<engine::Object> _activityIndicator;
    // What takes the taps: off unless the cell is centred.
    engine::Handle<engine::Graphic> _collider;
    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Handle<engine::Object> creditLine;
    engine::Handle<engine::Text> creditText;
    std::array<ProgressBar, play::NUMBER_OF_PUZZLE_TYPES> _progress;
    engine::Handle<engine::Object> _completedTag;
    engine::Handle<engine::Text> _completedPuzzleSize;
    engine::Handle<engine::Object> limitedTimeBadge;
    engine::Handle<engine::Object> lockImage;

    void UpdateFields(const KTDataModel::KTImageModel& imageModel, Pack subcategoryModel, bool inProgress,
                      const menus::Completions& puzzlesCompleted, int totalImages);
    // The hand-off, then the collection screen's play popup.
    void ShowDifficultyPopup(Pack model, int imageId);
    void SetCollider(bool enabled);
    void ReleaseImage();
    void ImageButtonClicked();
    void OnPanelDragEnd();

    void onPointerClick(engine::PointerEvent& event) override;

  protected:
    void update() override;

  private:
    engine::Routine FillRoutine();
    engine::Routine DownloadDailyThumbnail();
    engine::Routine DownloadPremiumThumbnail();
    void ShowCreditLine();
    void ShowProgress();
    bool ShowFile(const std::string& name);
    bool IsEarlierPremium() const;
    void GreetCentre();
    void Tap(glm::vec2 at);
    std::string ThumbnailUrl(const std::string& name) const;
};
