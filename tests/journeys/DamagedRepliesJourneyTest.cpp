// The whole game on the built-in service with a bad network in between: the answers of one kind
// (log-in and sign-up, configuration, catalogue, other rows, server time, pictures, archives) are
// cut short, emptied, replaced by noise or given wrong kinds of JSON values, from a seed. The game
// reaches its menu with a catalogue, keeps the good stored copies and the remembered player, writes
// nothing outside its folder, and a pack whose archives came damaged never counts as downloaded.
// TESSORA_DAMAGE_ROUNDS runs more rounds by hand, TESSORA_DAMAGE_SEED another seed.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "catalogue/KTMetaDataModel.h"
#include "catalogue/KTSubCategoryModel.h"
#include "catalogue/KTUserModel.h"
#include "core/GameDirector.h"
#include "core/KTConstants.h"
#include "core/KTHashedTextCache.h"
#include "core/UtilityStorage.h"
#include "driver/Driver.h"
#include "engine/core/World.h"
#include "journeys/StartUpJourney.h"
#include "platform/DataDir.h"
#include "platform/PrefStore.h"
#include "platform/TempFolder.h"
#include "shop/download/KTStoreKitHandler.h"
#include "support/DamagingTransport.h"

namespace journeys {
namespace {

namespace fs = std::filesystem;
using testing_support::DamageKind;
using testing_support::DamagingTransport;

constexpr int kUsualRounds = 1;
constexpr double kStartGuardSeconds = 40;
constexpr const char* kDataFolder = "data";

struct ReplyKind {
    const char* name;
    std::vector<std::string> parts;  // of the request lines whose answers are damaged
};

// The name does more than label a case: it goes into the case seed, so renaming a kind changes the
// damage it gets, and its letters and digits become the test's name.
const ReplyKind kStartReplies[] = {
    {"log-in and sign-up", {"/parse/users", "/parse/login"}},
    {"configuration", {"classes/Configurations"}},
    {"catalogue", {"classes/MetaData", "/parse/files/"}},
    {"rows", {"/parse/classes/"}},
    {"server time", {"/parse/functions/"}},
    {"pictures", {".jpg", ".png"}},
};

// Runs the game with a damaging transport between it and the service, and looks at its folder once
// it is closed. Members are destroyed in reverse order, so a game still running after a failed
// assertion goes first, while the transport and the folder it uses still exist.
class DamagedReplies : public ::testing::Test {
  protected:
    platform::testing::TempFolder outer;
    // One level below the temporary folder, so that a file written beside the data folder still
    // lands where ExpectNothingOutside can see it.
    fs::path root = outer.path() / kDataFolder;
    std::shared_ptr<DamagingTransport> between;
    std::unique_ptr<driver::Driver> game;

    // Can be called again after Close, over the same folder, which is how a later start is made.
    // The folder is created each time because a test may have removed it. A fatal failure here
    // only leaves this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void Start() {
        fs::create_directories(root);
        driver::DriverOptions options;
        options.game.dataDir = root.string();
        // Each start gets a new transport with nothing damaged yet. The fixture shares ownership
        // of it with the game, so a test can turn damage on and off during play and still read the
        // counts after Close.
        options.between = [this](std::shared_ptr<platform::HttpTransport> next) {
            between = std::make_shared<DamagingTransport>(std::move(next));
            return between;
        };
        std::string error;
        game = driver::Driver::Start(options, error);
        ASSERT_TRUE(game) << error;
    }
    // Looks for the menu scene before each quarter-second wait, so at most 40 / 0.25 = 160 waits.
    // The guard counts the time asked of the game, not the clock. Returns false when time runs out
    // or when the game ends by itself; the extra 0.1 seconds let the menu run a little before it
    // is examined.
    bool ReachMenu() {
        constexpr double kStep = 0.25;
        for (double t = 0; t < kStartGuardSeconds && !game->ended(); t += kStep) {
            if (game->world().findScene(KTConstants::MENU_SCENE)) {
                game->wait(0.1);
                return true;
            }
            game->wait(kStep);
        }
        return false;
    }
    // Does nothing when no game is running, so it may follow a failed start. Stored files are
    // checked only after this, when the game no longer writes them.
    void Close() {
        if (game) game->quit();
        game.reset();
    }
    GameDirector* Hub() { return GameDirector::Instance(game->world()); }
    // Empty when there is no director or no user yet, so a caller that compares players must first
    // make sure it holds a real id.
    std::string Player() { return Hub() && Hub()->UserModel ? Hub()->UserModel->Id() : std::string(); }
    std::string AllSeen() const {
        std::string all;
        for (const std::string& line : between->Seen()) all += "\n  " + line;
        return all;
    }

    // With the game closed: the stored catalogue and configuration that would serve the next
    // start read as whole documents, when there are any.
    void ExpectGoodStoredCopies() {
        auto dir = platform::DataDir::Open(root);
        ASSERT_TRUE(dir);
        platform::PrefStore prefs(*dir);
        (void)prefs.Load();
        KTHashedTextCache catalogue(*dir, prefs, KTHashedTextCache::kMetaData);
        // Having no stored copy passes, since a damaged first start may leave nothing worth
        // keeping. A copy that exists must read as a catalogue and list at least one pack.
        if (auto text = catalogue.Read()) {
            auto read = KTDataModel::KTMetaDataModel::FromText(*text, false);
            ASSERT_TRUE(read) << "a damaged catalogue became the stored copy";
            EXPECT_FALSE(read->_subCategoryModelList.empty());
        }
        KTHashedTextCache configuration(*dir, prefs, KTHashedTextCache::kConfigurations);
        if (auto text = configuration.Read()) {
            // Parsing alone would not do: a bare number or string is valid JSON too, and damage
            // that swaps the kinds of values can produce one.
            auto read = platform::json::Parse(*text);
            EXPECT_TRUE(read && read->is_object()) << "a damaged configuration became the stored copy";
        }
    }
    void ExpectNothingOutside() const {
        for (const auto& entry : fs::directory_iterator(outer.path()))
            EXPECT_EQ(entry.path().filename(), kDataFolder) << "written outside the app data folder";
    }
};

// The parameter is mixed in here and not in the base, so the archive test can use the same fixture
// as a plain TEST_F.
class DamagedStartReplies : public DamagedReplies, public ::testing::WithParamInterface<ReplyKind> {};

// A first start, and later starts of a player the game remembers (who is not signed in again).
TEST_P(DamagedStartReplies, TheGameStartsAndKeepsWhatWasGood) {
    const ReplyKind& reply = GetParam();
    const int rounds = testing_support::DamageRounds(kUsualRounds);
    int damaged = 0;
    // One start under damage, from launch to the checks on the closed folder. It serves both loops
    // below: whether it is a first or a later start depends only on what the folder holds when it
    // is called.
    auto damagedStart = [&](DamageKind kind, int round, const char* which) {
        SCOPED_TRACE(std::string(reply.name) + ", " + testing_support::DamageName(kind) + ", " + which +
                     ", round " + std::to_string(round) + " of seed " +
                     std::to_string(testing_support::DamageSeed()));
        ASSERT_NO_FATAL_FAILURE(Start());
        // Set before ReachMenu first lets the game run on, so the requests of the start-up meet
        // it. The seed is made from the kind of reply, the sort of start, the damage and the
        // round, so a failing case can be repeated by itself.
        between->Damage(reply.parts, kind,
                        testing_support::CaseSeed(reply.name + std::string(which), kind, round));
        ASSERT_TRUE(ReachMenu()) << "asked for:" << AllSeen();
        ASSERT_TRUE(Hub()->MetaDataModel);
        EXPECT_FALSE(Hub()->MetaDataModel->_subCategoryModelList.empty());
        // Added up here because the next Start replaces the transport, and its count with it.
        damaged += between->DamagedCount();
        Close();
        ASSERT_NO_FATAL_FAILURE(ExpectGoodStoredCopies());
        ExpectNothingOutside();
    };

    for (DamageKind kind : testing_support::kEveryDamage) {
        for (int round = 0; round < rounds; ++round) {
            ASSERT_NO_FATAL_FAILURE(damagedStart(kind, round, "first start"));
            // An empty folder makes the next round a first start again.
            std::filesystem::remove_all(root);
        }
    }

    // The folder was wiped after the last round, so this undamaged start signs up the player that
    // the later starts must remember.
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(ReachMenu());
    const std::string player = Player();
    ASSERT_FALSE(player.empty());
    Close();
    // The folder is not wiped between these rounds. Each start inherits what the damaged ones
    // before it left, so a bad copy that was stored would also harm the rounds after it.
    for (DamageKind kind : testing_support::kEveryDamage)
        for (int round = 0; round < rounds; ++round)
            ASSERT_NO_FATAL_FAILURE(damagedStart(kind, round, "later start"));
    // Without this the test could pass with nothing damaged, for instance if a request path
    // changed and no part matched any longer.
    EXPECT_GT(damaged, 0) << "no answer of this kind was asked for";

    // Back on a good network, the same player with the same catalogue.
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(ReachMenu());
    EXPECT_EQ(Player(), player) << "the remembered player was lost";
    EXPECT_FALSE(Hub()->MetaDataModel->_subCategoryModelList.empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedStartReplies, ::testing::ValuesIn(kStartReplies),
                         [](const auto& info) {
                             // Test names take no spaces or hyphens, so "log-in and sign-up"
                             // becomes "loginandsignup". The cast is needed because isalnum is
                             // undefined for negative char values.
                             std::string name;
                             for (char c : std::string(info.param.name))
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

// Looks for exactly this state between frames, so it suits states in which the queue rests until
// something acts on it, such as Failed and Complete. A state that comes and goes between two looks
// would be missed.
bool Reaches(driver::Driver& game, KTStoreKitHandler::State state) {
    KTStoreKitHandler* queue = KTStoreKitHandler::Instance(game.world());
    return FramesUntilInRealTime(game, [&] { return queue->CurrentState() == state; });
}

// All rounds run in one game session, so each has to leave the queue and the disk as it found
// them. The second DataDir over the same folder shows what is on disk, apart from what the running
// game believes.
TEST_F(DamagedReplies, APackWhoseArchivesCameDamagedIsNotDownloadedAndComesWholeOnRetry) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(ReachMenu());
    std::shared_ptr<KTDataModel::KTSubCategoryModel> pack;
    for (const auto& p : Hub()->MetaDataModel->_subCategoryModelList)
        if (p && p->SubCatName() == "Mountain Views") pack = p;
    ASSERT_TRUE(pack);
    auto dir = platform::DataDir::Open(root);
    ASSERT_TRUE(dir);
    KTStoreKitHandler* queue = KTStoreKitHandler::Instance(game->world());

    const int rounds = testing_support::DamageRounds(kUsualRounds);
    for (DamageKind kind : testing_support::kEveryDamage) {
        for (int round = 0; round < rounds; ++round) {
            SCOPED_TRACE(std::string(testing_support::DamageName(kind)) + ", round " + std::to_string(round) +
                         " of seed " + std::to_string(testing_support::DamageSeed()));
            between->Damage({".zip"}, kind, testing_support::CaseSeed("archives", kind, round));
            queue->RewardFreePack(pack);
            ASSERT_TRUE(Reaches(*game, KTStoreKitHandler::State::Failed)) << "asked for:" << AllSeen();
            // Ties the failure to the damage: a download that failed with no archive damaged would
            // have failed for another reason.
            EXPECT_GT(between->DamagedCount(), 0) << "asked for:" << AllSeen();
            EXPECT_FALSE(Utility::IsDownloaded(*dir, *pack)) << "half a pack counts as downloaded";
            // Checked as well as the disk, since the pack's progress in memory could claim it is
            // done by itself.
            EXPECT_NE(pack->Progress(), KTStoreKitHandler::kDoneProgress);
            // Retry on a good network brings the whole pack in.
            between->Stop();
            // The pack is not handed over again, so this also shows that the queue kept it after
            // the failure.
            queue->RetryButtonClicked();
            ASSERT_TRUE(Reaches(*game, KTStoreKitHandler::State::Complete));
            EXPECT_TRUE(Utility::IsDownloaded(*dir, *pack));
            queue->ResetProgressBar();
            // Without this the pack would still count as downloaded in the next round, and the
            // check for half a pack would fail whatever the damage did.
            ASSERT_TRUE(dir->RemoveTree("Mountain Views"));
            ExpectNothingOutside();
        }
    }
}

}  // namespace
}  // namespace journeys
