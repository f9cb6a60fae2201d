// The start-up's player step where the backend refuses: sign-ups that fail, and a change of
// player that the developer panel asked for.
#include <gtest/gtest.h>

#include "catalogue/KTNetworkController.h"
#include "catalogue/KTUserModel.h"
#include "core/GameDirector.h"
#include "core/KTConstants.h"
#include "scenes/GameScenes.h"
#include "support/GameFixture.h"
#include "support/ScriptedTransport.h"

namespace {

using testing_support::GameFixture;
using testing_support::ScriptedTransport;

class PlayerStep : public ::testing::Test {
  protected:
    void SetUp() override {
        // The scripted transport wraps the fixture's service and records the requests it sees. It
        // has to be in the context before Launch hands that context to the scenes.
        script = std::make_shared<ScriptedTransport>(game.service);
        game.context.transport = script;
        // The archives are someone else's test: mark them unpacked.
        game.prefs().SetInt("loadAssetsNew", 19);
        for (const char* folder : {"Shop", "Promotion", "HD"}) ASSERT_TRUE(game.dir().MakeFolders(folder));
    }
    // Registers the scenes, loads the loading scene and steps until the menu scene exists. The
    // result is false if the menu has not come up within the limit of 40.
    bool Launch() {
        scenes::RegisterGameScenes(game.world(), game.context);
        game.world().loadScene(scenes::kLoadingScene);
        return game.StepUntil([&] { return game.world().findScene(KTConstants::MENU_SCENE) != nullptr; }, 40);
    }
    // Entries in the record start with the method and a space, so this counts only POST requests
    // whose text contains the given part.
    int Posts(const std::string& part) const {
        return static_cast<int>(
            std::count_if(script->seen.begin(), script->seen.end(), [&](const std::string& s) {
                return s.starts_with("POST ") && s.find(part) != std::string::npos;
            }));
    }

    GameFixture game;
    std::shared_ptr<ScriptedTransport> script;
};

TEST_F(PlayerStep, FourFailedSignUpsLeaveFourStateRowsAndNoPlayer) {
    // The refusal holds for every attempt, not just the first. The start-up gives up after four
    // tries and still reaches the menu, only without a player.
    script->Answer("POST http://backend.tessora.local:1337/parse/users", 400,
                   R"({"code":202,"error":"Account already exists for this username."})");
    ASSERT_TRUE(Launch());
    GameDirector* hub = GameDirector::Instance(game.world());
    // One state row is posted per attempt, so the two counts match.
    EXPECT_EQ(Posts("/classes/UserState"), 4);
    EXPECT_EQ(Posts("/parse/users"), 4);
    EXPECT_FALSE(hub->UserModel);
    EXPECT_FALSE(hub->Network()->isConnected);
}

TEST_F(PlayerStep, AChangeOfPlayerToAnUnknownNameIsForgottenAndANewPlayerSignedUp) {
    game.prefs().SetString("ChangeUser", "nobody-knows-me");
    ASSERT_TRUE(Launch());
    GameDirector* hub = GameDirector::Instance(game.world());
    // The request is dropped although it failed; if the key stayed, the next start would ask for
    // the same unknown player again.
    EXPECT_FALSE(game.prefs().Has("ChangeUser"));
    ASSERT_TRUE(hub->UserModel);
    EXPECT_EQ(Posts("/parse/users"), 1);
}

TEST_F(PlayerStep, AnEmptyChangeOfPlayerIsForgotten) {
    game.prefs().SetString("ChangeUser", "");
    ASSERT_TRUE(Launch());
    // The test asks whether the key exists, because reading its value could not tell an empty
    // request from a removed one.
    EXPECT_FALSE(game.prefs().Has("ChangeUser"));
    EXPECT_TRUE(GameDirector::Instance(game.world())->UserModel);
}

}  // namespace
