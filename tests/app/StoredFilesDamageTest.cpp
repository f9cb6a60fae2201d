// Every file the game keeps, damaged in turn from a seed (cut short, emptied, noise, wrong kinds of
// JSON values) and read the way the game reads it: nothing throws or crashes, a file that nothing
// could be read from is kept for whoever looks into it (never overwritten by the next save), the
// next save works and reads back, and nothing is written outside the app data folder. The hashed
// caches are given the hash of the damaged text, so that their readers meet the damage itself.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>

#include "app/BuildInfo.h"
#include "app/Launch.h"
#include "app/SettingsFile.h"
#include "board/BoardState.h"
#include "board/BoardTestSupport.h"
#include "catalogue/ArchivedSubcategoriesController.h"
#include "catalogue/KTMetaDataModel.h"
#include "catalogue/KTUserStateModel.h"
#include "core/KTConfigurationModel.h"
#include "core/KTHashedTextCache.h"
#include "core/KTResources.h"
#include "core/UtilityStorage.h"
#include "engine/render/Texture.h"
#include "platform/Clock.h"
#include "platform/DataDir.h"
#include "platform/Json.h"
#include "platform/PrefStore.h"
#include "platform/TempFolder.h"
#include "platform/backend/ParseObject.h"
#include "platform/backend/RememberedUser.h"
#include "platform/desktop/DesktopAlarms.h"
#include "play/BoardSnapshot.h"
#include "play/PuzzleStatesFile.h"
#include "search/RecommendationFiles.h"
#include "shop/page/PreviewThumbnails.h"
#include "support/Damage.h"
#include "support/GameFixture.h"

namespace {

using platform::DataDir;
using platform::Json;
using testing_support::DamageKind;

// Given to DamageRounds, whose answer is the number of rounds for each file and each kind of
// damage.
constexpr int kUsualRounds = 6;
// The one name that may stand in the outer temporary folder once a case has run.
constexpr const char* kDataFolder = "data";

// An empty list gives an empty string; {"Birds_7", "played"} gives "Birds_7,played".
std::string Join(const std::vector<std::string>& parts) {
    std::string joined;
    for (const std::string& part : parts) joined += (joined.empty() ? "" : ",") + part;
    return joined;
}

// ---- The files, each with the game's writer and reader.

struct StoredFile {
    // Path of the file under the data folder. It must be the very file that `write` makes, because
    // the test reads the good text from it and puts the damaged text back there. It also goes into
    // the seed of each case, so renaming an entry changes its damage.
    std::string name;
    // Writes the good file with the game's own writer.
    std::function<void(const DataDir&)> write;
    // Reads the file as the game does, answers what it read in a line, then changes one thing and
    // saves as play would.
    std::function<std::string(const DataDir&)> play;
    // What a read after that save must show; none: the file is only read.
    std::optional<std::string> marker;
    // A file nothing could be read from is kept, whole, under some name.
    bool keepsUnreadable = false;
    // Run after the damage: the caches' hash of the damaged text.
    std::function<void(const DataDir&, const std::string&)> afterDamage;
};

// Loads the preferences before setting the hash, so that whatever `write` has stored there
// survives the save. It returns void because ASSERT_TRUE can only be used in such a function.
void StoreHash(const DataDir& dir, std::string_view key, const std::string& text) {
    platform::PrefStore prefs(dir);
    (void)prefs.Load();
    prefs.SetString(key, Utility::SHA1_Sum(text));
    ASSERT_TRUE(prefs.Save());
}

StoredFile Preferences() {
    return {"preferences.json",
            [](const DataDir& dir) {
                platform::PrefStore prefs(dir);
                prefs.SetString("playerName", "Ada");
                prefs.SetInt("loadAssetsNew", 19);
                prefs.SetFloat("musicVolume", 0.5);
                ASSERT_TRUE(prefs.Save());
            },
            [](const DataDir& dir) {
                platform::PrefStore prefs(dir);
                (void)prefs.Load();
                // A value of another kind stays in the store, though it reads as the fallback.
                std::string read;
                // The marks tell a value that was lost from one that is there but of the wrong
                // kind, as both would read as the fallback. The good file gives
                // "+++Ada,19,0.500000," and the marker follows the last comma once it has been
                // saved.
                for (const char* key : {"playerName", "loadAssetsNew", "musicVolume"})
                    read += prefs.Has(key) ? "+" : "-";
                read += prefs.GetString("playerName") + "," + std::to_string(prefs.GetInt("loadAssetsNew")) +
                        "," + std::to_string(prefs.GetFloat("musicVolume")) + "," + prefs.GetString("marker");
                prefs.SetString("marker", "played");
                EXPECT_TRUE(prefs.Save());
                return read;
            },
            "played",
            /*keepsUnreadable=*/true};
}

StoredFile RememberedPlayer() {
    using platform::backend::ParseObject;
    using platform::backend::ParseUser;
    // Makes a whole user from an id, with the session token derived from it: "first" gets
    // "r:first". Both are in the line `play` answers, so a user restored without the token would
    // show.
    auto player = [](const std::string& id) {
        Json row = {
            {"objectId", id},
            {"username", "u-" + id},
            {"displayName", "Player " + id},
            {"stateJSON",
             R"({"id":"s1","purchaseData":[{"categoryID":"PkBirds001","isForcedownload":"false"}]})"}};
        ParseUser user =
            ParseUser::FromObject(ParseObject::FromRest(row, std::string(ParseUser::kClassName)));
        user.SetSessionToken("r:" + id);
        return user;
    };
    return {"currentUser",
            [player](const DataDir& dir) {
                ASSERT_TRUE(platform::backend::RememberedUser(&dir, "currentUser").Save(player("first")));
            },
            [player](const DataDir& dir) {
                platform::backend::RememberedUser remembered(&dir, "currentUser");
                // A load that fails still answers a user, only one that isn't valid, so IsValid
                // has to be asked before the id is used.
                ParseUser user = remembered.Load();
                std::string read = user.IsValid() ? user.ObjectId() + " " + user.SessionToken() : "nobody";
                // As a sign-up does when nobody was remembered, or a log-in when somebody was.
                EXPECT_TRUE(remembered.Save(player("played")));
                return read;
            },
            "played r:played",
            /*keepsUnreadable=*/true};
}

// Stores one puzzle in progress and one completed, so that the line read covers both halves of the
// file.
StoredFile PuzzleStates() {
    return {"puzzleStates",
            [](const DataDir& dir) {
                play::KTPuzzleStatesModel states;
                auto record = std::make_shared<play::KTProgressModel>("Birds_7");
                record->SetProgress(play::KTPuzzleType::x143, true, false, 17);
                states.ReplaceProgressModel(record);
                states.MarkAsCompleted({play::KTPuzzleType::x42, "Trees_2", 81.5f, true}, "Trees_2");
                ASSERT_TRUE(play::WritePuzzleStates(dir, states));
            },
            [](const DataDir& dir) {
                play::PuzzleStatesRead read = play::ReadPuzzleStates(dir);
                std::vector<std::string> ids;
                // Only the ids that are found get into the line. "played" is looked for on the
                // first read too, but it can appear only after the save below.
                for (const char* id : {"Birds_7", "played"})
                    if (read.model.GetProgressModel(id)) ids.emplace_back(id);
                // Added even when nothing was found, so a file that lost everything still gives a
                // line that can be compared with the one for no file.
                ids.push_back(std::to_string(read.model.GetCompletedModel("").size()) + " completed");
                read.model.ReplaceProgressModel(std::make_shared<play::KTProgressModel>("played"));
                EXPECT_TRUE(play::WritePuzzleStates(dir, read.model));
                return Join(ids);
            },
            "played",
            /*keepsUnreadable=*/true};
}

StoredFile Snapshot() {
    using board::BoardState;
    // The grid and the variant are static because the lambdas use them without capturing them and
    // run after this function has returned.
    static const board::BoardGrid grid = board::testing::GridFor(42, board::Quality::HD);
    static const play::PuzzleVariant variant{play::KTPuzzleType::x42, true, false};
    // A board with `joins` joins along the bottom row, and its record counting them.
    auto played = [](int joins, play::KTProgressModel& record) {
        BoardState state(grid, board::testing::Turns(grid, 0));
        record.SetProgress(variant.type, true, false, 1);
        // Joins need one tile more than their number: for 3 joins tiles 0 to 3 are settled, each
        // turned the right way in its true cell. The first has no neighbour yet.
        for (int id = 0; id <= joins; ++id) {
            EXPECT_TRUE(board::testing::SettleAt(state, id, grid.TrueCell(id), 0));
            // The record moves on once for each entry AddTileToGroup returns, which keeps it in
            // step with the groups on the board.
            for (std::size_t m = state.AddTileToGroup(id).size(); m > 0; --m)
                record.UpdateProgress(variant.type, true, false);
        }
        return state;
    };
    auto save = [played](const DataDir& dir, int joins, float seconds) {
        auto record = std::make_shared<play::KTProgressModel>("Birds_7");
        play::KTPuzzleStatesModel states;
        // The board has to be played before the save, as this is also what fills the record passed
        // to SaveGameState.
        const BoardState state = played(joins, *record);
        return play::SaveGameState(dir, state, seconds, record, variant, states);
    };
    return {"Birds_7_42_rnt", [save](const DataDir& dir) { ASSERT_TRUE(save(dir, 3, 61)); },
            [save](const DataDir& dir) {
                play::KTProgressModel record("Birds_7");
                // 4 is the starting 1 plus the 3 joins of the file that `write` saves. The second
                // read uses the same record on a save of 2 joins, and that one must load as well.
                record.SetProgress(variant.type, true, false, 4);
                BoardState state(grid, board::testing::Turns(grid, 0));
                auto restored = play::LoadGameState(dir, state, record, variant);
                std::string read = restored ? std::to_string(restored->merges) + " joins, " +
                                                  std::to_string(static_cast<int>(restored->timeSpent)) + " s"
                                            : "a new game";
                std::string why;
                // Checked whether or not a game was restored: a damaged snapshot may be refused,
                // but it must not leave the board half changed or inconsistent.
                EXPECT_TRUE(state.Validate(&why)) << read << ": " << why;
                // Differs from the first save in both numbers, so "3 joins, 61 s" can't be taken
                // for the marker "2 joins, 77 s".
                EXPECT_TRUE(save(dir, 2, 77));
                return read;
            },
            "2 joins, 77 s"};
}

StoredFile ArchiveList() {
    return {"archive.data",
            [](const DataDir& dir) {
                ArchivedSubcategoriesController archive(dir);
                // The result is dropped; the call is made for what it does to the controller
                // before anything is added. `play` keeps the same order.
                archive.GetArchivedSubcategories();
                archive.AddSubcategoryToArchive("PkBirds001");
                archive.AddSubcategoryToArchive("PkTrees001");
            },
            [](const DataDir& dir) {
                ArchivedSubcategoriesController archive(dir);
                archive.GetArchivedSubcategories();
                std::string read = Join(archive.ArchivedSubcategories());
                // No save follows, so the marker can only turn up in the next read if adding a
                // subcategory writes the file by itself.
                archive.AddSubcategoryToArchive("played");
                return read;
            },
            "played",
            /*keepsUnreadable=*/true};
}

StoredFile Alarms() {
    // Static, because the options keep a pointer to it and the lambdas run after this function has
    // returned. Nothing moves this clock, so no alarm comes due because a run is slow.
    static const platform::ManualClock clock(testing_support::StartDay());
    // The options point to the caller's DataDir, which therefore has to outlive the alarms made
    // from them.
    auto options = [](const DataDir& dir) {
        platform::desktop::DesktopAlarmsOptions o;
        o.dataDir = &dir;
        o.clock = &clock;
        o.watchInterval = std::chrono::milliseconds(0);
        return o;
    };
    return {"reminderAlarms.json",
            [options](const DataDir& dir) {
                platform::desktop::DesktopAlarms alarms(options(dir));
                // The second field comes back as the id and the last as the text:
                // "3600:9:Tessora:played", set in `play`, is expected to read as "9 played".
                ASSERT_TRUE(alarms.startAlarm("90000:1:Tessora:first"));
                ASSERT_TRUE(alarms.startAlarm("176400:2:Tessora:two days"));
            },
            [options](const DataDir& dir) {
                platform::desktop::DesktopAlarms alarms(options(dir));
                std::vector<std::string> read;
                for (const auto& alarm : alarms.Pending())
                    read.push_back(std::to_string(alarm.id) + " " + alarm.text);
                // Set only after the pending alarms have been listed, so it shows up in the next
                // read and not in this one.
                EXPECT_TRUE(alarms.startAlarm("3600:9:Tessora:played"));
                return Join(read);
            },
            "9 played"};
}

StoredFile History() {
    namespace files = recommendation_files;
    return {std::string(files::kBrowsingHistory),
            [](const DataDir& dir) {
                BrowsingHistory history;
                history.Add("PkBirds001", 30);
                history.Add("PkTrees001", 12.5);
                ASSERT_TRUE(dir.WriteFile(files::kBrowsingHistory, files::SerializeToJson(history)));
            },
            [](const DataDir& dir) {
                // A file that can't be read becomes empty text, and text that can't be understood
                // gives no history. Either way play goes on from an empty history, and the write
                // below replaces the file, which is why this entry doesn't ask for a kept copy.
                auto history = files::DeserializeToDictionary(
                    dir.ReadText(files::kBrowsingHistory).valueOr(std::string()));
                BrowsingHistory kept = history ? *history : BrowsingHistory();
                std::vector<std::string> read;
                for (const auto& entry : kept.Entries())
                    read.push_back(entry.subcatId + " " + files::SecondsText(entry.seconds));
                kept.Add("played", 5);
                EXPECT_TRUE(dir.WriteFile(files::kBrowsingHistory, files::SerializeToJson(kept)));
                return Join(read);
            },
            "played 5"};
}

StoredFile Recommended() {
    namespace files = recommendation_files;
    return {std::string(files::kRecommendedPacks),
            [](const DataDir& dir) {
                std::vector<RecommendedPacks> packs{{"PkBirds001", true, false, true, 2},
                                                    {"PkTrees001", false, true, false, 5}};
                ASSERT_TRUE(
                    dir.WriteFile(files::kRecommendedPacks, files::SerializeRecommendedHistoryToJson(packs)));
            },
            [](const DataDir& dir) {
                // Handled like the browsing history: neither a missing nor an unusable file stops
                // play, which begins a new list and writes it over the old file.
                auto records = files::DeserializeToRecommendedHistory(
                    dir.ReadText(files::kRecommendedPacks).valueOr(std::string()));
                std::vector<RecommendedPacks> kept = records ? *records : std::vector<RecommendedPacks>();
                std::vector<std::string> read;
                // The id and the last field are enough to recognise a record; the one added below
                // reads back as "played 1".
                for (const auto& r : kept) read.push_back(r._subcatId + " " + std::to_string(r._activeDays));
                kept.push_back({"played", true, false, false, 1});
                EXPECT_TRUE(
                    dir.WriteFile(files::kRecommendedPacks, files::SerializeRecommendedHistoryToJson(kept)));
                return Join(read);
            },
            "played 1"};
}

StoredFile Configuration() {
    static const std::string good =
        R"({"metaDataVersionAndroid":"5","storeVersion":"3","showPopularPacks":"true",)"
        R"("replaceRecomendationDays":"5","weightOfKeywordExistInImageTags":"4","oneDayNotification":"Come back!"})";
    // Stands for one start of the game: the cached text is read first, then a fetched one may
    // replace it. The line is made between the two, so it shows what the cache held and not what
    // was just fetched.
    auto read = [](const DataDir& dir, std::optional<std::string> remote) {
        platform::PrefStore prefs(dir);
        (void)prefs.Load();
        KTHashedTextCache cache(dir, prefs, KTHashedTextCache::kConfigurations);
        KTConfigurationModel model;
        // The built-in text is the same as the good one, so the values are equal with or without a
        // cache. Only the source number at the front of the line tells the good file from no file.
        const auto source = model.PopulateConfigurations(cache, [] { return good; });
        std::string line = std::to_string(static_cast<int>(source)) + " " + model._storeVersion + " " +
                           std::to_string(model._replaceRecomendationDays) + " " + model._oneDayNotification;
        if (remote) (void)model.PopulateConfigurations(*remote, cache);
        // The hash of the cached text lives in the preferences, so without this save the next
        // start would find a text and no hash to match it.
        EXPECT_TRUE(prefs.Save());
        return line;
    };
    return {"configurations.txt",
            [read](const DataDir& dir) { (void)read(dir, good); },
            [read](const DataDir& dir) {
                // The next start fetches a configuration that raises the store's version.
                Json raised = Json::parse(good);
                // The version is the second item of the line, so the next read has "played"
                // between two spaces, as the marker expects.
                raised["storeVersion"] = "played";
                return read(dir, raised.dump());
            },
            " played ",
            false,
            [](const DataDir& dir, const std::string& text) {
                StoreHash(dir, KTHashedTextCache::kConfigurations.hashKey, text);
            }};
}

StoredFile Catalogue() {
    // The catalogue the game ships, as the cache holds it after a first start.
    static const std::string good = KTResources(app::DefaultAssetDir() / "resources").Text("metaData");
    // Reads the local catalogue, counts its packs and only then takes in the fetched one, so the
    // count belongs to what was there at the start.
    auto read = [](const DataDir& dir, bool fetch) {
        platform::PrefStore prefs(dir);
        (void)prefs.Load();
        KTHashedTextCache cache(dir, prefs, KTHashedTextCache::kMetaData);
        auto catalogue = KTDataModel::KTMetaDataModel::FromLocal(
            cache, [] { return good; }, false);
        std::string line = std::to_string(catalogue._subCategoryModelList.size()) + " packs";
        if (fetch) {
            EXPECT_TRUE(KTDataModel::KTMetaDataModel::FromFetchedText(good, cache, false));
        }
        EXPECT_TRUE(prefs.Save());
        return line;
    };
    return {
        "metadata.txt",
        [read](const DataDir& dir) {
            // Without the shipped catalogue the fixture has nothing to damage, so this stops
            // before an empty text is cached.
            ASSERT_FALSE(good.empty());
            (void)read(dir, true);
        },
        [read](const DataDir& dir) { return read(dir, true); },
        std::to_string(KTDataModel::KTMetaDataModel::FromText(good, false)->_subCategoryModelList.size()) +
            " packs",
        false,
        [](const DataDir& dir, const std::string& text) {
            StoreHash(dir, KTHashedTextCache::kMetaData.hashKey, text);
        }};
}

// The pack list as the remembered player's row keeps it ("stateJSON").
StoredFile PackList() {
    return {"stateJSON",
            [](const DataDir& dir) {
                ASSERT_TRUE(dir.WriteFile(
                    "stateJSON",
                    R"({"id":"s1","purchaseData":[{"categoryID":"PkBirds001","isForcedownload":"false"},)"
                    R"({"categoryID":"PkTrees001","isForcedownload":"true"}]})"));
            },
            [](const DataDir& dir) {
                // A missing file is read as empty text, which must give a usable state that a pack
                // can still be added to.
                auto packs = KTDataModel::KTUserStateModel::FromStateJson(
                    dir.ReadText("stateJSON").valueOr(std::string()), nullptr);
                std::vector<std::string> read;
                // "!" marks a pack with a forced download, so the flag is checked along with the
                // id: PkTrees001, stored with "true", reads as "PkTrees001!".
                for (const auto& entry : packs.PurchaseState())
                    read.push_back(entry.categoryID + (entry.isForceDownload ? "!" : ""));
                packs.SetPurchaseItemInState("played", false);
                EXPECT_TRUE(dir.WriteFile("stateJSON", packs.ToJsonNode().dump()));
                return Join(read);
            },
            "played"};
}

StoredFile Picture(std::string folder, std::string file) {
    const std::string name = folder + "/" + file;
    // Saves in one of two ways by the file's extension. For a .png the folder is made first; the
    // other call gets the folder separately and has to succeed in an empty data folder.
    auto save = [folder, file](const DataDir& dir, int width, int height) {
        auto texture = engine::Texture::Create(width, height, engine::Color{200, 120, 40, 255});
        if (file.ends_with(".png")) {
            ASSERT_TRUE(dir.MakeFolders(folder));
            ASSERT_TRUE(Utility::SaveTextureToFile(dir, *texture, folder + "/" + file));
        } else {
            ASSERT_TRUE(Utility::SaveTexture(dir, *texture, folder, file));
        }
    };
    return {name, [save](const DataDir& dir) { save(dir, 8, 6); },
            [save, name](const DataDir& dir) {
                // Pictures are told apart by size because JPEG doesn't keep colours exactly.
                // `write` saves 8x6 and `play` saves 5x4, so the marker can't come from the first
                // picture.
                auto texture = Utility::RetriveImageTexture(dir, name);
                std::string read =
                    texture ? std::to_string(texture->width()) + "x" + std::to_string(texture->height())
                            : "nothing";
                save(dir, 5, 4);
                return read;
            },
            "5x4"};
}

// `play` only reads here, so there is no marker and no second read. "3" must match version 3,
// while a missing file must lead to a new fetch.
StoredFile PreviewVersion() {
    const std::string name = "Birds/thumb_s/" + std::string(shop::page::kVersionFile);
    return {name,
            [name](const DataDir& dir) {
                ASSERT_TRUE(dir.MakeFolders("Birds/thumb_s"));
                ASSERT_TRUE(dir.WriteFile(name, "3"));
            },
            [name](const DataDir& dir) {
                return shop::page::IsVersionMatch(dir, name, 3) ? std::string("cache in use")
                                                                : std::string("fetched again");
            },
            std::nullopt};
}

// The settings file is the player's own and lies wherever they keep it; a damaged one is one
// clear error that names it.
StoredFile Settings() {
    static const std::string good =
        "[backend]\nserver_url = \"http://127.0.0.1:9/parse/\"\napplication_id = \"app\"\n"
        "rest_key = \"rest\"\n[accounts]\ndefault_password = \"123456\"\n[storage]\nbucket = \"b\"\n"
        "access_key_id = \"AKID\"\nsecret_access_key = \"secret\"\n[delivery]\n"
        "cloud_front_base_url = \"http://127.0.0.1:9\"\n";
    return {"settings.toml", [](const DataDir& dir) { ASSERT_TRUE(dir.WriteFile("settings.toml", good)); },
            [](const DataDir& dir) {
                app::Options options;
                options.settingsFile = (dir.Root() / "settings.toml").string();
                options.settingsGiven = true;
                const std::string file = options.settingsFile;
                // The lookup passed in answers nothing for whatever it is asked, so the outcome
                // rests on the file alone.
                auto loaded =
                    app::LoadSettings(options, [](const char*) { return std::optional<std::string>(); });
                if (!loaded.settings) {
                    EXPECT_NE(loaded.error.find(file), std::string::npos) << loaded.error;
                    return std::string("refused");
                }
                // A file can pass the first step and still be refused here, for instance when it
                // is valid TOML but a setting is missing. Both steps have to name the file in
                // their message.
                auto values = app::ReadSettingsFile(loaded.settings->values, file);
                if (!values) {
                    EXPECT_NE(values.message().find(file), std::string::npos) << values.message();
                    return std::string("refused");
                }
                return std::string("read");
            },
            std::nullopt};
}

// The list both tests walk. A file added here gets all the checks; its `marker` and
// `keepsUnreadable` decide which of the optional ones apply.
std::vector<StoredFile> EveryStoredFile() {
    return {Preferences(),
            RememberedPlayer(),
            PuzzleStates(),
            Snapshot(),
            ArchiveList(),
            Alarms(),
            History(),
            Recommended(),
            Configuration(),
            Catalogue(),
            PackList(),
            Picture("Shop", "forest.jpg"),
            Picture("Promotion", "Birds.jpg"),
            Picture("Birds/thumb_c", "3.png"),
            PreviewVersion(),
            Settings()};
}

// ---- The checks.

// Whether some file in the folder, at any depth, holds exactly these bytes.
bool SomeFileHolds(const std::filesystem::path& folder, const std::string& bytes) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // The kind of entry is asked first because file_size is only meant for regular files.
        // Comparing sizes next avoids opening files that can't be equal.
        if (!entry.is_regular_file() || entry.file_size() != bytes.size()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        if (std::string(std::istreambuf_iterator<char>(in), {}) == bytes) return true;
    }
    return false;
}

// Turns an exception into a test failure that names the file and lets the remaining cases run. The
// answer "threw" contains no entry's marker, so a second read that throws fails the marker check
// as well.
std::string Guarded(const StoredFile& file, const DataDir& dir) {
    try {
        return file.play(dir);
    } catch (const std::exception& e) {
        ADD_FAILURE() << file.name << " threw: " << e.what();
    } catch (...) {
        ADD_FAILURE() << file.name << " threw";
    }
    return "threw";
}

// A fresh data folder inside a temporary one, so that anything written beside it can be seen. The
// members depend on each other in the order they are declared: `root` is made from `outer`, and
// `dir` is opened on `root`.
struct Folder {
    platform::testing::TempFolder outer;
    std::filesystem::path root = outer.path() / kDataFolder;
    // The comma operator creates the folder before it is opened.
    DataDir dir = (std::filesystem::create_directories(root), *DataDir::Open(root));

    // Read as binary, so the bytes are the ones on disk on every platform. A missing file gives an
    // empty string, which the test catches when a writer used another name.
    std::string Read(const std::string& name) const {
        std::ifstream in(root / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void Write(const std::string& name, const std::string& text) const {
        // Goes round the game's own writing so that the damage lands unchanged. An ofstream makes
        // no folders, so `write` must have run first. The temporary stream closes at the end of
        // the statement, and the text is on disk before the game reads.
        std::ofstream(root / name, std::ios::binary | std::ios::trunc) << text;
    }
    // Only the app data folder is in the folder that holds it.
    void ExpectNothingOutside() const {
        // Looks at the outer folder's own entries only, as what lies inside the data folder is
        // allowed.
        for (const auto& entry : std::filesystem::directory_iterator(outer.path()))
            EXPECT_EQ(entry.path().filename(), kDataFolder) << "written outside the app data folder";
    }
};

// For each file two lines are taken first, one for no file and one for the good file. Every case
// then starts in a new folder: write the good file, damage it, let the game read and save, and
// read once more.
TEST(StoredFilesDamage, EachFileDamagedIsReadWithoutHarmAndTheNextSaveHolds) {
    const int rounds = testing_support::DamageRounds(kUsualRounds);
    for (const StoredFile& file : EveryStoredFile()) {
        SCOPED_TRACE(file.name);
        // What the game reads from no file at all, and from the good file.
        std::string nothing, good, goodText;
        {
            // Has a folder of its own because `play` also saves, and what it leaves behind would
            // no longer be "no file" for the next step.
            Folder f;
            nothing = Guarded(file, f.dir);
        }
        {
            Folder f;
            file.write(f.dir);
            // Taken before `play` runs, as that changes the file.
            goodText = f.Read(file.name);
            ASSERT_FALSE(goodText.empty());
            good = Guarded(file, f.dir);
            // (The catalogue's built-in copy is the same catalogue.)
            if (file.name != "metadata.txt") {
                EXPECT_NE(good, nothing) << "the good file reads as something";
            }
        }
        for (DamageKind kind : testing_support::kEveryDamage) {
            for (int round = 0; round < rounds; ++round) {
                // Made from the file, the kind and the round, so a case gets the same damage
                // whichever cases ran before it. The trace below gives the base seed needed to
                // repeat it.
                const std::uint64_t seed = testing_support::CaseSeed(file.name, kind, round);
                std::mt19937_64 random(seed);
                const std::string damaged = testing_support::Damaged(goodText, kind, random);
                SCOPED_TRACE(std::string(testing_support::DamageName(kind)) + ", round " +
                             std::to_string(round) + " of seed " +
                             std::to_string(testing_support::DamageSeed()));
                Folder f;
                // The good file is written even though it is replaced at once: this makes its
                // folders and whatever the game stores beside it, such as the preferences.
                file.write(f.dir);
                f.Write(file.name, damaged);
                // Has to come after the damaged text is in place and before the first read, or the
                // cache's reader would meet a hash of the good text.
                if (file.afterDamage) file.afterDamage(f.dir, damaged);
                const std::string read = Guarded(file, f.dir);
                // Text that is no JSON object at all is a file nothing can be read from; an object
                // that holds nothing of use reads as nothing stored.
                auto parsed = platform::json::Parse(damaged);
                // Cut-off text such as {"a": 1 counts as unreadable, and so does a plain array
                // such as [1, 2]. An empty file doesn't, as it holds nothing worth keeping.
                const bool unreadable = !damaged.empty() && !(parsed && parsed->is_object());
                // A copy is asked for only when the reader also got nothing out of the file. If it
                // rescued a part, its line differs from the one for no file and this check is left
                // out.
                if (file.keepsUnreadable && read == nothing && unreadable) {
                    EXPECT_TRUE(SomeFileHolds(f.root, damaged))
                        << "an unreadable file was not kept: " << damaged;
                }
                if (file.marker) {
                    // The same folder is played a second time, so this read meets what the first
                    // one saved over the damage.
                    const std::string again = Guarded(file, f.dir);
                    EXPECT_NE(again.find(*file.marker), std::string::npos)
                        << "the save after the damage did not hold: " << again;
                }
                f.ExpectNothingOutside();
            }
        }
    }
}

TEST(StoredFilesDamage, AFileDamagedAgainNeverReplacesTheCopyKeptTheFirstTime) {
    // Neither text is a JSON object: one breaks off and the other begins with a control byte. The
    // escape ends at the "s" because that is no hex digit; a word starting with a to f would be
    // drawn into it.
    const std::string damages[] = {"{\"first\": [1, 2", "\x01second damage"};
    for (const StoredFile& file : EveryStoredFile()) {
        if (!file.keepsUnreadable) continue;
        SCOPED_TRACE(file.name);
        Folder f;
        file.write(f.dir);
        // Playing after each damage saves a good file again, so the second text damages a file
        // that has already been replaced once.
        for (const std::string& damaged : damages) {
            f.Write(file.name, damaged);
            (void)Guarded(file, f.dir);
        }
        // Checked only after both rounds. Looking after each one would miss a second copy that
        // took the place of the first.
        for (const std::string& damaged : damages) EXPECT_TRUE(SomeFileHolds(f.root, damaged)) << damaged;
    }
}

}  // namespace
