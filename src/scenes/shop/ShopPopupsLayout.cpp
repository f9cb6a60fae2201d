// The new-pack announcement popup (a card with the pack's picture on the left, its header,
// message, name and picture count on the right, a close button and the call to see the pack)
// and the recommended pack tile of the completion screen (the pack page's is with the page).
#include "engine/core/World.h"
#include "engine/draw/Image.h"
#include "engine/draw/RawImage.h"
#include "engine/draw/Text.h"
#include "engine/ui/widgets/Button.h"
#include "scenes/menu/MenuParts.h"
#include "scenes/shop/ShopTemplates.h"
#include "shop/KTNewPackPopupController.h"
#include "shop/KTRecomendedPackItem.h"

namespace scenes::shop {

namespace {

constexpr glm::vec2 kPopup{1500, 820};
constexpr glm::vec2 kPopupPicture{640, 640};
// Offsets in the text column count from the card's centre. The column's middle is kTextX + 200 =
// 340, so at 640 wide it runs from 20 to 660, inside the card's right edge at 750.
constexpr float kTextX = 140;
constexpr float kTextWidth = 640;
constexpr glm::vec2 kCompletionTile{440, 300};

// Skips a node that has no Text. The unnamed namespace keeps this helper apart from the one of the
// same name in the shop screen's source.
void Align(const ui::Node& node, engine::HAlign align) {
    if (auto* text = node.object().get<engine::Text>()) text->setAlignment(align);
}

// The texts that depend on the pack are built empty, and the controller gets handles to them at
// the end. The controller itself is added before the card, because the buttons bind their taps to
// it.
void BuildNewPackPopup(engine::Object& root) {
    root.transform().makeRect();
    ui::Node(root).stretch();
    auto& popup = root.add<KTNewPackPopupController>();
    ui::Node card = ui::Card(root, "Card", kPopup);
    // Centre of the picture frame: from the card's left edge at -750, in by the card's padding and
    // half the picture's 640.
    const float left = -kPopup.x / 2 + theme::kCardPadding + kPopupPicture.x / 2;
    ui::Node frame = ui::Card(card, "Picture Frame", kPopupPicture).at(left, 0);
    frame.object().get<engine::Image>()->setColor(theme::kCardRaised);
    // Inset by 10 units, so the raised colour of the frame shows as a rim around the picture. The
    // spinner is made next and so lies over it.
    ui::Node picture = menu::Picture(frame, "Picture", kPopupPicture).stretch(10);
    ui::Node spinner = ui::Spinner(frame);
    // The column is stacked by hand around the card's centre: header 245 to 335, name plate 150 to
    // 230, message -110 to 130, count -190 to -110. The message has no slack below it, so making
    // it taller means moving the count.
    ui::Node header =
        ui::Label(card, "Header", "", theme::TextRole::Title).size(kTextWidth, 90).at(kTextX + 200, 290);
    Align(header, engine::HAlign::Left);
    header.object().get<engine::Text>()->setColor(theme::kAccent);
    // Pivoted on its left edge, which lands at 140 - 120 = 20, level with the header and message
    // (340 - 320 = 20). A change of width therefore extends the plate to the right and keeps that
    // alignment.
    ui::Node holder = ui::Panel(card, "Name Holder").anchor({0.5f, 0.5f}).pivot({0, 0.5f}).size(340, 80);
    holder.at(kTextX - 120, 190);
    auto& plate = ui::RoundedImage(holder.object(), 40, theme::kCardRaised);
    plate.setRaycastTarget(false);
    ui::Node name = ui::Label(holder, "Pack Name", "", theme::TextRole::Body).stretch(16);
    ui::Node message =
        ui::Label(card, "Message", "", theme::TextRole::Body).size(kTextWidth, 240).at(kTextX + 200, 10);
    Align(message, engine::HAlign::Left);
    message.object().get<engine::Text>()->setWrap(true);
    ui::Node count = ui::Label(card, "Count", "", theme::TextRole::Title).size(160, 80).at(kTextX - 40, -150);
    Align(count, engine::HAlign::Left);
    ui::Node countLabel = ui::Label(card, "Count Label", "PUZZLES", theme::TextRole::Caption)
                              .size(300, 60)
                              .at(kTextX + 110, -150);
    Align(countLabel, engine::HAlign::Left);
    countLabel.object().get<engine::Text>()->setColor(theme::kTextMuted);
    ui::Button(card, "See the Pack")
        .size(460, theme::kButtonHeight)
        .at(kTextX + 200, -300)
        .onTap(popup, &KTNewPackPopupController::ShowPackInStore);
    // Hung from the card's top right corner, with 24 units left between the button and both edges.
    ui::IconButton(card, "Close Offer", engine::icons::kClose)
        .anchor({1, 1})
        .at(-theme::kIconButtonSize / 2 - 24, -theme::kIconButtonSize / 2 - 24)
        .onTap(popup, &KTNewPackPopupController::CrossButtonTap);

    popup.header = engine::Handle<engine::Text>(header.object().get<engine::Text>());
    popup.message = engine::Handle<engine::Text>(message.object().get<engine::Text>());
    popup.imagesCount = engine::Handle<engine::Text>(count.object().get<engine::Text>());
    popup.packName = engine::Handle<engine::Text>(name.object().get<engine::Text>());
    popup.transHolder = holder.object().handle();
    popup.image = engine::Handle<engine::RawImage>(picture.object().get<engine::RawImage>());
    popup.indicator = spinner.object().handle();
}

// The size is a parameter and the inner measures derive from it, so a tile of another size needs
// no second builder.
void BuildRecommended(engine::Object& root, glm::vec2 size) {
    root.transform().makeRect();
    root.transform().setSizeDelta(size);
    auto& tile = root.add<KTRecomendedPackItem>();
    ui::Node card = ui::Card(root, "Card", size);
    card.stretch();
    auto* face = card.object().get<engine::Image>();
    auto& button = card.object().add<engine::Button>();
    button.setTargetGraphic(face);
    engine::SelectableLook look;
    look.normal = theme::kCard;
    look.pressed = theme::kCardRaised;
    // Disabled looks the same as normal, so a tile that cannot be tapped is not greyed out.
    look.disabled = theme::kCard;
    button.setLook(look);
    button.onClick.subscribe(&tile, &KTRecomendedPackItem::OpenSubcategory);
    // Keeps 96 units at the bottom for the title. For the 440 by 300 tile this gives 204, so the
    // picture is 416 by 192; placed 12 below the top it ends at 204, and the title, 64 high around
    // 46, reaches up to 78 of those 96 units.
    const float pictureHeight = size.y - 96;
    ui::Node picture = menu::Picture(card, "Picture", {size.x - 24, pictureHeight - 12})
                           .anchor({0.5f, 1})
                           .pivot({0.5f, 1})
                           .at(0, -12);
    // A child of the card, centred on the picture and made after it, so that it draws above the
    // picture.
    ui::Node spinner = ui::Spinner(card).centredOn(picture);
    ui::Node title =
        ui::Label(card, "Title", "", theme::TextRole::Body).anchor({0.5f, 0}).size(size.x - 32, 64).at(0, 46);
    ui::Node isNew = menu::Badge(card, "Badge - New", "NEW", theme::kAccent, theme::kTextOnAccent);
    // Pinned by its top left corner, the badge stays 24 units in from the tile's corner whatever
    // its width. It starts hidden, and the tile holds its handle as newTag.
    isNew.anchor({0, 1}).pivot({0, 1}).at(24, -24).hidden();
    tile.image = engine::Handle<engine::RawImage>(picture.object().get<engine::RawImage>());
    tile.indicator = spinner.object().handle();
    tile.text = engine::Handle<engine::Text>(title.object().get<engine::Text>());
    tile.newTag = isNew.object().handle();
}

}  // namespace

void RegisterShopPopups(engine::World& world) {
    world.registerTemplate(kNewPackTemplate, BuildNewPackPopup);
    // A template's builder takes only the root, so the lambda supplies the size; kCompletionTile
    // is a namespace constant and needs no capture.
    world.registerTemplate(KTRecomendedPackItem::kCompletionTemplate,
                           [](engine::Object& root) { BuildRecommended(root, kCompletionTile); });
}

}  // namespace scenes::shop
