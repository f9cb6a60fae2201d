// From the menu into a puzzle and back: a first start that plays the first built-in picture to
// the end and comes back to the next picture with a badge, and a puzzle left half done that the
// in-progress tab continues.
#include <gtest/gtest.h>

#include "board/Board.h"
#include "catalogue/KTSubCategoryModel.h"
#include "core/GameDirector.h"
#include "engine/core/World.h"
#include "journeys/menus/MenuJourney.h"
#include "menus/FilmStripScrollHandler.h"
#include "menus/KTImageCellScript.h"
#include "menus/KTMainMenuHudController.h"
#include "menus/KTMyCollectionMenu.h"
#include "play/GamePlayManager.h"
#include "play/KTPuzzleStatesModel.h"

namespace journeys {
namespace {

// Follows one picture from the strip into a puzzle and back, comparing the screens on return with
// the numbers and ids noted before leaving. StartNewPuzzle is the shared way in and returns once
// the pieces are cut, so a test can place them at once. One journey leaves through the completion
// screen, the other through the in-game menu, and that decides where the strip opens: on the next
// picture after a win, on the same one otherwise.
class Play : public MenuJourney {
  protected:
    // From a centred picture to a new puzzle of 42 upright pieces.
    void StartNewPuzzle() {
        TapCentredPicture();
        // The popup must exist and have stopped moving before its toggles are pressed.
        ASSERT_TRUE(WaitFor([&] { return PopupHost()->difficultyPanel && PopupHost()->isAnimComplete; }));
        Press("Toggle - 42");
        Press("Toggle - S");
        Press("Button - New");
        ASSERT_TRUE(PuzzleReady());
    }
};

TEST_F(Play, AFirstStartPlaysTheFirstBuiltInPictureAndComesBackToTheNextOne) {
    ASSERT_NO_FATAL_FAILURE(StartOnDefaultDay());
    ASSERT_NO_FATAL_FAILURE(PlayFromHome());
    KTMyCollectionMenu* collection = Collection();
    ASSERT_TRUE(collection->_currentSubcategory);
    EXPECT_TRUE(collection->_currentSubcategory->IsLocal()) << "the first built-in pack";
    // Pack name and picture number are kept as values, since they are compared again after the
    // puzzle.
    const std::string pack = collection->_currentSubcategory->SubCatName();
    const int first = CentredNumber();
    EXPECT_EQ(first, collection->_currentSubcategory->GetImageModels().front().GetImageId());

    ASSERT_NO_FATAL_FAILURE(StartNewPuzzle());
    // The id joins pack and number: picture 1 of "Garden Flowers" would be "Garden Flowers_1".
    EXPECT_EQ(Hub()->currentPuzzleID, pack + "_" + std::to_string(first));
    ASSERT_NO_FATAL_FAILURE(AssembleEveryPiece());
    ASSERT_TRUE(WaitFor([&] { return Shown("PuzzleCongratulationScreen") || Shown("Button - Menu"); }, 20));
    ASSERT_TRUE(WaitFor([&] { return Puzzle() && Puzzle()->GameCompleted(); }, 5));
    ASSERT_TRUE(WaitFor([&] { return Shown("Button - Done"); }, 10)) << "the completion screen";
    ASSERT_NO_FATAL_FAILURE(Press("Button - Done"));
    ASSERT_TRUE(BackInMenu());
    ASSERT_TRUE(StripSettled());
    // Fetched again, so nothing rests on a pointer taken before the puzzle.
    collection = Collection();
    EXPECT_EQ(collection->_currentSubcategory->SubCatName(), pack);
    // The first picture was at index 0, so the next is at index 1.
    EXPECT_EQ(CentredNumber(), collection->_currentSubcategory->GetImageModels()[1].GetImageId())
        << "a win moves on to the next picture";
    ASSERT_TRUE(Hub()->puzzleStates);
    ASSERT_EQ(Hub()->puzzleStates->puzzlesCompleted.size(), 1u);
    // The played picture, one cell back, wears its badge.
    ASSERT_NO_FATAL_FAILURE(Swipe(-1));
    EXPECT_EQ(CentredNumber(), first);
    // Read only after the swipe, because the current cell changes with the centred picture.
    KTImageCellScript* cell = collection->_currentCell.get();
    ASSERT_TRUE(cell && cell->_completedTag);
    EXPECT_TRUE(cell->_completedTag->activeInHierarchy());
    EXPECT_TRUE(Shown("42"));
}

TEST_F(Play, APuzzleLeftHalfDoneIsContinuedFromTheInProgressTab) {
    ASSERT_NO_FATAL_FAILURE(StartOnDefaultDay());
    ASSERT_NO_FATAL_FAILURE(PlayFromHome());
    const int picture = CentredNumber();
    ASSERT_NO_FATAL_FAILURE(StartNewPuzzle());
    // Four of 42 pieces: begun, but far from complete.
    ASSERT_NO_FATAL_FAILURE(PlacePieces(4));
    // Noted before leaving, to show later that Continue opens this same puzzle.
    const std::string puzzle = Hub()->currentPuzzleID;
    ASSERT_NO_FATAL_FAILURE(Press("Button - Menu"));
    game->wait(1);  // the in-game menu opens out
    ASSERT_NO_FATAL_FAILURE(Press("Button - Exit"));
    // The question is optional: if no YES shows within two seconds, the journey goes on without an
    // answer.
    if (WaitFor([&] { return Shown("YES"); }, 2)) {
        ASSERT_NO_FATAL_FAILURE(Press("YES"));
    }
    ASSERT_TRUE(BackInMenu());
    ASSERT_TRUE(StripSettled());
    EXPECT_EQ(CentredNumber(), picture) << "the strip opens on the picture just played";
    KTImageCellScript* cell = Collection()->_currentCell.get();
    ASSERT_TRUE(cell && cell->_progress[0].root);
    EXPECT_TRUE(cell->_progress[0].root->activeInHierarchy()) << "its bar shows how far it got";
    EXPECT_TRUE(Shown("x42"));

    ASSERT_NO_FATAL_FAILURE(Press("Button - In Progress"));
    ASSERT_TRUE(StripSettled());
    // Just one puzzle has been begun in this data folder, so the tab holds a single picture.
    EXPECT_EQ(Strip()->imagesArray.size(), 1u);
    ASSERT_NO_FATAL_FAILURE(TapCentredPicture());
    ASSERT_TRUE(WaitFor([&] { return PopupHost()->inProgressPanel && PopupHost()->isAnimComplete; }));
    ASSERT_TRUE(WaitFor([&] { return Shown("42 pieces"); }, 2)) << "one row, for the variant in progress";
    EXPECT_TRUE(Shown("Rotate OFF"));
    ASSERT_NO_FATAL_FAILURE(Press("Button - Continue"));
    ASSERT_TRUE(PuzzleReady());
    // A new puzzle of this picture would carry the same id, so the id alone proves nothing; these
    // flags show that the saved state was loaded.
    EXPECT_TRUE(Puzzle()->LoadedFromPreviousState());
    EXPECT_TRUE(Hub()->isResumeGame);
    EXPECT_EQ(Hub()->currentPuzzleID, puzzle);
    EXPECT_FALSE(Hub()->rotationEnabled);
}

}  // namespace
}  // namespace journeys
