/*
 * Fills the strip with pooled cells, scrolls it until one cell rests in the centre, and chooses
 * where a pack opens. UpdateImages resets the state and starts Fill, which builds the picture
 * list, matches the cells to it and fills them in batches over several frames. While isUpdating is
 * set, update leaves the strip alone; afterwards LerpH lets it ease toward targetH. A drag clears
 * LerpH, and its end picks a new targetH from points. StopUpdate marks the opening as chosen.
 */
#include "menus/FilmStripScrollHandler.h"

#include <algorithm>
#include <cmath>

#include "catalogue/KTSubCategoryModel.h"
#include "core/GameDirector.h"
#include "core/KTConstants.h"
#include "core/KTObjectPool.h"
#include "engine/core/World.h"
#include "engine/draw/Mask.h"
#include "engine/draw/Text.h"
#include "engine/ui/scroll/ScrollRect.h"
#include "engine/ui/widgets/Slider.h"
#include "menus/KTImageCellScript.h"
#include "menus/KTMyCollectionMenu.h"
#include "menus/KTPremiumPackTimer.h"
#include "platform/Log.h"
#include "services/SoundFxManager.h"

namespace {

constexpr float kPercent = 100;
constexpr const char* kLoadingLabel = "Loading";
// The easing ends, and the strip takes its place exactly, once it is this close (canvas units).
constexpr float kSettledUnits = 0.5f;
constexpr float kSmallFillWaitSeconds = 0.1f;
// A pack under kSmallPack pauses after its third cell and then after every even count: with six
// pictures, after cells 3, 4 and 6.
constexpr int kFirstSmallDivisor = 3;
constexpr int kSmallDivisor = 2;
constexpr int kTinyPack = 2;

}  // namespace

void FilmStripScrollHandler::awake() {
    horizontalSpacing = menus::kHorizontalSpacing;
    centerPosition = menus::kCenterPosition;
    FindScroll();
}

// Each enabling lets update choose an opening again. UpdateImages leaves the flag alone, so once
// an opening is chosen, a further fill eases toward 0 instead.
void FilmStripScrollHandler::onEnable() {
    StopUpdate = false;
}

// Returns at once when a scroll view is held. If none is found above the strip, nothing changes
// and a later call searches again.
void FilmStripScrollHandler::FindScroll() {
    if (scroll_) return;
    engine::Object* parent = object().parent();
    engine::ScrollRect* found = parent ? parent->getInParent<engine::ScrollRect>(true) : nullptr;
    if (!found) return;
    scroll_ = engine::Handle<engine::ScrollRect>(found);
    if (!subscribed_) {
        found->dragStarted.subscribe(this, &FilmStripScrollHandler::DragStarted);
        found->dragEnded.subscribe(this, &FilmStripScrollHandler::DragFinished);
        // The wheel does not turn the strip: it moves by whole cells, under the finger.
        found->setIgnoreWheel(true);
        subscribed_ = true;
    }
}

void FilmStripScrollHandler::DragStarted(const engine::PointerEvent&) {
    OnDrag();
}

void FilmStripScrollHandler::DragFinished(const engine::PointerEvent&) {
    DragEnd();
}

// With inertia off, only the easing moves the strip after a drag. The points are all 0 until a
// fill computes the real ones, so DragEnd picks target 0 and sets LerpH.
void FilmStripScrollHandler::InitializeImages(Pack) {
    FindScroll();
    if (engine::ScrollRect* scroll = scroll_.get()) {
        scroll->setInertia(false);
        scroll->setVelocity({0, 0});
    }
    points.assign(static_cast<std::size_t>(std::max(screens, 0)), 0.0f);
    DragEnd();
}

void FilmStripScrollHandler::RemoveImages() {
    for (auto& cell : imagesArray)
        if (KTImageCellScript* c = cell.get()) c->ReleaseImage();
}

void FilmStripScrollHandler::HideProgressBar() {
    if (engine::Object* bar = _progressBar.get()) bar->setActive(false);
}

void FilmStripScrollHandler::SetMask(bool on) {
    if (engine::ScrollRect* scroll = scroll_.get()) {
        if (auto* mask = scroll->object().get<engine::Mask>()) mask->setEnabled(on);
    }
}

void FilmStripScrollHandler::UpdateImages(Pack subcategoryModel, bool inProgress) {
    if (!scroll_) InitializeImages(subcategoryModel);
    _subcategoryModel = std::move(subcategoryModel);
    _inProgress = inProgress;
    HideProgressBar();
    currentImage = 0;
    // A fill still waiting between batches has to end first, or two of them would change
    // imagesArray and the counters in turn.
    stopRoutine(&FilmStripScrollHandler::Fill);
    SetMask(true);
    // Set before the routine starts, so that update cannot choose an opening from the pictures of
    // the fill before.
    isUpdating = true;
    targetH = 0;
    LerpH = true;
    transform().setLocalPosition({kFillStartX, 0, 0});
    startRoutine(&FilmStripScrollHandler::Fill);
}

// The list, the number of cells and the layout are settled before the first co_await; only the
// filling of the cells is spread over frames.
engine::Routine FilmStripScrollHandler::Fill() {
    GameDirector* hub = GameDirector::Instance(world());
    KTMyCollectionMenu* menu = collectionMenu.get();
    menus::StripSource source;
    source.pack = _subcategoryModel.get();
    source.inProgressTab = _inProgress;
    source.states = hub ? hub->puzzleStates.get() : nullptr;
    source.catalogue = hub ? hub->MetaDataModel.get() : nullptr;
    source.premiumImageIndex = hub ? hub->PremiumImageIndex : 0;
    source.day = hub ? hub->day : 0;
    source.randomPicture = menu && menu->fortuneImageModel ? &*menu->fortuneImageModel : nullptr;
    menus::StripList list = menus::BuildStripList(source);
    images = std::move(list.images);
    inProgressPuzzles = std::move(list.inProgress);
    if (list.completed) puzzlesCompleted = std::move(*list.completed);

    const int n = static_cast<int>(images.size());
    KTObjectPool* pool = objectPool.get();
    // Cells of the last fill are reused and only missing ones come from the pool: going from 5 to
    // 8 pictures adds cells 6 to 8. If the pool gives none, the strip stays short, and the filling
    // loop stops at the last cell.
    for (int d = static_cast<int>(imagesArray.size()); d < n && pool; ++d) {
        engine::Object* copy = pool->GetObject();
        KTImageCellScript* cell = copy ? copy->get<KTImageCellScript>() : nullptr;
        if (!cell) break;
        cell->collectionMenuRef = engine::Handle<KTMyCollectionMenu>(menu);
        cell->imageIdInCollection = d + 1;
        copy->setParent(&object(), engine::Keep::Local);
        copy->transform().setLocalScale({0, 0, 1});
        copy->transform().setLocalPosition({0, 0, 0});
        imagesArray.emplace_back(cell);
    }
    // Surplus cells release their picture before they return to the pool. A handle whose cell is
    // gone is simply dropped.
    while (static_cast<int>(imagesArray.size()) > n) {
        if (KTImageCellScript* cell = imagesArray.back().get()) {
            cell->ReleaseImage();
            if (pool) pool->PoolObject(&cell->object());
        }
        imagesArray.pop_back();
    }
    Layout();

    const bool premium = _subcategoryModel && _subcategoryModel->IsPremiumPack();
    const bool daily = _subcategoryModel && _subcategoryModel->IsDailyfreeImage();
    // Counts the completed pictures at the head of the list until the first gap: done, done, open,
    // done gives 2, which is also the index of the open picture. There is no count after a game,
    // while isGamePlayed is still set.
    bool counting = hub && !hub->isGamePlayed && _subcategoryModel && !premium && !daily;
    completedImageCounter = 0;
    totalImages = n;
    const std::string folder = _subcategoryModel ? _subcategoryModel->SubCatName() : std::string();
    int divisor = kFirstSmallDivisor;
    if (n >= kSmallPack) {
        if (engine::Object* bar = _progressBar.get()) bar->setActive(true);
    }
    for (int k = 0; k < n && k < static_cast<int>(imagesArray.size()); ++k) {
        const KTDataModel::KTImageModel& picture = images[static_cast<std::size_t>(k)];
        if (KTImageCellScript* cell = imagesArray[static_cast<std::size_t>(k)].get())
            cell->UpdateFields(picture, _subcategoryModel, _inProgress, puzzlesCompleted, totalImages);
        if (counting) {
            if (play::KTPuzzleStatesModel::IsCompletedPuzzle(&puzzlesCompleted, picture.GetImageId(),
                                                             folder)) {
                ++completedImageCounter;
            } else {
                counting = false;
            }
        }
        if (n < kSmallPack) {
            if ((k + 1) % divisor == 0) {
                divisor = kSmallDivisor;
                co_await seconds(kBatchWait);
            }
        } else {
            // The shorter batch stays in force for later fills: with the default sizes, the first
            // large fill pauses after cells 4, 6 and 8, the next one after 2, 4 and 6.
            if ((k + 1) % tempLoadStart == 0) {
                tempLoadStart = tempLoadEnd;
                co_await seconds(kBatchWait);
            }
            currentImage = static_cast<float>(k);
            // k counts from 0, so the bar stops short of full: the tenth of ten pictures shows
            // 90%, and then the bar is hidden.
            LoadImagesProgress(static_cast<float>(k), static_cast<float>(totalImages));
        }
    }
    // A finished pack has no open picture, and n would be past the last index, so the count
    // returns to 0.
    if (completedImageCounter == n) completedImageCounter = 0;
    // One or two pictures never reach a batch pause, so this is their only wait. Three to six wait
    // once more here.
    if (n <= kTinyPack) {
        co_await seconds(kSmallFillWaitSeconds);
    } else if (n < kSmallPack) {
        co_await seconds(kBatchWait);
    }
    HideProgressBar();
    invoke(&FilmStripScrollHandler::EnableLoadingImage, kZoomReadyDelay);
    if (SoundFxManager* sound = hub ? hub->soundManager() : nullptr) sound->PlayCategoryClick();
    SetMask(false);
    isUpdating = false;
    screens = n;
    stepSize = menus::StepSize(n);
    if (n >= 1) {
        points = menus::CellPoints(n);
    } else if (!points.empty()) {
        points[0] = 0;
    }
}

// Works from the number of cells, not of pictures, so imagesArray must have its final length
// before this is called.
void FilmStripScrollHandler::Layout() {
    const int n = static_cast<int>(imagesArray.size());
    stepSize = menus::StepSize(n);
    transform().setSizeWithCurrentAnchors(engine::Axis::Horizontal, menus::ContentWidth(n));
    for (int i = 0; i < n; ++i) {
        if (KTImageCellScript* cell = imagesArray[static_cast<std::size_t>(i)].get()) {
            engine::Transform& t = cell->object().transform();
            t.setAnchoredPosition({menus::CellAnchoredX(i), t.anchoredPosition().y});
        }
    }
    // The last cell is drawn first and the first cell last, on top.
    for (int i = n - 1; i >= 0; --i)
        if (KTImageCellScript* cell = imagesArray[static_cast<std::size_t>(i)].get())
            cell->object().setAsLastSibling();
}

void FilmStripScrollHandler::LoadImagesProgress(float progress, float total) {
    const float fraction = total > 0 ? progress / total : 0;
    if (engine::Text* percent = _loadingPercent.get())
        percent->setText(std::to_string(static_cast<int>(fraction * kPercent)) + "%");
    if (engine::Slider* slider = _loadingSlider.get()) slider->setValueWithoutNotify(fraction);
    if (engine::Text* label = _loadingLabel.get()) label->setText(kLoadingLabel);
}

void FilmStripScrollHandler::update() {
    ShowCountdown();
    if (!LerpH || isUpdating) return;
    if (!StopUpdate) ChooseOpening();
    EaseStep();
}

// Covers a fraction of the remaining way per frame, so the strip slows as it nears targetH. With
// snappingSpeed 90, an elasticity of 0.1 and a frame of 1/60 s the fraction is 0.15; the clamp
// keeps a long frame from overshooting.
void FilmStripScrollHandler::EaseStep() {
    engine::ScrollRect* scroll = scroll_.get();
    if (!scroll) {
        LerpH = false;
        return;
    }
    const float at = scroll->horizontalNormalizedPosition();
    const float t = std::clamp(snappingSpeed * scroll->elasticity() * world().time().deltaTime, 0.0f, 1.0f);
    scroll->setHorizontalNormalizedPosition(at + (targetH - at) * t);
    // Turns the normalized distance into canvas units: over a range of 1800, half a unit is about
    // 0.00028. The floor of 1 below keeps a range of 0 or less from passing as settled at any
    // distance.
    const float range =
        menus::ContentWidth(static_cast<int>(imagesArray.size())) - 2 * menus::kCenterPosition;
    if (std::fabs(scroll->horizontalNormalizedPosition() - targetH) * std::max(range, 1.0f) < kSettledUnits) {
        scroll->setHorizontalNormalizedPosition(targetH);
        LerpH = false;
    }
}

// Asked on every easing frame until there is an opening; on None the strip goes on toward the
// targetH it has.
void FilmStripScrollHandler::ChooseOpening() {
    GameDirector* hub = GameDirector::Instance(world());
    if (!hub) return;
    menus::OpeningInput input;
    input.packShown = _subcategoryModel != nullptr;
    input.isPremium = _subcategoryModel && _subcategoryModel->IsPremiumPack();
    input.inProgressTab = _inProgress;
    input.isGamePlayed = hub->isGamePlayed;
    input.currentPuzzleID = hub->currentPuzzleID;
    for (const auto& picture : images) input.pictureNumbers.push_back(picture.GetImageId());
    input.isWon = hub->Constants().IS_WON;
    input.isLastImage = hub->Constants().IS_LAST_IMAGE;
    input.completedImageCounter = completedImageCounter;
    const menus::Opening opening = menus::ChooseOpening(input);
    if (opening.kind == menus::Opening::Kind::None) return;
    targetH = opening.target;
    StopUpdate = true;
    // The played game is used up here, so it steers one opening and later fills count completed
    // pictures again.
    hub->isGamePlayed = false;
    if (opening.kind == menus::Opening::Kind::Premium) {
        if (KTMyCollectionMenu* menu = collectionMenu.get()) menu->ShowPremiumUI();
    }
    // The frame that chooses eases twice: the strip starts toward its place at once.
    EaseStep();
}

void FilmStripScrollHandler::ShowCountdown() {
    if (!_subcategoryModel || !_subcategoryModel->IsPremiumPack()) return;
    GameDirector* hub = GameDirector::Instance(world());
    const KTPremiumPackTimer* timer = hub ? hub->Service<KTPremiumPackTimer>() : nullptr;
    if (!timer) return;
    auto write = [](const engine::Handle<engine::Text>& text, const std::string& value) {
        if (engine::Text* t = text.get(); t && t->text() != value) t->setText(value);
    };
    write(timerDayText, timer->remainingDays);
    write(timerHourText, timer->remainingHours);
    write(timerMinuteText, timer->remainingMinutes);
    write(timerSecondText, timer->remainingSeconds);
}

void FilmStripScrollHandler::OnDrag() {
    LerpH = false;
    isDragged = true;
}

// With points 0, 0.25, 0.5, 0.75 and 1 and the strip let go at 0.4, targetH becomes 0.5.
void FilmStripScrollHandler::DragEnd() {
    isDragged = false;
    engine::ScrollRect* scroll = scroll_.get();
    const float at = scroll ? scroll->horizontalNormalizedPosition() : 0;
    targetH = points.empty() ? 0 : points[static_cast<std::size_t>(menus::NearestPoint(points, at))];
    LerpH = true;
}

// Fill schedules this for kZoomReadyDelay after its end. A lone cell may have settled by then, so
// LerpH is set again to give update another pass, in which an opening not yet chosen can still be
// found.
void FilmStripScrollHandler::EnableLoadingImage() {
    if (KTMyCollectionMenu* menu = collectionMenu.get()) menu->isLoadingComplete = true;
    if (imagesArray.size() == 1 && !LerpH) LerpH = true;
}

void FilmStripScrollHandler::ScrollAreaTapped() {
    spdlog::info("Tapped");
}
