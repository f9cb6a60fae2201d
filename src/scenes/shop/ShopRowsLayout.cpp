// The shop front's rows and what goes in them: a pack row (its title over a sideways list), the
// rate-us row, the carousel row with its banners and page dots, the gift tile of the free row,
// the no-results message, and the pack tile, pooled as "Subcategory". Rows stand 600 units apart;
// a tile is 400 wide on a pitch of 430 and stands 78 below its row's top.
#include "core/KTRateusBannerScript.h"
#include "engine/core/World.h"
#include "engine/draw/Image.h"
#include "engine/draw/Mask.h"
#include "engine/draw/RawImage.h"
#include "engine/draw/Text.h"
#include "engine/ui/scroll/ScrollRect.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Toggle.h"
#include "scenes/menu/MenuParts.h"
#include "scenes/shop/ShopTemplates.h"
#include "scenes/ui/Shapes.h"
#include "shop/ShopPromotionUGUI.h"
#include "shop/ShopRules.h"
#include "shop/ShopSubcategoryUGUI.h"
#include "shop/ShopViewControllerUGUI.h"
#include "shop/SnapRotatingScroll.h"
#include "shop/download/KTSubcategoryProgress.h"

namespace scenes::shop {

namespace {

constexpr float kRowHeight = ::shop::kRowPitch;
constexpr float kRowTitleX = 44;
constexpr float kRowTitleHeight = 70;
constexpr glm::vec2 kTile{400, 500};
constexpr float kTileInset = 14;
constexpr float kPremiumRim = 6;  // how far a premium pack's amber rim reaches past the card
constexpr float kTilePictureHeight = 300;
constexpr float kTileTitleY = -352;
constexpr float kTileFooterY = -440;
constexpr glm::vec2 kGift{650, 500};
constexpr float kBannerHeight = 540;
constexpr float kBannerInset = 24;
// The sign of a banner picture that cannot be had, and how far above the card's centre it stands,
// clear of the title.
constexpr float kBannerUnavailableIcon = 120;
constexpr float kBannerUnavailableRise = 50;
constexpr float kDot = 28;
constexpr int kCarouselSeconds = 6;
constexpr glm::vec2 kEmptyCard{1300, 400};
constexpr float kEmptyCardTop = 60;
constexpr float kEmptyIcon = 110;
constexpr float kEmptyIconY = 90;
constexpr float kEmptyTextInset = 70;
constexpr float kEmptyTextHeight = 170;
constexpr float kEmptyTextY = -70;

engine::Object& Rect(engine::Object& parent, std::string name) {
    engine::Object& child = parent.createChild(std::move(name));
    child.transform().makeRect();
    return child;
}

// Top-left anchored and pivoted, as the shop places rows in the list and tiles in a row.
void TopLeft(engine::Object& object, glm::vec2 size) {
    object.transform().makeRect();
    object.transform().setAnchors({0, 1}, {0, 1});
    object.transform().setPivot({0, 1});
    object.transform().setSizeDelta(size);
}

// A sideways list's content: as tall as its row, growing to the right from the row's left edge.
// Content that fills its view across the list's axis is left where it is by the list.
void ListContent(engine::Object& panel, float width) {
    panel.transform().makeRect();
    panel.transform().setAnchors({0, 0}, {0, 1});
    panel.transform().setPivot({0, 1});
    panel.transform().setSizeDelta({width, 0});
    panel.transform().setAnchoredPosition({0, 0});
}

void Align(const ui::Node& node, engine::HAlign align) {
    if (auto* text = node.object().get<engine::Text>()) text->setAlignment(align);
}

engine::SelectableLook CardLook() {
    engine::SelectableLook look;
    look.normal = theme::kCard;
    look.pressed = theme::kCardRaised;
    look.disabled = theme::kCard;
    return look;
}

// The row's title and its sideways list; `scrolls` false for a row whose content stands still.
engine::Object& RowFrame(engine::Object& root, bool scrolls) {
    TopLeft(root, {2048, kRowHeight});
    // The Recommended row's theme art, behind its title and tiles; hidden on every other row.
    ui::Node theme = menu::Picture(root, ShopViewControllerUGUI::kRowThemeName, {100, 100}).stretch();
    theme.object().get<engine::RawImage>()->setRaycastTarget(false);
    theme.hidden();
    ui::Node title = ui::Label(root, "Header", "", theme::TextRole::Title)
                         .anchor({0, 1})
                         .pivot({0, 1})
                         .size(1600, kRowTitleHeight)
                         .at(kRowTitleX, -4);
    Align(title, engine::HAlign::Left);
    title.object().get<engine::Text>()->setFontSize(theme::kBodySize + 6);
    auto& hit = root.add<engine::Image>();
    hit.setColor(engine::colors::kTransparent);
    auto& scroll = root.add<engine::ScrollRect>();
    scroll.setVertical(false);
    engine::Object& panel = root.createChild(ShopViewControllerUGUI::kContentPanel);
    ListContent(panel, kTile.x);
    scroll.setContent(&panel);
    scroll.setEnabled(scrolls);
    return panel;
}

void BuildRow(engine::Object& root) {
    RowFrame(root, true);
}

void BuildRateUsRow(engine::Object& root) {
    engine::Object& panel = RowFrame(root, false);
    if (auto* header = root.getInChildren<engine::Text>(true)) header->setText("ENJOYING TESSORA?");
    engine::Object& card = Rect(panel, "Rate Us");
    TopLeft(card, {1200, 400});
    card.transform().setAnchoredPosition({::shop::kLeftPadding + 24, ::shop::kTileTop - 20});
    ui::RoundedImage(card, theme::kCardRadius, theme::kCard).setRaycastTarget(false);
    auto& rate = card.add<KTRateusBannerScript>();
    ui::Icon(card, "Stars", engine::icons::kStar, 120, theme::kAccent).at(-420, 40);
    ui::Node line =
        ui::Label(card, "Text", "Tell us what you think of the puzzles and the packs.", theme::TextRole::Body)
            .size(760, 160)
            .at(110, 60);
    Align(line, engine::HAlign::Left);
    line.object().get<engine::Text>()->setWrap(true);
    ui::Button(card, "Rate Us").at(-130, -110).onTap(rate, &KTRateusBannerScript::RateusButtonTap);
    ui::Button(card, "Feedback", ui::ButtonRole::Secondary)
        .at(260, -110)
        .onTap(rate, &KTRateusBannerScript::FeedbackButtonTap);
}

void BuildCarouselRow(engine::Object& root) {
    TopLeft(root, {2048, kRowHeight});
    auto& hit = root.add<engine::Image>();
    hit.setColor(engine::colors::kTransparent);
    root.add<engine::Mask>();
    auto& scroll = root.add<engine::ScrollRect>();
    scroll.setVertical(false);
    scroll.setInertia(false);
    engine::Object& panel = root.createChild(ShopViewControllerUGUI::kContentPanel);
    ListContent(panel, 2048);
    scroll.setContent(&panel);
    auto& carousel = root.add<SnapRotatingScroll>();
    carousel.autoScrollAfterTime = kCarouselSeconds;
}

// A banner: the promoted pack's cover, wide, with its label, title, row name and count over a
// fade at its foot.
void BuildBanner(engine::Object& root) {
    TopLeft(root, {2048, kBannerHeight});
    auto& view = root.add<ShopPromotionUGUI>();
    engine::Object& card = Rect(root, "Card");
    ui::Node(card).stretch(kBannerInset);
    auto& face = ui::RoundedImage(card, theme::kCardRadius, theme::kCard);
    auto& button = card.add<engine::Button>();
    button.setTargetGraphic(&face);
    button.setLook(CardLook());
    button.onClick.subscribe(&view, &ShopPromotionUGUI::SubcategorySelected);
    ui::Node picture = menu::Picture(card, "Picture", {100, 100}).stretch(10);
    ui::Node spinner = ui::Spinner(card);
    // In the spinner's place when the picture cannot be had: the card's plain face and a muted
    // crossed-out cloud, above the texts.
    ui::Node unavailable =
        ui::Icon(card, "Unavailable", engine::icons::kCloudOff, kBannerUnavailableIcon, theme::kTextMuted)
            .at(0, kBannerUnavailableRise)
            .hidden();
    ui::Node fade = menu::Fade(card, "Fade", 280, theme::kGround, true);
    fade.anchor({0, 0}, {1, 0}).pivot({0.5f, 0});
    fade.object().transform().setSizeDelta({-20, 280});
    fade.object().transform().setAnchoredPosition({0, 10});
    ui::Node label = menu::Badge(card, "Label", "FEATURED", theme::kAccent, theme::kTextOnAccent);
    label.anchor({0, 1}).pivot({0, 1}).at(44, -40);
    ui::Node title = ui::Label(card, "Title", "", theme::TextRole::Title)
                         .anchor({0, 0})
                         .pivot({0, 0})
                         .size(1400, 90)
                         .at(56, 96);
    Align(title, engine::HAlign::Left);
    ui::Node name = ui::Label(card, "Name", "", theme::TextRole::Body)
                        .anchor({0, 0})
                        .pivot({0, 0})
                        .size(900, 56)
                        .at(56, 40);
    Align(name, engine::HAlign::Left);
    name.object().get<engine::Text>()->setColor(theme::kTextMuted);
    ui::Node count = ui::Label(card, "Count", "", theme::TextRole::Body)
                         .anchor({1, 0})
                         .pivot({1, 0})
                         .size(500, 56)
                         .at(-56, 40);
    Align(count, engine::HAlign::Right);
    view.featuredLabel = engine::Handle<engine::Text>(label.object().find("Text")->get<engine::Text>());
    view.featuredBg = label.object().handle();
    view.title = engine::Handle<engine::Text>(title.object().get<engine::Text>());
    view.nameCategory = engine::Handle<engine::Text>(name.object().get<engine::Text>());
    view.puzzleCount = engine::Handle<engine::Text>(count.object().get<engine::Text>());
    view.image = engine::Handle<engine::RawImage>(picture.object().get<engine::RawImage>());
    view.indicator = spinner.object().handle();
    view.unavailable = unavailable.object().handle();
}

void BuildPageDot(engine::Object& root) {
    root.transform().makeRect();
    root.transform().setSizeDelta({kDot, kDot});
    auto& track = root.add<engine::Image>();
    track.setTexture(ui::ShapeCache::Of(root.world()).circle(static_cast<int>(kDot)));
    track.setColor(theme::kProgressTrack);
    track.setRaycastTarget(false);
    engine::Object& lit = Rect(root, "Lit");
    ui::Node(lit).stretch();
    auto& mark = lit.add<engine::Image>();
    mark.setTexture(ui::ShapeCache::Of(root.world()).circle(static_cast<int>(kDot)));
    mark.setColor(theme::kAccent);
    mark.setRaycastTarget(false);
    auto& toggle = root.add<engine::Toggle>();
    toggle.setGraphic(&mark);
    toggle.setInteractable(false);
    toggle.setIsOnWithoutNotify(false);
}

// Heads the free row: every pack of the shop is free to get.
void BuildGiftTile(engine::Object& root) {
    TopLeft(root, kGift);
    ui::RoundedImage(root, theme::kCardRadius, theme::kCardRaised).setRaycastTarget(false);
    ui::Icon(root, "Gift", engine::icons::kGift, 150, theme::kAccent).at(0, 90);
    ui::Node line =
        ui::Label(root, "Text", "Every pack is free.\nGet one and play it.", theme::TextRole::Body)
            .size(kGift.x - 80, 160)
            .at(0, -110);
    line.object().get<engine::Text>()->setWrap(true);
}

void BuildNoResults(engine::Object& root) {
    TopLeft(root, {1800, 200});
    root.transform().setAnchoredPosition({kRowTitleX, ::shop::kTileTop - 20});
    ui::Node text = ui::Label(root, "Text", "", theme::TextRole::Body).stretch();
    Align(text, engine::HAlign::Left);
    text.object().get<engine::Text>()->setWrap(true);
    text.object().get<engine::Text>()->setColor(theme::kTextMuted);
}

// A filtered tab with no pack: a quiet card where the first row would stand, saying why the tab
// is empty and how it fills.
void BuildEmptyTab(engine::Object& root) {
    TopLeft(root, {2048, kRowHeight});
    engine::Object& card = Rect(root, "Card");
    card.transform().setAnchors({0.5f, 1}, {0.5f, 1});
    card.transform().setPivot({0.5f, 1});
    card.transform().setSizeDelta(kEmptyCard);
    card.transform().setAnchoredPosition({0, -kEmptyCardTop});
    ui::RoundedImage(card, theme::kCardRadius, theme::kCard).setRaycastTarget(false);
    ui::Icon(card, "Icon", engine::icons::kCollections, kEmptyIcon, theme::kTextMuted).at(0, kEmptyIconY);
    ui::Node text = ui::Label(card, "Text", "", theme::TextRole::Body)
                        .size(kEmptyCard.x - 2 * kEmptyTextInset, kEmptyTextHeight)
                        .at(0, kEmptyTextY);
    text.object().get<engine::Text>()->setWrap(true);
}

ui::Node Tag(engine::Object& parent, std::string_view name, char32_t icon, float x, ShopSubcategoryUGUI& tile,
             void (ShopSubcategoryUGUI::*tap)()) {
    ui::ButtonNode button =
        ui::IconButton(parent, name, icon).anchor({1, 1}).at(x, kTileFooterY).onTap(tile, tap);
    return button.hidden();
}

// One pack: its picture, title, the FREE or NEW marks, and the download, delete and archive tags.
void BuildTile(engine::Object& root) {
    TopLeft(root, kTile);
    auto& tile = root.add<ShopSubcategoryUGUI>();

    // A premium pack's amber rim lies under the card's face, so only a ring of it shows and the
    // title keeps the card's colour behind it.
    engine::Object& premium = Rect(root, "Premium Border");
    ui::Node(premium).stretch(-kPremiumRim);
    ui::RoundedImage(premium, theme::kCardRadius + kPremiumRim, theme::kAccent).setRaycastTarget(false);
    premium.setActive(false);

    engine::Object& card = Rect(root, "Face");
    ui::Node(card).stretch();
    auto& face = ui::RoundedImage(card, theme::kCardRadius, theme::kCard);
    auto& button = root.add<engine::Button>();
    button.setTargetGraphic(&face);
    button.setLook(CardLook());
    button.onClick.subscribe(&tile, &ShopSubcategoryUGUI::SubcategorySelected);

    engine::Object& frame = Rect(root, "Picture Frame");
    TopLeft(frame, {kTile.x - 2 * kTileInset, kTilePictureHeight - kTileInset});
    frame.transform().setAnchoredPosition({kTileInset, -kTileInset});
    ui::Node picture = menu::Picture(frame, "Picture", {100, 100}).stretch();
    ui::Node spinner = ui::Spinner(frame);
    engine::Object& overlay = Rect(frame, "Overlay");
    ui::Node(overlay).stretch();
    auto& dim = overlay.add<engine::Image>();
    dim.setColor(theme::kDim);
    dim.setRaycastTarget(false);
    overlay.setActive(false);
    ui::Node bar = menu::SliderBar(frame, "Progress", kTile.x - 80).anchor({0.5f, 0}).at(0, 40).hidden();
    ui::Node moved = ui::Label(frame, "Moved", "", theme::TextRole::Body).stretch(20).hidden();
    moved.object().get<engine::Text>()->setWrap(true);

    ui::Node title = ui::Label(root, "Title", "", theme::TextRole::Body)
                         .anchor({0, 1})
                         .pivot({0, 0.5f})
                         .size(kTile.x - 2 * kTileInset - 8, 60)
                         .at(kTileInset + 8, kTileTitleY);
    Align(title, engine::HAlign::Left);

    ui::Node isNew = menu::Badge(root, "Badge - New", "NEW", theme::kAccent, theme::kTextOnAccent);
    isNew.anchor({0, 1}).pivot({0, 1}).at(kTileInset + 14, -kTileInset - 14).hidden();
    ui::Node free = menu::Badge(root, "Badge - Free", "FREE", theme::kProgress, theme::kTextOnAccent);
    free.anchor({0, 1}).pivot({0, 0.5f}).at(kTileInset + 8, kTileFooterY).hidden();
    ui::Node premiumTag = menu::Badge(root, "Badge - Premium", "PREMIUM", theme::kAccent,
                                      theme::kTextOnAccent, engine::icons::kStar);
    premiumTag.anchor({0, 1}).pivot({0, 0.5f}).at(kTileInset + 8, kTileFooterY).hidden();
    engine::Object& top = Rect(root, "Top Container");
    TopLeft(top, {kTile.x, 60});
    top.setActive(false);

    const float right = -kTileInset - theme::kIconButtonSize / 2;
    ui::Node download =
        Tag(root, "Download", engine::icons::kDownload, right, tile, &ShopSubcategoryUGUI::DownloadPack);
    ui::Node remove =
        Tag(root, "Delete", engine::icons::kDelete, right, tile, &ShopSubcategoryUGUI::DeletePack);
    ui::Node archive = Tag(root, "Archive", engine::icons::kArchive, right - theme::kIconButtonSize - 12,
                           tile, &ShopSubcategoryUGUI::ArchivePack);
    // The same button brings an archived pack back, so there it shows the way out of the archive.
    tile.archiveGlyphText = engine::IconText(engine::icons::kArchive);
    tile.restoreGlyphText = engine::IconText(engine::icons::kUnarchive);
    if (engine::Object* glyph = archive.object().find("Icon"))
        tile.archiveGlyph = engine::Handle<engine::Text>(glyph->get<engine::Text>());
    ui::Node snow = ui::Icon(root, "Snow", engine::icons::kStarOutline, theme::kIconSize, theme::kText)
                        .anchor({1, 1})
                        .at(-40, -40)
                        .hidden();
    ui::Node heart = ui::Icon(root, "Heart", engine::icons::kFavorite, theme::kIconSize, theme::kAccent)
                         .anchor({1, 1})
                         .at(-40, -40)
                         .hidden();

    tile.label = engine::Handle<engine::Text>(title.object().get<engine::Text>());
    tile.image = engine::Handle<engine::RawImage>(picture.object().get<engine::RawImage>());
    tile.indicator = spinner.object().handle();
    tile.newBG = isNew.object().handle();
    tile.freeTag = free.object().handle();
    auto& follower = bar.object().add<KTSubcategoryProgress>();
    follower.slider = engine::Handle<engine::Slider>(menu::SliderOf(bar));
    tile.progressSlider = engine::Handle<KTSubcategoryProgress>(&follower);
    tile.overLay = overlay.handle();
    tile.downloadTag = download.object().handle();
    tile.deleteTag = remove.object().handle();
    tile.borderPremium = premium.handle();
    tile.TagPremium = premiumTag.object().handle();
    tile.TopContainer = top.handle();
    tile.snowObject = snow.object().handle();
    tile.heartObject = heart.object().handle();
    tile.Archive = archive.object().handle();
    tile.archivedText = engine::Handle<engine::Text>(moved.object().get<engine::Text>());
    tile.button = engine::Handle<engine::Button>(&button);
}

}  // namespace

void RegisterShopRows(engine::World& world) {
    world.registerTemplate(ShopViewControllerUGUI::kRowTemplate, BuildRow);
    world.registerTemplate(ShopViewControllerUGUI::kRateUsTemplate, BuildRateUsRow);
    world.registerTemplate(ShopViewControllerUGUI::kCarouselTemplate, BuildCarouselRow);
    world.registerTemplate(ShopViewControllerUGUI::kBannerTemplate, BuildBanner);
    world.registerTemplate(ShopViewControllerUGUI::kPageDotTemplate, BuildPageDot);
    world.registerTemplate(ShopViewControllerUGUI::kGiftTemplate, BuildGiftTile);
    world.registerTemplate(ShopViewControllerUGUI::kNoResultsTemplate, BuildNoResults);
    world.registerTemplate(ShopViewControllerUGUI::kEmptyTabTemplate, BuildEmptyTab);
    world.registerTemplate(ShopViewControllerUGUI::kTileTemplate, BuildTile);
}

}  // namespace scenes::shop
