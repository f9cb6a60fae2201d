// A player's saves killed at random moments: a puzzle in progress (its board snapshot and the
// puzzle-states file), the preferences and the archive list, saved again and again by a child
// that dies at a seeded disk call. Afterwards every file reads whole, holds the last save that
// finished or the one after it, and the board can be continued.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BoardTestSupport.h"
#include "catalogue/ArchivedSubcategoriesController.h"
#include "platform/DataDir.h"
#include "platform/KeptAside.h"
#include "platform/PrefStore.h"
#include "platform/TempFolder.h"
#include "play/BoardSnapshot.h"
#include "play/PuzzleStatesFile.h"
#include "support/KillAtRandom.h"

namespace {

using board::BoardState;
using namespace board::testing;
using testing_support::ChildReport;

constexpr int kGenerations = 4;
constexpr int kKillsInTheSuite = 40;
constexpr const char* kPuzzle = "Birds_7";
constexpr const char* kSnapshotFile = "Birds_7_42_rnt";
constexpr const char* kGenerationKey = "generation";

// Everything one save writes, generation by generation: the board gets one more join, the
// preferences a new number, the archive list one more pack.
class SaveRound {
  public:
    explicit SaveRound(const platform::DataDir& dir) : dir_(dir), prefs_(dir), archive_(dir) {}

    static BoardState Board(int generation) {
        const board::BoardGrid grid = Grid();
        BoardState state(grid, Turns(grid, 0));
        for (int id = 0; id <= generation; ++id) {
            SettleAt(state, id, grid.TrueCell(id), 0);
            state.AddTileToGroup(id);
        }
        return state;
    }
    static std::string SnapshotText(int generation) {
        return play::FormatSnapshot(play::CaptureSnapshot(Board(generation), Seconds(generation)));
    }
    static std::string PackId(int generation) { return "Pk" + std::to_string(generation); }

    // One save of every file; true when each write reported success.
    bool Save(int generation) {
        auto record = states_.GetProgressModel(kPuzzle);
        if (!record) record = std::make_shared<play::KTProgressModel>(kPuzzle);
        record->SetProgress(kVariant.type, kVariant.rotationEnabled, kVariant.timerEnabled, generation + 1);
        bool ok = static_cast<bool>(
            play::SaveGameState(dir_, Board(generation), Seconds(generation), record, kVariant, states_));
        prefs_.SetInt(kGenerationKey, generation);
        ok = static_cast<bool>(prefs_.Save()) && ok;
        if (generation > 0) ok = archive_.AddSubcategoryToArchive(PackId(generation)) && ok;
        return ok;
    }

    static constexpr play::PuzzleVariant kVariant{play::KTPuzzleType::x42, true, false};

  private:
    static board::BoardGrid Grid() { return GridFor(42, board::Quality::HD); }
    static float Seconds(int generation) { return 10.0f * static_cast<float>(generation); }

    const platform::DataDir& dir_;
    platform::PrefStore prefs_;
    ArchivedSubcategoriesController archive_;
    play::KTPuzzleStatesModel states_;
};

// Which generation each file holds after the kill, read as the next start reads it; -1 for a file
// that does not read whole.
struct OnDisk {
    int states = -1, snapshot = -1, prefs = -1, archive = -1;
    bool continued = false;
    std::vector<std::string> names;
};

OnDisk Look(const platform::DataDir& dir) {
    OnDisk seen;
    dir.SweepTemporaries();
    play::PuzzleStatesRead read = play::ReadPuzzleStates(dir);
    if (read.keptAs.empty() && read.skippedEntries == 0) {
        if (auto record = read.model.GetProgressModel(kPuzzle)) {
            const auto& v = SaveRound::kVariant;
            seen.states = record->Counter(v.type, v.rotationEnabled, v.timerEnabled) - 1;
            BoardState continued = SaveRound::Board(-1);
            seen.continued = play::LoadGameState(dir, continued, *record, v).has_value();
        }
    }
    if (auto text = dir.ReadText(kSnapshotFile)) {
        for (int g = 0; g <= kGenerations; ++g)
            if (*text == SaveRound::SnapshotText(g)) seen.snapshot = g;
    }
    platform::PrefStore prefs(dir);
    if (prefs.Load()) seen.prefs = static_cast<int>(prefs.GetInt(kGenerationKey, -1));
    ArchivedSubcategoriesController archive(dir);
    const std::vector<std::string>& packs = archive.ArchivedSubcategories();
    bool inOrder = true;
    for (std::size_t i = 0; i < packs.size(); ++i)
        inOrder = inOrder && packs[i] == SaveRound::PackId(static_cast<int>(i) + 1);
    // A list that did not read would have been kept aside under its first free name.
    const bool keptAside = platform::FreeKeptAsideName(dir, ArchivedSubcategoriesController::kFileName) !=
                           std::string(ArchivedSubcategoriesController::kFileName) + ".damaged";
    if (inOrder && !keptAside) seen.archive = static_cast<int>(packs.size());
    auto listed = dir.List("");
    if (listed) {
        for (const auto& entry : *listed) seen.names.push_back(entry.name);
    }
    return seen;
}

bool IsLastOrNext(int onDisk, int lastFinished) {
    return onDisk == lastFinished || onDisk == lastFinished + 1;
}

TEST(KilledWhileSaving, EveryFileHoldsTheLastFinishedSaveOrTheNextWhole) {
    const auto schedule = testing_support::ScheduleFromEnvironment(kKillsInTheSuite);
    auto work = [](const platform::DataDir& dir) {
        return [&dir](const ChildReport& report) {
            SaveRound round(dir);
            for (int g = 1; g <= kGenerations; ++g) {
                if (round.Save(g)) report.Finished(g);
            }
        };
    };
    std::int64_t calls = 0;
    {
        platform::testing::TempFolder temp;
        auto dir = *platform::DataDir::Open(temp.path());
        ASSERT_TRUE(SaveRound(dir).Save(0));
        calls = testing_support::CountDiskCalls(work(dir));
        EXPECT_EQ(Look(dir).states, kGenerations) << "unkilled, the last save is on the disk";
    }
    ASSERT_GT(calls, 0);
    testing_support::KillMoments moments(schedule.seed, calls);
    for (int kill = 0; kill < schedule.count; ++kill) {
        const std::int64_t dieAt = moments.NextCall();
        SCOPED_TRACE(schedule.Describe() + ", kill " + std::to_string(kill) + " at disk call " +
                     std::to_string(dieAt) + " of " + std::to_string(calls));
        platform::testing::TempFolder temp;
        auto dir = *platform::DataDir::Open(temp.path());
        ASSERT_TRUE(SaveRound(dir).Save(0));
        const auto end = testing_support::RunInChild(dieAt, moments.NextPartSeed(), work(dir));
        ASSERT_TRUE(end.killed);
        const int last = static_cast<int>(end.LastFinished(0));

        const OnDisk seen = Look(dir);
        EXPECT_TRUE(IsLastOrNext(seen.states, last)) << seen.states << " after " << last;
        EXPECT_TRUE(IsLastOrNext(seen.snapshot, last)) << seen.snapshot << " after " << last;
        EXPECT_TRUE(IsLastOrNext(seen.prefs, last)) << seen.prefs << " after " << last;
        EXPECT_TRUE(IsLastOrNext(seen.archive, last)) << seen.archive << " after " << last;
        // The snapshot is written before the states file that points at it.
        EXPECT_GE(seen.snapshot, seen.states);
        EXPECT_TRUE(seen.continued) << "the board continues from its snapshot";
        EXPECT_EQ(seen.names, (std::vector<std::string>{kSnapshotFile, "archive.data", "preferences.json",
                                                        "puzzleStates"}));
    }
}

}  // namespace
