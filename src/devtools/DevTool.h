#pragma once
// DevTool: the developer panel's object, present in every build and for the whole run. The first
// one made stays and survives scene loads; later copies go. It carries the tray shuffle switch,
// which the board reads once at the end of each cut: on, the tray comes out in random order. The
// switch starts on with every run and is never stored.
//
// It is also the hidden developer panel (its operations live in panel/DevToolPanel.cpp): six taps
// on the two invisible opening buttons (DevButton) that spell the opening code, each within 4 s of
// the one before, show it. From the panel a developer changes the player's display name and the
// test groups for the rest of the run, flips the shuffle, shows the completion screen, plays the
// test music, stores a switch to another backend for the next start (and resets it), forces a
// fresh catalogue download, quits, wipes every preference and logs the player out, optionally
// asking the next start to log in as another user; it also shows a tile picture from the content
// delivery. Nothing the panel stores changes the running game: the next start reads it.
//
// It also runs the return step of the collect power-up: once the loose pieces are in the tray,
// every group of two or more that sticks out of the picture is dragged back inside as a player
// would drag it. The step holds the puzzle's power-ups by handle only, so it ends by itself when
// the puzzle scene goes, and the power-ups end it when they end a collect early.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class InputField;
class Text;
}  // namespace engine
class ImageDownloadScript;
class KTTileHandler;
class PowerUpManager;
class ToggleSpriteSwapUGUI;

class DevTool : public engine::Component {
  public:
    static constexpr const char* kObjectName = "DevTool";
    static constexpr std::string_view kDefaultOpenCombination = "rrrlll";
    // The taps are forgotten after this long without one.
    static constexpr double kOpenCombinationResetSeconds = 4;
    static constexpr float kHiddenX = 5000;
    static constexpr std::string_view kSessionEnded = "Session Ended";
    static constexpr std::string_view kSessionNotEnded = "Session Not Ended";
    static constexpr const char* kPopupCanvas = "Canvas - Popup";
    static constexpr const char* kCompletionCanvas = "/Static Canvas";
    static constexpr const char* kCompletionScreen = "Parent/PuzzleCongratulationScreen";

    // openCombination: six letters, "l" or "r", a build setting.
    explicit DevTool(std::string openCombination = std::string(kDefaultOpenCombination))
        : openCombination_(std::move(openCombination)) {}

    bool shuffle = true;

    // --- Scene data: the panel and its fields. ---
    engine::Handle<engine::Object> DevPanel;
    engine::Handle<engine::Text> currentUserDisplayNameText;
    engine::Handle<engine::InputField> currentUserDisplayNameInput;
    engine::Handle<engine::Text> featureRandomPuzzleForAdGroupsText;
    engine::Handle<engine::InputField> featureRandomPuzzleForAdGroupsInput;
    engine::Handle<engine::Text> awsCurrentBucketText;
    engine::Handle<engine::InputField> awsNewBucketInput;
    float initialPos = kHiddenX;
    engine::Handle<engine::Text> shuffleButtonText;
    engine::Handle<engine::InputField> ParseServerURLInput;
    engine::Handle<engine::InputField> ParseAPIURLInput;
    engine::Handle<engine::InputField> ParseAppIdInput;
    engine::Handle<engine::InputField> ParseAPIKeyInput;  // masked: the REST key is a secret
    engine::Handle<engine::Text> LoggedOutStatus;
    engine::Handle<ToggleSpriteSwapUGUI> ChangeUserToggle;
    engine::Handle<engine::InputField> UsernameInput;
    engine::Handle<engine::Text> CurrentUsername;
    // A tile picture fetched from the content delivery each time the panel opens: whether the
    // delivery answers shows at a glance (a spinner that keeps turning: it does not).
    engine::Handle<ImageDownloadScript> deliveryCheck;

    // The run's one DevTool; none before any was made.
    static DevTool* Instance(engine::World& world);
    // Makes the run's DevTool on a root of its own when there is none yet.
    static DevTool& Ensure(engine::World& world);

    // The panel's shuffle switch: flips it and answers the label it shows.
    std::string ShuffleSwitchOnOff();
    std::string ShuffleLabel() const;

    // Starts the return step for the running puzzle's power-ups; nothing when no puzzle runs.
    void TestReturnFeature();
    // Ends a return step under way: a group it holds is dropped where it is, into its cells.
    void StopReturn();
    // The end of each group's move in.
    void OnTileSnapAnimationCompleted();

    // --- The panel (panel/DevToolPanel.cpp). ---
    // A tap on an opening button: the left one or the right one.
    void DevButtonClick(bool left);
    void ShowDevPanel(bool state);
    bool PanelShown() const;
    const std::string& CurrentCombination() const { return currentCombination_; }

    void UpdateUserDisplayDev();
    void UpdateUserGroupsDev();
    void FinishPuzzleButtonClick();
    void TestItem17();
    // number: a ParseConnectionId (0 production, 1 development, 2 hosted development).
    void SetParseTestServer(int number);
    void SwitchServerVariables();
    void ResetServerMigration();
    void ResetMetaVersion();
    void CloseApp();
    void ResetP();
    void Logout();

    // The panel's buttons, which carry no argument of their own.
    void ShuffleButton() { ShuffleSwitchOnOff(); }
    void ClosePanel() { ShowDevPanel(false); }
    void SetProdServer() { SetParseTestServer(0); }
    void SetDevServer() { SetParseTestServer(1); }
    void SetHostedDevServer() { SetParseTestServer(2); }

  protected:
    void awake() override;
    void start() override;
    void update() override;

  private:
    engine::Routine Return(engine::Handle<PowerUpManager> powerUps);
    void FillFields();
    void CheckDelivery();
    engine::Routine LogoutRoutine();

    // The piece the return step holds between its lift and its drop.
    engine::Handle<KTTileHandler> returning_;

    std::string openCombination_;
    std::string currentCombination_;
    double lastClickTime_ = 0;
};
