// The saved-state service on the hub's object: the hub's model is the file's from the first frame,
// a save captures the running puzzle's board (or, with none to capture, writes the states alone),
// and a pack's entries can be dropped.
#include "play/GameStateManager.h"

#include <gtest/gtest.h>

#include "board/BoardGrid.h"
#include "board/BoardState.h"
#include "board/BoardTemplates.h"
#include "core/GameDirector.h"
#include "core/KTConstants.h"
#include "play/IKTRunningPuzzle.h"
#include "play/PuzzleStatesFile.h"
#include "support/GameFixture.h"

namespace {

using play::KTPuzzleType;
using testing_support::GameFixture;

// The puzzle being played, as the save sees it.
class RunningBoard : public engine::Component, public IKTRunningPuzzle {
  public:
    // The board is taken by value, so a test that passes its own variable still holds an equal
    // board to compare with the saved file.
    explicit RunningBoard(board::BoardState state) : state(std::move(state)) {}
    // Null tells the save that there is no board to capture. Otherwise the pointer is to this
    // component's own member and is good only while the component lives.
    const board::BoardState* BoardForSave() const override { return cut ? &state : nullptr; }
    float SecondsForSave() const override { return 75; }
    board::BoardState state;
    bool cut = true;
};

// The template is dereferenced unchecked, so the 42-piece HD board has to exist. The margins come
// from the extra space worked out for 2048 x 1536.
board::BoardGrid Grid42() {
    const board::BoardTemplate t = *board::FindBoardTemplate(42, board::Quality::HD);
    return board::BoardGrid::From(t, board::ExtraTileSpaceFor(t, 2048, 1536));
}

class GameStateManagerTest : public testing::Test {
  protected:
    // These four fields choose the snapshot's name: Birds_7, 42 pieces, rotation off (s) and timer
    // on (t) give "Birds_7_42_st", the file the tests below look for.
    void SetUp() override {
        hub = &game.AddHub();
        hub->currentPuzzleID = "Birds_7";
        hub->puzzleType = static_cast<int>(KTPuzzleType::x42);
        hub->rotationEnabled = false;
        hub->timerEnabled = true;
    }
    // Kept out of SetUp so that a test can put files in the folder before the service exists and
    // reads them.
    GameStateManager& AddService() { return hub->object().add<GameStateManager>(game.dir()); }
    // A file that can't be read comes back as "<missing>", so a comparison fails with a readable
    // text.
    std::string Read(const std::string& name) { return game.dir().ReadText(name).valueOr("<missing>"); }

    GameFixture game{false};
    GameDirector* hub = nullptr;
};

TEST_F(GameStateManagerTest, TheHubHoldsTheFilesStatesFromTheFirstFrame) {
    play::KTPuzzleStatesModel stored;
    stored.puzzles.push_back(std::make_shared<play::KTProgressModel>("Birds_7"));
    stored.puzzlesCompleted.push_back({KTPuzzleType::x72, "Cats_2", 40, true});
    ASSERT_TRUE(play::WritePuzzleStates(game.dir(), stored));
    AddService();
    game.Step();
    ASSERT_TRUE(hub->puzzleStates);
    EXPECT_EQ(play::FormatPuzzleStates(*hub->puzzleStates), play::FormatPuzzleStates(stored));
    EXPECT_TRUE(hub->GameStateManager()->HasProgressRecord("Birds_7"));
    // "Birds_7" is a prefix of "Birds_70": the lookup has to match the whole id.
    EXPECT_FALSE(hub->GameStateManager()->HasProgressRecord("Birds_70"));
}

TEST_F(GameStateManagerTest, AnUnreadableFileIsKeptAsideBeforeAnySaveAndPlayGoesOn) {
    const std::string damaged = R"({"puzzleStates":[ {"progress": )";
    ASSERT_TRUE(game.dir().WriteFile("puzzleStates", damaged));
    AddService();
    game.Step();
    ASSERT_TRUE(hub->puzzleStates);
    EXPECT_TRUE(hub->puzzleStates->puzzles.empty());
    EXPECT_EQ(Read("puzzleStates.damaged"), damaged);
    hub->puzzleStates->puzzlesCompleted.push_back({KTPuzzleType::x42, "Birds_7", 30, false});
    hub->Constants().IS_WON = true;
    hub->SaveGameState();
    EXPECT_EQ(Read("puzzleStates.damaged"), damaged) << "the save writes beside it, never over it";
    // The damaged file gave an empty model, so the one completion added above is all that the new
    // file holds.
    EXPECT_EQ(play::ReadPuzzleStates(game.dir()).model.puzzlesCompleted.size(), 1u);
}

TEST_F(GameStateManagerTest, AHubSaveCapturesTheRunningBoard) {
    AddService();
    game.Step();
    auto record = std::make_shared<play::KTProgressModel>("Birds_7");
    // Rotation off and timer on, as in the hub's fields; counter 1 means started with no join yet.
    record->SetProgress(KTPuzzleType::x42, false, true, 1);
    hub->puzzleStates->puzzles.push_back(record);
    board::BoardState state(Grid42(), std::vector<int>(42, 0));
    ASSERT_TRUE(state.PullFromTray(0));
    ASSERT_TRUE(state.UpdateTilesInTilesPositionsArray(0, {0, 0}, 0));
    auto& puzzle = game.world().createObject("Puzzle").add<RunningBoard>(state);

    hub->SaveGameState();
    // The 75 seconds come from SecondsForSave, the board from BoardForSave.
    EXPECT_EQ(Read("Birds_7_42_st"), play::FormatSnapshot(play::CaptureSnapshot(state, 75)));
    EXPECT_EQ(Read("puzzleStates"), play::FormatPuzzleStates(*hub->puzzleStates));

    // Still being cut: the snapshot on disk stays as it is; the states are written.
    ASSERT_TRUE(game.dir().WriteFile("Birds_7_42_st", "older"));
    puzzle.cut = false;
    // Moves the counter from 1 to 2, so the states differ from those of the first save; without
    // this the last check would pass even if nothing had been written.
    record->UpdateProgress(KTPuzzleType::x42, false, true);
    hub->SaveGameState();
    EXPECT_EQ(Read("Birds_7_42_st"), "older");
    EXPECT_EQ(Read("puzzleStates"), play::FormatPuzzleStates(*hub->puzzleStates));
}

TEST_F(GameStateManagerTest, AWinThatDroppedTheRecordStillWritesTheCompletion) {
    AddService();
    game.Step();
    hub->puzzleStates->MarkAsCompleted({KTPuzzleType::x42, "Birds_7", 12, false}, "Birds_7");
    hub->Constants().IS_WON = true;
    hub->SaveGameState();
    auto read = play::ReadPuzzleStates(game.dir());
    ASSERT_EQ(read.model.puzzlesCompleted.size(), 1u);
    EXPECT_EQ(read.model.puzzlesCompleted[0].puzzleId, "Birds_7");
    // No running puzzle was added, so the save had no board to write under the variant's name.
    EXPECT_FALSE(game.dir().FileExists("Birds_7_42_st"));
}

TEST_F(GameStateManagerTest, DroppingAPackTakesItsRecordsAndCompletions) {
    AddService();
    game.Step();
    // The pack's name is the part of the id before the last underscore: two of these ids belong to
    // "Puzzle of the Day", and "Birds_1" has to survive.
    for (const char* id : {"Puzzle of the Day_5", "Puzzle of the Day_6", "Birds_1"})
        hub->puzzleStates->puzzles.push_back(std::make_shared<play::KTProgressModel>(id));
    hub->puzzleStates->puzzlesCompleted.push_back({KTPuzzleType::x42, "Puzzle of the Day_5", 9, false});
    hub->puzzleStates->puzzlesCompleted.push_back({KTPuzzleType::x42, "Birds_1", 9, false});
    hub->RemoveSubcategoryFromGameState("Puzzle of the Day");
    // No save is asked for in between, so the removal itself has to write the states file.
    auto read = play::ReadPuzzleStates(game.dir());
    ASSERT_EQ(read.model.puzzles.size(), 1u);
    EXPECT_EQ(read.model.puzzles[0]->puzzleId, "Birds_1");
    ASSERT_EQ(read.model.puzzlesCompleted.size(), 1u);
    EXPECT_EQ(read.model.puzzlesCompleted[0].puzzleId, "Birds_1");
}

}  // namespace
