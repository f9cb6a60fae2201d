// The popup template "General - Popup": a dimmed screen and a card that waits below the screen
// until the popup queue slides it in, with a title, a message, the OK button, the Cancel button
// (hidden unless two are asked for) and the close button in the corner (hidden unless the popup
// is optional).
#include "core/KTPopupController.h"
#include "core/KTPopupViewController.h"
#include "engine/core/Animation.h"
#include "engine/core/World.h"
#include "engine/draw/Canvas.h"
#include "engine/draw/Text.h"
#include "scenes/GameScenes.h"
#include "scenes/ui/Layout.h"

namespace scenes {

namespace {
// From the card's centre. The title, 90 high at 200, reaches down to 155; the message, 240 high at
// 24, spans 144 to -96, so the two do not overlap.
constexpr float kTitleY = 200;
constexpr float kMessageY = 24;
constexpr float kMessageHeight = 240;
constexpr float kCloseInset = 100;
constexpr float kFadeOutSeconds = 0.3f;
}  // namespace

// The builder captures nothing: it works on the root it is given, so it can run after this call
// has returned.
void RegisterPopupTemplate(engine::World& world) {
    world.registerTemplate(KTPopupController::kTemplateName, [](engine::Object& root) {
        root.transform().makeRect();
        root.add<engine::Canvas>().setSortingOrder(theme::kPopupSortOrder);
        // Added before the buttons, because their onTap calls bind to this view.
        auto& view = root.add<KTPopupViewController>();

        ui::Node dim = ui::Backdrop(root, "Transparent BG");
        auto& fade = dim.object().add<engine::Animation>();
        // 196 / 255, about 0.77. The fade-out starts from the alpha of kDim, so that the backdrop
        // does not jump when the clip begins.
        float dimAlpha = theme::kDim.a / 255.0f;
        fade.addClip(
            {KTPopupViewController::kFadeOutClip, {}, {}, {}, {{0, dimAlpha}, {kFadeOutSeconds, 0}}, false});

        // The backdrop and the card are both children of the root, so the card can slide while the
        // backdrop stays put and fades.
        ui::Node panel = ui::Card(root, "Panel", {theme::kPopupWidth, theme::kPopupHeight})
                             .at(0, KTPopupViewController::kOffScreenY);
        // 1040 less 56 on each side leaves 928; the title takes 768 of it, the message all.
        float inner = theme::kPopupWidth - 2 * theme::kCardPadding;
        ui::Node title =
            ui::Label(panel, "Title", "", theme::TextRole::Title).size(inner - 160, 90).at(0, kTitleY);
        ui::Node message = ui::Label(panel, "Message", "", theme::TextRole::Body)
                               .size(inner, kMessageHeight)
                               .at(0, kMessageY);
        // OK stands in the middle, as a popup with one button needs it. Showing Cancel at 200
        // calls for moving OK aside: at the theme's button width of 360, OK would reach to 180 and
        // Cancel would start at 20.
        ui::ButtonNode ok = ui::Button(panel, "OK")
                                .at(0, theme::kPopupButtonsY)
                                .onTap(view, &KTPopupViewController::OKButtonTap);
        ui::ButtonNode cancel = ui::Button(panel, "Cancel", ui::ButtonRole::Secondary)
                                    .at(theme::kPopupButtonSpread, theme::kPopupButtonsY)
                                    .onTap(view, &KTPopupViewController::CancelButtonTap)
                                    .hidden();
        ui::ButtonNode close =
            ui::IconButton(panel, "Close", engine::icons::kClose)
                .at(theme::kPopupWidth / 2 - kCloseInset, theme::kPopupHeight / 2 - kCloseInset)
                .onTap(view, &KTPopupViewController::CloseButtonTap)
                .hidden();

        // The view reaches its parts through these handles alone, so a part added above needs its
        // handle set here too. _parent is the card, which carries the texts and buttons along when
        // it moves.
        view._popupTitle = engine::Handle<engine::Text>(title.object().get<engine::Text>());
        view._popupMessage = engine::Handle<engine::Text>(message.object().get<engine::Text>());
        view._okBtnText = engine::Handle<engine::Text>(ok.label());
        view._cancelBtnText = engine::Handle<engine::Text>(cancel.label());
        view._okBtn = ok.object().handle();
        view._cancelBtn = cancel.object().handle();
        view._closeBtn = close.object().handle();
        view._parent = panel.object().handle();
        view._transparentBG = dim.object().handle();
    });
}

}  // namespace scenes
