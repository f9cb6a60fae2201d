// Puzzles from the menu to the completion, with nothing but fingers: a new game solved and its
// completion found in the file; a turned game on a phone left halfway and continued from where it
// was; the saves on the way out, at the pause and at the win.
#include "journeys/play/PlayJourney.h"

#include <vector>

#include "board/Board.h"
#include "core/GameDirector.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "platform/Json.h"
#include "play/GamePlayManager.h"
#include "play/KTPuzzleStatesModel.h"
#include "play/PuzzleStatesFile.h"

namespace journeys {
namespace {

// Text that does not parse records a failure but does not stop the test: the caller gets an empty
// model, and its own assertions on the contents decide what follows.
play::KTPuzzleStatesModel StatesOnDisk(const PlayJourney& journey, const std::string& text) {
    (void)journey;
    auto parsed = platform::json::Parse(text);
    EXPECT_TRUE(parsed) << text;
    return parsed ? play::KTPuzzleStatesModel::FromJson(*parsed) : play::KTPuzzleStatesModel();
}

class Puzzle : public PlayJourney {};

TEST_F(Puzzle, ANewGameSolvedByFingerEndsInTheCompletionFile) {
    Start("tablet");
    ASSERT_TRUE(ReachMenu());
    ASSERT_TRUE(OpenPuzzle(42, false, true, false));
    // Kept now, while the hub still describes this puzzle, to compare with the saved record after
    // the return to the menu.
    const std::string id = PuzzleId();
    engine::Object* music = game->world().find("MusicObject");
    ASSERT_TRUE(music);
    auto* source = music->get<engine::AudioSource>();
    ASSERT_TRUE(source);
    EXPECT_TRUE(source->isPlaying()) << "the music starts with the puzzle";
    // The starting volume is the yardstick for the fade: after the win it must have dropped below
    // a tenth of this value.
    const float volume = source->volume();
    EXPECT_GT(volume, 0);
    PlacePieces();
    Board* board = GetBoard();
    ASSERT_TRUE(board);
    EXPECT_TRUE(board->IsCompleted());
    // Gives the fade and the winner screen time to run before both are checked.
    game->wait(2.5);
    EXPECT_LT(source->volume(), volume / 10) << "and fades at the win";
    ASSERT_TRUE(Play() && Play()->winnerScreen && Play()->winnerScreen->activeInHierarchy());
    Press("Button - Done");
    ASSERT_TRUE(BackToMenu());

    const play::KTPuzzleStatesModel states = StatesOnDisk(*this, File("puzzleStates"));
    ASSERT_EQ(states.puzzlesCompleted.size(), 1u);
    const auto& done = states.puzzlesCompleted.front();
    EXPECT_EQ(done.puzzleId, id);
    EXPECT_EQ(done.puzzleType, play::KTPuzzleType::x42);
    EXPECT_FALSE(done.rotationEnabled);
    EXPECT_GT(done.timeSpent, 0);
    EXPECT_LT(done.timeSpent, play::KTPuzzleStatesModel::kNoTime);
    EXPECT_FALSE(states.GetProgressModel(id)) << "the only variant in progress was won";
}

TEST_F(Puzzle, ATurnedGameOnAPhoneLeftHalfwayGoesOnWhereItWas) {
    Start("phone");
    ASSERT_TRUE(ReachMenu());
    ASSERT_TRUE(OpenPuzzle(288, true, false, false));
    const std::string id = PuzzleId();
    const int half = 144;
    PlacePieces(half);
    Board* board = GetBoard();
    ASSERT_TRUE(board);
    // Counts the groups of joined pieces on the board. An id with no members stands for no group,
    // and looking at the first member is enough to place a group on the board or in the tray.
    const int groups = [&] {
        int n = 0;
        for (int g = 0; g < board->PieceCount(); ++g)
            if (!board->State().Members(g).empty() && board->State().OnBoard(board->State().Members(g)[0]))
                ++n;
        return n;
    }();
    std::vector<int> placed;
    for (int piece = 0; piece < board->PieceCount(); ++piece)
        if (board->State().OnBoard(piece)) placed.push_back(piece);
    ASSERT_EQ(placed.size(), static_cast<std::size_t>(half));
    // Read before leaving, because the manager goes away with the puzzle scene.
    const float seconds = Play()->SecondsForSave();
    EXPECT_GT(seconds, 10) << "the hidden clock counts";

    Press("Button - Menu");
    game->wait(0.5);
    Press("Button - Exit");
    ASSERT_TRUE(BackToMenu());
    const play::KTPuzzleStatesModel stored = StatesOnDisk(*this, File("puzzleStates"));
    auto record = stored.GetProgressModel(id);
    ASSERT_TRUE(record);
    // Each join makes one group fewer, so half - groups is the number of joins, and the counter
    // starts at 1. With 144 pieces in 10 groups it is 135; in a single group it is 144.
    EXPECT_EQ(record->Counter(play::KTPuzzleType::x288, true, false), 1 + half - groups);
    EXPECT_TRUE(Exists(id + "_288_rnt"));

    ASSERT_TRUE(OpenPuzzle(288, true, false, true));
    // The earlier pointer belonged to the scene that was left, so the board is fetched again.
    board = GetBoard();
    ASSERT_TRUE(board);
    int onBoard = 0;
    for (int piece = 0; piece < board->PieceCount(); ++piece) onBoard += board->State().OnBoard(piece);
    EXPECT_EQ(onBoard, half);
    // An equal count could hide swapped pieces, so the same ids must be back, each in its true
    // cell.
    for (int piece : placed) {
        ASSERT_TRUE(board->State().OnBoard(piece)) << piece;
        EXPECT_EQ(board->State().Position(piece),
                  board->Grid().LatticeCentre(board->Grid().TrueCell(piece), 0));
    }
    EXPECT_GE(Play()->SecondsForSave(), seconds) << "the hidden clock carries on from the saved seconds";
    EXPECT_EQ(Play()->progressModel->Counter(play::KTPuzzleType::x288, true, false), 1 + half - groups);

    // Only the pieces still in the tray are moved, as the restored half already counts as placed.
    PlacePieces();
    EXPECT_TRUE(board->IsCompleted());
    game->wait(2.5);
    Press("Button - Done");
    ASSERT_TRUE(BackToMenu());
    const play::KTPuzzleStatesModel done = StatesOnDisk(*this, File("puzzleStates"));
    ASSERT_EQ(done.puzzlesCompleted.size(), 1u);
    EXPECT_EQ(done.puzzlesCompleted[0].puzzleType, play::KTPuzzleType::x288);
    EXPECT_TRUE(done.puzzlesCompleted[0].rotationEnabled);
    // The final time has to include the seconds played before the exit, not just those since the
    // resume.
    EXPECT_GE(done.puzzlesCompleted[0].timeSpent, seconds);
}

}  // namespace
}  // namespace journeys
