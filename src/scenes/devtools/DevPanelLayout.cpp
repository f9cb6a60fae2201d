#include "scenes/devtools/DevPanelLayout.h"

#include <glm/vec2.hpp>
#include <string>

#include "core/KTToggleWidgets.h"
#include "devtools/DevTool.h"
#include "devtools/panel/DevButton.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/draw/Image.h"
#include "engine/draw/Text.h"
#include "engine/render/Icons.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "scenes/menu/MenuParts.h"
#include "scenes/ui/Layout.h"
#include "scenes/ui/SharedTextSize.h"
#include "shop/download/ImageDownloadScript.h"

namespace scenes {

namespace {

// The card fits the narrowest screen, 4:3, with the theme's margins.
constexpr glm::vec2 kCard{1920, 1440};
// Two columns of equal width either side of the middle.
constexpr float kColumnWidth = 860;
constexpr float kLeftX = -470;
constexpr float kRightX = 470;
constexpr float kCaptionWidth = 290;
constexpr float kSetButtonWidth = 250;
constexpr float kHalfButton = (kColumnWidth - 20) / 2;
constexpr float kRowStep = 130;
// The opening buttons: a thumb's square in each top corner.
constexpr float kOpeningSide = 200;
constexpr std::string_view kNoLogOutYet = "None this run";
// One line beside its switch: a caption that wraps leaves a word alone on the second.
constexpr std::string_view kChangeUserCaption = "Next start, log in as";
// The content delivery's tile picture: a square a button high, as a tile is.
constexpr glm::vec2 kDeliveryPicture{theme::kButtonHeight, theme::kButtonHeight};

ui::Node Caption(engine::Object& parent, std::string name, std::string_view text, float width) {
    ui::Node label = ui::Label(parent, std::move(name), text, theme::TextRole::Body).size(width, 60);
    label.object().get<engine::Text>()->setAlignment(engine::HAlign::Left);
    return label;
}

// A caption at the column's left, and the field beside it.
engine::InputField& CaptionedField(engine::Object& card, std::string_view name, std::string_view hint,
                                   float x, float y, ui::FieldContent content = ui::FieldContent::Plain) {
    Caption(card, "Caption - " + std::string(name), name, kCaptionWidth)
        .at(x - kColumnWidth / 2 + kCaptionWidth / 2, y);
    const float width = kColumnWidth - kCaptionWidth - 20;
    ui::FieldNode field = ui::TextField(card, name, hint, width, content);
    field.node.at(x + kColumnWidth / 2 - width / 2, y);
    return field.field;
}

// A field with its button at the right: the value shown above them both.
engine::InputField& FieldWithButton(engine::Object& card, std::string_view name, std::string_view button,
                                    float x, float y, DevTool& tool, void (DevTool::*action)()) {
    const float width = kColumnWidth - kSetButtonWidth - 20;
    ui::FieldNode field = ui::TextField(card, name, name, width);
    field.node.at(x - kColumnWidth / 2 + width / 2, y);
    ui::Button(card, button, ui::ButtonRole::Secondary)
        .size(kSetButtonWidth, theme::kButtonHeight)
        .at(x + kColumnWidth / 2 - kSetButtonWidth / 2, y)
        .onTap(tool, action);
    return field.field;
}

engine::Text& ValueLine(engine::Object& card, std::string_view caption, float x, float y) {
    Caption(card, "Caption - " + std::string(caption), caption, kCaptionWidth)
        .at(x - kColumnWidth / 2 + kCaptionWidth / 2, y);
    ui::Node value = Caption(card, "Value - " + std::string(caption), "", kColumnWidth - kCaptionWidth);
    value.at(x + kCaptionWidth / 2, y);
    engine::Text* text = value.object().get<engine::Text>();
    text->setColor(theme::kTextMuted);
    return *text;
}

ui::ButtonNode HalfButton(engine::Object& card, std::string_view label, float x, float y, bool left) {
    const float offset = (kColumnWidth - kHalfButton) / 2;
    return ui::Button(card, label, ui::ButtonRole::Secondary)
        .size(kHalfButton, theme::kButtonHeight)
        .at(left ? x - offset : x + offset, y);
}

void OpeningButton(engine::Object& canvas, bool left) {
    ui::Node corner = ui::Panel(canvas, left ? "DevButton - Left" : "DevButton - Right");
    corner.anchor({left ? 0.0f : 1.0f, 1.0f})
        .pivot({left ? 0.0f : 1.0f, 1.0f})
        .size(kOpeningSide, kOpeningSide)
        .at(0, 0);
    corner.object().add<DevButton>(left);
}

void PlayerColumn(engine::Object& card, DevTool& tool) {
    float y = kCard.y / 2 - 190;
    tool.CurrentUsername = &ValueLine(card, "Signed in as", kLeftX, y);
    y -= 80;
    tool.currentUserDisplayNameText = &ValueLine(card, "Display name", kLeftX, y);
    y -= 100;
    tool.currentUserDisplayNameInput =
        &FieldWithButton(card, "Display name", "Set name", kLeftX, y, tool, &DevTool::UpdateUserDisplayDev);
    y -= 110;
    tool.featureRandomPuzzleForAdGroupsText = &ValueLine(card, "Test groups", kLeftX, y);
    y -= 100;
    tool.featureRandomPuzzleForAdGroupsInput =
        &FieldWithButton(card, "Test groups", "Set groups", kLeftX, y, tool, &DevTool::UpdateUserGroupsDev);
    // The log-out's outcome, then what the log-out asks of the next start, then the log-out
    // itself: "Next start, log in as [user name] [Log out]".
    y -= 110;
    engine::Text& status = ValueLine(card, "Last log-out", kLeftX, y);
    // Until there is an outcome, the line says so rather than leave its caption alone.
    status.setText(std::string(kNoLogOutYet));
    tool.LoggedOutStatus = &status;
    y -= 110;
    ToggleSpriteSwapUGUI& change = menu::Switch(card, kChangeUserCaption, y, kColumnWidth);
    change.object().parent()->transform().setAnchoredPosition({kLeftX, y});
    tool.ChangeUserToggle = &change;
    change.SetToggleState(false);
    y -= kRowStep;
    tool.UsernameInput = &FieldWithButton(card, "User name", "Log out", kLeftX, y, tool, &DevTool::Logout);
}

// A caption and the picture button that shows a tile from the content delivery, in the half of a
// row whose middle is x. Until the picture comes the spinner turns; a tap fetches it again.
void DeliveryCheck(engine::Object& card, DevTool& tool, float x, float y) {
    const float pictureX = x + kHalfButton / 2 - kDeliveryPicture.x / 2;
    const float captionWidth = kHalfButton - kDeliveryPicture.x - 20;
    Caption(card, "Caption - Delivery", "Delivery", captionWidth)
        .at(x - kHalfButton / 2 + captionWidth / 2, y);
    ui::Node frame = ui::Card(card, "Delivery Frame", kDeliveryPicture).at(pictureX, y);
    frame.object().get<engine::Image>()->setColor(theme::kCardRaised);
    ui::Node picture = ui::Node(frame.object().createChild("Delivery Picture"));
    picture.object().transform().makeRect();
    picture.size(kDeliveryPicture.x, kDeliveryPicture.y);
    auto& image = picture.object().add<engine::Image>();
    image.setColor(engine::colors::kWhite);
    image.setPreserveAspect(true);
    image.setEnabled(false);  // nothing to show until the picture comes
    auto& button = picture.object().add<engine::Button>();
    button.setLook({engine::SelectableLook::Transition::None});
    button.setInteractable(false);
    ui::Spinner(picture, std::string(ImageDownloadScript::kActivityIndicator), kDeliveryPicture.y * 0.6f);
    auto& check = picture.object().add<ImageDownloadScript>();
    button.onClick.subscribe(&check, &ImageDownloadScript::Download);
    tool.deliveryCheck = engine::Handle<ImageDownloadScript>(&check);
}

void GameButtons(engine::Object& card, DevTool& tool) {
    // The lowest row stands 50 above the card's edge, so that the block keeps a gap from the
    // log-out row above it.
    float y = -kCard.y / 2 + 50 + theme::kButtonHeight / 2 + kRowStep;
    ui::ButtonNode shuffle = ui::Button(card, "Shuffle", ui::ButtonRole::Secondary)
                                 .size(kColumnWidth, theme::kButtonHeight)
                                 .at(kLeftX, y + kRowStep)
                                 .onTap(tool, &DevTool::ShuffleButton);
    tool.shuffleButtonText = shuffle.label();
    HalfButton(card, "Finish puzzle", kLeftX, y, true).onTap(tool, &DevTool::FinishPuzzleButtonClick);
    HalfButton(card, "Test music", kLeftX, y, false).onTap(tool, &DevTool::TestItem17);
    y -= kRowStep;
    HalfButton(card, "Reset catalogue", kLeftX, y, true).onTap(tool, &DevTool::ResetMetaVersion);
    HalfButton(card, "Reset preferences", kLeftX, y, false).onTap(tool, &DevTool::ResetP);
    // Quitting ends the run: it stands apart, at the foot of the other column.
    HalfButton(card, "Quit", kRightX, y, false).onTap(tool, &DevTool::CloseApp);
    DeliveryCheck(card, tool, kRightX - (kColumnWidth - kHalfButton) / 2, y);
}

void ServerColumn(engine::Object& card, DevTool& tool) {
    float y = kCard.y / 2 - 190;
    Caption(card, "Caption - Server", "Backend at the next start", kColumnWidth).at(kRightX, y);
    y -= 110;
    const float third = (kColumnWidth - 40) / 3;
    const float step = third + 20;
    ui::Button(card, "Production", ui::ButtonRole::Secondary)
        .size(third, theme::kButtonHeight)
        .at(kRightX - step, y)
        .onTap(tool, &DevTool::SetProdServer);
    ui::Button(card, "Dev", ui::ButtonRole::Secondary)
        .size(third, theme::kButtonHeight)
        .at(kRightX, y)
        .onTap(tool, &DevTool::SetDevServer);
    ui::Button(card, "Hosted dev", ui::ButtonRole::Secondary)
        .size(third, theme::kButtonHeight)
        .at(kRightX + step, y)
        .onTap(tool, &DevTool::SetHostedDevServer);
    y -= kRowStep + 10;
    tool.ParseServerURLInput = &CaptionedField(card, "Server", "http://host:1337/parse/", kRightX, y);
    y -= kRowStep;
    tool.ParseAPIURLInput = &CaptionedField(card, "Functions", "server address + functions/", kRightX, y);
    y -= kRowStep;
    tool.ParseAppIdInput = &CaptionedField(card, "App id", "application id", kRightX, y);
    y -= kRowStep;
    tool.ParseAPIKeyInput =
        &CaptionedField(card, "REST key", "REST key", kRightX, y, ui::FieldContent::Secret);
    y -= kRowStep;
    tool.awsNewBucketInput = &CaptionedField(card, "Bucket", "storage bucket", kRightX, y);
    tool.awsCurrentBucketText = card.find("Caption - Bucket")->get<engine::Text>();
    y -= kRowStep + 20;
    HalfButton(card, "Switch server", kRightX, y, true).onTap(tool, &DevTool::SwitchServerVariables);
    HalfButton(card, "Reset switch", kRightX, y, false).onTap(tool, &DevTool::ResetServerMigration);
}

}  // namespace

void BuildDevTool(engine::Scene& scene) {
    ui::Node canvas = ui::Canvas(scene, DevTool::kObjectName, kDevPanelSortOrder);
    auto& tool = canvas.object().add<DevTool>();

    ui::Node panel = ui::Panel(canvas, "Developer Panel");
    ui::Backdrop(panel, "Dim");
    ui::Node card = ui::Card(panel, "Card", kCard);
    ui::Label(card, "Title", "Developer", theme::TextRole::Title)
        .size(800, 90)
        .at(-kCard.x / 2 + 40 + 400, kCard.y / 2 - 80)
        .object()
        .get<engine::Text>()
        ->setAlignment(engine::HAlign::Left);
    ui::IconButton(card, "Close Developer Panel", engine::icons::kClose)
        .at(kCard.x / 2 - 90, kCard.y / 2 - 80)
        .onTap(tool, &DevTool::ClosePanel);
    PlayerColumn(card, tool);
    GameButtons(card, tool);
    ServerColumn(card, tool);
    // The panel's many buttons read as one set: their words at one size, whichever is longest.
    card.object().add<ui::SharedTextSize>().AddButtonsBelow(card);
    tool.DevPanel = panel.object().handle();
    tool.ShowDevPanel(false);

    OpeningButton(canvas, true);
    OpeningButton(canvas, false);
}

}  // namespace scenes
