/*
 * Runs one picture cell of the collection strip: fills it, fetches its thumbnail, scales it by its
 * place on the strip and turns a tap into a chosen puzzle. UpdateFields stores the picture and
 * starts FillRoutine, which settles badges, credit line and progress, then shows the kept
 * thumbnail or starts a download. Each frame update makes the centred cell the menu's current one
 * and calls GreetCentre once per arrival. Tap relies on what FillRoutine left behind,
 * PremiumImageId, PremiumModel and the lock, so those must be settled before a tap can be judged.
 */
#include "menus/KTImageCellScript.h"

#include <algorithm>

#include "catalogue/KTMetaDataModel.h"
#include "catalogue/KTNetworkController.h"
#include "catalogue/KTSubCategoryModel.h"
#include "catalogue/KTUserModel.h"
#include "core/GameDirector.h"
#include "core/KTConfigurationModel.h"
#include "core/KTConstants.h"
#include "core/KTRunContext.h"
#include "core/UtilityShared.h"
#include "core/UtilityStorage.h"
#include "engine/core/World.h"
#include "engine/draw/CanvasGroup.h"
#include "engine/draw/GraphicRaycast.h"
#include "engine/draw/RawImage.h"
#include "engine/draw/Text.h"
#include "engine/ui/widgets/Slider.h"
#include "menus/FilmStripScrollHandler.h"
#include "menus/KTMainMenuHudController.h"
#include "menus/KTMyCollectionMenu.h"
#include "menus/MenuScreens.h"
#include "menus/PictureFill.h"
#include "menus/PictureStore.h"
#include "menus/PuzzleHandOff.h"
#include "platform/Clock.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "play/KTProgressModel.h"

namespace {

// An empty handle is skipped, so a cell built without some of its parts still fills.
void SetShown(const engine::Handle<engine::Object>& object, bool shown) {
    if (engine::Object* o = object.get()) o->setActive(shown);
}

// Tests the whole chain of parents: a lock that is switched on inside a hidden parent counts as
// not shown.
bool Shown(const engine::Handle<engine::Object>& object) {
    engine::Object* o = object.get();
    return o && o->activeInHierarchy();
}

// A failed request and a body that is no picture both end as null with a line in the log, so
// callers have one case to test.
engine::TexturePtr Decoded(const platform::HttpHandle& request, const std::string& url) {
    if (const platform::Error* error = request.GetError()) {
        spdlog::warn("collection: thumbnail {}: {}", url, error->message);
        return nullptr;
    }
    const std::string& body = request.Body();
    // The span only views the reply's bytes, so the request must stay alive until the decoding is
    // done.
    auto picture = engine::Texture::Decode(
        std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()), url);
    if (!picture || !*picture) {
        spdlog::warn("collection: thumbnail {}: not a picture: {}", url, picture.message());
        return nullptr;
    }
    return *picture;
}

}  // namespace

void KTImageCellScript::UpdateFields(const KTDataModel::KTImageModel& imageModel, Pack subcategoryModel,
                                     bool inProgress, const menus::Completions& puzzlesCompleted,
                                     int totalImages) {
    _imageModel = imageModel;
    _subcategoryModel = std::move(subcategoryModel);
    ImageId = imageModel.GetImageId();
    isInProgress = inProgress;
    _puzzlesCompleted = puzzlesCompleted;
    TotalImages = totalImages;
    // What a cell showed in another pack is no part of this one.
    PremiumImageId = 0;
    // Cells are reused, so the pack and progress found for the last picture are dropped until
    // FillRoutine looks them up again.
    PremiumModel = nullptr;
    _progressModel = nullptr;
    // Makes update greet again, so the menu's title and counter change even if this cell already
    // stands at the centre.
    firstPass = true;
    SetShown(_completedTag, false);
    // A fill still waiting for its next frame would otherwise go on beside the new one.
    stopRoutine(&KTImageCellScript::FillRoutine);
    startRoutine(&KTImageCellScript::FillRoutine);
}

// Compares picture numbers: with today's number 12, picture 11 is earlier and 12 is not. Before
// FillRoutine has run, PremiumImageId is 0 and no positive number counts as earlier.
bool KTImageCellScript::IsEarlierPremium() const {
    return _subcategoryModel && _subcategoryModel->IsPremiumPack() && ImageId < PremiumImageId;
}

bool KTImageCellScript::ShowFile(const std::string& name) {
    GameDirector* hub = GameDirector::Instance(world());
    engine::RawImage* image = _image.get();
    if (!hub || !image) return false;
    const platform::DataDir& dir = *hub->Context().dataDir;
    // A missing thumbnail leaves the cell's art as it is: nothing is made in its place.
    if (!Utility::IsFileExistInDocumentDirectory(dir, name)) return false;
    image->object().setActive(true);
    return menus::ShowPicture(*image, Utility::RetriveImageTexture(dir, name));
}

engine::Routine KTImageCellScript::FillRoutine() {
    // The rest of the fill runs after the caller of UpdateFields has finished its own set-up for
    // this frame.
    co_await nextFrame();
    GameDirector* hub = GameDirector::Instance(world());
    if (!hub || !_subcategoryModel) co_return;
    SetShown(limitedTimeBadge, false);
    SetShown(lockImage, false);
    SetShown(_activityIndicator, false);
    const bool premium = _subcategoryModel->IsPremiumPack();
    const bool daily = _subcategoryModel->IsDailyfreeImage();
    if (premium) {
        const auto& pictures = _subcategoryModel->GetImageModels();
        // Clamped before the cast, since -1 as an unsigned size would be huge. An index of -1
        // picks the first picture; an index of 30 in a pack of 30 gives number 0, so no cell
        // counts as earlier or as today's.
        const auto today = static_cast<std::size_t>(std::max(hub->PremiumImageIndex, 0));
        PremiumImageId = today < pictures.size() ? pictures[today].GetImageId() : 0;
        // Only today's picture and earlier ones get a pack. With today's number 12, cells 11 and
        // 12 look theirs up and cell 13 gets null, which later makes a tap on it do nothing.
        PremiumModel = PremiumImageId < ImageId || !hub->MetaDataModel
                           ? nullptr
                           : hub->MetaDataModel->GetSubcategoryWithId(_imageModel.PremiumCatID());
    }
    // Both calls come after the premium lookup, because ShowProgress reads PremiumImageId and
    // PremiumModel.
    ShowCreditLine();
    ShowProgress();

    const std::string folder = _subcategoryModel->SubCatName();
    // DownloadPremiumThumbnail saves under this same folder and name, so the next fill finds the
    // file and does not download again.
    const std::string thumbnail = folder + "/" + std::string(KTConstants::COLLECTION_IMAGE_DIR) + "/" +
                                  std::to_string(ImageId) + ".jpg";
    KTMyCollectionMenu* menu = collectionMenuRef.get();
    // The daily cell takes its own way out: background art first, then a download on every fill,
    // without a look for a kept thumbnail.
    if (daily) {
        ShowFile(kFreeImageBackground);
        co_await nextFrame();
        if (engine::RawImage* image = _image.get()) image->object().setActive(true);
        SetShown(_activityIndicator, true);
        const bool random = menu && menu->fortuneImageModel;
        startRoutine(&KTImageCellScript::DownloadDailyThumbnail);
        // The daily pack holds today's picture alone for the rest of the run; a random picture
        // does not take today's place.
        if (!random) _subcategoryModel->SetImageModels({_imageModel});
        co_return;
    }
    if (premium) {
        if (menu) SetShown(menu->imagesCount, false);
        if (ImageId == menus::kPlaceholderNumber) {
            ShowFile(kComingSoon);
        } else if (!Utility::IsFileExistInDocumentDirectory(*hub->Context().dataDir, thumbnail)) {
            // The gift art stands in until the download replaces it. The last ShowFile below finds
            // no file yet and leaves the art alone.
            ShowFile(kGiftBackground);
            SetShown(_activityIndicator, true);
            startRoutine(&KTImageCellScript::DownloadPremiumThumbnail);
        }
        // Today's picture gets the badge. An earlier one gets the lock unless its own pack is both
        // purchased and downloaded; a pack the metadata does not know also means locked. Later
        // pictures get neither mark.
        if (ImageId == PremiumImageId) {
            SetShown(limitedTimeBadge, true);
        } else if (ImageId < PremiumImageId &&
                   !(PremiumModel && Utility::IsPurchasedAndDownloaded(
                                         *hub->Context().dataDir, hub->UserModel.get(), *PremiumModel))) {
            SetShown(lockImage, true);
        }
    }
    co_await nextFrame();
    ShowFile(thumbnail);
}

void KTImageCellScript::ShowCreditLine() {
    GameDirector* hub = GameDirector::Instance(world());
    // The configuration and the picture must both allow the line.
    const bool display = hub && hub->Configuration()._copyRightsDisplay && _imageModel.CopyRightDisplay();
    const std::string& credits = _imageModel.Credits();
    const std::string& source = _imageModel.Source();
    std::string line;
    // Credits A and source B give "by A via B"; with one of them missing only the other part is
    // written, and with both missing the line is hidden.
    if (!credits.empty() && !source.empty()) {
        line = "by " + credits + " via " + source;
    } else if (!credits.empty()) {
        line = "by " + credits;
    } else if (!source.empty()) {
        line = "via " + source;
    }
    SetShown(creditLine, display && !line.empty());
    if (engine::Text* text = creditText.get(); text && display) text->setText(line);
}

void KTImageCellScript::ShowProgress() {
    // All bars go off first, because the cell may have shown another picture with more of them.
    for (ProgressBar& bar : _progress) SetShown(bar.root, false);
    GameDirector* hub = GameDirector::Instance(world());
    if (!hub || !_subcategoryModel) return;
    const bool earlier = IsEarlierPremium();
    // Progress on an earlier premium picture is kept under its own pack and number there. A cell
    // numbered 9 whose original is picture 4 of the pack "Cats" is looked up as "Cats_4".
    const int number = earlier ? _imageModel.OriginalImageId() : ImageId;
    const std::string folder = earlier ? (PremiumModel ? PremiumModel->SubCatName() : std::string())
                                       : _subcategoryModel->SubCatName();
    // A finished puzzle shows its size in place of the bars. In the in-progress view this step is
    // skipped, so the bars show even for a picture finished before.
    if (!isInProgress && !_puzzlesCompleted.empty()) {
        if (auto pieces =
                play::KTPuzzleStatesModel::GetMaxCompletedPremiumPuzzle(&_puzzlesCompleted, number, folder)) {
            SetShown(_completedTag, true);
            if (engine::Text* text = _completedPuzzleSize.get()) text->setText(*pieces);
            return;
        }
    }
    // Without its pack the folder name is empty and the key would name no real picture.
    if (earlier && !PremiumModel) return;
    _progressModel = hub->puzzleStates
                         ? hub->puzzleStates->GetProgressModel(folder + "_" + std::to_string(number))
                         : nullptr;
    if (!_progressModel) return;
    // Pairs of rotation and clock in order of preference. The first with progress is used, not the
    // largest: 0, 0.3, 0.8 and 0 give 0.3.
    constexpr std::array<std::pair<bool, bool>, 4> kVariants = {
        std::pair{true, true}, std::pair{true, false}, std::pair{false, true}, std::pair{false, false}};
    std::size_t next = 0;
    // Bars fill from the front and types without progress take none: if only types 0 and 3 have
    // progress, they use bars 0 and 1. Types beyond the last bar are not shown.
    for (int i = 0; i < play::NUMBER_OF_PUZZLE_TYPES && next < _progress.size(); ++i) {
        const auto type = static_cast<play::KTPuzzleType>(i);
        float progress = 0;
        for (auto [rotation, clock] : kVariants) {
            progress = _progressModel->GetProgress(type, rotation, clock);
            if (progress > 0) break;
        }
        if (progress <= 0) continue;
        ProgressBar& bar = _progress[next++];
        SetShown(bar.root, true);
        if (engine::Text* name = bar.name.get()) name->setText(std::string(play::NameOf(type)));
        // The value is set without notifying, so listeners to the slider do not take it for a
        // player's move. The small lead is for display; the stored progress is not changed.
        if (engine::Slider* slider = bar.slider.get()) slider->setValueWithoutNotify(progress + kBarLead);
    }
}

// The parts join as base, "/", pack directory, "/thumb_c/" and file name, with "/thumb_c-hd/" on
// HD devices. The result is empty when there is no hub or pack.
std::string KTImageCellScript::ThumbnailUrl(const std::string& name) const {
    GameDirector* hub = GameDirector::Instance(world());
    if (!hub || !_subcategoryModel) return {};
    const std::string folder = hub->IsHDDevice() ? "/thumb_c-hd/" : "/thumb_c/";
    return hub->Constants().CLOUD_FRONT_BASE_URL + "/" + _subcategoryModel->DirectoryURL() + folder + name;
}

engine::Routine KTImageCellScript::DownloadDailyThumbnail() {
    GameDirector* hub = GameDirector::Instance(world());
    KTNetworkPlugin::KTNetworkController* network = hub ? hub->Network() : nullptr;
    // This plain pointer is used only before the wait below; after a wait the handle would have to
    // be asked again.
    KTMyCollectionMenu* menu = collectionMenuRef.get();
    if (!network || !_subcategoryModel) co_return;
    const bool random = menu && menu->fortuneImageModel;
    // A random picture brings its own number; otherwise the day's number names the file.
    const int number = random ? menu->fortuneImageModel->GetImageId() : hub->day;
    if (random && menu) {
        if (engine::Object* title = menu->imageName.get()) {
            if (auto* text = title->getInChildren<engine::Text>(true))
                text->setText(menu->fortuneImageModel->GetImageTitle());
        }
    }
    const std::string url = ThumbnailUrl(std::to_string(number) + ".jpg");
    platform::HttpHandle request = network->Http().Get(url);
    while (!request.IsDone()) co_await nextFrame();
    engine::TexturePtr picture = Decoded(request, url);
    if (!picture) {
        spdlog::warn("Error Premium Image");
        co_return;
    }
    SetShown(_activityIndicator, false);
    hub->DetIsDateChangedAfterDownloadingThumbnail();
    const std::string folder =
        _subcategoryModel->SubCatName() + "/" + std::string(KTConstants::COLLECTION_IMAGE_DIR);
    // Shown before it is stored, so a failed save loses only the kept copy.
    if (engine::RawImage* image = _image.get()) menus::ShowPicture(*image, picture);
    if (auto stored = menus::ReplaceFolderPicture(*hub->Context().dataDir, *picture, folder,
                                                  std::to_string(hub->day) + ".jpg");
        !stored)
        spdlog::warn("collection: could not keep the daily thumbnail: {}", stored.message());
}

engine::Routine KTImageCellScript::DownloadPremiumThumbnail() {
    GameDirector* hub = GameDirector::Instance(world());
    KTNetworkPlugin::KTNetworkController* network = hub ? hub->Network() : nullptr;
    if (!network || !_subcategoryModel) co_return;
    const std::string url = ThumbnailUrl(std::to_string(ImageId) + ".jpg");
    platform::HttpHandle request = network->Http().Get(url);
    while (!request.IsDone()) co_await nextFrame();
    engine::TexturePtr picture = Decoded(request, url);
    // The reason is already logged by Decoded, and the gift art stays on the cell.
    if (!picture) co_return;
    SetShown(_activityIndicator, false);
    if (engine::RawImage* image = _image.get()) menus::ShowPicture(*image, picture);
    const std::string folder =
        _subcategoryModel->SubCatName() + "/" + std::string(KTConstants::COLLECTION_IMAGE_DIR);
    if (auto stored =
            Utility::SaveTexture(*hub->Context().dataDir, *picture, folder, std::to_string(ImageId) + ".jpg");
        !stored)
        spdlog::warn("collection: could not keep the premium thumbnail {}: {}", ImageId, stored.message());
}

void KTImageCellScript::update() {
    engine::Object* strip = object().parent();
    KTMyCollectionMenu* menu = collectionMenuRef.get();
    if (!strip || !menu) return;
    // The goal for this frame, worked out from where the strip and the cell stand. The real scale
    // follows it below.
    g = menus::CellScale(strip->transform().anchoredPosition().x, transform().anchoredPosition().x);
    const glm::vec3 scale = transform().localScale();
    // Clamped so that a long frame lands on the goal and does not overshoot. A scale of 0.6 with a
    // goal of 1 and a step of 0.25 becomes 0.7.
    const float t = std::clamp(kScaleFollow * world().time().deltaTime, 0.0f, 1.0f);
    transform().setLocalScale({scale.x + (g - scale.x) * t, scale.y + (g - scale.y) * t, 1});
    // Judged by the scale the cell has reached, not by its goal, so a cell still growing is not
    // yet the current one. While the difficulty panel is open no cell is.
    const bool centred = transform().localScale().x > kCentredScale && !menu->isDifficultyPanelShown;
    SetCollider(centred);
    if (centred) menu->_currentCell = engine::Handle<KTImageCellScript>(this);
    if (engine::CanvasGroup* group = canvasGroup.get()) group->setAlpha(centred ? 1 : g);
    // firstPass is armed again only when the goal falls to kNearCentre or below, so a cell resting
    // at the centre is greeted once and not every frame.
    if (g <= kNearCentre) {
        firstPass = true;
    } else if (firstPass) {
        firstPass = false;
        GreetCentre();
    }
}

// Writes this cell's title, number and premium state into texts the whole strip shares, so only
// the cell arriving at the centre may call it.
void KTImageCellScript::GreetCentre() {
    KTMyCollectionMenu* menu = collectionMenuRef.get();
    GameDirector* hub = GameDirector::Instance(world());
    if (!menu || !hub) return;
    if (engine::Object* title = menu->imageName.get()) {
        if (auto* text = title->getInChildren<engine::Text>(true)) text->setText(_imageModel.GetImageTitle());
    }
    if (_subcategoryModel) {
        if (engine::Object* counter = menu->imagesCount.get()) {
            if (auto* text = counter->getInChildren<engine::Text>(true))
                text->setText(std::to_string(imageIdInCollection) + "/" + std::to_string(TotalImages));
        }
        // imageIdInCollection counts from 1, so in a pack of 20 the cell numbered 20 is the last.
        hub->Constants().IS_LAST_IMAGE =
            imageIdInCollection == static_cast<int>(_subcategoryModel->GetImageModels().size());
        // The three cases match the marks set by FillRoutine: today's picture runs the timer, an
        // earlier one shows fixed text, a later one shows no timer.
        if (_subcategoryModel->IsPremiumPack()) {
            if (ImageId == PremiumImageId) {
                menu->ShowTimerForPremiumImage();
            } else if (ImageId < PremiumImageId) {
                menu->ShowStaticText();
            } else {
                menu->HideTimer();
            }
            menu->AdjustPremiumUI(_imageModel, PremiumModel, Shown(lockImage));
        }
    }
    object().setAsLastSibling();
}

// Despite the name this is a drawn graphic; only its part in hit tests changes, and it stays
// visible.
void KTImageCellScript::SetCollider(bool enabled) {
    if (engine::Graphic* hit = _collider.get()) hit->setRaycastTarget(enabled);
}

void KTImageCellScript::ReleaseImage() {
    // Stopped first, or a fill still waiting could put a picture back after the release.
    stopRoutine(&KTImageCellScript::FillRoutine);
    if (engine::RawImage* image = _image.get()) menus::ShowPicture(*image, nullptr);
}

void KTImageCellScript::ImageButtonClicked() {
    spdlog::info("Button pressed");
}

// Only x changes. With the strip at -300, the cell at 350 and an offsetX of 20, the sum 50 is
// below 100 and the strip moves to -630.
void KTImageCellScript::OnPanelDragEnd() {
    engine::Object* strip = object().parent();
    if (!strip) return;
    engine::Transform& t = strip->transform();
    const float stripX = t.anchoredPosition().x;
    const float cellX = transform().anchoredPosition().x;
    if (stripX + cellX < 100) t.setAnchoredPosition({stripX + offsetX - cellX, t.anchoredPosition().y});
}

void KTImageCellScript::onPointerClick(engine::PointerEvent& event) {
    Tap(event.position);
}

void KTImageCellScript::Tap(glm::vec2 at) {
    // The premium panel can lie over the cell. A tap that hits it anywhere in the stack belongs to
    // the panel.
    for (const engine::GraphicHit& hit : engine::RaycastGraphics(world(), at))
        if (hit.graphic && hit.graphic->object().name() == kPremiumPanel) return;
    KTMyCollectionMenu* menu = collectionMenuRef.get();
    GameDirector* hub = GameDirector::Instance(world());
    if (!menu || !hub || !_subcategoryModel) return;
    FilmStripScrollHandler* strip = menu->filmStrip.get();
    KTMainMenuHudController* host = menus::PopupHost(world());
    const bool dimmed = host && Shown(host->transparentBG);
    // A tap counts only on a cell grown past the same limit update uses, with the strip at rest
    // and no popup dimming the screen.
    if (transform().localScale().x <= kCentredScale || (strip && strip->isDragged) || dimmed) return;
    if (_subcategoryModel->IsDailyfreeImage()) {
        menu->DownloadFreeImageOnCellClick(*this);
        return;
    }
    if (_subcategoryModel->IsPremiumPack()) {
        if (ImageId == PremiumImageId) {
            const std::string full = _subcategoryModel->SubCatName() + "/" +
                                     std::string(KTConstants::ACTUAL_IMAGE) + "/" +
                                     std::to_string(PremiumImageId) + ".jpg";
            // Today's picture can be played at once when its full image is already kept; otherwise
            // the menu downloads it first.
            if (Utility::IsFileExistInDocumentDirectory(*hub->Context().dataDir, full)) {
                ShowDifficultyPopup(_subcategoryModel, ImageId);
            } else {
                menu->DownloadFreeImageOnCellClick(*this);
            }
            return;
        }
        // Null for pictures later than today's, and for earlier ones whose pack the metadata does
        // not know: neither can be opened.
        if (!PremiumModel) return;
        if (Shown(lockImage)) {
            menu->OnPremiumSubcategoryClicked();
        } else {
            // An earlier picture is played as part of its own pack, under its number there, so its
            // progress lands where ShowProgress looks for it.
            ShowDifficultyPopup(PremiumModel, _imageModel.OriginalImageId());
        }
        return;
    }
    const platform::Clock* clock = hub->Context().clock;
    // Only packs that are neither local nor purchase items are held back by date.
    if (!_subcategoryModel->IsLocal() && !_subcategoryModel->IsPurchaseItem() && clock) {
        // Release dates are compared in the player's local time: 22:30 UTC with an offset of 120
        // minutes is 00:30 on the next day.
        const platform::DateTime now = clock->NowUtc().AddMinutes(clock->UtcOffsetMinutes());
        // A picture not yet released shows but does not play.
        if (_imageModel.AvailableDate() > now) return;
    }
    ShowDifficultyPopup(_subcategoryModel, ImageId);
}

// The pack and number may differ from the cell's own, as they do for an earlier premium picture,
// so they are passed in and not read from the fields.
void KTImageCellScript::ShowDifficultyPopup(Pack model, int imageId) {
    GameDirector* hub = GameDirector::Instance(world());
    KTMyCollectionMenu* menu = collectionMenuRef.get();
    if (!hub) return;
    // A tap on a cell that is still sliding in does nothing; this line tells the two apart.
    spdlog::debug("collection: picture {} of {} chosen", imageId, model ? model->SubCatName() : "no pack");
    // Left empty for a normal choice; filled only while the menu holds a random picture, with the
    // day and the menu's free category.
    std::optional<menus::RandomPicture> random;
    if (menu && menu->fortuneImageModel) random = menus::RandomPicture{hub->day, menu->basicFreeCategory};
    // Written before the menu is told, so the choice is already in the hub when OnImageSelect acts
    // on it.
    menus::WritePuzzleHandOff(*hub, menus::MakePuzzleHandOff(model, imageId, _imageModel, random));
    if (menu) menu->OnImageSelect();
}
