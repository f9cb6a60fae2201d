// The hidden developer panel, played through the driver: its code tapped in the screen's top
// corners (taps that the game under them still gets), every button pressed, the REST key shown
// masked, a panel opened before the player is known, and a server switch that the next start
// takes and its reset undoes.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "catalogue/KTServerMigration.h"
#include "catalogue/KTUserModel.h"
#include "core/GameDirector.h"
#include "core/KTConfigurationModel.h"
#include "core/KTConstants.h"
#include "devtools/DevTool.h"
#include "engine/core/World.h"
#include "engine/draw/Image.h"
#include "engine/draw/ScreenView.h"
#include "engine/ui/widgets/InputField.h"
#include "journeys/play/PlayJourney.h"
#include "platform/Json.h"
#include "platform/PrefStore.h"
#include "play/GamePlayManager.h"
#include "play/KTInGameMenuController.h"
#include "services/SoundFxManager.h"
#include "shop/download/ImageDownloadScript.h"

namespace journeys {
namespace {

class DevPanel : public PlayJourney {
  protected:
    DevTool* Tool() { return DevTool::Instance(game->world()); }
    // The middle of an opening corner, in device pixels.
    glm::vec2 Corner(bool left) {
        const auto& screen = game->world().screen();
        const float inset = 40.0f * static_cast<float>(screen.height) / 1536;
        return {left ? inset : static_cast<float>(screen.width) - inset, inset};
    }
    void TapCode(const std::string& letters, double apart = 0.3) {
        for (char c : letters) {
            game->tap(Corner(c == 'l'));
            game->wait(apart);
        }
    }
    void OpenPanel() {
        TapCode("rrrlll");
        ASSERT_TRUE(Tool()->PanelShown());
        ASSERT_TRUE(OnScreen("Developer"));
    }
    engine::InputField* Field(const std::string& name) {
        DevTool* tool = Tool();
        const std::map<std::string, engine::Handle<engine::InputField>> fields{
            {"Display name", tool->currentUserDisplayNameInput},
            {"Test groups", tool->featureRandomPuzzleForAdGroupsInput},
            {"User name", tool->UsernameInput},
            {"Server", tool->ParseServerURLInput},
            {"Functions", tool->ParseAPIURLInput},
            {"App id", tool->ParseAppIdInput},
            {"REST key", tool->ParseAPIKeyInput},
            {"Bucket", tool->awsNewBucketInput}};
        auto it = fields.find(name);
        return it == fields.end() ? nullptr : it->second.get();
    }
    // Gives the field the focus by a tap, as a player would, and types into it.
    void Type(const std::string& name, const std::string& text) {
        engine::InputField* input = Field(name);
        ASSERT_TRUE(input) << name;
        Press("Input - " + name);
        ASSERT_TRUE(input->isFocused()) << name;
        input->setText("");
        ASSERT_TRUE(game->type(text).ok());
        EXPECT_EQ(input->text(), text);
    }
    platform::PrefStore& Prefs() { return Hub()->Preferences(); }
    void Restart() {
        game->quit();
        game.reset();
        Start("tablet");
        ASSERT_TRUE(ReachMenu());
    }
};

TEST_F(DevPanel, TheCodeOpensThePanelOnItsSixthTapAndAPauseStartsItAgain) {
    Start("tablet");
    ASSERT_TRUE(ReachMenu());
    game->wait(2);
    DevTool* tool = Tool();
    ASSERT_TRUE(tool);
    ASSERT_FALSE(tool->PanelShown());
    ASSERT_FALSE(OnScreen("Developer"));

    TapCode("rrrll");
    EXPECT_FALSE(tool->PanelShown()) << "five taps";
    game->wait(DevTool::kOpenCombinationResetSeconds + 0.2);
    EXPECT_TRUE(tool->CurrentCombination().empty()) << "forgotten after 4 s without a tap";
    TapCode("l");
    EXPECT_FALSE(tool->PanelShown()) << "a pause in the code starts it again";

    // Stray taps before the code do not matter.
    TapCode("lrlrrrlll");
    EXPECT_TRUE(tool->PanelShown());
    EXPECT_TRUE(OnScreen("Developer"));
    ASSERT_NO_FATAL_FAILURE(Type("Bucket", "typed-then-left"));
    Press("Button - Close Developer Panel");
    EXPECT_FALSE(tool->PanelShown());
    EXPECT_FALSE(OnScreen("Button - Switch server"));

    // Shown again, it holds the current values, not what was typed and left.
    TapCode("rrrlll");
    ASSERT_TRUE(tool->PanelShown());
    EXPECT_EQ(Field("Bucket")->text(), Hub()->Constants().BUCKET);
}

TEST_F(DevPanel, TheOpeningCornersTakeNoTapMeantForTheGame) {
    Start("tablet");
    ASSERT_TRUE(ReachMenu());
    ASSERT_TRUE(OpenPuzzle(42, false, true, false));
    ASSERT_FALSE(Play()->inGameMenu->MenuOpen());
    // Folding the view tools on the way in was a tap in the same corner: let the code forget it.
    game->wait(DevTool::kOpenCombinationResetSeconds + 0.2);
    // Whatever control of the game lies under a corner still gets the tap: the pause menu's button
    // lies at the top right, under the right-hand opening button.
    std::optional<engine::ScreenRect> menuButton;
    for (const driver::ScreenObject& o : game->screen())
        if (o.path.ends_with("/Button - Menu")) menuButton = o.rect;
    ASSERT_TRUE(menuButton);
    const float side = 200.0f * static_cast<float>(game->world().screen().height) / 1536;
    const glm::vec2 inBoth{std::max(menuButton->x + 4, game->world().screen().width - side + 4),
                           std::min(menuButton->y + menuButton->h - 4, side - 4)};
    ASSERT_TRUE(menuButton->contains(inBoth)) << "the menu button lies under the corner";
    game->tap(inBoth);
    game->wait(0.6);
    EXPECT_TRUE(Play()->inGameMenu->MenuOpen()) << "the game got the tap";
    EXPECT_EQ(Tool()->CurrentCombination(), "r") << "and the code counted it";

    // The finish button shows the completion screen of the puzzle that runs.
    game->wait(DevTool::kOpenCombinationResetSeconds + 0.2);
    Tool()->ShowDevPanel(true);
    Press("Button - Finish puzzle");
    game->wait(0.5);
    Press("Button - Close Developer Panel");
    game->wait(1);
    EXPECT_TRUE(OnScreen("Button - Done"));
}

TEST_F(DevPanel, EveryButtonDoesItsJob) {
    Start("tablet");
    ASSERT_TRUE(ReachMenu());
    game->wait(2);
    ASSERT_NO_FATAL_FAILURE(OpenPanel());
    DevTool* tool = Tool();

    // A tile picture from the content delivery takes its spinner's place.
    ImageDownloadScript* delivery = tool->deliveryCheck.get();
    ASSERT_TRUE(delivery);
    EXPECT_TRUE(delivery->imageURL.starts_with(Hub()->Constants().CLOUD_FRONT_BASE_URL + "/"))
        << delivery->imageURL;
    engine::Object* spinner = delivery->object().find(std::string(ImageDownloadScript::kActivityIndicator));
    ASSERT_TRUE(spinner);
    for (double t = 0; t < 5 && spinner->activeSelf(); t += 0.1) game->wait(0.1);
    EXPECT_FALSE(spinner->activeSelf());
    auto* picture = delivery->object().get<engine::Image>();
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->enabled() && picture->texture());

    // The REST key shows as dots, whatever it is.
    auto* key = tool->ParseAPIKeyInput.get();
    ASSERT_TRUE(key);
    EXPECT_EQ(key->contentType(), engine::InputField::ContentType::Password);
    ASSERT_NO_FATAL_FAILURE(Type("REST key", "secretKey42"));
    EXPECT_EQ(key->text(), "secretKey42");
    EXPECT_EQ(key->displayedText().find("secret"), std::string::npos);
    EXPECT_FALSE(OnScreen("secretKey42"));

    ASSERT_NO_FATAL_FAILURE(Type("Display name", "Dev Tester"));
    Press("Button - Set name");
    EXPECT_EQ(Hub()->UserModel->DisplayName().value_or(""), "Dev Tester");
    EXPECT_TRUE(OnScreen("Dev Tester"));

    ASSERT_NO_FATAL_FAILURE(Type("Test groups", "1;2"));
    Press("Button - Set groups");
    EXPECT_EQ(Hub()->Configuration()._featureRandomPuzzleForAdTesting, "1;2");

    ASSERT_TRUE(OnScreen("on/off puzzles shuffle(current=True)"));
    Press("on/off puzzles shuffle(current=True)");
    EXPECT_FALSE(tool->shuffle);
    EXPECT_TRUE(OnScreen("on/off puzzles shuffle(current=False)"));

    Press("Button - Finish puzzle");  // outside a puzzle: only a log line
    EXPECT_TRUE(tool->PanelShown());
    const int music = Hub()->soundManager()->currentTestMusic;
    Press("Button - Test music");
    EXPECT_EQ(Hub()->soundManager()->currentTestMusic, music + 1);

    // A profile fills the four server fields; nothing is stored until the switch.
    for (const char* profile : {"Button - Production", "Button - Dev", "Button - Hosted dev"}) {
        SCOPED_TRACE(profile);
        Press(profile);
        const auto id = std::string(profile) == "Button - Production" ? 0
                        : std::string(profile) == "Button - Dev"      ? 1
                                                                      : 2;
        const auto& expected =
            Hub()->Context().backends.At(static_cast<KTNetworkPlugin::ParseConnectionId>(id));
        EXPECT_EQ(tool->ParseServerURLInput->text(), expected.ServerUrl());
        EXPECT_EQ(tool->ParseAppIdInput->text(), expected.AppId());
        EXPECT_FALSE(Prefs().Has(KTServerMigration::kServerMigration));
    }
    ASSERT_NO_FATAL_FAILURE(Type("Server", "http://127.0.0.1:9/parse/"));
    ASSERT_NO_FATAL_FAILURE(Type("Functions", "http://127.0.0.1:9/parse/functions/"));
    ASSERT_NO_FATAL_FAILURE(Type("App id", "otherApp"));
    ASSERT_NO_FATAL_FAILURE(Type("REST key", "otherKey"));
    ASSERT_NO_FATAL_FAILURE(Type("Bucket", "other-bucket"));
    Press("Button - Switch server");
    EXPECT_EQ(Prefs().GetInt(KTServerMigration::kServerMigration), 1);
    EXPECT_EQ(Prefs().GetString(KTServerMigration::kMigrationS3Address), "other-bucket");
    EXPECT_EQ(Prefs().GetString(KTConstants::META_DATA_VERSION), "1");
    auto record = platform::json::Parse(Prefs().GetString(KTServerMigration::kMigrationData));
    ASSERT_TRUE(record);
    EXPECT_EQ((*record)["ServerUrl"], "http://127.0.0.1:9/parse/");
    EXPECT_EQ((*record)["APIUrl"], "http://127.0.0.1:9/parse/functions/");
    EXPECT_EQ((*record)["AppId"], "otherApp");
    EXPECT_EQ((*record)["RestAPIKey"], "otherKey");
    EXPECT_EQ((*record)["DotNetKey"], Hub()->Context().backends.clientKey);
    Press("Button - Reset switch");
    EXPECT_EQ(Prefs().GetInt(KTServerMigration::kServerMigration), 0);
    EXPECT_TRUE(Prefs().Has(KTServerMigration::kMigrationData)) << "the record stays, unused";

    Prefs().SetString(KTConstants::META_DATA_VERSION, "7");
    Press("Button - Reset catalogue");
    EXPECT_EQ(Prefs().GetString(KTConstants::META_DATA_VERSION), "1");
    EXPECT_NE(File("preferences.json").find(R"("metadataVersion")"), std::string::npos) << "stored at once";

    // Log out, asking the next start for another player. The switch takes taps a full touch
    // target high, not only over the pill it draws.
    const std::string toggle = "Toggle - Next start, log in as";
    std::optional<engine::ScreenRect> toggleRect;
    for (const driver::ScreenObject& o : game->screen())
        if (o.path.ends_with("/" + toggle + "/Pill") && o.object && o.object->parent())
            toggleRect = engine::ScreenRectOf(o.object->parent()->transform());
    ASSERT_TRUE(toggleRect);
    const float unit = static_cast<float>(game->world().screen().height) / 1536;
    EXPECT_GE(std::min(toggleRect->w, toggleRect->h), 110 * unit - 0.5f);
    Press(toggle);
    ASSERT_NO_FATAL_FAILURE(Type("User name", "someone"));
    Press("Button - Log out");
    for (double t = 0; t < 5 && !OnScreen(std::string(DevTool::kSessionEnded)); t += 0.1) game->wait(0.1);
    EXPECT_TRUE(OnScreen(std::string(DevTool::kSessionEnded)));
    EXPECT_EQ(Prefs().GetString("ChangeUser"), "someone");

    Press("Button - Reset preferences");
    EXPECT_FALSE(Prefs().Has("ChangeUser"));
    EXPECT_FALSE(Prefs().Has(KTServerMigration::kMigrationData));

    Press("Button - Quit");
    game->wait(0.1);
    EXPECT_TRUE(game->ended());
}

TEST_F(DevPanel, AServerSwitchTakesEffectAtTheNextStartAndItsResetUndoesIt) {
    Start("tablet");
    ASSERT_TRUE(ReachMenu());
    game->wait(2);
    const std::string builtInApp = Hub()->Constants().KT_APP_KEY;
    // Before the player is known the panel opens all the same, and leaves the name alone.
    auto player = Hub()->UserModel;
    Hub()->UserModel = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenPanel());
    EXPECT_TRUE(Field("Display name")->text().empty());
    Press("Button - Set name");
    EXPECT_FALSE(Hub()->UserModel) << "nobody to rename";
    Hub()->UserModel = player;

    // The same service under another application id: the start after the switch uses it.
    ASSERT_NO_FATAL_FAILURE(Type("App id", "switchedApp"));
    Press("Button - Switch server");
    Press("Button - Close Developer Panel");
    ASSERT_NO_FATAL_FAILURE(Restart());
    EXPECT_EQ(Hub()->Constants().KT_APP_KEY, "switchedApp");

    game->wait(2);
    ASSERT_NO_FATAL_FAILURE(OpenPanel());
    EXPECT_EQ(Tool()->ParseAppIdInput->text(), "switchedApp") << "the panel shows the server in use";
    Press("Button - Reset switch");
    ASSERT_NO_FATAL_FAILURE(Restart());
    EXPECT_EQ(Hub()->Constants().KT_APP_KEY, builtInApp);
}

}  // namespace
}  // namespace journeys
