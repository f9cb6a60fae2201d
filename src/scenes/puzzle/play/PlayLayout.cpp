// The puzzle scene's play half: the controller of the puzzle and everything drawn over the board.
#include "scenes/puzzle/play/PlayLayout.h"

#include <algorithm>
#include <string>

#include "board/Board.h"
#include "board/hud/KTGameLoadingProgress.h"
#include "board/tray/FBListViewController.h"
#include "board/view/KTInputManager.h"
#include "board/view/PieceGestureDispatcher.h"
#include "core/GameDirector.h"
#include "core/KTButtonWidgets.h"
#include "core/KTResources.h"
#include "core/KTRunContext.h"
#include "core/KTSmallWidgets.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Animation.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/draw/Camera.h"
#include "engine/draw/Canvas.h"
#include "engine/draw/CanvasGroup.h"
#include "engine/draw/Image.h"
#include "engine/draw/Mask.h"
#include "engine/draw/ParticleSystem.h"
#include "engine/draw/Shadow.h"
#include "engine/draw/Text.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/layout/RowLayoutGroup.h"
#include "engine/ui/scroll/ScrollRect.h"
#include "engine/ui/widgets/Toggle.h"
#include "play/CompletionAnimationController.h"
#include "play/GamePlayManager.h"
#include "play/KTBackgrounds.h"
#include "play/KTInGameMenuController.h"
#include "play/KTPushGameRoutes.h"
#include "play/PinchZoomTutorial.h"
#include "play/PowerUpManager.h"
#include "play/PreviewController.h"
#include "play/TipsController.h"
#include "scenes/puzzle/PuzzleLayout.h"
#include "scenes/puzzle/play/ShareMenuLayout.h"
#include "scenes/ui/Layout.h"
#include "scenes/ui/Shapes.h"
#include "scenes/ui/SharedTextSize.h"
#include "services/MusicPanelButton.h"
#include "services/MusicPanelController.h"
#include "services/SoundFxManager.h"

namespace scenes {

namespace {

using engine::Object;
using ui::Node;

// --- The controls over the board, in canvas units from the screen's top right. ---
constexpr float kTrayCentre = board::kTrayStripWidth / 2;
constexpr float kLeftColumn = kTrayCentre + 62;
constexpr float kRightColumn = kTrayCentre - 62;
constexpr float kFirstRow = -80;
constexpr float kSecondRow = -250;
constexpr float kButtonGap = 12;
// The view tools' slots, each wide enough for its caption ("Collect") with room either side.
constexpr float kEyeSlot = theme::kIconButtonSize + 4 * kButtonGap;
constexpr float kEyeMenuWidth = 3 * kEyeSlot;
constexpr float kBarHeight = 170;
// Opened, the two bars stand one under the other, a gap apart: the top bar level with the first
// row, the view tools under it, level with the second. Both stay above the tray's clock.
constexpr float kTopBarY = -kButtonGap - kBarHeight / 2;
constexpr float kEyeMenuY = kTopBarY - kBarHeight - kButtonGap;
// Symbols sit above the middle of a bar, their captions below them.
constexpr float kBarIconY = 22;
constexpr float kCaptionY = -78;
// The top bar's switches, from its right end: zoom, pan, fit.
constexpr float kBarSlots[] = {-80, -230, -380};
// The top bar's root sits so that the folded flap covers the arrow's place above the tray; the
// bar grows from under the folded flap to the left, and the flap with the arrow moves to its far
// end.
constexpr float kTopBarRootX = -kLeftColumn - KTInGameMenuController::kFlapFoldedX;
constexpr float kBarRight = KTInGameMenuController::kFlapFoldedX + theme::kIconButtonSize / 2;
constexpr float kBarLeft = KTInGameMenuController::kFlapUnfoldedX - theme::kIconButtonSize / 2 - kButtonGap;
// A corner control's caption, shown while a finger holds it: a light pill over the board to the
// control's left, where the hand that holds it does not cover it.
constexpr float kHoldCaptionHeight = 64;
constexpr float kHoldCaptionPadding = 28;
// About the width of a caption's letter, to size its pill.
constexpr float kHoldCaptionLetter = 19;

// --- The pause menu: two columns of buttons in the opened card. ---
constexpr float kMenuButtonWidth = 300;
constexpr float kMenuButtonHeight = 110;
constexpr float kMenuColumnX = 160;
constexpr float kMenuRowY = 125;
// An entry's symbol near its left end, its word in the rest.
constexpr float kMenuIconX = -106;
constexpr float kMenuLabelX = 34;
constexpr float kMenuLabelWidth = 220;
// "Paused" and its icon stand above a popup's card, so that the leave question asked over the
// paused board leaves them whole.
constexpr glm::vec2 kPausedTitle{600, 90};
constexpr float kPausedTitleY = theme::kPopupHeight / 2 + theme::kGap + kPausedTitle.y / 2;
constexpr float kPauseIconY = kPausedTitleY + 110;
// Just under the opened card, clear of the pinch hint that may still show on the board.
constexpr float kResumeHintY = -250;
constexpr float kResumeHintWidth = 900;
constexpr float kResumeHintHeight = 50;
// The hint comes a second after the menu first opens, once the player has seen the menu itself,
// and goes for good six seconds later: by then it has been read.
constexpr float kResumeHintDelaySeconds = 1;
constexpr float kResumeHintSeconds = 6;

// --- The How-to-play card over the pause menu: a title, a symbol and a line for each thing a
// player does, and a close button in the top right corner. It stands a little low, under
// "Paused". ---
constexpr glm::vec2 kHelpCard{1120, 770};
constexpr float kHelpCardY = -50;
constexpr float kHelpTitleY = 300;
constexpr float kHelpFirstRowY = 190;
constexpr float kHelpRowHeight = 116;
constexpr float kHelpIconX = -450;
constexpr float kHelpTextX = 50;
constexpr float kHelpTextWidth = 880;
constexpr float kHelpCloseInset = 76;
// The close button's ring while pressed stands this far out around its face.
constexpr float kRingWidth = 8;

// --- Panels. ---
constexpr float kBackgroundPanelHeight = 300;
constexpr float kBackgroundPanelShownY = 40;
constexpr float kBackgroundPanelHiddenY = -420;
constexpr float kPanelSlideSeconds = 0.35f;
constexpr float kThumbSide = 176;
constexpr glm::vec2 kMusicCard{900, 760};
constexpr float kMusicRowHeight = 120;
// From the card's centre: the title and the close button in the top margin, the rows below them
// clear of the close button, the player's buttons at the foot.
constexpr float kMusicTitleY = 300;
constexpr float kMusicFirstRowY = 170;
constexpr float kMusicControlsY = -240;
constexpr float kMusicCloseInset = 76;
constexpr float kCheckBoxSide = 64;

// --- The preview window. ---
constexpr float kPreviewStartWidth = 540;
constexpr float kPreviewInset = 40;

// --- The completion screen. ---
constexpr glm::vec2 kCompletionCard{1180, 1260};
// Narrow enough that the share menu's column of icons stands clear of its right edge.
constexpr glm::vec2 kFinishedPicture{860, 734};
// As wide as the picture, so the turning ring shows as arcs above and below it, clear of the title.
constexpr float kSpiralSide = kFinishedPicture.x;
constexpr int kSpiralStroke = 18;
constexpr float kSpiralAlpha = 0.35f;
constexpr glm::vec2 kRecommendedPanel{520, 1100};
// Up to three recommended pack tiles ("Pack - Recomended Completion") in a column under the title.
constexpr float kRecommendedGridTop = 140;
constexpr float kRecommendedGridWidth = 440;
constexpr float kRecommendedGap = 24;
constexpr float kRecommendedGapToCard = 30;

// --- The pinch hint: the hands' places as its steps expect them. ---
constexpr glm::vec2 kHandSize{256, 320};
constexpr float kCircleSide = 256;
constexpr float kTouchMarkSide = 96;

// The cover's dim while a power-up runs.
constexpr float kBlackOutAlpha = 0.35f;
constexpr int kLoadingTipSortOrder = 91;
// The music stays in the background, as the menu's does.
constexpr float kMusicVolume = 0.55f;
// The board backgrounds' width over height.
constexpr float kBackgroundAspect = 4.0f / 3.0f;

Object& Rect(Object& parent, std::string name) {
    Object& o = parent.createChild(std::move(name));
    o.transform().makeRect();
    return o;
}

// A collider over the rectangle as it stands, tagged so that the board's pieces under it take no
// touch.
void Blocker(Object& o) {
    const glm::vec2 size = o.transform().size();
    const glm::vec2 pivot = o.transform().pivot();
    auto& collider = o.add<engine::BoxCollider>();
    collider.setSize({size.x, size.y, 0});
    collider.setCenter({(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0});
    o.setTag(PieceGestureDispatcher::kBlockerTag);
    o.setLayer(kPlayLayer);
}

engine::TexturePtr Art(engine::World& world, const char* name) {
    GameDirector* hub = GameDirector::Instance(world);
    const KTResources* resources = hub ? hub->Context().resources : nullptr;
    auto path = resources ? resources->Path(name) : std::nullopt;
    if (!path) return nullptr;
    auto texture = engine::Texture::Load(path->string());
    return texture ? *texture : nullptr;
}

engine::Image& Picture(Object& o, engine::TexturePtr texture) {
    auto& image = o.add<engine::Image>();
    image.setTexture(std::move(texture));
    image.setPreserveAspect(true);
    image.setRaycastTarget(false);
    return image;
}

Node Caption(Object& parent, std::string name, std::string_view text, float y) {
    return ui::Label(parent, std::move(name), text, theme::TextRole::Caption).size(220, 48).at(0, y);
}

// A round switch: its face, its symbol, and a teal ring that shows while it is on.
struct Switch {
    Object* object;
    engine::Toggle* toggle;
    engine::Graphic* label;
};

Switch RoundSwitch(Object& parent, std::string name, char32_t icon, std::string_view caption) {
    Object& o = Rect(parent, "Toggle - " + name);
    o.transform().setSize({theme::kIconButtonSize, theme::kIconButtonSize});
    ui::ShapeCache& shapes = ui::ShapeCache::Of(parent.world());
    auto& face = o.add<engine::Image>();
    face.setTexture(shapes.circle(static_cast<int>(theme::kIconButtonSize)));
    face.setColor(theme::kSecondary);
    auto& toggle = o.add<engine::Toggle>();
    toggle.setTargetGraphic(&face);
    engine::SelectableLook look;
    look.normal = theme::kSecondary;
    look.pressed = theme::kSecondaryPressed;
    look.disabled = theme::kDisabled;
    toggle.setLook(look);
    // On, the face is teal.
    Object& on = Rect(o, "On");
    on.transform().setSize({theme::kIconButtonSize, theme::kIconButtonSize});
    auto& mark = on.add<engine::Image>();
    mark.setTexture(shapes.circle(static_cast<int>(theme::kIconButtonSize)));
    mark.setColor(theme::kProgress);
    mark.setRaycastTarget(false);
    toggle.setGraphic(&mark);
    toggle.setIsOnWithoutNotify(true);
    ui::Icon(o, "Icon", icon);
    Node label = Caption(o, "Caption", caption, kCaptionY);
    return {&o, &toggle, label.object().get<engine::Text>()};
}

// Shows `text` in a pill while a finger holds `control`. The pill's right end stands at `rightEnd`
// from `anchor` of `parent`, its middle level with it.
void HoldCaption(Object& control, Object& parent, std::string_view text, glm::vec2 anchor,
                 glm::vec2 rightEnd) {
    const float width = kHoldCaptionLetter * static_cast<float>(text.size()) + 2 * kHoldCaptionPadding;
    Object& pill = Rect(parent, "Caption - " + std::string(text));
    Node(pill).anchor(anchor).pivot({1, 0.5f}).size(width, kHoldCaptionHeight).at(rightEnd.x, rightEnd.y);
    auto& face = ui::RoundedImage(pill, kHoldCaptionHeight / 2, theme::kText);
    face.setRaycastTarget(false);
    auto& shadow = pill.add<engine::Shadow>();
    shadow.setEffectColor(theme::kShadow);
    shadow.setEffectDistance({0, -6});
    shadow.setSoftness(14);
    Node words = ui::Label(pill, "Text", text, theme::TextRole::Caption).stretch();
    words.object().get<engine::Text>()->setColor(theme::kGround);
    pill.setActive(false);
    auto& hover = control.add<ChangeStateOnMouseOver>();
    hover.target = pill.handle();
    hover.state = true;
}

ui::ButtonNode CaptionedButton(Object& parent, std::string_view name, char32_t icon,
                               std::string_view caption) {
    ui::ButtonNode button = ui::IconButton(parent, name, icon);
    Caption(button.object(), "Caption", caption, kCaptionY);
    return button;
}

engine::Canvas& PlayCanvas(Object& root, engine::Camera& camera, int sortOrder) {
    root.transform().makeRect();
    root.setLayer(kPlayLayer);
    auto& canvas = root.add<engine::Canvas>();
    canvas.setRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas.setWorldCamera(&camera);
    canvas.setPlaneDistance(kPlayCanvasDistance);
    canvas.setSortingOrder(sortOrder);
    return canvas;
}

void FullScreenBlocker(Object& o, glm::vec2 screen) {
    auto& collider = o.add<engine::BoxCollider>();
    collider.setSize({screen.x, screen.y, 0});
    o.setTag(PieceGestureDispatcher::kBlockerTag);
    o.setLayer(kPlayLayer);
}

// --- The parts. ---

void MusicPanel(Object& menu, MusicPanelController& panel, KTInGameMenuController& controller) {
    Node card = ui::Card(menu, "Music Panel", kMusicCard).hidden();
    Blocker(card);
    ui::Label(card, "Title", "Music", theme::TextRole::Title).size(600, 90).at(0, kMusicTitleY);
    float y = kMusicFirstRowY;
    for (MusicTrackId id : kMusicTracks) {
        const std::string name(MusicTrackName(id));
        Object& row = Rect(card, "Row - " + name);
        Node(row).size(kMusicCard.x - 2 * theme::kCardPadding, kMusicRowHeight - 10).at(0, y);
        auto& hit = ui::RoundedImage(row, theme::kButtonRadius / 2, theme::kCardRaised);
        auto& rowButton = row.add<engine::Button>();
        rowButton.setTargetGraphic(&hit);
        engine::SelectableLook look;
        look.normal = theme::kCardRaised;
        look.pressed = theme::kSecondaryPressed;
        look.disabled = theme::kDisabled;
        rowButton.setLook(look);
        // The box is a dark well; the row's colour shows in its check and its caption.
        Object& box = Rect(row, "Check Box");
        Node(box).size(kCheckBoxSide, kCheckBoxSide).at(-300, 0);
        auto& well = ui::RoundedImage(box, kCheckBoxSide / 4, theme::kGround);
        well.setRaycastTarget(false);
        Node check = ui::Icon(box, "Check", engine::icons::kCheck, theme::kIconSize * 0.8f);
        Node caption = ui::Label(row, "Caption", name, theme::TextRole::Body).size(440, 70).at(40, 0);
        auto& button = row.add<MusicPanelButton>();
        button.Id = id;
        button.musicPanelController = &panel;
        button.Caption = caption.object().get<engine::Text>();
        button.CheckBoxCheck = check.object().get<engine::Text>();
        rowButton.onClick.subscribe(&button, &MusicPanelButton::Switch);
        panel.Buttons.emplace_back(&button);
        y -= kMusicRowHeight;
    }
    ui::IconButton(card, "Previous", engine::icons::kChevronLeft)
        .at(-160, kMusicControlsY)
        .onTap(panel, &MusicPanelController::PreviousButtonClick);
    ui::ButtonNode play = ui::IconButton(card, "Play", engine::icons::kPlay).at(0, kMusicControlsY);
    play.onTap(panel, &MusicPanelController::PlayPauseButtonClick);
    ui::IconButton(card, "Next", engine::icons::kChevronRight)
        .at(160, kMusicControlsY)
        .onTap(panel, &MusicPanelController::NextButtonClick);
    ui::IconButton(card, "Close Music", engine::icons::kClose)
        .at(kMusicCard.x / 2 - kMusicCloseInset, kMusicCard.y / 2 - kMusicCloseInset)
        .onTap(controller, &KTInGameMenuController::OnMusicClose);
    panel.PlayButton = play.object().find("Icon")->get<engine::Text>();
    panel.PlayImage = engine::IconText(engine::icons::kPlay);
    panel.PauseImage = engine::IconText(engine::icons::kPause);
    panel.CurrentOptionColor = theme::kAccent;
    panel.SelectedOptionColor = theme::kText;
    panel.UnSelectedOptionColor = theme::kTextMuted;
    controller.musicPanel = card.object().handle();
}

void BackgroundPanel(Object& menu, KTInGameMenuController& controller, GamePlayManager& play,
                     glm::vec2 screen) {
    const float width = screen.x - board::kTrayStripWidth - 2 * theme::kMargin;
    Node card = ui::Card(menu, "Background Panel", {width, kBackgroundPanelHeight})
                    .anchor({0.5f, 0})
                    .pivot({0.5f, 0})
                    .at(-kTrayCentre, kBackgroundPanelHiddenY)
                    .hidden();
    Blocker(card);
    auto& slide = card.object().add<engine::Animation>();
    engine::AnimationClip in{KTInGameMenuController::kBackgroundIn, {}, {}, {}, {}, false};
    engine::AnimationClip out{KTInGameMenuController::kBackgroundOut, {}, {}, {}, {}, false};
    // The clips move it, in its parent's own space (the screen's, from its middle), from below the
    // screen into view at its foot and back.
    const float x = -kTrayCentre;
    const float foot = -screen.y / 2;
    const glm::vec3 hidden{x, foot + kBackgroundPanelHiddenY, 0};
    const glm::vec3 shown{x, foot + kBackgroundPanelShownY, 0};
    in.position = {{0, hidden}, {kPanelSlideSeconds, shown}};
    out.position = {{0, shown}, {kPanelSlideSeconds, hidden}};
    slide.addClip(in);
    slide.addClip(out);

    Object& view = Rect(card, "Strip");
    Node(view).size(width - 220, kThumbSide + 40).at(-60, 0);
    auto& viewImage = view.add<engine::Image>();
    viewImage.setColor({0, 0, 0, 0});
    view.add<engine::Mask>().setShowMaskGraphic(false);
    auto& scroll = view.add<engine::ScrollRect>();
    scroll.setHorizontal(true);
    scroll.setVertical(false);
    Object& content = Rect(view, "Strip Content");
    content.transform().setSize({0, kThumbSide});
    scroll.setContent(&content);
    auto& list = card.object().add<KTBackgroundScrollViewController>();
    list.panel = content.handle();
    ui::IconButton(card, "Close Backgrounds", engine::icons::kClose)
        .anchor({1, 0.5f})
        .at(-90, 0)
        .onTap(controller, &KTInGameMenuController::OnBackgroundViewDisappear);
    controller.backgroundPanel = card.object().handle();
    play.bgList = &list;
}

// A pause menu entry, "Button - <label>": a plain face with the symbol and the word in the text
// colour, and over it, while a finger holds the entry, the amber highlight with both in the colour
// on amber. MenuButton swaps the two and runs the entry a moment after the release.
MenuButton& MenuEntry(Object& parent, const std::string& label, char32_t icon, ui::SharedTextSize& words) {
    Object& o = Rect(parent, "Button - " + label);
    o.transform().setSize({kMenuButtonWidth, kMenuButtonHeight});
    // The plain face takes the touch; everything on it lets it through.
    ui::RoundedImage(o, theme::kButtonRadius, theme::kSecondary);
    Object& highlight = Rect(o, "Highlight");
    Node(highlight).stretch();
    ui::RoundedImage(highlight, theme::kButtonRadius, theme::kAccent).setRaycastTarget(false);
    auto& button = o.add<MenuButton>();
    button.highlight = highlight.handle();
    auto look = [&](const char* which, engine::Color color, engine::Handle<Object>& iconLook,
                    engine::Handle<Object>& wordLook) {
        Node glyph =
            ui::Icon(o, std::string(which) + " Icon", icon, theme::kIconSize, color).at(kMenuIconX, 0);
        Node word = ui::Label(o, std::string(which) + " Label", label, theme::TextRole::Button)
                        .size(kMenuLabelWidth, kMenuButtonHeight)
                        .at(kMenuLabelX, 0);
        engine::Text* text = word.object().get<engine::Text>();
        text->setColor(color);
        words.Add(*text);
        iconLook = glyph.object().handle();
        wordLook = word.object().handle();
    };
    look("White", theme::kTextOnAccent, button.WhiteIcon, button.WhiteFont);
    look("Blue", theme::kText, button.BlueIcon, button.BlueFont);
    // Plain until pressed.
    for (Object* pressed : {button.highlight.get(), button.WhiteIcon.get(), button.WhiteFont.get()})
        pressed->setActive(false);
    return button;
}

// The close button of the How-to-play card. Its looks are objects of its own (the plain face; the
// pressed face with an amber ring around it), its click is its own sound, and a tap hides the card.
// The sound's source stands beside the card, on `sound`: one on the button would fall silent as
// the card it closes hides.
void HelpClose(Object& card, Object& sound) {
    ui::ShapeCache& shapes = ui::ShapeCache::Of(card.world());
    Object& o = Rect(card, "Button - Close Help");
    Node(o)
        .size(theme::kIconButtonSize, theme::kIconButtonSize)
        .at(kHelpCard.x / 2 - kHelpCloseInset, kHelpCard.y / 2 - kHelpCloseInset);
    // The touch area: the face's circle, drawn clear.
    auto& hit = o.add<engine::Image>();
    hit.setTexture(shapes.circle(static_cast<int>(theme::kIconButtonSize)));
    hit.setColor({0, 0, 0, 0});
    auto face = [&](const char* name, float side, engine::Color color) {
        Object& f = Rect(o, name);
        f.transform().setSize({side, side});
        auto& image = f.add<engine::Image>();
        image.setTexture(shapes.circle(static_cast<int>(side)));
        image.setColor(color);
        image.setRaycastTarget(false);
        return f.handle();
    };
    auto& looks = o.add<KTCustomButtonUGUI>();
    looks.hoverState = face("Ring", theme::kIconButtonSize + 2 * kRingWidth, theme::kAccent);
    looks.pressedState = face("Pressed", theme::kIconButtonSize, theme::kSecondaryPressed);
    looks.normalState = face("Normal", theme::kIconButtonSize, theme::kSecondary);
    ui::Icon(o, "Icon", engine::icons::kClose);
    // The click's own sound: the game's click, on a source kept for this button alone.
    auto& source = sound.add<engine::AudioSource>();
    if (GameDirector* hub = GameDirector::Instance(card.world()))
        if (SoundFxManager* sounds = hub->soundManager()) source.setClip(sounds->generalButton.clip);
    o.add<KTButtonSoundUGUI>().audioSource = engine::Handle<engine::AudioSource>(&source);
    auto& hide = o.add<ButtonActivationUGUI>();
    hide.target = card.handle();
    hide.state = false;
}

// What a player needs to know, one line each, over the pause menu. The Help entry shows it; the
// menu hides it again whichever way it closes.
Object& HelpCard(Object& menu) {
    Node card = ui::Card(menu, "How To Play", kHelpCard).at(0, kHelpCardY).hidden();
    Blocker(card);
    ui::Label(card, "Title", "How to play", theme::TextRole::Title).size(700, 90).at(0, kHelpTitleY);
    struct Line {
        char32_t icon;
        const char* text;
    } lines[] = {
        {engine::icons::kPuzzle, "Drag pieces from the tray onto the board."},
        {engine::icons::kCheckCircle, "Pieces that fit together join up."},
        {engine::icons::kZoomIn, "Pinch or turn the wheel to zoom; two fingers pan the board."},
        {engine::icons::kRotate, "Tap a turned piece to turn it a quarter."},
        {engine::icons::kVisibility, "The eye's tools: the picture, only the edges, and collect."},
    };
    float y = kHelpFirstRowY;
    int row = 0;
    for (const Line& line : lines) {
        const std::string name = "Line " + std::to_string(++row);
        ui::Icon(card, name + " Icon", line.icon, theme::kIconSize, theme::kAccent).at(kHelpIconX, y);
        Node text = ui::Label(card, name, line.text, theme::TextRole::Body)
                        .size(kHelpTextWidth, kHelpRowHeight)
                        .at(kHelpTextX, y);
        auto* words = text.object().get<engine::Text>();
        words->setAlignment(engine::HAlign::Left);
        words->setWrap(true);
        y -= kHelpRowHeight;
    }
    HelpClose(card, Rect(menu, "Close Help Sound"));
    return card;
}

void PauseMenu(Object& menu, KTInGameMenuController& controller) {
    Node background = ui::Card(menu, "Menu Background",
                               {KTInGameMenuController::kClosedWidth, KTInGameMenuController::kClosedHeight})
                          .hidden();
    Blocker(background);
    Object& group = Rect(background, "Menu Buttons");
    Node(group).size(KTInGameMenuController::kOpenWidth, KTInGameMenuController::kOpenHeight);
    group.transform().setLocalScale({1, 0.01f, 1});
    group.setActive(false);
    auto& words = group.add<ui::SharedTextSize>();
    struct Entry {
        const char* label;
        char32_t icon;
        void (KTInGameMenuController::*handler)();
        float x, y;
    } entries[] = {
        {"Exit", engine::icons::kLogout, &KTInGameMenuController::OnExitPuzzle, -kMenuColumnX, kMenuRowY},
        {"Restart", engine::icons::kRefresh, &KTInGameMenuController::OnRestart, kMenuColumnX, kMenuRowY},
        {"Background", engine::icons::kPhoto, &KTInGameMenuController::OnBackground, -kMenuColumnX, 0},
        {"Music", engine::icons::kMusicNote, &KTInGameMenuController::OnMusic, kMenuColumnX, 0},
        {"Help", engine::icons::kHelp, &KTInGameMenuController::OnHelp, 0, -kMenuRowY},
    };
    MenuButton* help = nullptr;
    for (const Entry& e : entries) {
        MenuButton& entry = MenuEntry(group, e.label, e.icon, words);
        Node(entry.object()).at(e.x, e.y);
        entry.onClick.subscribe(&controller, e.handler);
        if (e.handler == &KTInGameMenuController::OnHelp) help = &entry;
    }
    Object& card = HelpCard(menu);
    auto& show = help->object().add<ButtonActivationUGUI>();
    show.target = card.handle();
    show.state = true;

    // The menu has no Resume button: a tap beside it plays on, and the screen says so, just under
    // the menu, for a while after the menu first opens. It rides with the buttons, so that it shows
    // only with the menu itself (not with the view tools' cover) and grows in with them.
    Node hint = ui::Label(group, "Resume Hint", "Tap beside the menu to play on", theme::TextRole::Caption)
                    .size(kResumeHintWidth, kResumeHintHeight)
                    .at(0, kResumeHintY);
    auto& timed = hint.object().add<SM_destroyThisTimed>();
    timed.delayTime = kResumeHintDelaySeconds;
    timed.destroyTime = kResumeHintSeconds;

    controller.menuBackground = background.object().handle();
    controller.menuButtons = group.handle();
    controller.helpCard = card.handle();
}

void Controls(Object& root, KTInGameMenuController& controller, PowerUpManager& powerUps) {
    Node controls = ui::Panel(root, "Controls").hidden();
    // Folded, every control stands above the tray, where its clock leaves room: the top bar's
    // arrow and the game menu in the first row, the eye in the second. Opened, the top bar and the
    // view tools reach out over the board to the left of their buttons, each in its own row, so
    // that neither covers the other.
    auto corner = [&](ui::ButtonNode button, float x, float y) {
        button.anchor({1, 1}).at(x, y);
        Blocker(button);
        return button;
    };
    ui::ButtonNode menuButton =
        corner(ui::IconButton(controls, "Menu", engine::icons::kMenu), -kRightColumn, kFirstRow)
            .onTap(controller, &KTInGameMenuController::ShowMenu);
    ui::ButtonNode eye =
        corner(ui::IconButton(controls, "Eye", engine::icons::kVisibility), -kLeftColumn, kSecondRow)
            .onTap(controller, &KTInGameMenuController::ShowEyeMenu);
    ui::ButtonNode eyeExit =
        corner(ui::IconButton(controls, "Close Tools", engine::icons::kClose), -kLeftColumn, kSecondRow)
            .onTap(controller, &KTInGameMenuController::ExitEyeMenu)
            .hidden();

    // The view tools: the preview, the border filter, the collect.
    Node eyeMenu = ui::Card(controls, "Eye Menu", {kEyeMenuWidth, kBarHeight})
                       .anchor({1, 1})
                       .pivot({1, 0.5f})
                       .at(-board::kTrayStripWidth - kButtonGap, kEyeMenuY)
                       .hidden();
    Blocker(eyeMenu);
    Switch preview = RoundSwitch(eyeMenu, "Preview", engine::icons::kPhoto, "Picture");
    Node(*preview.object).at(-kEyeSlot, kBarIconY);
    preview.toggle->setIsOnWithoutNotify(false);
    preview.toggle->onValueChanged.subscribe(&controller, &KTInGameMenuController::TogglePreviewFromSwitch);
    CaptionedButton(eyeMenu, "Edges", engine::icons::kCollections, "Edges")
        .at(0, kBarIconY)
        .onTap(powerUps, &PowerUpManager::ShowOnlyBorderTiles);
    CaptionedButton(eyeMenu, "Collect", engine::icons::kRefresh, "Collect")
        .at(kEyeSlot, kBarIconY)
        .onTap(powerUps, &PowerUpManager::CollectNonConnectedTiles);

    // The top bar (see TopBarRoom for where it stands opened).
    Object& top = Rect(controls, "Top Bar Root");
    Node(top).anchor({1, 1}).size(0, 0).at(kTopBarRootX, kFirstRow);
    Node bar = ui::Card(top, "Top Bar", {kBarRight - kBarLeft, kBarHeight})
                   .pivot({1, 0.5f})
                   .at(kBarRight, kTopBarY - kFirstRow);
    Blocker(bar);
    Switch zoom = RoundSwitch(bar, "Zoom", engine::icons::kZoomIn, "Zoom");
    Node(*zoom.object).anchor({1, 0.5f}).at(kBarSlots[0], kBarIconY);
    zoom.toggle->onValueChanged.subscribe(&controller, &KTInGameMenuController::ToggleZoomFromSwitch);
    Switch pan = RoundSwitch(bar, "Pan", engine::icons::kFullScreen, "Pan");
    Node(*pan.object).anchor({1, 0.5f}).at(kBarSlots[1], kBarIconY);
    pan.toggle->onValueChanged.subscribe(&controller, &KTInGameMenuController::TogglePanFromSwitch);
    CaptionedButton(bar, "Fit", engine::icons::kFitScreen, "Fit")
        .anchor({1, 0.5f})
        .at(kBarSlots[2], kBarIconY)
        .onTap(controller, &KTInGameMenuController::ToggleFitToScreen);
    Node flap = Node(Rect(top, "Top Bar Flap")).size(theme::kIconButtonSize, theme::kIconButtonSize);
    // The bar opens unfolded: the flap at its far end, the arrow turned to fold it.
    flap.at(KTInGameMenuController::kFlapUnfoldedX, 0);
    ui::ButtonNode arrow = ui::IconButton(flap, "Tools", engine::icons::kChevronLeft)
                               .onTap(controller, &KTInGameMenuController::ToggleTopMenu);
    arrow.object().transform().setLocalRotationZ(KTInGameMenuController::kArrowUnfolded);
    Blocker(arrow);

    // Captions of the controls that show only a symbol, over the board beside the corner, clear
    // of the bars: the arrow's and the eye's level with them (the arrow's rides with the flap, as
    // the arrow itself turns); the menu button's under the top bar's end, since the top bar or the
    // folded arrow stands to its left; the view tools' close under the open view tools.
    const float captionGap = theme::kIconButtonSize / 2 + kButtonGap;
    const float besideTray = -board::kTrayStripWidth - kButtonGap;
    const float underBar = kBarHeight / 2 + kButtonGap + kHoldCaptionHeight / 2;
    HoldCaption(arrow, flap, "Zoom and pan", {0.5f, 0.5f}, {-captionGap, 0});
    Node captions = ui::Panel(controls, "Captions");
    HoldCaption(menuButton, captions, "Menu", {1, 1}, {besideTray, kTopBarY - underBar});
    HoldCaption(eye, captions, "View tools", {1, 1}, {-kLeftColumn - captionGap, kSecondRow});
    HoldCaption(eyeExit, captions, "Close tools", {1, 1}, {besideTray, kEyeMenuY - underBar});

    controller.gameMenuButton = menuButton.object().handle();
    controller.eyeButton = eye.object().handle();
    controller.eyeExitButton = eyeExit.object().handle();
    controller.eyeButtons = eyeMenu.object().handle();
    controller.previewToggle = preview.toggle;
    controller.zoomToggle = zoom.toggle;
    controller.panToggle = pan.toggle;
    controller.zoomLabel = zoom.label;
    controller.panLabel = pan.label;
    controller.topBar = bar.object().handle();
    controller.topFlap = flap.object().handle();
    controller.topArrow = arrow.object().handle();
    controller.hudControls = controls.object().handle();
}

// The dim cover over the board: its collider takes the taps beside whatever is open, and they close
// it. It lies under the controls, so that the view tools stand bright over it; the pause menu puts
// it over them, and over the preview, so that nothing but the menu stays bright.
void Cover(Object& root, KTInGameMenuController& controller, glm::vec2 screen) {
    Node cover = ui::Panel(root, "Cover");
    Node collider = ui::Panel(cover, "Blackout Collider").hidden();
    auto& clear = collider.object().add<engine::Image>();
    clear.setColor({0, 0, 0, 0});
    auto& outside = collider.object().add<engine::Button>();
    engine::SelectableLook clearLook;
    clearLook.transition = engine::SelectableLook::Transition::None;
    outside.setLook(clearLook);
    outside.onClick.subscribe(&controller, &KTInGameMenuController::OnTapOutside);
    FullScreenBlocker(collider, screen);

    Node blackout = ui::Panel(cover, "Blackout").hidden();
    auto& dim = blackout.object().add<engine::Image>();
    dim.setColor(theme::kDim);
    dim.setRaycastTarget(false);
    ui::Icon(blackout, "Pause Icon", engine::icons::kPause, theme::kIconSize * 2).at(0, kPauseIconY);
    ui::Label(blackout, "Paused", "Paused", theme::TextRole::Title)
        .size(kPausedTitle.x, kPausedTitle.y)
        .at(0, kPausedTitleY);
    controller.blackout = blackout.object().handle();
    controller.blackoutCollider = collider.object().handle();
}

// The pause menu and its panels, over everything else.
void Menu(Object& root, KTInGameMenuController& controller, GamePlayManager& play,
          MusicPanelController& music, glm::vec2 screen) {
    Node menu = ui::Panel(root, "Menu");
    Node blocker = ui::Panel(menu, "Blocker").hidden();
    auto& none = blocker.object().add<engine::Image>();
    none.setColor({0, 0, 0, 0});
    FullScreenBlocker(blocker, screen);

    PauseMenu(menu, controller);
    BackgroundPanel(menu, controller, play, screen);
    MusicPanel(menu, music, controller);
    controller.blocker = blocker.object().handle();
}

void Preview(Object& root, KTInGameMenuController& controller, GamePlayManager& play) {
    Object& area = Rect(root, "Preview Area");
    area.transform().setAnchors({0, 0}, {0, 0});
    area.transform().setPivot({0, 0});
    area.transform().setSize({1800, 1500});
    area.transform().setAnchoredPosition({0, 0});
    Object& window = Rect(area, "Preview Window");
    window.setActive(false);
    window.transform().setAnchors({0, 0}, {0, 0});
    const glm::vec2 size{kPreviewStartWidth, kPreviewStartWidth * 1536.0f / 1800.0f};
    window.transform().setSize(size);
    window.transform().setAnchoredPosition({size.x / 2 + kPreviewInset, 1500 - size.y / 2 - kPreviewInset});
    ui::RoundedImage(window, theme::kCardRadius / 2, theme::kCard);
    window.setTag(PreviewController::kFrameTag);
    window.setLayer(kPlayLayer);
    window.add<engine::BoxCollider>().setSize({size.x, size.y, 0});
    Object& picture = Rect(window, "Picture");
    ui::Node(picture).stretch(12);
    auto& shown = Picture(picture, nullptr);
    auto& preview = window.add<PreviewController>();
    preview.previewFrame = window.handle();
    preview.referenceImage = &shown;
    preview.orignalImage = play.referenceImage;
    controller.previewWindow = window.handle();
}

void Tutorial(Object& root, GamePlayManager& play) {
    engine::World& world = root.world();
    Node tutorial = ui::Panel(root, "Pinch Tutorial");
    // Over the board's middle, beside the tray.
    tutorial.object().transform().setAnchoredPosition({-kTrayCentre, 0});
    auto& hint = tutorial.object().add<PinchZoomTutorial>();
    auto part = [&](const char* name, const char* art, glm::vec2 size, glm::vec2 at, bool shown) {
        Object& o = Rect(tutorial, name);
        o.transform().setSize(size);
        o.transform().setAnchoredPosition(at);
        auto& image = o.add<engine::Image>();
        image.setTexture(Art(world, art));
        image.setRaycastTarget(false);
        o.setActive(shown);
        return o.handle();
    };
    hint.ZoomCircle =
        part("Zoom Circle", "ui/tutorial/zoom_circle", {kCircleSide, kCircleSide}, {-140, 0}, false);
    hint.OuterCircle =
        part("Outer Circle", "ui/tutorial/outer_circle", {kCircleSide, kCircleSide}, {-140, 0}, false);
    hint.Hand1Shadow =
        part("Hand 1 Shadow", "ui/tutorial/hand_left_shadow", kHandSize, {-330.4f, 84.8f}, false);
    hint.Hand2Shadow =
        part("Hand 2 Shadow", "ui/tutorial/hand_right_shadow", kHandSize, {50.1f, -90.8f}, false);
    hint.Hand1 = part("Hand 1", "ui/tutorial/hand_left", kHandSize, {-330.4f, 84.8f}, false);
    hint.Hand2 = part("Hand 2", "ui/tutorial/hand_right", kHandSize, {50.1f, -90.8f}, false);
    hint.TouchInput1 = part("Touch Input 1", "ui/tutorial/touch_mark", {kTouchMarkSide, kTouchMarkSide},
                            {-224.1f, 99.5f}, false);
    hint.TouchInput2 = part("Touch Input 2", "ui/tutorial/touch_mark", {kTouchMarkSide, kTouchMarkSide},
                            {-32.3f, -28.6f}, false);
    Node text = ui::Label(tutorial, "Hint", "Pinch to zoom in and out", theme::TextRole::Title)
                    .size(900, 90)
                    .at(-140, -330);
    text.hidden();
    hint.Text = text.object().handle();
    tutorial.object().setActive(false);
    play.TutorialScript = &hint;
}

void CompletionScreen(engine::Scene& scene, engine::Camera& camera, GamePlayManager& play, glm::vec2 screen) {
    Object& staticCanvas = scene.createObject("Static Canvas");
    PlayCanvas(staticCanvas, camera, kCompletionSortOrder);
    Node parent = ui::Panel(staticCanvas, "Parent");
    Node screenNode = ui::Panel(parent, "PuzzleCongratulationScreen");
    engine::Object& winner = screenNode.object();
    Node dim = ui::Backdrop(winner, "Dim");
    FullScreenBlocker(dim, screen);
    Node card = ui::Card(winner, "Card", kCompletionCard);
    Object& spiral = Rect(card, "Spiral");
    Node(spiral).size(kSpiralSide, kSpiralSide).at(0, 60);
    auto& ring = spiral.add<engine::Image>();
    ring.setTexture(ui::ShapeCache::Of(scene.world()).ring(static_cast<int>(kSpiralSide), kSpiralStroke));
    ring.setColor(theme::kProgress.withAlpha(kSpiralAlpha));
    ring.setRaycastTarget(false);
    ui::Label(card, "Title", "Well done!", theme::TextRole::Title).size(900, 90).at(0, 540);
    Object& picture = Rect(card, "Finished Picture");
    Node(picture).size(kFinishedPicture.x, kFinishedPicture.y).at(0, 60);
    auto& finished = Picture(picture, nullptr);
    Node time = ui::Panel(card, "Time");
    time.anchor({0.5f, 0}).size(600, 80).at(0, 250);
    ui::Icon(time, "Clock", engine::icons::kTimer).at(-150, 0);
    Node timeText = ui::Label(time, "Time Text", "00:00:00", theme::TextRole::Title).size(360, 80).at(40, 0);
    ui::ButtonNode close = ui::Button(card, "Done").at(0, kCompletionFootY);
    ShareMenu(card, winner.add<engine::CanvasGroup>());

    // Beside the card; the screen moves left as the packs come in, so that both are centred.
    Node recommended = ui::Card(winner, "Recommended", kRecommendedPanel)
                           .at(kCompletionCard.x / 2 + kRecommendedGapToCard + kRecommendedPanel.x / 2, 0)
                           .hidden();
    ui::Label(recommended, "Title", "You may also like", theme::TextRole::Body).size(440, 70).at(0, 470);
    Node grid = ui::Panel(recommended, "Grid")
                    .anchor({0.5f, 1})
                    .pivot({0.5f, 1})
                    .size(kRecommendedGridWidth, kRecommendedPanel.y - kRecommendedGridTop)
                    .at(0, -kRecommendedGridTop);
    auto& column = grid.object().add<engine::VerticalLayoutGroup>();
    column.setSpacing(kRecommendedGap);
    column.setChildAlignment(engine::ChildAlignment::Top);
    column.setControlChildSize(false, false);
    column.setForceExpand(false, false);
    auto& group = recommended.object().add<engine::CanvasGroup>();

    auto& completion = winner.add<CompletionAnimationController>();
    completion.timeContainer = time.object().handle();
    completion.timeText = timeText.object().get<engine::Text>();
    completion.finishedImage = &finished;
    completion.gamePlayManager = &play;
    completion.recommendedContainer = recommended.object().handle();
    completion.recommendedGrid = grid.object().handle();
    completion.recommendedGroup = &group;
    completion.spiral = spiral.handle();
    completion.card = card.object().handle();
    close.onTap(completion, &CompletionAnimationController::CloseSceneToMenu);
    winner.setActive(false);
    play.winnerScreen = winner.handle();

    // The celebration over everything, started by the win.
    Object& celebration = Rect(staticCanvas, "Celebration");
    Node(celebration).stretch();
    auto& particles = celebration.add<engine::ParticleSystem>();
    engine::ParticleSettings burst;
    burst.burst = 140;
    burst.rate = 0;
    burst.lifetime = 2.4f;
    burst.lifetimeSpread = 0.6f;
    burst.speed = 900;
    burst.speedSpread = 300;
    burst.spread = 360;
    burst.gravity = {0, -700};
    burst.startSize = 26;
    burst.endSize = 14;
    particles.setSettings(burst);
    particles.setColor(theme::kAccent);
    celebration.setActive(false);
    play.ParticleEffect = celebration.handle();
}

// The chosen background on the table and the matching strip behind the tray.
void Backgrounds(const PuzzleLayout& board, glm::vec2 screen) {
    if (engine::Object* background = board.background.get())
        if (engine::Object* picture = background->find("Picture"))
            if (auto* image = picture->get<engine::Image>()) {
                // The picture covers the table whatever the screen's shape, in its own proportions.
                const glm::vec2 size = picture->transform().size();
                const float width = std::max(size.x, size.y * kBackgroundAspect);
                picture->transform().setSize({width, width / kBackgroundAspect});
                image->setColor(engine::colors::kWhite);
                picture->add<KTSetGameBackground>().texture = image;
            }
    if (engine::Object* tray = board.trayPanel.get()) {
        Object& strip = Rect(*tray, "Side Panel");
        Node(strip).stretch();
        strip.setAsFirstSibling();
        strip.setTag(backgrounds::kSidePanelTag);
        auto& image = strip.add<engine::Image>();
        image.setRaycastTarget(false);
        strip.add<KTSetSidePanel>().texture = &image;
    }
    (void)screen;
}

void LoadingTip(engine::Scene& scene, GamePlayManager& play) {
    ui::Node canvas = ui::Canvas(scene, "Canvas - Loading Tip", kLoadingTipSortOrder);
    Node tip = ui::Panel(canvas, "Loading Tip").hidden();
    Node text = ui::Label(tip, "Tip", "", theme::TextRole::Body).anchor({0.5f, 0}).size(1400, 140).at(0, 260);
    text.object().get<engine::Text>()->setWrap(true);
    auto& tips = tip.object().add<TipsController>();
    tips.TipText = text.object().get<engine::Text>();
    play.loadingTips = &tips;
}

}  // namespace

board::ViewRect TopBarRoom(glm::vec2 screen) {
    const glm::vec2 corner = screen / 2.0f;  // the top right
    return {
        {corner.x + kTopBarRootX + kBarLeft - kButtonGap, corner.y + kTopBarY - kBarHeight / 2 - kButtonGap},
        {corner.x + kTopBarRootX + kBarRight, corner.y + kTopBarY + kBarHeight / 2}};
}

void RegisterPlayTemplates(engine::World& world) {
    world.registerTemplate(KTBackgroundScrollViewController::kCellTemplate, [](Object& root) {
        root.transform().makeRect();
        root.transform().setSize({kThumbSide, kThumbSide});
        auto& face = root.add<engine::Image>();
        face.setPreserveAspect(true);
        auto& button = root.add<engine::Button>();
        button.setTargetGraphic(&face);
        engine::SelectableLook look;
        look.pressed = {210, 210, 210, 255};
        button.setLook(look);
        auto& cell = root.add<KTBackgroundCellScript>();
        cell._image = &face;
        button.onClick.subscribe(&cell, &KTBackgroundCellScript::Click);
    });
}

void BuildPlayLayout(engine::Scene& scene, const PuzzleLayout& board) {
    engine::World& world = scene.world();
    const glm::vec2 screen{theme::kCanvasHeight * world.screen().aspect(), theme::kCanvasHeight};

    engine::Object& cameraObject = scene.createObject("Play Camera");
    cameraObject.transform().setLocalPosition({0, 0, -kCameraDistance});
    auto& camera = cameraObject.add<engine::Camera>();
    camera.setDepth(kPlayCameraDepth);
    camera.setCullingMask(engine::LayerMask::of({kPlayLayer}));

    // The music plays from the start of the puzzle on; its panel's rows come with the menu.
    engine::Object& music = scene.createObject("MusicObject");
    music.setActive(false);
    auto& source = music.add<engine::AudioSource>();
    source.setVolume(kMusicVolume);
    auto& player = music.add<MusicPanelController>();
    if (GameDirector* hub = GameDirector::Instance(world))
        if (const KTResources* resources = hub->Context().resources)
            if (engine::AudioSystem* audio = engine::AudioSystem::of(world); audio && audio->mixer())
                for (MusicTrackId id : kMusicTracks)
                    if (auto path = resources->Path("sound/" + std::string(MusicTrackName(id))))
                        player.AudioClips.push_back(audio->mixer()->LoadClip(*path));

    engine::Object& root = scene.createObject("Canvas - Play");
    PlayCanvas(root, camera, kPlaySortOrder);
    Object& puzzle = Rect(root, "Puzzle");
    ui::Node(puzzle).stretch();
    puzzle.setActive(false);
    auto& play = puzzle.add<GamePlayManager>();
    auto& powerUps = puzzle.add<PowerUpManager>();
    auto& menu = puzzle.add<KTInGameMenuController>();

    play.playArea = board.playArea;
    play.gameplayContainer = board.gameplay;
    play.borderContainer = board.borders;
    play.backgroundContainer = board.background;
    play.inventoryTiles = board.tray;
    play.inventoryCamera = board.inventoryCamera;
    play.inventoryMask = board.inventoryMask;
    play.timer = board.timer;
    play.canvasSort = board.canvasSort;
    play.TouchDisablerObject = board.touchCover;
    play.inGameMenu = &menu;
    menu.gamePlay = &play;
    menu.timer = board.timer;
    auto& pushRoutes = puzzle.add<KTPushGameRoutes>();
    pushRoutes.menu = &menu;
    pushRoutes.gamePlay = &play;

    // The reference picture: the play picture, shown on the completion screen and in the preview.
    Object& reference = Rect(puzzle, "Reference Image");
    reference.transform().setSize({1800, 1536});
    auto& picture = Picture(reference, nullptr);
    reference.setActive(false);
    play.referenceImage = &picture;

    Tutorial(puzzle, play);
    Cover(puzzle, menu, screen);
    Preview(puzzle, menu, play);
    Controls(puzzle, menu, powerUps);
    // The board comes home where the open top bar leaves the picture whole.
    if (KTInputManager* view = board.view.get()) view->KeepClearOf({TopBarRoom(screen)});
    Node blackOut = ui::Panel(puzzle, PieceGestureDispatcher::kBlackOutName).hidden();
    auto& cover = blackOut.object().add<engine::Image>();
    cover.setColor(theme::kDim.withAlpha(kBlackOutAlpha));
    blackOut.object().add<engine::BoxCollider>().setSize({screen.x, screen.y, 0});
    blackOut.object().setLayer(kPlayLayer);
    powerUps.Blackout = blackOut.object().handle();
    // Collected pieces fly to the top of the tray.
    Object& goal = Rect(puzzle, "Collection Point");
    Node(goal).anchor({1, 1}).at(-kTrayCentre, -380);
    powerUps._collectionObject = goal.handle();

    Menu(puzzle, menu, play, player, screen);
    play.hudControls = puzzle.find("Controls")->handle();
    CompletionScreen(scene, camera, play, screen);
    LoadingTip(scene, play);
    Backgrounds(board, screen);

    music.setActive(true);
    puzzle.setActive(true);
}

void BuildPuzzleScene(engine::Scene& scene) {
    GameDirector* hub = GameDirector::Instance(scene.world());
    const bool hd = !hub || hub->IsHDDevice();
    const PuzzleLayout board = BuildPuzzleLayout(scene, hd);
    BuildPlayLayout(scene, board);
    if (GameDirector* h = hub) h->isBackButtonEnabled = false;
}

}  // namespace scenes
