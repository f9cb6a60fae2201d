#pragma once
// The puzzle hand-off: the hub fields a chosen picture writes and puzzle play sets the puzzle up
// from. This is the one place that says what they hold:
//
//   puzzle id             folder "_" number                 Birds_7
//   picture path          folder "/images/" number ".jpg"   Birds/images/7.jpg
//   backend path          number ".jpg"                     7.jpg
//
// where folder and number are those of the pack the picture is played in. An earlier premium
// picture is played in its own pack under its number there; a random picture is recorded under
// its own pack's puzzle id while its file is the one stored under today's day number, and the
// daily pack it was asked from stays the hub's pack.
#include <memory>
#include <optional>
#include <string>

#include "catalogue/KTImageModel.h"

class GameDirector;

namespace KTDataModel {
class KTSubCategoryModel;
}

namespace menus {

struct PuzzleHandOff {
    std::string puzzleImageName;
    std::string puzzleImageSubcatName;
    std::string currentPuzzleID;
    std::string puzzleImagePath;
    std::string puzzleImageParsePath;
    std::shared_ptr<KTDataModel::KTSubCategoryModel> currentSubcategory;
    std::shared_ptr<KTDataModel::KTImageModel> currentImage;
};

// When the collection screen shows a random picture: the day its file is stored under, and the
// daily pack the player asked from.
struct RandomPicture {
    int day = 0;
    std::shared_ptr<KTDataModel::KTSubCategoryModel> dailyPack;
};

// `pack` and `imageId` are those the picture is played as (the table above); `picture` is the
// cell's own picture, whose title the puzzle shows.
PuzzleHandOff MakePuzzleHandOff(const std::shared_ptr<KTDataModel::KTSubCategoryModel>& pack, int imageId,
                                const KTDataModel::KTImageModel& picture,
                                const std::optional<RandomPicture>& random = std::nullopt);

// Writes it into the hub; the difficulty, rotation and clock stay the play popup's.
void WritePuzzleHandOff(GameDirector& hub, const PuzzleHandOff& handOff);

}  // namespace menus
