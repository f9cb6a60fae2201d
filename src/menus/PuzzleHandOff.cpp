/*
 * Builds the record of a chosen picture from its pack, number and title, then copies it field by
 * field into the hub. Building leaves the hub untouched, so the two steps can be used apart.
 */
#include "menus/PuzzleHandOff.h"

#include "catalogue/KTSubCategoryModel.h"
#include "core/GameDirector.h"
#include "core/KTConstants.h"

namespace menus {

PuzzleHandOff MakePuzzleHandOff(const std::shared_ptr<KTDataModel::KTSubCategoryModel>& pack, int imageId,
                                const KTDataModel::KTImageModel& picture,
                                const std::optional<RandomPicture>& random) {
    PuzzleHandOff h;
    const std::string folder = pack ? pack->SubCatName() : std::string();
    const std::string number = std::to_string(imageId);
    // Only the file path uses the day. With folder Birds, imageId 7 and day 12 the id is Birds_7
    // and the backend path 7.jpg, but the picture path ends in 12.jpg.
    const std::string fileNumber = random ? std::to_string(random->day) : number;
    h.puzzleImageName = picture.GetImageTitle();
    h.puzzleImageSubcatName = folder;
    h.currentPuzzleID = folder + "_" + number;
    h.puzzleImagePath = folder + "/" + std::string(KTConstants::ACTUAL_IMAGE) + "/" + fileNumber + ".jpg";
    h.puzzleImageParsePath = number + ".jpg";
    h.currentSubcategory = random ? random->dailyPack : pack;
    // The hand-off owns its own copy, so it does not depend on how long the caller's picture
    // lives.
    h.currentImage = std::make_shared<KTDataModel::KTImageModel>(picture);
    return h;
}

void WritePuzzleHandOff(GameDirector& hub, const PuzzleHandOff& handOff) {
    hub.puzzleImageName = handOff.puzzleImageName;
    hub.puzzleImageSubcatName = handOff.puzzleImageSubcatName;
    hub.currentPuzzleID = handOff.currentPuzzleID;
    hub.puzzleImagePath = handOff.puzzleImagePath;
    hub.puzzleImageParsePath = handOff.puzzleImageParsePath;
    hub.currentSubcategory = handOff.currentSubcategory;
    hub.currentImage = handOff.currentImage;
}

}  // namespace menus
