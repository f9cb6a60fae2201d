/*
 * Checks how saved progress and completions are turned from JSON text into a model and back,
 * looked up, changed by a win, and kept in the data folder. Several tests share one sample text:
 * the model tests query and change its parsed form in memory, while the file tests write text to a
 * temporary folder and read it again. Text passes through Parse and FromJson into the model, and
 * FormatPuzzleStates brings it back. The last tests follow input that cannot be read, in whole or
 * in part, and check that its text survives under another name.
 */
#include <gtest/gtest.h>

#include "platform/DataDir.h"
#include "platform/JsonWriter.h"
#include "platform/TempFolder.h"
#include "play/KTPuzzleStatesModel.h"
#include "play/PuzzleStatesFile.h"

using play::KTProgressModel;
using play::KTPuzzleStatesModel;
using play::KTPuzzleType;
using Completed = KTPuzzleStatesModel::KTPuzzleCompleted;

namespace {

// The two blanks between the brackets belong to the format, as the tests compare the text byte for
// byte.
constexpr const char* kEmptyFile = R"({"puzzleStates":[  ], "puzzlesCompleted":[  ]})";

// One record with a single counter above zero, 17 at progress_r_nt of "143", so reading the wrong
// variant gives 0 and shows up. The puzzle_id sits inside the progress object, next to the
// difficulties.
const std::string kRecord =
    R"({"progress":{"42":{"progress_s_nt":"0", "progress_r_nt":"0", "progress_s_t":"0", "progress_r_t":"0"}, )"
    R"("72":{"progress_s_nt":"0", "progress_r_nt":"0", "progress_s_t":"0", "progress_r_t":"0"}, )"
    R"("143":{"progress_s_nt":"0", "progress_r_nt":"17", "progress_s_t":"0", "progress_r_t":"0"}, )"
    R"("288":{"progress_s_nt":"0", "progress_r_nt":"0", "progress_s_t":"0", "progress_r_t":"0"}, )"
    R"("550":{"progress_s_nt":"0", "progress_r_nt":"0", "progress_s_t":"0", "progress_r_t":"0"}, )"
    R"("puzzle_id":"Birds_7"}})";
// Built from kRecord, which must stay above it, since globals of one source file are initialized
// in the order they are written. "Birdsong_3" begins with "Birds" on purpose of the look-up tests,
// which tell exact matches from prefix matches by it.
const std::string kFile =
    R"({"puzzleStates":[ )" + kRecord +
    R"( ], "puzzlesCompleted":[ {"puzzle_id":"Birds_3", "timeSpent":"83.5", "rotationEnabled":"true", "puzzleType":"2"}, )"
    R"({"puzzle_id":"Birdsong_3", "timeSpent":"99999", "rotationEnabled":"false", "puzzleType":"4"} ]})";

// The text must be valid JSON, because the result of Parse is dereferenced at once. Entries inside
// it may still be unreadable; a caller who wants their number passes skipped.
KTPuzzleStatesModel Parsed(const std::string& text, int* skipped = nullptr) {
    return KTPuzzleStatesModel::FromJson(*platform::json::Parse(text), skipped);
}

class PuzzleStatesFile : public ::testing::Test {
  protected:
    // Members are built in the order they are declared, so the folder exists before dir opens it,
    // and it is destroyed after dir.
    platform::testing::TempFolder temp;
    platform::DataDir dir = *platform::DataDir::Open(temp.path());

    // A file that cannot be read gives a marker text, so a comparison fails with a clear message.
    std::string Read(const std::string& name) { return dir.ReadText(name).valueOr("<missing>"); }
};

TEST(PuzzleStates, TheFileRoundTripsByteForByte) {
    EXPECT_EQ(play::FormatPuzzleStates(KTPuzzleStatesModel()), kEmptyFile);
    const KTPuzzleStatesModel model = Parsed(kFile);
    ASSERT_EQ(model.puzzles.size(), 1u);
    // The flags true and false select progress_r_nt.
    EXPECT_EQ(model.puzzles[0]->Counter(KTPuzzleType::x143, true, false), 17);
    ASSERT_EQ(model.puzzlesCompleted.size(), 2u);
    // The file stores a difficulty by its position: 0 is x42, 1 is x72, 2 is x143, 3 is x288 and 4
    // is x550.
    EXPECT_EQ(model.puzzlesCompleted[0].puzzleType, KTPuzzleType::x143);
    EXPECT_FLOAT_EQ(model.puzzlesCompleted[0].timeSpent, 83.5f);
    EXPECT_TRUE(model.puzzlesCompleted[0].rotationEnabled);
    EXPECT_EQ(play::FormatPuzzleStates(model), kFile);
}

TEST(PuzzleStates, CompletionsReadNamesCommasAndLooseFlags) {
    struct Case {
        const char* json;
        KTPuzzleType type;
        float seconds;
        bool rotation;
    };
    // Reading is lenient: a type may be a name, a number or a number in text with blanks around
    // it, and "12,5" is read as 12.5. A missing or unreadable time becomes 0 and does not reject
    // the entry. "TRUE" and "yes" count as true, an empty flag as false.
    const Case cases[] = {
        {R"({"puzzleType":"x288", "timeSpent":"12,5", "rotationEnabled":"TRUE"})", KTPuzzleType::x288, 12.5f,
         true},
        {R"({"puzzleType":"0", "timeSpent":"abc", "rotationEnabled":"yes"})", KTPuzzleType::x42, 0, true},
        {R"({"puzzleType":" 3 ", "rotationEnabled":""})", KTPuzzleType::x288, 0, false},
        {R"({"puzzleType":4, "timeSpent":7.25, "rotationEnabled":false})", KTPuzzleType::x550, 7.25f, false},
    };
    for (const Case& c : cases) {
        auto completed = Completed::FromJson(*platform::json::Parse(c.json));
        ASSERT_TRUE(completed) << c.json;
        EXPECT_EQ(completed->puzzleType, c.type) << c.json;
        EXPECT_FLOAT_EQ(completed->timeSpent, c.seconds) << c.json;
        EXPECT_EQ(completed->rotationEnabled, c.rotation) << c.json;
    }
    // The type is the one field that must be readable. It is refused when missing, when its name
    // is unknown, and when its number is outside 0 to 4; a bare string in place of an object is
    // refused as well.
    for (const char* unreadable : {R"({"timeSpent":"1"})", R"({"puzzleType":"x999"})",
                                   R"({"puzzleType":"5"})", R"({"puzzleType":"-1"})", R"("x42")"}) {
        EXPECT_FALSE(Completed::FromJson(*platform::json::Parse(unreadable))) << unreadable;
    }
    // Written back with a point.
    Completed c{KTPuzzleType::x72, "Birds_1", 12.5f, false};
    // The type goes out as its number, "1" for x72, even though names are accepted on reading.
    EXPECT_EQ(platform::json::WriteSaved(c.ToJsonNode()),
              R"({"puzzle_id":"Birds_1", "timeSpent":"12.5", "rotationEnabled":"false", "puzzleType":"1"})");
}

TEST(PuzzleStates, LookUpsMatchIdsExactlyOrByPrefixAsEachOneSays) {
    KTPuzzleStatesModel model = Parsed(kFile);
    model.puzzles.push_back(std::make_shared<KTProgressModel>("Birdsong_3"));
    model.puzzles.push_back(std::make_shared<KTProgressModel>("Puzzle of the Day_5"));
    // This look-up needs the full id: "Birds_" begins "Birds_7" but finds nothing.
    EXPECT_EQ(model.GetProgressModel("Birds_7"), model.puzzles[0]);
    EXPECT_EQ(model.GetProgressModel("Birds_"), nullptr);

    // A pack whose name begins another's matches its records too.
    const int count = model.GetDownloadedAndInProgressCount({"Birds", "Birdsong", "Cats"},
                                                            [](const std::string&) { return true; });
    EXPECT_EQ(count, 3);  // Birds_7 once, Birdsong_3 twice
    // The second argument decides which packs count. Birdsong_3 also matches "Birds", but that
    // pack is turned down here, so it is counted once, through "Birdsong".
    EXPECT_EQ(model.GetDownloadedAndInProgressCount(
                  {"Birds", "Birdsong"}, [](const std::string& pack) { return pack == "Birdsong"; }),
              1);

    // Matched by prefix, so Birds_3 and Birdsong_3 are both returned.
    EXPECT_EQ(model.GetCompletedModel("Birds").size(), 2u);
    std::vector<Completed> found;
    model.GetCompletedModelWithIds("Birds", 3, found);
    EXPECT_EQ(found.size(), 2u);
    // No puzzle 4 was completed, and the two results found for 3 stay in the vector: a call
    // without matches does not clear it.
    model.GetCompletedModelWithIds("Birds", 4, found);
    EXPECT_EQ(found.size(), 2u);

    // Here the pack name must fit exactly: "Bird" with 3 does not find Birds_3. A null list counts
    // as nothing completed.
    EXPECT_TRUE(KTPuzzleStatesModel::IsCompletedPuzzle(&model.puzzlesCompleted, 3, "Birds"));
    EXPECT_FALSE(KTPuzzleStatesModel::IsCompletedPuzzle(&model.puzzlesCompleted, 3, "Bird"));
    EXPECT_FALSE(KTPuzzleStatesModel::IsCompletedPuzzle(nullptr, 3, "Birds"));

    const auto shared = std::make_shared<KTProgressModel>("Birds_7");
    // A record with the same id is replaced by this very object, as the pointer comparison shows.
    // Cats_1 has no record yet, so it is added and the three records become four.
    model.ReplaceProgressModel(shared);
    EXPECT_EQ(model.GetProgressModel("Birds_7"), shared);
    model.ReplaceProgressModel(std::make_shared<KTProgressModel>("Cats_1"));
    EXPECT_EQ(model.puzzles.size(), 4u);

    model.RemoveProgressModel("Puzzle of the Day");
    EXPECT_EQ(model.puzzles.size(), 3u);
    // Removal goes by prefix: "Birds" takes Birds_7 and also Birdsong_3, so three records drop to
    // one.
    model.RemoveProgressModel("Birds");
    ASSERT_EQ(model.puzzles.size(), 1u);
    EXPECT_EQ(model.puzzles[0]->puzzleId, "Cats_1");
    // The longer name does not begin Birds_3, so that completion stays.
    model.RemoveCompletedModel("Birdsong");
    EXPECT_EQ(model.puzzlesCompleted.size(), 1u);
}

TEST(PuzzleStates, TheLargestCompletedDifficultyAndTheBestTime) {
    KTPuzzleStatesModel model;
    // -1 stands for no best time. A stored 99999 is treated the same way below, so it cannot pass
    // for a real time.
    EXPECT_EQ(model.GetFastestTime(), -1);
    model.puzzlesCompleted = {{KTPuzzleType::x72, "Birds_3", 99999, false},
                              {KTPuzzleType::x288, "Birds_3", 99999, true}};
    EXPECT_EQ(model.GetFastestTime(), -1) << "no time at all";
    // The larger of 72 and 288 comes back as text, and a puzzle without a completion gives
    // nullopt.
    EXPECT_EQ(KTPuzzleStatesModel::GetMaxCompletedPremiumPuzzle(&model.puzzlesCompleted, 3, "Birds"), "288");
    EXPECT_EQ(KTPuzzleStatesModel::GetMaxCompletedPremiumPuzzle(&model.puzzlesCompleted, 4, "Birds"),
              std::nullopt);
    EXPECT_EQ(KTPuzzleStatesModel::GetMaxCompletedPremiumPuzzle(&model.puzzlesCompleted, 3, "Bird"),
              std::nullopt);
    model.puzzlesCompleted.push_back({KTPuzzleType::x42, "Cats_1", 310, false});
    model.puzzlesCompleted.push_back({KTPuzzleType::x42, "Cats_1", 295.5f, false});
    EXPECT_FLOAT_EQ(model.GetFastestTime(), 295.5f);
}

TEST(PuzzleStates, AWinDropsTheRecordOnlyWithTheLastVariantInProgress) {
    KTPuzzleStatesModel model;
    auto record = std::make_shared<KTProgressModel>("Birds_7");
    model.puzzles.push_back(record);
    // The won variant is set to 0 before MarkAsCompleted is called. Zero means not in progress, so
    // the 9 of x72 is what keeps the record here.
    record->SetProgress(KTPuzzleType::x42, true, false, 0);  // the won variant, just completed
    record->SetProgress(KTPuzzleType::x72, false, false, 9);
    const Completed win{KTPuzzleType::x42, "Birds_7", 120, true};
    model.MarkAsCompleted(win, "Birds_7");
    EXPECT_EQ(model.puzzles.size(), 1u);
    record->ResetProgress(KTPuzzleType::x72, false, false);
    model.MarkAsCompleted(win, "Birds_7");
    EXPECT_TRUE(model.puzzles.empty());
    model.MarkAsCompleted(win, "Birds_7");  // no record: nothing removed, appended all the same
    // Each of the three calls appends a completion; equal ones are not merged.
    EXPECT_EQ(model.puzzlesCompleted.size(), 3u);
}

TEST_F(PuzzleStatesFile, MissingAndEmptyFilesAreAnEmptyModel) {
    auto read = play::ReadPuzzleStates(dir);
    EXPECT_TRUE(read.model.puzzles.empty());
    EXPECT_TRUE(read.keptAs.empty());
    // A file of zero bytes is read like a missing one: an empty model, and no copy kept aside.
    ASSERT_TRUE(dir.WriteFile("puzzleStates", ""));
    read = play::ReadPuzzleStates(dir);
    EXPECT_TRUE(read.model.puzzlesCompleted.empty());
    EXPECT_TRUE(read.keptAs.empty());
    ASSERT_TRUE(play::WritePuzzleStates(dir, Parsed(kFile)));
    EXPECT_EQ(Read("puzzleStates"), kFile);
    EXPECT_EQ(play::FormatPuzzleStates(play::ReadPuzzleStates(dir).model), kFile);
}

TEST_F(PuzzleStatesFile, AnUnreadableFileIsKeptAsideBeforeAnySaveCanOverwriteIt) {
    // Four ways for the whole file to fail: cut off in the middle, not JSON, an array at the root,
    // and a list that is a string.
    const std::string damaged[] = {
        kFile.substr(0, kFile.size() / 2),  // cut off by a crash of an older build
        "\xff\xfe{not json",
        R"(["puzzleStates"])",
        R"({"puzzleStates":"oops", "puzzlesCompleted":[  ]})",
    };
    std::vector<std::string> keptNames;
    for (const std::string& text : damaged) {
        ASSERT_TRUE(dir.WriteFile("puzzleStates", text));
        const auto read = play::ReadPuzzleStates(dir);
        EXPECT_TRUE(read.model.puzzles.empty());
        // The damaged file no longer exists under its own name, so the save below creates a new
        // one and cannot write over it.
        EXPECT_FALSE(dir.FileExists("puzzleStates"));
        ASSERT_FALSE(read.keptAs.empty());
        EXPECT_EQ(Read(read.keptAs), text);
        keptNames.push_back(read.keptAs);
        ASSERT_TRUE(play::WritePuzzleStates(dir, KTPuzzleStatesModel()));
        EXPECT_EQ(Read(read.keptAs), text) << "the save leaves the kept file alone";
    }
    // A taken name is not used again: the first kept file has no number, and the next ones count
    // from 2.
    EXPECT_EQ(keptNames, (std::vector<std::string>{"puzzleStates.damaged", "puzzleStates.damaged-2",
                                                   "puzzleStates.damaged-3", "puzzleStates.damaged-4"}));
}

TEST_F(PuzzleStatesFile, OneUnreadableEntryIsSkippedAndTheRestIsRead) {
    const std::string text =
        R"({"puzzleStates":[ "oops", )" + kRecord +
        R"(, {"progress":"x"} ], )"
        R"("puzzlesCompleted":[ {"puzzle_id":"Birds_3", "puzzleType":"x999"}, )"
        R"({"puzzle_id":"Birds_4", "timeSpent":"10", "rotationEnabled":"false", "puzzleType":"x72"} ]})";
    ASSERT_TRUE(dir.WriteFile("puzzleStates", text));
    auto read = play::ReadPuzzleStates(dir);
    // The three are the string "oops", the record whose progress is a string, and the completion
    // of type x999.
    EXPECT_EQ(read.skippedEntries, 3);
    ASSERT_EQ(read.model.puzzles.size(), 1u);
    EXPECT_EQ(read.model.puzzles[0]->puzzleId, "Birds_7");
    ASSERT_EQ(read.model.puzzlesCompleted.size(), 1u);
    EXPECT_EQ(read.model.puzzlesCompleted[0].puzzleType, KTPuzzleType::x72);
    // Nothing is lost: the whole text is kept, once however often the menus read the file.
    EXPECT_EQ(read.keptAs, "puzzleStates.damaged");
    EXPECT_EQ(Read("puzzleStates.damaged"), text);
    // Unlike a file that fails as a whole, this one stays in place, with its text also stored
    // under the other name.
    EXPECT_EQ(Read("puzzleStates"), text);
    // A second read of the same text reports the copy that is already there and makes no "-2".
    read = play::ReadPuzzleStates(dir);
    EXPECT_EQ(read.keptAs, "puzzleStates.damaged");
    EXPECT_FALSE(dir.FileExists("puzzleStates.damaged-2"));
}

}  // namespace
