// The popup host's canvas: the profile button in the header, the profile panel at the right, the
// settings panel in the middle, and the place where the play popups are made. The dimmed
// background of the menu's shell lies between the header and the panels, and a tap on it closes
// the top popup.
#include "core/KTConstants.h"
#include "core/KTSmallWidgets.h"
#include "core/KTToggleWidgets.h"
#include "engine/core/Animation.h"
#include "engine/core/World.h"
#include "engine/draw/Image.h"
#include "engine/draw/RawImage.h"
#include "engine/draw/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Slider.h"
#include "menus/KTAvatarHandler.h"
#include "menus/KTMainMenuHudController.h"
#include "menus/KTMenuPushRoutes.h"
#include "menus/KTProfileViewController.h"
#include "menus/KTSettingScreenController.h"
#include "menus/ProfileButtonHandler.h"
#include "scenes/menu/MenuParts.h"
#include "scenes/menu/MenuTemplates.h"
#include "scenes/ui/Shapes.h"

namespace scenes::menu {

namespace {

constexpr glm::vec2 kProfileButton{420, 112};
// The avatar's centre is at -210 + 44 + 12 = -154, so it runs from -198 to -110 inside the button.
constexpr float kHeaderAvatar = 88;
// Units a letter of the header's name takes, at the caption size.
constexpr int kHeaderCharWidth = 19;
constexpr float kProfileWidth = 900;
constexpr float kProfileAvatar = 220;
constexpr glm::vec2 kSettingsCard{1000, 940};
// The version line stands at the card's foot, with a card's margin of room below it.
constexpr float kVersionLift = 70;
constexpr float kFadeSeconds = 0.3f;
constexpr float kStatRowHeight = 110;

// Adds a clip that takes the object from its present alpha to 0. The alpha is read once, here, so
// set it before this call; an object with no Fadable starts from 1.
void FadeOutClip(engine::Object& object, const char* name) {
    auto& fade = object.add<engine::Animation>();
    auto* alpha = object.get<engine::Fadable>();
    const float from = alpha ? alpha->alpha() : 1;
    fade.addClip({name, {}, {}, {}, {{0, from}, {kFadeSeconds, 0}}, false});
}

// Only for nodes that carry a Text themselves, such as labels; there is no check.
void Align(const ui::Node& node, engine::HAlign align) {
    node.object().get<engine::Text>()->setAlignment(align);
}

// Stacks the ring, the neutral face, the photo and the spinner in that order, so a photo covers
// the face and the spinner lies over both. The caller places the avatar afterwards through its
// transform.
KTAvatarHandler& Avatar(engine::Object& parent, std::string name, float size) {
    ui::Node holder = ui::Node(parent.createChild(std::move(name)));
    holder.object().transform().makeRect();
    holder.size(size, size);
    auto& ring = holder.object().add<engine::Image>();
    ring.setTexture(ui::ShapeCache::Of(parent.world()).circle(static_cast<int>(size)));
    ring.setColor(theme::kCardRaised);
    ring.setRaycastTarget(false);
    // The neutral face shows until a photo comes, and whenever there is none.
    ui::Icon(holder, "Neutral", engine::icons::kPerson, size * 0.6f, theme::kTextMuted);
    ui::Node photo = Picture(holder, "Photo", {size, size});
    // The photo is off twice: its object here, and its RawImage in Picture. Both have to be turned
    // on before it can be seen.
    photo.object().setActive(false);
    ui::Node busy = ui::Spinner(holder, "Spinner", size * 0.7f).hidden();
    auto& avatar = holder.object().add<KTAvatarHandler>();
    avatar._image = engine::Handle<engine::RawImage>(photo.object().get<engine::RawImage>());
    avatar._indicator = busy.object().handle();
    return avatar;
}

// Builds one line of figures and writes the handle of its number into the caller's field through
// `value`, so the controller can change the text later. The initial text stands until then.
void StatRow(engine::Object& card, std::string name, std::string_view label, float y, char32_t icon,
             engine::Handle<engine::Text>& value, std::string_view initial) {
    ui::Node row =
        ui::Card(card, "Row - " + name, {kProfileWidth - 2 * theme::kCardPadding, kStatRowHeight}).at(0, y);
    row.object().get<engine::Image>()->setColor(theme::kCardRaised);
    // Positions start from the row's edges: the icon is centred 60 from the left, the label's box
    // begins at 120, and the value's box ends 140 - 110 = 30 before the right edge.
    const float half = (kProfileWidth - 2 * theme::kCardPadding) / 2;
    ui::Icon(row, "Icon", icon, theme::kIconSize, theme::kProgress).at(-half + 60, 0);
    ui::Node text =
        ui::Label(row, "Label", label, theme::TextRole::Body).size(460, 80).at(-half + 120 + 230, 0);
    Align(text, engine::HAlign::Left);
    ui::Node number = ui::Label(row, "Value", initial, theme::TextRole::Body).size(220, 80).at(half - 140, 0);
    Align(number, engine::HAlign::Right);
    value = engine::Handle<engine::Text>(number.object().get<engine::Text>());
}

void Build(engine::Object& root) {
    // The header, the panels and the controllers are put on the canvas, beside this root and not
    // under it. A root without a parent serves as the canvas itself.
    engine::Object& canvas = root.parent() ? *root.parent() : root;
    engine::World& world = root.world();
    // The host is added first, because the background, the profile button and the feedback button
    // bind their taps to it while they are built.
    auto& host = canvas.add<KTMainMenuHudController>();
    canvas.add<KTMenuPushRoutes>();
    ui::Node(root).stretch();

    // The dimmed background of the shell takes the tap that closes the top popup.
    if (engine::Object* dim = canvas.find("Transparent BG")) {
        auto& tap = dim->add<engine::Button>();
        engine::SelectableLook look;
        // Without a transition the button leaves the look of the background alone, so a tap does
        // not tint it and only the fade clip changes it.
        look.transition = engine::SelectableLook::Transition::None;
        tap.setLook(look);
        tap.onClick.subscribe(&host, &KTMainMenuHudController::OnBackgroundPressed);
        FadeOutClip(*dim, KTMainMenuHudController::kFadeOutClip);
        // Both fields of the host refer to the same object. If the canvas has no such background,
        // they stay unset and there is no tap to close a popup.
        host.transparentBG = dim->handle();
        host.bgTrans = dim->handle();
    }

    // --- The header: drawn under the dimmed background, so a popup quiets it. ---
    ui::Node header = ui::Panel(canvas, "Header");
    // Being the first sibling puts the header under the background, which was on the canvas before
    // it.
    header.object().setAsFirstSibling();
    auto& profileButton = header.object().add<ProfileButtonHandler>();
    ui::ButtonNode button =
        ui::Button(header, "Profile", ui::ButtonRole::Secondary)
            .size(kProfileButton.x, kProfileButton.y)
            .anchor({1, 1})
            .at(-theme::kMargin - kProfileButton.x / 2, -theme::kMargin - kProfileButton.y / 2)
            .onTap(host, &KTMainMenuHudController::OnProfileButtonClick);
    // The name stands right of the avatar, its box as wide as the name (up to 14 letters).
    if (engine::Text* caption = button.label()) {
        caption->setText("");
        caption->setAlignment(engine::HAlign::Left);
        // Anchor and pivot sit at the left middle, so a change of width moves only the right end
        // and the name keeps its distance from the avatar.
        engine::Transform& t = caption->object().transform();
        t.setAnchors({0, 0.5f}, {0, 0.5f});
        t.setPivot({0, 0.5f});
        // The box is 420 - 88 - 48 = 284 wide; 14 letters at 19 units need 266, so they fit. It
        // starts at 116, which is 16 units after the avatar's right edge, and ends 20 before the
        // button's.
        t.setSize({kProfileButton.x - kHeaderAvatar - 48, kProfileButton.y - 20});
        t.setAnchoredPosition({kHeaderAvatar + 28, 0});
    }
    KTAvatarHandler& headerAvatar = Avatar(button.object(), "Avatar", kHeaderAvatar);
    headerAvatar.object().transform().setAnchoredPosition(
        {-kProfileButton.x / 2 + kHeaderAvatar / 2 + 12, 0});
    auto& adjust = button.object().add<AdjustWidthWithText>();
    adjust.charWidth = kHeaderCharWidth;
    adjust.tv = engine::Handle<engine::Text>(button.label());
    // The button starts inactive. Its handler sits on the header, which stays active, and holds
    // the handle needed to bring the button back.
    button.object().setActive(false);
    profileButton.ProfileButton = button.object().handle();

    // --- The profile panel, at the right. ---
    engine::Object& holder = canvas.createChild("Profile");
    // The controller has an object of its own beside the panel, so hiding the panel does not
    // deactivate it. The social button of the settings uses it too.
    auto& profile = holder.add<KTProfileViewController>();
    ui::Node container = ui::Panel(canvas, "Panel - Profile");
    const float cardHeight = theme::kCanvasHeight - 2 * theme::kMargin;
    // The card is held by its right edge, which lies kProfileRestX further left than the margin.
    // When its container is shifted right by that amount, the edge stands exactly one margin
    // inside the canvas.
    ui::Node card = ui::Card(container, "Profile Card", {kProfileWidth, cardHeight})
                        .anchor({1, 0.5f})
                        .pivot({1, 0.5f})
                        .at(-theme::kMargin - KTMainMenuHudController::kProfileRestX, 0);
    // The card needs a button of its own: otherwise a tap between its controls could fall through
    // to the background and close the panel.
    card.object().add<engine::Button>().setLook({engine::SelectableLook::Transition::None});
    FadeOutClip(card.object(), KTProfileViewController::kFadeOutClip);
    const float top = cardHeight / 2;
    ui::IconButton(card, "Close", engine::icons::kClose)
        .at(kProfileWidth / 2 - 90, top - 90)
        .onTap(profile, &KTProfileViewController::OnCloseButtonPressed);
    KTAvatarHandler& panelAvatar = Avatar(card, "Avatar", kProfileAvatar);
    // The avatar's centre comes to top - 220, so it covers top - 110 to top - 330 and leaves 85
    // units above the name's box, which begins at top - 415.
    panelAvatar.object().transform().setAnchoredPosition({0, top - 90 - kProfileAvatar / 2 - 20});
    ui::Node name = ui::Label(card, "Name", "", theme::TextRole::Title)
                        .size(kProfileWidth - 2 * theme::kCardPadding, 90)
                        .at(0, top - 460);
    // This is the middle of the first row. Each further row goes down by its height of 110 plus
    // the theme's gap.
    float y = top - 600;
    StatRow(card, "Fastest", "Fastest puzzle", y, engine::icons::kTimer, profile._fastestTimeToCompletePuzzle,
            "--:--:--");
    StatRow(card, "Completed", "Puzzles completed", y - kStatRowHeight - theme::kGap,
            engine::icons::kCheckCircle, profile._completedGames, "0");
    StatRow(card, "Packs", "Packs in your collection", y - 2 * (kStatRowHeight + theme::kGap),
            engine::icons::kCollections, profile._ownedPacks, "0");
    // The two buttons are placed from the card's foot and the rows from its top, so a change of
    // the canvas height only alters the space between them.
    ui::ButtonNode social = ui::Button(card, "Social Log-in", ui::ButtonRole::Secondary)
                                .size(kProfileWidth - 2 * theme::kCardPadding, theme::kButtonHeight)
                                .at(0, -top + 100 + theme::kButtonHeight + theme::kGap)
                                .onTap(profile, &KTProfileViewController::OnFacebookButtonPressed);
    ui::Button(card, "Feedback", ui::ButtonRole::Secondary)
        .size(kProfileWidth - 2 * theme::kCardPadding, theme::kButtonHeight)
        .at(0, -top + 100)
        .onTap(host, &KTMainMenuHudController::FeedbackButtonTap);
    container.hidden();

    // --- The settings panel, in the middle. ---
    ui::Node settingsPanel = ui::Panel(canvas, "Panel - Settings");
    // Unlike the profile's, this controller sits on the panel itself and so is inactive whenever
    // the panel is hidden.
    auto& settings = settingsPanel.object().add<KTSettingScreenController>();
    ui::Node settingsCard = ui::Card(settingsPanel, "Settings Card", kSettingsCard);
    settingsCard.object().add<engine::Button>().setLook({engine::SelectableLook::Transition::None});
    FadeOutClip(settingsCard.object(), KTSettingScreenController::kFadeOutClip);
    const float settingsTop = kSettingsCard.y / 2;
    const float inner = kSettingsCard.x - 2 * theme::kCardPadding;
    ui::Label(settingsCard, "Title", "Settings", theme::TextRole::Title)
        .size(inner - 200, 100)
        .at(0, settingsTop - 100);
    ui::IconButton(settingsCard, "Close", engine::icons::kClose)
        .at(kSettingsCard.x / 2 - 90, settingsTop - 90)
        .onTap(settings, &KTSettingScreenController::OnCloseButtonPressed);
    // With settingsTop at 470, the controls stand at 210, 70, -90 and -240, and the version line
    // at -400.
    ToggleSpriteSwapUGUI& music = Switch(settingsCard, "Music", settingsTop - 260, inner);
    // Turning on and turning off are separate events, so each needs its own subscription; with one
    // missing, the pill would still change but that change would go unheard.
    music.uponToggleOn.subscribe(&settings, &KTSettingScreenController::ToggleMusicOn);
    music.uponToggleOff.subscribe(&settings, &KTSettingScreenController::ToggleMusicOff);
    ToggleSpriteSwapUGUI& sound = Switch(settingsCard, "Sound Effects", settingsTop - 400, inner);
    sound.uponToggleOn.subscribe(&settings, &KTSettingScreenController::ToggleSFXOn);
    sound.uponToggleOff.subscribe(&settings, &KTSettingScreenController::ToggleSFXOff);
    ui::Button(settingsCard, "Contact Us", ui::ButtonRole::Secondary)
        .size(inner, theme::kButtonHeight)
        .at(0, settingsTop - 560)
        .onTap(settings, &KTSettingScreenController::OnContactUsPressed);
    // This button calls the profile controller, so both social buttons run the same log-in code.
    // Each controller still gets the handle of the button on its own panel.
    ui::ButtonNode settingsSocial = ui::Button(settingsCard, "Social Log-in", ui::ButtonRole::Secondary)
                                        .size(inner, theme::kButtonHeight)
                                        .at(0, settingsTop - 710)
                                        .onTap(profile, &KTProfileViewController::OnFacebookButtonPressed);
    ui::Label(settingsCard, "Version", std::string("Tessora ") + std::string(KTConstants::KT_VERSION),
              theme::TextRole::Caption)
        .size(inner, 50)
        .at(0, -settingsTop + kVersionLift);
    settingsPanel.hidden();

    // --- Where the play popups are made, over everything. ---
    ui::Node hud = ui::Panel(canvas, "HUD");

    // The wiring waits until here because the host and the two controllers refer to one another
    // and to parts of several panels, which must all exist first.
    settings.musicButton = engine::Handle<ToggleSpriteSwapUGUI>(&music);
    settings.soundButton = engine::Handle<ToggleSpriteSwapUGUI>(&sound);
    settings.menuController = engine::Handle<KTMainMenuHudController>(&host);
    // The card is passed here and not the panel, because the fade clip was added to the card. The
    // same holds for the profile's _bg below, while its _container is the whole panel.
    settings.bg = settingsCard.object().handle();
    settings.button = engine::Handle<engine::Button>(&settingsSocial.button());

    profile._name = engine::Handle<engine::Text>(name.object().get<engine::Text>());
    profile._headerName = engine::Handle<engine::Text>(button.label());
    profile._adjustText = engine::Handle<AdjustWidthWithText>(&adjust);
    profile._avatarProfile = engine::Handle<KTAvatarHandler>(&panelAvatar);
    profile._avatarHeader = engine::Handle<KTAvatarHandler>(&headerAvatar);
    profile._container = container.object().handle();
    profile._bg = card.object().handle();
    profile.menuController = engine::Handle<KTMainMenuHudController>(&host);
    profile.settingController = engine::Handle<KTSettingScreenController>(&settings);
    profile.button = engine::Handle<engine::Button>(&social.button());

    // The host gets the outer panels, which were hidden above, so it has to activate one before
    // its card can be seen.
    host.profileView = container.object().handle();
    host.profileViewController = engine::Handle<KTProfileViewController>(&profile);
    host.settingMenu = settingsPanel.object().handle();
    host.hudCanvas = hud.object().handle();
    (void)world;
}

// The indicator of a social log-in: the whole screen waits under a spinner.
void BuildActivity(engine::Object& root) {
    ui::Node(root).stretch();
    // The backdrop comes first so that the spinner lies over it.
    ui::Backdrop(root, "Dim");
    ui::Spinner(root);
}

}  // namespace

void RegisterPopupsTemplates(engine::World& world) {
    // Build adds to the canvas it is made in, so each use of this template brings another host,
    // header and pair of panels; it is meant for one use per canvas.
    world.registerTemplate(kPopupsTemplate, Build);
    world.registerTemplate(kActivityTemplate, BuildActivity);
}

}  // namespace scenes::menu
