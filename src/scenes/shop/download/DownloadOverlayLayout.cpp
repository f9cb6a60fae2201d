/*
 * Builds the download overlay in code and wires it to the queue that drives it. The queue
 * component is made first, so the buttons can bind their taps to it; the widgets follow, mostly
 * hidden, and at the end their handles go to the queue and to the card's view. The queue and the
 * view share the bar and the counter text, so both must be given the same objects.
 */
#include "scenes/shop/download/DownloadOverlayLayout.h"

#include "core/GameDirector.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/draw/Image.h"
#include "engine/draw/Text.h"
#include "engine/render/Icons.h"
#include "engine/ui/widgets/Slider.h"
#include "scenes/Theme.h"
#include "scenes/menu/MenuParts.h"
#include "scenes/shop/download/DownloadCardView.h"
#include "scenes/ui/Layout.h"
#include "shop/download/KTImageDownloader.h"
#include "shop/download/KTPackDownloadsOnHub.h"
#include "shop/download/KTStoreKitHandler.h"
#include "shop/download/KTSubcategoryProgress.h"

namespace scenes {

namespace {

// Under the popups, whose dimmed background then covers the bar as it covers every screen.
constexpr int kOverlaySortOrder = theme::kPopupSortOrder - 2;
// The bar's strip along the bottom of the screen, and the card on it.
constexpr float kStripHeight = 200;
// Places on the card are measured from its centre, so its sides lie at -750 and 750. The text runs
// from -610 to 310 (-150 give or take 460) and the button from 400 to 700, which leaves 90 units
// between them; widening one means moving the other.
constexpr glm::vec2 kCardSize{1500, 164};
constexpr float kCardY = 100;
constexpr float kIconX = -680;
constexpr float kIconSize = 76;
constexpr float kTextX = -150;
constexpr float kTextY = 28;
constexpr glm::vec2 kTextSize{920, 60};
constexpr float kBarWidth = 920;
constexpr float kBarY = -36;
constexpr float kButtonX = 550;
constexpr glm::vec2 kButtonSize{300, theme::kButtonHeight};

}  // namespace

KTStoreKitHandler& BuildDownloadOverlay(engine::Scene& scene) {
    engine::Object& holder = scene.createObject(std::string(KTStoreKitHandler::kObjectName));
    auto& queue = holder.add<KTStoreKitHandler>();

    ui::Node canvas = ui::Canvas(scene, "Canvas - Download", kOverlaySortOrder);
    // The queue keeps handles into this canvas, so it has to outlast the scene it is made in.
    canvas.object().dontDestroyOnLoad();
    ui::Node root = ui::Panel(canvas, "Download Overlay").hidden();

    ui::Node strip = ui::Panel(root, "Download Bar");
    // Stretched along the bottom edge with its pivot there, so a width delta of 0 means the full
    // width and the y position alone slides it. At y 0 it covers 200 units of the screen, at -200
    // none; ClearOfDownloadBar adds height and y to find this.
    strip.anchor({0, 0}, {1, 0}).pivot({0.5f, 0});
    strip.transform().setSizeDelta({0, kStripHeight});
    strip.at(0, KTStoreKitHandler::kHiddenY);

    ui::Node card = ui::Card(strip, "Download Card", kCardSize).anchor({0.5f, 0}).at(0, kCardY);
    ui::Node icon =
        ui::Icon(card, "Icon", engine::icons::kCloudDownload, kIconSize, theme::kProgress).at(kIconX, 0);
    ui::Node text =
        ui::Label(card, "Download Text", "", theme::TextRole::Body).size(kTextSize).at(kTextX, kTextY);
    text.object().get<engine::Text>()->setAlignment(engine::HAlign::Left, engine::VAlign::Middle);
    ui::Node bar = menu::SliderBar(card, "Progress Bar", kBarWidth).at(kTextX, kBarY).hidden();
    // Shares the bar's place under the counter, so the two must not show together;
    // DownloadCardView puts the bar out before it shows this.
    ui::Node detail = ui::Label(card, "Download Detail", "", theme::TextRole::Caption)
                          .size(kTextSize)
                          .at(kTextX, kBarY)
                          .hidden();
    detail.object().get<engine::Text>()->setAlignment(engine::HAlign::Left, engine::VAlign::Middle);
    detail.object().get<engine::Text>()->setColor(theme::kTextMuted);
    auto& slider = bar.object().add<KTSubcategoryProgress>();
    slider.slider = engine::Handle<engine::Slider>(menu::SliderOf(bar));

    // Play, Retry and Cancel stand on the same spot and all start hidden, so only one may be shown
    // at a time.
    ui::ButtonNode play =
        ui::Button(card, "Play").size(kButtonSize.x, kButtonSize.y).at(kButtonX, 0).hidden();
    play.onTap(queue, &KTStoreKitHandler::PlayButtonClicked);
    ui::ButtonNode retry =
        ui::Button(card, "Retry").size(kButtonSize.x, kButtonSize.y).at(kButtonX, 0).hidden();
    retry.onTap(queue, &KTStoreKitHandler::RetryButtonClicked);
    ui::ButtonNode cancel = ui::Button(card, "Cancel", ui::ButtonRole::Secondary)
                                .size(kButtonSize.x, kButtonSize.y)
                                .at(kButtonX, 0)
                                .hidden();
    cancel.onTap(queue, &KTStoreKitHandler::CancelButtonClicked);

    // Takes the bar's touches while a menu popup is open above it.
    ui::Node blocker = ui::Panel(card, "Download Blocker").hidden();
    // The image draws nothing but gives the panel a surface for touches to land on.
    blocker.object().add<engine::Image>().setColor(engine::Color{0, 0, 0, 0});

    // While the archives are unpacked nothing may be touched; a spinner says the game is busy.
    ui::Node blocking = ui::Backdrop(root, "Blocking View").hidden();
    // Stands at the height of the card's centre when the strip is fully up.
    ui::Spinner(blocking, "Unpacking").anchor({0.5f, 0}).at(0, kCardY);

    auto& view = card.object().add<DownloadCardView>();
    view.textWithBarY = kTextY;
    view.textAloneY = 0;
    view.queue = engine::Handle<KTStoreKitHandler>(&queue);
    view.icon = engine::Handle<engine::Text>(icon.object().get<engine::Text>());
    view.text = text.object().handle();
    view.bar = bar.object().handle();
    view.detail = engine::Handle<engine::Text>(detail.object().get<engine::Text>());

    // Despite its name, _camera receives the root of the whole overlay, which starts hidden.
    queue._camera = root.object().handle();
    // The strip is what slides, and ClearOfDownloadBar reads this same handle to learn how much of
    // the bar is in sight.
    queue.anchor = strip.object().handle();
    queue.progressBar = bar.object().handle();
    queue.progressSlider = engine::Handle<KTSubcategoryProgress>(&slider);
    queue._downloadText = engine::Handle<engine::Text>(text.object().get<engine::Text>());
    queue.playButton = play.object().handle();
    queue.retryButton = retry.object().handle();
    queue.cancelButton = cancel.object().handle();
    queue.blockingView = blocking.object().handle();
    queue._downloadBlocker = blocker.object().handle();

    // Without a director these two components are not added, yet the overlay is still built and
    // returned.
    if (GameDirector* hub = GameDirector::Instance(scene.world())) {
        hub->object().add<KTPackDownloadsOnHub>();
        hub->object().add<KTImageDownloader>();
    }
    return queue;
}

}  // namespace scenes
