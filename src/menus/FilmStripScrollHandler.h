#pragma once
// FilmStripScrollHandler: the film strip of the collection screen: one pooled picture cell per
// picture of the pack and tab shown, 200 units apart in a scroll view. A fill spreads its cells
// over several frames (with a loading bar for larger packs), the strip eases so that one cell
// sits in the centre, a drag snaps to the nearest cell when the finger lifts, and each pack opens
// where the player left off: the picture just played, the next one after a win, the first not yet
// completed, or today's premium picture. It also copies the premium countdown into its texts.
// It stands on the strip's content object and follows the scroll view's drags.
#include <memory>
#include <string>
#include <vector>

#include "catalogue/KTImageModel.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "menus/FilmStripRules.h"

class KTImageCellScript;
class KTMyCollectionMenu;
class KTObjectPool;

namespace engine {
class Mask;
class Object;
class ScrollRect;
class Slider;
class Text;
struct PointerEvent;
}  // namespace engine
namespace KTDataModel {
class KTSubCategoryModel;
}

class FilmStripScrollHandler : public engine::Component {
  public:
    using Pack = std::shared_ptr<KTDataModel::KTSubCategoryModel>;

    // A fill waits after every so many cells: this many on the first large fill, then fewer.
    static constexpr int kFirstLoadBatch = 4;
    static constexpr int kLoadBatch = 2;
    static constexpr int kSmallPack = 7;
    static constexpr float kBatchWait = 0.01f;
    static constexpr float kZoomReadyDelay = 0.15f;
    // Where a fill puts the strip before it eases into place: its cells come in from the right.
    static constexpr float kFillStartX = 390;
    static constexpr float kDefaultSnappingSpeed = 90;

    float horizontalSpacing = menus::kHorizontalSpacing;
    float centerPosition = menus::kCenterPosition;
    int screens = 5;
    int tempLoadStart = kFirstLoadBatch;
    int tempLoadEnd = kLoadBatch;

    std::vector<KTDataModel::KTImageModel> images;
    std::vector<engine::Handle<KTImageCellScript>> imagesArray;
    menus::ProgressRecords inProgressPuzzles;
    menus::Completions puzzlesCompleted;
    std::vector<float> points;
    float stepSize = 0;
    float targetH = 0;
    bool LerpH = false;
    bool isDragged = false;
    bool StopUpdate = false;
    bool isUpdating = false;
    int totalImages = 0;
    float currentImage = 0;
    int completedImageCounter = 0;
    Pack _subcategoryModel;
    bool _inProgress = false;

    // --- Scene references. ---
    float snappingSpeed = kDefaultSnappingSpeed;
    engine::Handle<KTObjectPool> objectPool;
    engine::Handle<KTMyCollectionMenu> collectionMenu;
    engine::Handle<engine::Object> _progressBar;
    engine::Handle<engine::Slider> _loadingSlider;
    engine::Handle<engine::Text> _loadingPercent;
    engine::Handle<engine::Text> _loadingLabel;
    engine::Handle<engine::Text> timerDayText;
    engine::Handle<engine::Text> timerHourText;
    engine::Handle<engine::Text> timerMinuteText;
    engine::Handle<engine::Text> timerSecondText;

    void UpdateImages(Pack subcategoryModel, bool inProgress);
    // The pack is not used: the strip is only made ready to ease.
    void InitializeImages(Pack subcategoryModel);
    void RemoveImages();
    void OnDrag();
    void DragEnd();
    void EnableLoadingImage();
    void ScrollAreaTapped();
    void HideProgressBar();
    engine::ScrollRect* Scroll() const { return scroll_.get(); }

  protected:
    void awake() override;
    void onEnable() override;
    void update() override;

  private:
    engine::Routine Fill();
    void FindScroll();
    void Layout();
    void ChooseOpening();
    void EaseStep();
    void LoadImagesProgress(float progress, float total);
    void ShowCountdown();
    void SetMask(bool on);
    void DragStarted(const engine::PointerEvent& event);
    void DragFinished(const engine::PointerEvent& event);

    engine::Handle<engine::ScrollRect> scroll_;
    bool subscribed_ = false;
};
