// The hub: its first frame, the device class, the clock and its retries, the day marks, the
// announcement list, saving the game state and the rate-us action.
#include <gtest/gtest.h>

#include "catalogue/KTMetaDataModel.h"
#include "catalogue/KTNetworkController.h"
#include "catalogue/KTUserModel.h"
#include "core/GameDirector.h"
#include "core/KTConfigurationModel.h"
#include "core/KTConstants.h"
#include "core/KTHubServices.h"
#include "support/GameFixture.h"
#include "support/ScriptedTransport.h"

namespace {

using platform::Json;
using testing_support::GameFixture;
using testing_support::ScriptedTransport;

// The saved game state, as the puzzle play will provide it.
class FakeStore : public engine::Component, public IKTGameStateStore {
  public:
    // Ids for which a progress record is reported; a test fills this before it saves.
    std::vector<std::string> progress;
    // The requests received, in order, so that a test can check both which calls were made and
    // their sequence.
    std::vector<std::string> calls;
    bool HasProgressRecord(std::string_view id) const override {
        return std::find(progress.begin(), progress.end(), id) != progress.end();
    }
    void SaveBoardAndPuzzleStates(std::string_view id) override {
        calls.push_back("board " + std::string(id));
    }
    void SavePuzzleStates() override { calls.push_back("states"); }
    void RemovePack(std::string_view name) override { calls.push_back("remove " + std::string(name)); }
};

// The music switch is saved as 0 before the hub exists and is read during the first frame. The
// sound effects switch is never saved here, which counts as on.
TEST(GameDirector, TheFirstFrameReadsTheSoundSwitches) {
    GameFixture game(false);
    game.prefs().SetInt("musicState", 0);
    GameDirector& hub = game.AddHub();
    game.Step();
    EXPECT_EQ(hub.DEVICE_TYPE, "Android");
    EXPECT_FALSE(hub.gameSettings.musicEnabled);
    EXPECT_TRUE(hub.gameSettings.sfxEnabled);
    EXPECT_TRUE(hub.timerRunning);
}

// The size is the diagonal in pixels divided by the dots per inch. 1920x1080 has a diagonal of
// about 2203, which at 420 dpi is 5.2 inches: a phone, whichever way it is turned. 2048x1536 gives
// 2560, at 264 dpi 9.7 inches: no phone. A density of 0 gives no size and counts as no phone.
TEST(GameDirector, PhonesAreScreensUnderSixAndAHalfInches) {
    struct Case {
        int w, h;
        float dpi;
        bool phone;
    } cases[] = {
        {1920, 1080, 420, true}, {2048, 1536, 264, false}, {1080, 1920, 420, true}, {2048, 1536, 0, false}};
    for (const Case& c : cases) {
        GameFixture game(false);
        // The screen is set before the hub is added, and a new fixture per case keeps one answer
        // from carrying over to the next.
        game.world().setScreen({c.w, c.h, c.dpi});
        GameDirector& hub = game.AddHub();
        EXPECT_EQ(hub.IsDevicePhone(), c.phone) << c.w << "x" << c.h << "@" << c.dpi;
    }
}

// Two marks are stored under separate keys with their parts in different order: for 5 March 2031
// the picture mark is day first, "532031", and the thumbnail mark month first, "352031". Each has
// to be compared with a text built in its own order, or the date would look changed when it is
// not.
TEST(GameDirector, DayMarksCompareTheirOwnTexts) {
    GameFixture game(false);
    GameDirector& hub = game.AddHub();
    hub.day = 5, hub.month = 3, hub.year = 2031;
    // Nothing is saved yet, so the date counts as changed.
    hub.SetIsDateChanged();
    EXPECT_TRUE(hub.isDateChanged);
    hub.DetIsDateChangedAfterDownloadingImage();
    EXPECT_EQ(game.prefs().GetString("saveDate"), "532031");
    // The mark saved just before is for the same day, so the answer turns to false.
    hub.SetIsDateChanged();
    EXPECT_FALSE(hub.isDateChanged);
    hub.DetIsDateChangedAfterDownloadingThumbnail();
    // No separators or leading zeros are written, so both dates give "1112031".
    EXPECT_EQ(game.prefs().GetString("saveThumbnail"), "352031");
    // Kept as the game has always written them: 1 November and 11 January read alike.
    EXPECT_EQ(GameDirector::DayMark(1, 11, 2031), GameDirector::DayMark(11, 1, 2031));
}

// Knowing the server time is not enough to move the clock: three seconds without a subscriber
// leave the date as it was.
TEST(GameDirector, TheClockTicksOnlyWithAListenerAndTheServerTime) {
    GameFixture game(false);
    GameDirector& hub = game.AddHub();
    game.Step();
    hub.isServerTimeFetched = true;
    hub.heartbeatCallCompleted = true;
    // Two seconds before midnight, so that three ticks carry the date into 6 March.
    hub.CurrentDate = *platform::DateTime::FromCivil(2031, 3, 5, 23, 59, 58);
    game.Seconds(3);
    EXPECT_EQ(hub.CurrentDate, *platform::DateTime::FromCivil(2031, 3, 5, 23, 59, 58));

    struct Listener : engine::Component {
        std::vector<bool> ticks;
        void OnTick(bool refresh) { ticks.push_back(refresh); }
    };
    auto& listener = game.world().activeScene()->createObject("Countdown").add<Listener>();
    hub.TimerTick.subscribe(&listener, &Listener::OnTick);
    // The extra tenth of a second leaves room for the third tick to fall inside the run.
    game.Seconds(3.1);
    ASSERT_GE(listener.ticks.size(), 3u);
    // The first tick after the clock started says so; the next ones do not.
    EXPECT_TRUE(listener.ticks.front());
    EXPECT_FALSE(listener.ticks.back());
    EXPECT_GT(hub.CurrentDate, *platform::DateTime::FromCivil(2031, 3, 6));
    // The clock does not move the date of the last reply.
    EXPECT_EQ(hub.day, 0);
}

// The first resume belongs to the start of the game and clears firstRun without a heartbeat. The
// pause and resume after it send one, which is why the total is 1 and not 2.
TEST(GameDirector, AReturnFromTheBackgroundRestartsTheClockAndSendsAHeartbeat) {
    auto script = std::make_shared<ScriptedTransport>();
    script->Hold("updateTime");
    GameFixture game(false, script);
    GameDirector& hub = game.AddHub();
    game.Step();
    game.world().app().pause(false);  // the resume every start raises
    EXPECT_FALSE(hub.firstRun);
    game.world().app().pause(true);
    game.world().app().pause(false);
    game.Step();
    EXPECT_EQ(std::count_if(script->seen.begin(), script->seen.end(),
                            [](const std::string& s) { return s.find("updateTime") != std::string::npos; }),
              1);
    // Either flag will do: the restart may still be waiting or may already have happened.
    EXPECT_TRUE(hub.refreshTimer || hub.timerRunning);

    // With a purchase in progress the same pause and resume sends nothing, so the count, which
    // covers the whole test, is still 1.
    hub.IsInAppPurchase = true;
    game.world().app().pause(true);
    game.world().app().pause(false);
    game.Step();
    EXPECT_EQ(std::count_if(script->seen.begin(), script->seen.end(),
                            [](const std::string& s) { return s.find("updateTime") != std::string::npos; }),
              1);
}

// The first beat comes ten seconds after the check starts, not at once: none after 9.5 seconds,
// one after 10.5. A failed reply leaves the time unknown but marks the call as completed, and the
// beats go on until a good reply arrives.
TEST(GameDirector, TheHeartbeatRepeatsEveryTenSecondsUntilTheTimeIsKnown) {
    auto script = std::make_shared<ScriptedTransport>();
    script->Answer("updateTime", 500, "busy");
    GameFixture game(false, script);
    GameDirector& hub = game.AddHub();
    game.Step();
    hub.CheckNetworkConnectivity();
    // Counts matching requests in the transport's list at the moment of the call, so it can be
    // asked again after each wait.
    auto beats = [&] {
        return std::count_if(script->seen.begin(), script->seen.end(),
                             [](const std::string& s) { return s.find("updateTime") != std::string::npos; });
    };
    game.Seconds(9.5);
    EXPECT_EQ(beats(), 0);
    game.Seconds(1);
    EXPECT_EQ(beats(), 1);
    EXPECT_FALSE(hub.isServerTimeFetched);
    EXPECT_TRUE(hub.heartbeatCallCompleted);

    script->Forget();
    script->Answer("updateTime", 200, R"({"result":{"status":2000,"data":{"serverTime":1930219200000}}})");
    game.Seconds(10);
    EXPECT_TRUE(hub.isServerTimeFetched);
    // Taken after the good reply; the next thirty seconds would hold about three more beats if the
    // repeating had not stopped.
    long after = beats();
    game.Seconds(30);
    EXPECT_EQ(beats(), after);
}

// A catalogue with three enabled announcements, a disabled one and one for a pack the player has.
std::shared_ptr<KTDataModel::KTMetaDataModel> AnnouncingCatalogue() {
    // The packs share one "directoryURL", so requests for their pictures can be told apart by
    // number but not by path.
    Json packs = Json::array();
    for (const char* id : {"a", "b", "c", "d", "owned"})
        packs.push_back(
            {{"objectId", id}, {"subCatname", std::string("Pack ") + id}, {"directoryURL", "packs/x"}});
    Json offers = Json::array();
    // The two offers to be skipped come first. A list that merely took the first two entries would
    // hold "owned" and "d" and fail the test.
    offers.push_back({{"popupId", "1"}, {"packId", "owned"}, {"isEnabled", "true"}});
    offers.push_back({{"popupId", "2"}, {"packId", "d"}, {"isEnabled", "false"}});
    for (const char* id : {"a", "b", "c"})
        offers.push_back({{"popupId", id}, {"packId", id}, {"isEnabled", "true"}});
    // The nested braces make "Categories" a list with one category that holds all the packs.
    Json document = {{"Categories", {{{"objectId", "cat"}, {"name", "All"}, {"subcategories", packs}}}},
                     {"OfferPacks", offers}};
    return std::make_shared<KTDataModel::KTMetaDataModel>(document, false);
}

// Of the five offers "owned" falls out because the player has that pack and "d" because it is
// disabled. "a" and "b" fill the list, and "c" is left over by the limit of two.
TEST(GameDirector, TheAnnouncementListTakesTheFirstTwoOffersForPacksNotOwned) {
    auto script = std::make_shared<ScriptedTransport>();
    script->Hold("newPack");
    GameFixture game(false, script);
    GameDirector& hub = game.AddHub();
    hub.MetaDataModel = AnnouncingCatalogue();
    hub.UserModel = std::make_shared<KTDataModel::KTUserModel>();
    // Adds the pack to the player's list without saving it; the filter reads the list in memory.
    hub.UserModel->UserStateModel().SetPurchaseItemInState("owned", false);

    hub.SetOfferPack();
    ASSERT_TRUE(hub.offerPacks);
    EXPECT_TRUE(hub.offerPacks->empty());  // the switch is off
    EXPECT_FALSE(hub.isOfferPackAvailable);

    // The same hub is asked again, so the list has to be rebuilt and not kept from the call made
    // with the switch off.
    hub.Configuration()._showOfferPopup = true;
    hub.SetOfferPack();
    // The size is asserted, not just expected, because the next lines index into the list.
    ASSERT_EQ(hub.offerPacks->size(), 2u);
    EXPECT_EQ((*hub.offerPacks)[0].PackId, "a");
    EXPECT_EQ((*hub.offerPacks)[1].PackId, "b");
    EXPECT_TRUE(hub.isOfferPackAvailable);
    game.Step();
    // One picture request for each listed pack; the offers left out must not cause any.
    EXPECT_EQ(std::count_if(script->seen.begin(), script->seen.end(),
                            [](const std::string& s) { return s.find("/newPack") != std::string::npos; }),
              2);
}

// A file of zero bytes, such as a broken download might leave, does not count as a stored picture.
// The first call fetches and replaces it, and the second finds a filled file and sends no request.
TEST(GameDirector, AnAnnouncementPictureIsStoredOnceAndAnEmptyFileIsFetchedAgain) {
    // A real encoded picture serves as the reply body, so that it can also be decoded as one.
    auto picture = engine::Texture::Create(8, 8, engine::Color{1, 2, 3, 255})->encodeJpg();
    auto script = std::make_shared<ScriptedTransport>();
    script->Answer("packs/x/newPack-hd.jpg", 200, std::string(picture->begin(), picture->end()));
    GameFixture game(false, script);
    GameDirector& hub = game.AddHub();
    game.Step();
    // The script answers the "-hd" name, which is the one asked for when the device is not a
    // phone.
    hub.isPhone = false;
    auto catalogue = AnnouncingCatalogue();
    auto pack = catalogue->GetSubcategoryWithId("a");
    // The folder bears the pack's name, "Pack a", not its id "a".
    ASSERT_TRUE(game.dir().MakeFolders("Pack a"));
    ASSERT_TRUE(game.dir().WriteFile("Pack a/newPack.jpg", std::string()));
    hub.DownloadNewPackThumbnail(*pack);
    game.Step(3);
    auto stored = game.dir().ReadBytes("Pack a/newPack.jpg");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->size(), picture->size());
    std::size_t asked = script->seen.size();
    hub.DownloadNewPackThumbnail(*pack);
    game.Step(3);
    EXPECT_EQ(script->seen.size(), asked);
}

// Three cases in a row: a puzzle with a progress record saves its board, one without a record but
// just won saves the states, and one with neither saves nothing. Two calls are therefore expected
// from three saves.
TEST(GameDirector, SavingTheStateTakesTheProgressRecordOrTheWin) {
    GameFixture game(false);
    GameDirector& hub = game.AddHub();
    hub.SaveGameState();  // no saved-state service: logged, nothing else

    // The store joins the hub's own object after the hub has already been asked to save once, so
    // the hub must look for it at the time of saving.
    auto& store = hub.object().add<FakeStore>();
    store.progress = {"Forest_3"};
    hub.currentPuzzleID = "Forest_3";
    hub.SaveGameState();
    hub.currentPuzzleID = "Forest_4";
    hub.Constants().IS_WON = true;
    hub.SaveGameState();
    hub.Constants().IS_WON = false;
    hub.SaveGameState();
    EXPECT_EQ(store.calls, (std::vector<std::string>{"board Forest_3", "states"}));

    store.calls.clear();
    // An ordinary pack name leaves the saved state alone; "Puzzle of the Day" is removed, and the
    // states are saved after the removal.
    hub.RemoveSubcategoryFromGameState("Forest");
    EXPECT_TRUE(store.calls.empty());
    hub.RemoveSubcategoryFromGameState("Puzzle of the Day");
    EXPECT_EQ(store.calls, (std::vector<std::string>{"remove Puzzle of the Day", "states"}));
}

// The user group is the digit that ends the display name: "Player0427" is in group "7", which the
// setting "3;7" includes. "Ada" ends in a letter and so has no group, which turns the feature off
// for that player.
TEST(GameDirector, RateUsOpensTheStoreLinkAndTheRandomPuzzleNeedsAGroup) {
    GameFixture game(false);
    GameDirector& hub = game.AddHub();
    game.Step();
    hub.Configuration()._storeLink = "https://store.example/tessora";
    hub.RateUs();
    ASSERT_EQ(game.links.opened.size(), 1u);
    EXPECT_EQ(game.links.opened[0], "https://store.example/tessora");

    // No user model has been set yet, and the answer is an empty value, not a failure.
    EXPECT_FALSE(hub.GetUserGroup());
    hub.UserModel = std::make_shared<KTDataModel::KTUserModel>();
    hub.UserModel->SetDisplayName("Player0427");
    EXPECT_EQ(*hub.GetUserGroup(), "7");
    hub.Configuration()._featureRandomPuzzleForAdTesting = "3;7";
    EXPECT_TRUE(hub.IsFeatureRandomForAdForCurrentUserEnabled());
    hub.UserModel->SetDisplayName("Ada");
    EXPECT_FALSE(hub.GetUserGroup());
    EXPECT_FALSE(hub.IsFeatureRandomForAdForCurrentUserEnabled());
    EXPECT_FALSE(hub.IsFeatureRandomPuzzleForAdEnabled());
}

}  // namespace
