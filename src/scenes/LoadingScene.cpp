// The first scene: the hub and the services that live on its object for the whole run (among them
// the native plugin bridge, the reminders and push notifications), the popup queue, the backend
// initialiser, the low-memory watcher, the pack download queue with its overlay, and the loading
// screen with the start-up steps.
#include "catalogue/KTNetworkController.h"
#include "catalogue/KTParseInitializer.h"
#include "core/GameDirector.h"
#include "core/KTConstants.h"
#include "core/KTLoadingSceneController.h"
#include "core/KTPopupController.h"
#include "core/KTRunContext.h"
#include "core/LoadLevel.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/draw/Text.h"
#include "menus/KTPremiumPackTimer.h"
#include "play/GameStateManager.h"
#include "play/TipsController.h"
#include "scenes/GameScenes.h"
#include "scenes/LoadingView.h"
#include "scenes/SoundBank.h"
#include "scenes/devtools/DevPanelLayout.h"
#include "scenes/shop/download/DownloadOverlayLayout.h"
#include "scenes/ui/Layout.h"
#include "services/FirebaseController.h"
#include "services/KTAmplitude.h"
#include "services/SoundFxManager.h"
#include "services/device/KTLocalNotificationController.h"
#include "services/device/KTNativeBridge.h"
#include "services/device/KTQuitGameScript.h"
#include "services/device/PushBehaviour.h"
#include "shop/KTRecommendationService.h"

namespace scenes {

namespace {
// Logo and title heights match kWelcomeLogoY and kWelcomeTitleY in the menu shell; change them
// together, or the picture jumps when the menu takes over.
constexpr float kLogoY = 250;
constexpr float kTitleY = 60;
constexpr float kBarY = -190;
constexpr float kBarWidth = 760;
// Stands 60 units below the bar's centre, so moving the bar means moving this as well.
constexpr float kStatusY = -250;
constexpr float kLogoSize = 170;
constexpr float kTipY = -420;
constexpr float kTipWidth = 1500;
constexpr float kTipHeight = 110;

// The start-up steps ask for a tip while they check the stored catalogue: one of the game's tips
// shows under the bar.
class LoadingTipLine : public engine::Component, public IKTLoadingTips {
  public:
    // Set by BuildLoadingScene once both components exist; until then, or when the controller is
    // gone, ShowTip does nothing.
    engine::Handle<TipsController> tips;
    void ShowTip() override {
        if (TipsController* line = tips.get()) line->ShowTip();
    }
};

}  // namespace

// Builds in three stages: the services on the hub object, the helper objects beside it, then the
// loading canvas and the start-up steps. The steps come last because they are handed pointers and
// handles to the labels, bar and tip line made before them.
void BuildLoadingScene(engine::Scene& scene, const KTRunContext& context) {
    engine::World& world = scene.world();
    ui::Camera(scene);

    // The hub's object: the hub first, so that everything after it finds it.
    engine::Object& hub = scene.createObject("GameDirector");
    hub.add<GameDirector>(context);
    auto& sounds = hub.add<SoundFxManager>();
    // Resources may be null, and the sound component is then added without a bank. A world without
    // an audio system still loads the bank, with a null mixer.
    if (context.resources) {
        engine::AudioSystem* audio = engine::AudioSystem::of(world);
        LoadSoundBank(sounds, *context.resources, audio ? audio->mixer() : nullptr);
    }
    // The data folder and the clock are dereferenced here and below without a test, so the context
    // must carry both, unlike its resources.
    hub.add<GameStateManager>(*context.dataDir);
    hub.add<KTNetworkPlugin::KTNetworkController>(context);
    hub.add<KTAmplitude>(*context.dataDir, *context.clock, std::string(GameDirector::kDeviceType));
    hub.add<FirebaseController>(*context.dataDir, *context.clock);
    hub.add<KTNativeBridge>(context.native);
    hub.add<KTLocalNotificationController>();
    hub.add<KTQuitGameScript>();
    hub.add<PushBehaviour>(context.native.push);
    hub.add<KTPremiumPackTimer>();
    hub.add<KTRecommendationService>(*context.dataDir);

    // These three get objects of their own instead of joining the services on the hub.
    scene.createObject("PopupController").add<KTPopupController>();
    scene.createObject("ParseInitializer").add<KTParseInitializer>();
    scene.createObject("LowMemoryTrigger").add<LowMemoryTrigger>();
    BuildDownloadOverlay(scene);
    BuildDevTool(scene);

    // Visible parts hang on this canvas; positions given with at() are offsets in canvas units,
    // with negative y values lower on the screen.
    ui::Node canvas = ui::Canvas(scene, "Canvas - Loading", 0);
    ui::Ground(canvas);
    ui::Icon(canvas, "Logo", engine::icons::kPuzzle, kLogoSize, theme::kAccent).at(0, kLogoY);
    ui::Label(canvas, "Title", "Tessora", theme::TextRole::Display).size(1200, 200).at(0, kTitleY);
    ui::Node bar = ui::ProgressBar(canvas, "Loading Bar", kBarWidth).at(0, kBarY);
    // Starts empty and is filled by LoadingView, which writes the line for the current step. It is
    // 960 wide, 200 more than the bar.
    ui::Node status =
        ui::Label(canvas, "Status", "", theme::TextRole::Caption).size(kBarWidth + 200, 60).at(0, kStatusY);
    // Anchor and pivot are both the bottom right corner, so the negative x offset moves the label
    // inward from the right edge and the positive y lifts it off the bottom.
    ui::Node version = ui::Label(canvas, "Version", "", theme::TextRole::Caption)
                           .size(360, 60)
                           .anchor({1, 0})
                           .pivot({1, 0})
                           .at(-theme::kMargin, theme::kMargin / 2);
    version.object().get<engine::Text>()->setAlignment(engine::HAlign::Right, engine::VAlign::Bottom);
    // Hidden until the first tip is asked for: TipsController::ShowTip activates its own object,
    // so the controller has to sit on this label and not on the canvas.
    ui::Node tip =
        ui::Label(canvas, "Tip", "", theme::TextRole::Body).size(kTipWidth, kTipHeight).at(0, kTipY).hidden();
    tip.object().get<engine::Text>()->setColor(theme::kTextMuted);
    auto& tips = tip.object().add<TipsController>();
    tips.TipText = engine::Handle<engine::Text>(tip.object().get<engine::Text>());
    // Sits on the canvas, which is not hidden, and passes each request on to the controller on the
    // hidden label.
    auto& tipLine = canvas.object().add<LoadingTipLine>();
    tipLine.tips = engine::Handle<TipsController>(&tips);

    engine::Object& steps = scene.createObject("Loading");
    auto& loading = steps.add<KTLoadingSceneController>();
    loading.buildVersion = engine::Handle<engine::Text>(version.object().get<engine::Text>());
    // A plain pointer to the interface, not a handle: it does not notice when the tip line is
    // destroyed, so the canvas must stay for as long as the steps may ask for tips.
    loading.tipsController = &tipLine;
    auto& view = steps.add<LoadingView>();
    // The view polls the steps through this handle on each update and skips its work when the
    // controller is gone.
    view.controller = engine::Handle<KTLoadingSceneController>(&loading);
    view.bar = bar.object().handle();
    view.status = engine::Handle<engine::Text>(status.object().get<engine::Text>());
}

}  // namespace scenes
