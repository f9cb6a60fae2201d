#include "play/BoardSnapshot.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "board/BoardTestSupport.h"
#include "platform/DataDir.h"
#include "platform/TempFolder.h"
#include "play/PuzzleStatesFile.h"

using board::BoardGrid;
using board::BoardState;
using board::Quality;
using play::KTPuzzleType;
using namespace board::testing;

namespace {

// A 3 x 2 board of 100 x 80 cells with one margin cell all round: pieces 0 and 1 joined in their
// true cells, piece 4 turned once on its own, the rest in the tray.
const BoardGrid kSmall{3, 2, 100, 80, 1, 1};

const std::string kSnapshot =
    R"({"tileGroups":[ {"id":"0", "tiles":[ )"
    R"({"pos":{"x":"50", "y":"40", "z":"4"}, "rot":"0", "activeState":"true", "id":"0", "currentIndex":"6", "groupIndex":"0"}, )"
    R"({"pos":{"x":"150", "y":"40", "z":"4"}, "rot":"0", "activeState":"true", "id":"1", "currentIndex":"7", "groupIndex":"0"} ]}, )"
    R"({"id":"1", "tiles":[  ]}, {"id":"2", "tiles":[  ]}, {"id":"3", "tiles":[  ]}, )"
    R"({"id":"4", "tiles":[ )"
    R"({"pos":{"x":"200", "y":"150", "z":"0"}, "rot":"1", "activeState":"true", "id":"4", "currentIndex":"13", "groupIndex":"4"} ]}, )"
    R"({"id":"5", "tiles":[  ]} ], "timeSpent":"83.5", "isBorderEnabled":"true"})";

BoardState SmallBoard() {
    BoardState state(kSmall, {0, 0, 0, 0, 1, 3});
    EXPECT_TRUE(SettleAt(state, 0, {0, 0}, 0));
    EXPECT_TRUE(SettleAt(state, 1, {1, 0}, 0));
    EXPECT_EQ(state.AddTileToGroup(1).size(), 1u);
    EXPECT_TRUE(SettleAt(state, 4, {2, 1}, 1));
    return state;
}

std::string Snapshot(const BoardState& state) {
    return play::FormatSnapshot(play::CaptureSnapshot(state, 83.5f));
}

play::KTGameStateModel ParsedSnapshot(const std::string& text) {
    return *play::KTGameStateModel::FromJson(*platform::json::Parse(text));
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(BoardSnapshot, CapturesAndRestoresByteForByte) {
    const BoardState state = SmallBoard();
    EXPECT_EQ(Snapshot(state), kSnapshot);
    BoardState restored(kSmall, {0, 0, 0, 0, 0, 3});
    std::string why;
    const auto result = play::RestoreSnapshot(ParsedSnapshot(kSnapshot), restored, &why);
    ASSERT_TRUE(result) << why;
    EXPECT_FLOAT_EQ(result->timeSpent, 83.5f);
    EXPECT_EQ(result->merges, 1);
    EXPECT_EQ(result->indicesWorkedOut, 0);
    EXPECT_EQ(Snapshot(restored), kSnapshot);
    EXPECT_EQ(restored.Piece(5).rotation, 3) << "a tray piece keeps the turns the cut gave it";
    EXPECT_TRUE(restored.InTray(5));
    EXPECT_TRUE(restored.Validate(&why)) << why;
}

// Whatever a finger or a glide is doing when the save comes, the snapshot holds the board as the
// rules have it: groups whole in the cells they rest in, a pulled or flying piece in the tray.
TEST(BoardSnapshot, ASaveWhileGroupsAreHeldGlidingOrTurningWritesTheRestingBoard) {
    BoardState state = SmallBoard();
    ASSERT_TRUE(state.Lift(1));  // the pair is dragged
    ASSERT_TRUE(state.Lift(4));  // the lone piece is turning
    ASSERT_TRUE(state.PullFromTray(5));
    EXPECT_EQ(Snapshot(state), kSnapshot);
    ASSERT_TRUE(state.ReturnToTray(4));  // collected: on its way to the tray
    EXPECT_EQ(Snapshot(state),
              Replace(kSnapshot,
                      R"({"pos":{"x":"200", "y":"150", "z":"0"}, "rot":"1", "activeState":"true", )"
                      R"("id":"4", "currentIndex":"13", "groupIndex":"4"} ])",
                      " ]"));
}

TEST(BoardSnapshot, AllInTheTraySavesOneEmptyGroupPerPiece) {
    const BoardState state(kSmall, std::vector<int>(6, 0));
    EXPECT_EQ(
        play::FormatSnapshot(play::CaptureSnapshot(state, 7)),
        R"({"tileGroups":[ {"id":"0", "tiles":[  ]}, {"id":"1", "tiles":[  ]}, {"id":"2", "tiles":[  ]}, )"
        R"({"id":"3", "tiles":[  ]}, {"id":"4", "tiles":[  ]}, {"id":"5", "tiles":[  ]} ], )"
        R"("timeSpent":"7", "isBorderEnabled":"true"})");
}

TEST(BoardSnapshot, IndicesFromAnotherScreenAreWorkedOutFromThePositions) {
    // The same snapshot on a wider screen, two margin columns a side.
    const BoardGrid wide{3, 2, 100, 80, 2, 1};
    BoardState state(wide, std::vector<int>(6, 0));
    const auto result = play::RestoreSnapshot(ParsedSnapshot(kSnapshot), state);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->indicesWorkedOut, 3);
    EXPECT_EQ(state.RestingStack(0), wide.StackIndex({0, 0}));
    EXPECT_EQ(state.Position(4), glm::ivec2(200, 150));
    std::string why;
    EXPECT_TRUE(state.Validate(&why)) << why;
}

TEST(BoardSnapshot, AnOldSnapshotWithoutMarginsMapsItsIndicesOntoTheExtendedGrid) {
    // Piece 8 of the classic board, saved at stack 8 of the grid without margins: with one margin
    // cell all round that is stack (8 mod 7) + 9 x (8 div 7 + 1) + 1 = 20.
    const BoardGrid grid = GridFor(42, Quality::HD);
    // Piece 9 beside it comes from a damaged file, its index the largest an int holds: mapped, that
    // lies past every stack, so its place is worked out from its position.
    const std::string text =
        R"({"tileGroups":[ {"id":"8", "tiles":[ {"pos":{"x":"384", "y":"384", "z":"0"}, "rot":"0", )"
        R"("activeState":"true", "id":"8", "currentIndex":"8", "groupIndex":"8"} ]}, )"
        R"({"id":"9", "tiles":[ {"pos":{"x":"640", "y":"384", "z":"0"}, "rot":"0", )"
        R"("activeState":"true", "id":"9", "currentIndex":"2147483647", "groupIndex":"9"} ]} ], "timeSpent":"5"})";
    BoardState state(grid, Turns(grid, 0));
    const auto result = play::RestoreSnapshot(ParsedSnapshot(text), state);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->indicesWorkedOut, 1);
    EXPECT_EQ(state.RestingStack(8), 20);
    EXPECT_EQ(state.RestingStack(9), 21);
}

TEST(BoardSnapshot, PiecesJoinTheGroupTheirGroupIndexNamesUnderItsLowestPiece) {
    const BoardGrid grid = GridFor(42, Quality::HD);
    auto piece = [](int id, int group, int x) {
        return "{\"pos\":{\"x\":\"" + std::to_string(x) +
               "\", \"y\":\"128\", \"z\":\"0\"}, \"rot\":\"0\", \"activeState\":\"true\", \"id\":\"" +
               std::to_string(id) + "\", \"currentIndex\":\"0\", \"groupIndex\":\"" + std::to_string(group) +
               "\"}";
    };
    // 2 and 3 listed under entry 0 but naming group 2; 5 and 6 naming a group 7 that holds neither.
    const std::string text = R"({"tileGroups":[ {"id":"0", "tiles":[ )" + piece(2, 2, 640) + ", " +
                             piece(3, 2, 896) + R"( ]}, {"id":"7", "tiles":[ )" + piece(5, 7, 1408) + ", " +
                             piece(6, 7, 1664) + R"( ]} ], "timeSpent":"1", "isBorderEnabled":"true"})";
    BoardState state(grid, Turns(grid, 0));
    const auto result = play::RestoreSnapshot(ParsedSnapshot(text), state);
    ASSERT_TRUE(result);
    EXPECT_EQ(state.Members(2), (std::vector<int>{2, 3}));
    EXPECT_EQ(state.Members(5), (std::vector<int>{5, 6}));
    EXPECT_EQ(state.Members(7), std::vector<int>{7}) << "piece 7 itself stays in the tray";
    EXPECT_EQ(result->merges, 2);
    EXPECT_EQ(result->indicesWorkedOut, 4) << "the stored index 0 fits none of them";
}

TEST(BoardSnapshot, ASnapshotThatCannotBePlacedLeavesTheBoardAlone) {
    struct Case {
        const char* what;
        std::string from, to;
    };
    const Case cases[] = {
        {"a piece twice", R"("id":"1", "currentIndex":"7")", R"("id":"0", "currentIndex":"7")"},
        {"a piece the board lacks", R"("id":"4", "currentIndex":"13")", R"("id":"6", "currentIndex":"13")"},
        {"half a turn", R"("rot":"1")", R"("rot":"1.5")"},
        {"turns out of range", R"("rot":"1")", R"("rot":"4")"},
        {"a gap in a group", R"("x":"150")", R"("x":"250")"},
        {"mixed turns in a group", R"("rot":"0", "activeState":"true", "id":"1")",
         R"("rot":"2", "activeState":"true", "id":"1")"},
        {"far off the board", R"("x":"200")", R"("x":"1e30")"},
    };
    for (const Case& c : cases) {
        BoardState state(kSmall, std::vector<int>(6, 2));
        std::string why;
        EXPECT_FALSE(play::RestoreSnapshot(ParsedSnapshot(Replace(kSnapshot, c.from, c.to)), state, &why))
            << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
        for (int id = 0; id < 6; ++id) {
            EXPECT_TRUE(state.InTray(id)) << c.what;
            EXPECT_EQ(state.Piece(id).rotation, 2) << c.what;
        }
    }
}

TEST(BoardSnapshot, CommaDecimalsOfOlderFilesRead) {
    BoardState state(kSmall, std::vector<int>(6, 0));
    std::string text = Replace(kSnapshot, R"("timeSpent":"83.5")", R"("timeSpent":"83,5")");
    text = Replace(text, R"("x":"150")", R"("x":"150,25")");
    const auto result = play::RestoreSnapshot(ParsedSnapshot(text), state);
    ASSERT_TRUE(result);
    EXPECT_FLOAT_EQ(result->timeSpent, 83.5f);
    EXPECT_EQ(Snapshot(state), kSnapshot);
}

TEST(BoardSnapshot, NamesThatReachIntoFoldersAreRefused) {
    for (const char* bad : {"", ".", "..", ".hidden_42_st", "Birds/7_42_st", "..\\x", "a\\b"})
        EXPECT_FALSE(play::IsSafeSnapshotName(bad)) << bad;
    EXPECT_FALSE(play::IsSafeSnapshotName(std::string("a\0b", 3)));
    EXPECT_FALSE(play::IsSafeSnapshotName(std::string(256, 'a')));
    EXPECT_TRUE(play::IsSafeSnapshotName("Puzzle of the Day_5_550_rnt"));
}

class GameStateFiles : public ::testing::Test {
  protected:
    platform::testing::TempFolder temp;
    platform::DataDir dir = *platform::DataDir::Open(temp.path());
    BoardGrid grid = GridFor(42, Quality::HD);
    play::PuzzleVariant variant{KTPuzzleType::x42, true, false};
    std::shared_ptr<play::KTProgressModel> record = std::make_shared<play::KTProgressModel>("Birds_7");
    play::KTPuzzleStatesModel states;

    // A board with `joins` joins along the bottom row, the counter kept as the joins advance it.
    BoardState Played(int joins) {
        BoardState state(grid, Turns(grid, 0));
        record->SetProgress(variant.type, true, false, 1);
        for (int id = 0; id <= joins; ++id) {
            EXPECT_TRUE(SettleAt(state, id, grid.TrueCell(id), 0));
            for (std::size_t m = state.AddTileToGroup(id).size(); m > 0; --m)
                record->UpdateProgress(variant.type, true, false);
        }
        return state;
    }
    int Counter() const { return record->Counter(variant.type, true, false); }
};

TEST_F(GameStateFiles, ASaveWritesTheVariantsSnapshotThenThePuzzleStates) {
    const BoardState state = Played(3);
    ASSERT_EQ(Counter(), 4);
    ASSERT_TRUE(play::SaveGameState(dir, state, 61, record, variant, states));
    EXPECT_EQ(*dir.ReadText("Birds_7_42_rnt"), play::FormatSnapshot(play::CaptureSnapshot(state, 61)));
    EXPECT_EQ(*dir.ReadText("puzzleStates"), play::FormatPuzzleStates(states));
    EXPECT_EQ(states.GetProgressModel("Birds_7"), record);
    // Saved again unchanged: the same file with the same text.
    ASSERT_TRUE(play::SaveGameState(dir, state, 61, record, variant, states));
    EXPECT_EQ(dir.List("")->size(), 2u);

    BoardState continued(grid, Turns(grid, 0));
    record->SetProgress(variant.type, true, false, 4);
    const auto restored = play::LoadGameState(dir, continued, *record, variant);
    ASSERT_TRUE(restored);
    EXPECT_FLOAT_EQ(restored->timeSpent, 61);
    EXPECT_EQ(Counter(), 4);
    EXPECT_EQ(continued.Members(0), (std::vector<int>{0, 1, 2, 3}));
}

// A disk that lets the first file land and cuts the power before the second is renamed in place.
class PowerCutAtSecondRename : public platform::DiskIo {
  public:
    int renames = 0;
    int Rename(const char* from, const char* to) override {
        if (++renames == 2) ::_exit(9);
        return platform::DiskIo::Rename(from, to);
    }
};

// The snapshot is written first; a kill before the puzzle-states file lands keeps the older
// counter. The counter is worked out from the snapshot, so the game goes on at the right count, and
// a board that was complete is no longer in progress.
TEST_F(GameStateFiles, APowerCutBetweenTheTwoWritesLeavesNoCounterBehind) {
    BoardState early = Played(2);
    ASSERT_TRUE(play::SaveGameState(dir, early, 30, record, variant, states));  // counter 3 on disk
    for (int joins : {20, 41}) {
        const BoardState later = Played(joins);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            PowerCutAtSecondRename cut;
            auto dying = platform::DataDir::Open(temp.path(), &cut);
            play::KTPuzzleStatesModel copy = states;
            if (dying) (void)play::SaveGameState(*dying, later, 90, record, variant, copy);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_EQ(WEXITSTATUS(status), 9);
        dir.SweepTemporaries();

        auto read = play::ReadPuzzleStates(dir);
        auto stored = read.model.GetProgressModel("Birds_7");
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->Counter(variant.type, true, false), 3) << "the older counter";
        BoardState continued(grid, Turns(grid, 0));
        ASSERT_TRUE(play::LoadGameState(dir, continued, *stored, variant));
        EXPECT_EQ(stored->Counter(variant.type, true, false), joins == 41 ? 0 : joins + 1);
        EXPECT_EQ(stored->IsPuzzleInProgress(variant.type, true, false), joins != 41);
        EXPECT_EQ(continued.IsCompleted(), joins == 41);
    }
}

TEST_F(GameStateFiles, AMissingDamagedOrUnsafeSnapshotIsNoSnapshot) {
    BoardState state(grid, Turns(grid, 1));
    record->SetProgress(variant.type, true, false, 7);
    EXPECT_FALSE(play::LoadGameState(dir, state, *record, variant)) << "missing";
    const std::string full = play::FormatSnapshot(play::CaptureSnapshot(Played(5), 3));
    record->SetProgress(variant.type, true, false, 7);
    for (const std::string& text : {std::string(), full.substr(0, full.size() - 9), std::string("[1, 2]"),
                                    std::string(R"({"tileGroups":[ {"id":"0", "tiles":[ {"id":"99", )"
                                                R"("activeState":"true"} ]} ]})")}) {
        ASSERT_TRUE(dir.WriteFile("Birds_7_42_rnt", text));
        EXPECT_FALSE(play::LoadGameState(dir, state, *record, variant)) << text;
        EXPECT_EQ(Counter(), 7);
        for (int id = 0; id < 42; ++id) ASSERT_TRUE(state.InTray(id));
    }
    // A puzzle id from a catalogue that would reach into a folder reads and writes nothing there.
    auto unsafe = std::make_shared<play::KTProgressModel>("../Birds_7");
    EXPECT_FALSE(play::LoadGameState(dir, state, *unsafe, variant));
    EXPECT_EQ(play::SaveGameState(dir, state, 1, unsafe, variant, states).kind(),
              platform::ErrorKind::Refused);
    EXPECT_TRUE(dir.FileExists("puzzleStates")) << "the states file is still written";
}

}  // namespace
