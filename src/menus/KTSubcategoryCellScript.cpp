/*
 * Fills a pack's cell, brings its thumbnail on screen and handles the tap. Updatefields resets the
 * cell and starts LoadThumbnail, which reads the picture from the data folder or, when a pack of
 * the player's lacks the file, hands over to DownloadImage. A tap goes through
 * OnSubcategorySelected, which has the collection screen's tabs set before it marks and enlarges
 * the cell.
 */
#include "menus/KTSubcategoryCellScript.h"

#include "catalogue/KTNetworkController.h"
#include "catalogue/KTSubCategoryModel.h"
#include "catalogue/KTUserModel.h"
#include "core/GameDirector.h"
#include "core/KTConstants.h"
#include "core/KTRunContext.h"
#include "core/UtilityStorage.h"
#include "engine/core/World.h"
#include "engine/draw/RawImage.h"
#include "engine/draw/Text.h"
#include "menus/FilmStripRules.h"
#include "menus/KTMyCollectionMenu.h"
#include "menus/PictureFill.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "play/KTPuzzleStatesModel.h"

namespace {

void SetShown(const engine::Handle<engine::Object>& object, bool shown) {
    if (engine::Object* o = object.get()) o->setActive(shown);
}

}  // namespace

void KTSubcategoryCellScript::Updatefields(
    std::shared_ptr<KTDataModel::KTSubCategoryModel> subcategoryModel) {
    // The marks and flags of a former pack are cleared before the null check, so a cell given no
    // pack does not keep them.
    SetShown(_freeBG, false);
    SetShown(_statusBG, false);
    SetShown(lock1, false);
    isDownload = false;
    isLocked = false;
    isSelected = false;
    _subcategoryModel = std::move(subcategoryModel);
    if (!_subcategoryModel) return;
    if (engine::Text* name = text.get()) name->setText(_subcategoryModel->SubCatDisplayName());
    GameDirector* hub = GameDirector::Instance(world());
    if (_subcategoryModel->IsLocal()) {
        // A local pack is not fetched: its thumbnail is read from the data folder, and if the file
        // is missing no picture is drawn.
        _isDownloaded = false;
    } else if (hub && hub->UserModel &&
               hub->UserModel->UserStateModel().IsSubcategoryExistInState(_subcategoryModel->SubCatId())) {
        _isDownloaded = true;
    } else {
        return;
    }
    startRoutine(&KTSubcategoryCellScript::LoadThumbnail, _subcategoryModel->SubCatName());
}

// The name is taken by value because the routine can outlive the call that starts it; a reference
// could dangle after the wait.
engine::Routine KTSubcategoryCellScript::LoadThumbnail(std::string subcategoryName) {
    GameDirector* hub = GameDirector::Instance(world());
    if (!hub || !_subcategoryModel) co_return;
    const platform::DataDir& dir = *hub->Context().dataDir;
    const std::string file = subcategoryName + "/" + std::string(KTConstants::COLLECTION_THUMBNAIL);
    if (_isDownloaded && !Utility::IsFileExistInDocumentDirectory(dir, file)) {
        // The picture is hidden while the indicator shows; DownloadImage swaps the two once it has
        // a picture.
        if (engine::RawImage* picture = image.get()) picture->object().setActive(false);
        SetShown(indicator, true);
        // The pack's collection thumbnail on the content delivery network.
        startRoutine(&KTSubcategoryCellScript::DownloadImage,
                     hub->Constants().CLOUD_FRONT_BASE_URL + "/" + _subcategoryModel->DirectoryURL() + "/" +
                         std::string(KTConstants::COLLECTION_THUMBNAIL));
        co_return;
    }
    engine::TexturePtr thumbnail = Utility::RetriveImageTexture(dir, file);
    co_await nextFrame();
    if (engine::RawImage* picture = image.get()) menus::ShowPicture(*picture, thumbnail);
}

// Polls the request once a frame, so the menu keeps running meanwhile. The picture goes straight
// to the cell and is not stored in the data folder here, so a later Updatefields looks for the
// file afresh.
engine::Routine KTSubcategoryCellScript::DownloadImage(std::string imageURL) {
    GameDirector* hub = GameDirector::Instance(world());
    KTNetworkPlugin::KTNetworkController* network = hub ? hub->Network() : nullptr;
    if (!network) co_return;
    platform::HttpHandle request = network->Http().Get(imageURL);
    while (!request.IsDone()) co_await nextFrame();
    if (request.GetError()) {
        spdlog::warn("pack cell: thumbnail {}: {}", imageURL, request.GetError()->message);
        co_return;
    }
    const std::string& body = request.Body();
    auto picture = engine::Texture::Decode(
        std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()), imageURL);
    // Two cases end here: decoding failed, or it gave an empty texture pointer.
    if (!picture || !*picture) {
        spdlog::warn("pack cell: thumbnail {}: not a picture", imageURL);
        co_return;
    }
    SetShown(indicator, false);
    if (engine::RawImage* shown = image.get()) {
        shown->object().setActive(true);
        menus::ShowPicture(*shown, *picture);
    }
    SetShown(lock1, isLocked);
}

void KTSubcategoryCellScript::onPointerClick(engine::PointerEvent&) {
    OnSubcategorySelected();
}

void KTSubcategoryCellScript::OnSubcategorySelected() {
    KTMyCollectionMenu* menu = collectionMenuRef.get();
    // A second tap on a selected cell does nothing, nor does a tap while the difficulty panel is
    // open. Without a menu only the first rule applies.
    if (isSelected || (menu && menu->isDifficultyPanelShown)) return;
    CheckInPrgoressImages();
    isSelected = true;
    transform().setLocalScale({kSelectedScale, kSelectedScale, 1});
}

void KTSubcategoryCellScript::CheckInPrgoressImages() {
    KTMyCollectionMenu* menu = collectionMenuRef.get();
    GameDirector* hub = GameDirector::Instance(world());
    if (!menu || !hub || !_subcategoryModel) return;
    bool inProgress = false;
    if (hub->puzzleStates) {
        for (const auto& record : hub->puzzleStates->puzzles)
            if (record && menus::PictureNumberInPack(record->puzzleId, _subcategoryModel->SubCatName()))
                inProgress = true;
    }
    if (inProgress) {
        // If the in-progress tab is already open the tabs stay as they are; otherwise it is
        // offered in its unselected look.
        if (!menu->inProgressTab) {
            SetShown(menu->inProgressImages, true);
            SetShown(menu->inProgressImagesSelected, false);
        }
        return;
    }
    // With nothing in progress, the in-progress tab disappears in both looks and the tabs fall
    // back to all pictures, so the player is not left on a tab with nothing to show.
    menu->inProgressTab = false;
    SetShown(menu->allImages, false);
    SetShown(menu->allImagesSelected, true);
    SetShown(menu->inProgressImages, false);
    SetShown(menu->inProgressImagesSelected, false);
}
