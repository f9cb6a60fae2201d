// The pack page: Back, the pack's name with its count and state, and Get under the top right
// corner; the strip of previews in columns of two across the whole width in the middle, with the
// stack at its left edge and the panel of similar packs at its right end; the download message
// and its bar at the bottom. The column and the similar pack's tile are templates of their own.
#include "engine/core/World.h"
#include "engine/draw/CanvasGroup.h"
#include "engine/draw/Image.h"
#include "engine/draw/Mask.h"
#include "engine/draw/RawImage.h"
#include "engine/draw/Text.h"
#include "engine/ui/layout/RowLayoutGroup.h"
#include "engine/ui/scroll/ScrollRect.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Slider.h"
#include "menus/MenuScreens.h"
#include "scenes/menu/MenuParts.h"
#include "scenes/shop/page/PackPageTemplates.h"
#include "scenes/ui/Layout.h"
#include "shop/KTRecomendedPackItem.h"
#include "shop/download/KTSubcategoryProgress.h"
#include "shop/page/PackPageRules.h"
#include "shop/page/ShopCellUGUI.h"
#include "shop/page/ShopImageCellUGUI.h"
#include "shop/page/ShopImagesControllerUGUI.h"
#include "shop/page/StackScrollingShop.h"

namespace scenes::shop::page {

namespace {

namespace rules = ::shop::page;

// --- The page, from the top. ---
constexpr float kTitleFromTop = 110;
// The title and the details row under it share this width, so both are centred over the same span.
constexpr float kTitleWidth = 1000;
// Title and details are placed by their centres: the title, 100 high around 110, ends 160 down,
// and the details, 70 high around 210, start 175 down, which leaves 15 between them.
constexpr float kDetailsFromTop = 210;
constexpr float kGetWidth = 380;
// Get stands under the top right corner, which the menu's profile button keeps over every screen,
// the pack page too (it reaches 176 units down), and above the strip.
constexpr float kGetFromTop = 244;
// The offset is from the middle of the page, up being positive: with a height of 900 the strip
// reaches 460 above the middle and 440 below it.
constexpr float kStripY = 10;
constexpr float kStripHeight = 900;
// Above the download overlay's bar, which takes the bottom 200 units over every menu.
constexpr float kMessageFromBottom = 290;
constexpr float kBarFromBottom = 226;
constexpr float kBarWidth = 900;
// --- A column: two cells, one above the other. ---
constexpr glm::vec2 kCell{600, 430};
// Two cells of 430 and this gap make a column 884 high, which leaves 8 above and below it in the
// strip's 900. A taller cell or gap must be checked against kStripHeight.
constexpr float kCellGap = 24;
constexpr float kCellInset = 12;
constexpr glm::vec2 kGiftSize{200, 200};
// --- The end panel. ---
constexpr glm::vec2 kPanel{490, 880};
constexpr glm::vec2 kTile{450, 236};
// Three tiles and two gaps take 3 * 236 + 2 * 20 = 748 of the 800 units left under the panel's
// heading; a fourth tile would need 1004.
constexpr float kTileGap = 20;
constexpr float kTileCaption = 64;

// Does nothing on a node without a Text, unlike the colour calls below, which use what TextOf
// returns directly.
void Align(const ui::Node& node, engine::HAlign align) {
    if (auto* text = node.object().get<engine::Text>()) text->setAlignment(align);
}

// Null when the node's object has no Text of its own. The nodes passed in here come from
// ui::Label, which puts the Text on that very object and not on a child.
engine::Text* TextOf(const ui::Node& node) {
    return node.object().get<engine::Text>();
}

// An empty rectangle that is not stretched, unlike ui::Panel. makeRect comes before the node is
// handed out, since the calls chained on it set anchors, pivot and size.
ui::Node Rect(engine::Object& parent, std::string name) {
    engine::Object& object = parent.createChild(std::move(name));
    object.transform().makeRect();
    return ui::Node(object);
}

// Cells and tiles carry their button on the root and their face on a "Mount" child, so the button
// has to be told which image to tint. Disabled looks the same as normal: a preview or tile that
// can't be pressed doesn't turn grey.
void PressLook(engine::Button& button, engine::Image& face) {
    button.setTargetGraphic(&face);
    engine::SelectableLook look;
    look.normal = theme::kCard;
    look.pressed = theme::kCardRaised;
    look.disabled = theme::kCard;
    button.setLook(look);
}

// Builds the page in two passes. The controller is added first, because the buttons subscribe to
// it as they are made; its handles to texts, strip and bar are filled in at the end, once those
// objects exist. Children are also made from back to front, the ground first.
void BuildScreen(engine::Object& root) {
    ui::Node(root).stretch();
    root.setTag(std::string(ShopImagesControllerUGUI::kTag));
    auto& page = root.add<ShopImagesControllerUGUI>();
    // What counts as the page's panel is the object the page was put in; a page built without a
    // parent stands for its own panel.
    page.pagePanel = root.parent() ? root.parent()->handle() : root.handle();
    page.imageTemplate = kColumnTemplate;

    ui::Node ground = ui::Ground(root);
    page.shopImageBG = ground.object().handle();

    ui::IconButton(root, "Back", engine::icons::kBack)
        .anchor({0, 1})
        .at(theme::kMargin + theme::kIconButtonSize / 2, -theme::kMargin - theme::kIconButtonSize / 2)
        .onTap(page, &ShopImagesControllerUGUI::BackButtonPressed);
    ui::Node title = ui::Label(root, "Pack Title", "", theme::TextRole::Title)
                         .anchor({0.5f, 1})
                         .size(kTitleWidth, 100)
                         .at(0, -kTitleFromTop);
    ui::Node details =
        ui::Panel(root, "Details").anchor({0.5f, 1}).size(kTitleWidth, 70).at(0, -kDetailsFromTop);
    // Count and state each take half the row less 20, one on either side of the centre: 480 wide
    // at -260 and at 260, so from -500 to -20 and from 20 to 500. With the count aligned right and
    // the state aligned left, the two texts meet around a gap of 40.
    ui::Node count = ui::Label(details, "Count", "", theme::TextRole::Body)
                         .size(kTitleWidth / 2 - 20, 70)
                         .at(-kTitleWidth / 4 - 10, 0);
    Align(count, engine::HAlign::Right);
    TextOf(count)->setColor(theme::kTextMuted);
    ui::Node state = ui::Label(details, "State", "", theme::TextRole::Body)
                         .size(kTitleWidth / 2 - 20, 70)
                         .at(kTitleWidth / 4 + 10, 0);
    Align(state, engine::HAlign::Left);
    TextOf(state)->setColor(theme::kProgress);
    ui::ButtonNode get = ui::Button(root, "Get")
                             .anchor({1, 1})
                             .size(kGetWidth, theme::kButtonHeight)
                             .at(-theme::kMargin - kGetWidth / 2, -kGetFromTop)
                             .onTap(page, &ShopImagesControllerUGUI::PurchaseSubcategory);

    // The strip spans the whole width: the stack lies at its left edge, the end panel at its right.
    ui::Node view = Rect(root, "Strip View");
    // Anchored across the width but at a single height, so the size delta means two things: x is
    // added to the parent's width, where 0 keeps it whole, and y is the height itself. Node::size
    // isn't used, as it would set a fixed width.
    view.anchor({0, 0.5f}, {1, 0.5f});
    view.object().transform().setSizeDelta({0, kStripHeight});
    view.object().transform().setAnchoredPosition({0, kStripY});
    // A clear image still gives the strip a surface for touches, so that a drag can begin in the
    // gaps between columns too.
    auto& hit = view.object().add<engine::Image>();
    hit.setColor(engine::colors::kTransparent);
    // This group sits on the strip view, the parent of the content, the stack and the end panel
    // alike, while panelGroup below is the end panel's own.
    auto& group = view.object().add<engine::CanvasGroup>();
    auto& scroll = view.object().add<engine::ScrollRect>();
    scroll.setVertical(false);
    scroll.setMovementType(engine::ScrollRect::MovementType::Elastic);
    ui::Node holder = Rect(view, "Stacked");
    holder.anchor({0, 0}, {0, 1});
    holder.object().transform().setPivot({0, 0.5f});
    holder.object().transform().setSizeDelta({kCell.x, 0});
    // The content starts with no width at the strip's full height. Its pivot is on the left edge,
    // so widening it moves the right end and leaves the first column where it is.
    engine::Object& content = view.object().createChild("Strip");
    content.transform().makeRect();
    content.transform().setAnchors({0, 0}, {0, 1});
    content.transform().setPivot({0, 0.5f});
    content.transform().setSizeDelta({0, 0});
    scroll.setContent(&content);
    // The stack's columns are drawn over the content's, which slide under it.
    holder.object().setAsLastSibling();

    // Made after the stack was moved to the end of the siblings, so the panel comes after both the
    // stack and the content. Creating it earlier would put the stack over it.
    ui::Node panel = Rect(view, "Similar Packs");
    panel.anchor({1, 0.5f}).size(kPanel);
    // The panel starts out both inactive and fully transparent; to show it, the object must be
    // turned on and this alpha raised.
    auto& panelGroup = panel.object().add<engine::CanvasGroup>();
    panelGroup.setAlpha(0);
    ui::Node heading = ui::Label(panel, "Heading", "MORE LIKE THIS", theme::TextRole::Caption)
                           .anchor({0.5f, 1})
                           .size(kPanel.x, 60)
                           .at(0, -30);
    TextOf(heading)->setColor(theme::kTextMuted);
    ui::Node tiles = Rect(panel, "Tiles");
    tiles.anchor({0.5f, 1}).pivot({0.5f, 1}).size(kTile.x, kPanel.y - 80).at(0, -80);
    auto& column = tiles.object().add<engine::VerticalLayoutGroup>();
    column.setSpacing(kTileGap);
    column.setChildAlignment(engine::ChildAlignment::Top);
    // The group only places the tiles; their size of 450 by 236 is set by BuildRecommendedTile on
    // its own root.
    column.setControlChildSize(false, false);
    column.setForceExpand(false, false);
    panel.hidden();

    auto& strip = view.object().add<StackScrollingShop>();
    strip.geometry.cellWidth = kCell.x;
    strip.content = content.handle();
    strip.StackedItemsHolder = holder.object().handle();
    strip.recommendationPanel = panel.object().handle();
    strip.recommendedCanvasGroup = engine::Handle<engine::CanvasGroup>(&panelGroup);
    strip.stackCanvasGroup = engine::Handle<engine::CanvasGroup>(&group);
    strip.grid = tiles.object().handle();
    // A template name, not an object: it must match the name registered at the end of this file,
    // as must the controller's imageTemplate.
    strip.tileTemplate = KTRecomendedPackItem::kPageTemplate;
    strip.shopImageController = engine::Handle<ShopImagesControllerUGUI>(&page);
    // Columns are anchored and pivoted at half height, so a y of 0 centres them in the stack,
    // which is as high as the strip.
    strip.packedCellY = 0;

    ui::Node message = ui::Label(root, "Download Message", "", theme::TextRole::Body)
                           .anchor({0.5f, 0})
                           .size(1600, 70)
                           .at(0, kMessageFromBottom);
    ui::Node progress =
        ui::Panel(root, "Download Progress").anchor({0.5f, 0}).size(kBarWidth, 60).at(0, kBarFromBottom);
    ui::Node bar = scenes::menu::SliderBar(progress, "Bar", kBarWidth);
    // The follower sits on the object that is hidden below, and the controller is given the
    // follower, not the slider it drives.
    auto& follower = progress.object().add<KTSubcategoryProgress>();
    follower.slider = engine::Handle<engine::Slider>(scenes::menu::SliderOf(bar));
    progress.hidden();

    page.subCategoryName = engine::Handle<engine::Text>(TextOf(title));
    page.numberOfPics = engine::Handle<engine::Text>(TextOf(count));
    page.price = engine::Handle<engine::Text>(TextOf(state));
    page.downloadMsg = engine::Handle<engine::Text>(TextOf(message));
    page.imagesGrid = content.handle();
    page.progressSlider = engine::Handle<KTSubcategoryProgress>(&follower);
    page.buyButton = engine::Handle<engine::Button>(&get.button());
    if (get.label()) page.buyLabel = engine::Handle<engine::Text>(get.label());
    page.subcategoryStackScroller = engine::Handle<StackScrollingShop>(&strip);
}

// One preview: a mounted thumbnail with its spinner, or the free-pack art.
ShopCellUGUI& BuildCell(engine::Object& column, std::string name, float y, ShopImageCellUGUI& owner) {
    // Children go from back to front: mount, thumbnail, spinner, then the free-pack art, which
    // covers the thumbnail when it is shown. Spinner and art start hidden, and the script receives
    // both as objects, so they can be switched on and off.
    ui::Node cell = Rect(column, std::move(name));
    cell.anchor({0.5f, 0.5f}).size(kCell).at(0, y);
    auto& face = *ui::Card(cell, "Mount", kCell).stretch().object().get<engine::Image>();
    auto& button = cell.object().add<engine::Button>();
    PressLook(button, face);
    ui::Node thumbnail = scenes::menu::Picture(cell, "Thumbnail", kCell - 2 * kCellInset);
    // Stretching gives the size already passed to Picture, 600 - 24 by 430 - 24, or 576 by 406,
    // but now tied to the cell's size.
    thumbnail.stretch(kCellInset);
    ui::Node spinner = ui::Spinner(cell).hidden();
    ui::Node gift = Rect(cell, "Free Pack");
    gift.stretch(kCellInset);
    auto& giftBg = gift.object().add<engine::Image>();
    // Neither image of the art takes touches, so a tap on the free pack still reaches the cell's
    // button.
    giftBg.setRaycastTarget(false);
    ui::Node basket = Rect(gift, "Gift");
    basket.size(kGiftSize);
    auto& basketImage = basket.object().add<engine::Image>();
    basketImage.setRaycastTarget(false);
    auto& art = gift.object().add<KTLoadFreePackImage>();
    art.shopImageCell = engine::Handle<ShopImageCellUGUI>(&owner);
    art.textureBG = engine::Handle<engine::Image>(&giftBg);
    art.gift = engine::Handle<engine::Image>(&basketImage);
    gift.hidden();
    auto& script = cell.object().add<ShopCellUGUI>();
    script.activityIndicator = spinner.object().handle();
    script.texure = engine::Handle<engine::RawImage>(thumbnail.object().get<engine::RawImage>());
    script.freePack = gift.object().handle();
    return script;
}

void BuildColumn(engine::Object& root) {
    root.transform().makeRect();
    ui::Node column(root);
    // Anchored at the strip's left edge, so that its anchored x is its distance from that edge
    // in the content and on the stack alike.
    column.anchor({0, 0.5f}).pivot({0, 0.5f}).size(kCell.x, 2 * kCell.y + kCellGap);
    // Added before the cells, because the free-pack art in each of them keeps a handle to this
    // owner.
    auto& cells = root.add<ShopImageCellUGUI>();
    // Half the distance between the cells' centres: (430 + 24) / 2 = 227. The top cell then spans
    // 12 to 442 above the middle and the bottom one mirrors it, leaving the gap of 24 between
    // them.
    const float step = (kCell.y + kCellGap) / 2;
    ShopCellUGUI& top = BuildCell(root, "Cell 1", step, cells);
    ShopCellUGUI& bottom = BuildCell(root, "Cell 2", -step, cells);
    cells.cell1 = engine::Handle<ShopCellUGUI>(&top);
    cells.cell2 = engine::Handle<ShopCellUGUI>(&bottom);
}

void BuildRecommendedTile(engine::Object& root) {
    root.transform().makeRect();
    ui::Node(root).size(kTile);
    auto& face = *ui::Card(root, "Mount", kTile).stretch().object().get<engine::Image>();
    auto& button = root.add<engine::Button>();
    PressLook(button, face);
    // The picture fills what the caption leaves: 426 by 236 - 64 - 12 = 160. Hung 12 below the top
    // it ends 172 down, just where the caption's 64 units begin.
    ui::Node picture = scenes::menu::Picture(root, "Picture",
                                             {kTile.x - 2 * kCellInset, kTile.y - kTileCaption - kCellInset});
    picture.anchor({0.5f, 1}).pivot({0.5f, 1}).at(0, -kCellInset);
    // centredOn reads the picture's anchors, pivot and position at the time of the call, so the
    // picture must be in its final place first. This spinner, unlike a cell's, shows from the
    // start.
    ui::Node spinner = ui::Spinner(root).centredOn(picture);
    ui::Node name = ui::Label(root, "Name", "", theme::TextRole::Caption)
                        .anchor({0.5f, 0})
                        .size(kTile.x - 2 * kCellInset, kTileCaption)
                        .at(0, kTileCaption / 2);
    ui::Node isNew = scenes::menu::Badge(root, "Badge - New", "NEW", theme::kAccent, theme::kTextOnAccent);
    // The picture's corner is 12 in from the tile's corner on both axes, so 24 puts the badge
    // another 12 inside the picture.
    isNew.anchor({0, 1}).pivot({0, 1}).at(2 * kCellInset, -2 * kCellInset).hidden();
    auto& tile = root.add<KTRecomendedPackItem>();
    tile.image = engine::Handle<engine::RawImage>(picture.object().get<engine::RawImage>());
    tile.text = engine::Handle<engine::Text>(TextOf(name));
    tile.indicator = spinner.object().handle();
    tile.newTag = isNew.object().handle();
    // Subscribed last, since the tile's script is the receiver and has to exist. The button is on
    // the root, so a tap on picture or caption opens the pack.
    button.onClick.subscribe(&tile, &KTRecomendedPackItem::OpenSubcategory);
}

}  // namespace

// Ties each name to its builder. It has to run before anything asks the world for these names; the
// page and its strip refer to columns and tiles by name alone.
void RegisterPackPageTemplates(engine::World& world) {
    world.registerTemplate(kPackPageTemplate, BuildScreen);
    world.registerTemplate(kColumnTemplate, BuildColumn);
    world.registerTemplate(KTRecomendedPackItem::kPageTemplate, BuildRecommendedTile);
}

}  // namespace scenes::shop::page
