// The collection screen: Back and the pack's name at the top, the two tabs under them, the film
// strip in the middle, the centred picture's name and place under it, and the download, random
// and zoom buttons at the bottom; the premium panel and countdown take the place under the strip
// for the premium pack. The picture cell of the strip is a template of its own.
#include <string>

#include "core/GameDirector.h"
#include "core/KTObjectPool.h"
#include "core/KTResources.h"
#include "core/KTRunContext.h"
#include "engine/core/World.h"
#include "engine/draw/CanvasGroup.h"
#include "engine/draw/Image.h"
#include "engine/draw/Mask.h"
#include "engine/draw/RawImage.h"
#include "engine/draw/Text.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/RowLayoutGroup.h"
#include "engine/ui/scroll/ScrollRect.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Slider.h"
#include "menus/FilmStripScrollHandler.h"
#include "menus/KTImageCellScript.h"
#include "menus/KTMyCollectionMenu.h"
#include "menus/KTSeasonalArt.h"
#include "menus/MenuScreens.h"
#include "scenes/menu/MenuParts.h"
#include "scenes/menu/MenuTemplates.h"
#include "scenes/ui/Shapes.h"
#include "scenes/ui/ShownWhileLarge.h"

namespace scenes::menu {

namespace {

// --- The screen, from the top. ---
constexpr float kTitleFromTop = 120;
constexpr float kTitleWidth = 1300;
// The tab row is hung from the top edge by this distance, while the strip, the picture's name and
// the counter are placed from the middle of the screen. On a canvas of another height the two
// groups move against each other.
constexpr float kTabsFromTop = 240;
constexpr glm::vec2 kTab{340, 112};
constexpr float kTabGap = 16;
// Offsets from the middle of the screen, positive upwards. With its centre 50 above the middle and
// a height of 800, the strip reaches from 450 down to -350, so the loading bar at -345 straddles
// its lower edge and the picture's name starts below it.
constexpr float kStripY = 50;
constexpr float kStripHeight = 800;
constexpr float kStripLoadingY = -345;
constexpr float kPictureTitleY = -385;
// Shared by the counter and the countdown, which stand in the same place. The countdown is 70
// high, so it ends at -495; the premium card, 190 high around -605, begins at -510. Moving one of
// the three means checking the other two.
constexpr float kCounterY = -460;
constexpr float kPremiumY = -605;
constexpr glm::vec2 kPremiumSize{1100, 190};
// The frame is laid out at 544 by 530 and comes out at about 174 by 170, which fits the card's
// height of 190.
constexpr float kPremiumPictureScale = 0.32f;
constexpr float kBottomRowFromBottom = 108;
constexpr float kRandomX = -560;
constexpr float kBarWidth = 700;
// --- The cell. ---
// As large as the room between the tabs and the picture's name allows: the pictures are what
// the player chooses by.
constexpr glm::vec2 kCell{830, 708};
// Taken off on every side: a cell of 830 by 708 leaves 802 by 680 for the thumbnail. The credit
// line and the lock use the same inset, so their edges meet the picture's.
constexpr float kCellInset = 14;
constexpr float kCellBarWidth = 420;
// The distance from the top of one bar to the top of the next. The gap follows from it: 52 - 44 =
// 8.
constexpr float kCellBarStep = 52;
constexpr float kCellBarHeight = 44;
constexpr float kCellBarGap = kCellBarStep - kCellBarHeight;
constexpr float kCellBarsLift = 14;
constexpr float kBadgeInset = 28;
constexpr float kCreditHeight = 64;

// Changes only the alignment, not the font, size or colour that the label got from its text role.
// A node without a Text is left as it is.
void SetTextRole(const ui::Node& node, engine::HAlign align) {
    if (auto* text = node.object().get<engine::Text>()) text->setAlignment(align);
}

// A tab: the plain one takes the tap, the chosen one shows where the player is.
ui::Node Tab(engine::Object& row, std::string name, std::string_view label, bool chosen) {
    ui::Node tab = ui::Card(row, std::move(name), kTab);
    auto* face = tab.object().get<engine::Image>();
    face->setColor(chosen ? theme::kCardRaised : theme::kCard);
    // The row sets its children's sizes from their preferred sizes, so the size given to the card
    // would not hold without this element.
    auto& element = tab.object().add<engine::LayoutElement>();
    element.setPreferredWidth(kTab.x);
    element.setPreferredHeight(kTab.y);
    ui::Node text = ui::Label(tab, "Text", label, theme::TextRole::Button).size(kTab.x - 40, kTab.y);
    text.object().get<engine::Text>()->setColor(chosen ? theme::kText : theme::kTextMuted);
    // Only the plain tab gets a Button. The screen subscribes to that Button without checking for
    // null, so a tab that is to take taps must be made with chosen set to false.
    if (!chosen) {
        auto& button = tab.object().add<engine::Button>();
        button.setTargetGraphic(face);
        engine::SelectableLook look;
        look.normal = theme::kCard;
        look.pressed = theme::kCardRaised;
        look.disabled = theme::kDisabled;
        button.setLook(look);
    }
    return tab;
}

// Climbs from the parent of root, never testing root itself, and returns the nearest ancestor with
// the collection tag. Returns null when there is none; the caller then puts the menu on root.
engine::Object* CollectionCanvas(engine::Object& root) {
    for (engine::Object* o = root.parent(); o; o = o->parent())
        if (o->compareTag(menus::kCollectionCanvasTag)) return o;
    return nullptr;
}

// Gives null when there is no game director or no resources, when the name has no path, or when
// the texture does not load. Callers must expect it: the snow list leaves such a picture out,
// while a heart is made all the same.
engine::TexturePtr Resource(engine::World& world, std::string_view name) {
    GameDirector* hub = GameDirector::Instance(world);
    if (!hub || !hub->Context().resources) return nullptr;
    auto path = hub->Context().resources->Path(name);
    if (!path) return nullptr;
    auto loaded = engine::Texture::Load(path->string());
    return loaded ? *loaded : nullptr;
}

// Builds the snow and the hearts as two hidden groups and gives their handles to the menu. The
// variant components hold the pictures to choose from.
void Seasonal(engine::Object& root, KTMyCollectionMenu& menu) {
    engine::World& world = root.world();
    ui::Node snow = ui::Panel(root, "Snow").hidden();
    ui::Node cap = ui::Node(snow.object().createChild("Snow Top")).anchor({0.5f, 1}).pivot({0.5f, 1});
    cap.object().transform().makeRect();
    auto& capImage = cap.object().add<engine::Image>();
    capImage.setRaycastTarget(false);
    cap.size(kTitleWidth, 300).at(0, 0);
    auto& variants = snow.object().add<KTVariateSnowImages>();
    // Only pictures that load are added, so the list can be shorter than three and its positions
    // need not match the file numbers: if number 1 is absent, number 2 sits at index 1.
    for (int i = 0; i < 3; ++i)
        if (auto t = Resource(world, "ui/seasonal/snow_top_" + std::to_string(i)))
            variants.snowTopSpritesList.push_back(t);
    variants.snowTopImage = engine::Handle<engine::Image>(&capImage);
    ui::Node hearts = ui::Panel(root, "Hearts").hidden();
    auto& set = hearts.object().add<KTVariateValentineImages>();
    // Here each index gets its object even when its picture is null, so the list always has
    // kHeartCount entries and an index stays tied to its file number.
    for (int i = 0; i < KTVariateValentineImages::kHeartCount; ++i) {
        engine::Object& heart = hearts.object().createChild("Heart " + std::to_string(i));
        heart.transform().makeRect();
        auto& image = heart.add<engine::Image>();
        image.setRaycastTarget(false);
        image.setTexture(Resource(world, "ui/seasonal/heart_" + std::to_string(i)));
        // All the hearts share one spot, level with the pack's name and just past its right end:
        // 1300 / 2 + 80 = 730 from the middle.
        ui::Node(heart).anchor({0.5f, 1}).size(110, 110).at(kTitleWidth / 2 + 80, -kTitleFromTop);
        // Each heart is switched off by itself as well as through its parent, so showing the group
        // alone shows no heart; one has to be switched on too.
        heart.setActive(false);
        set.heartsSpriteList.push_back(heart.handle());
    }
    menu.snowParticlesObject = snow.object().handle();
    menu.heartParticlesObject = hearts.object().handle();
}

void Premium(engine::Object& root, KTMyCollectionMenu& menu) {
    ui::Node panel = ui::Card(root, "Premium - BG", kPremiumSize).at(0, kPremiumY).hidden();
    // The whole card is the button, so a tap anywhere on it opens the pack, whichever icon it
    // shows.
    auto& button = panel.object().add<engine::Button>();
    engine::SelectableLook look;
    look.normal = theme::kCard;
    look.pressed = theme::kCardRaised;
    look.disabled = theme::kDisabled;
    button.setTargetGraphic(panel.object().get<engine::Image>());
    button.setLook(look);
    button.onClick.subscribe(&menu, &KTMyCollectionMenu::OnPremiumSubcategoryClicked);
    // Offsets in the card run from its middle, so its left edge is at -550. The picture is centred
    // at -440; the texts, 720 wide around 60, run from -300 to 420, short of the icons at 460.
    const float left = -kPremiumSize.x / 2;
    // The pack's picture is placed in the frame's own units, then the frame is scaled down.
    ui::Node frame = ui::Node(panel.object().createChild("Pack Picture Frame"));
    frame.object().transform().makeRect();
    frame.size(544, 530).at(left + 110, 0);
    frame.object().transform().setLocalScale(glm::vec3(kPremiumPictureScale, kPremiumPictureScale, 1));
    ui::Node picture = Picture(frame, "Pack Picture", {544, 474});
    ui::Node name = ui::Panel(panel, "Name");
    ui::Node packName =
        ui::Label(name, "Pack Name", "", theme::TextRole::Title).size(720, 80).at(left + 610, 36);
    SetTextRole(packName, engine::HAlign::Left);
    packName.object().get<engine::Text>()->setFontSize(theme::kBodySize + 8);
    ui::Node call =
        ui::Label(panel, "Tap To Play", "", theme::TextRole::Caption).size(720, 56).at(left + 610, -40);
    SetTextRole(call, engine::HAlign::Left);
    call.object().get<engine::Text>()->setColor(theme::kAccent);
    // The shop and download icons lie on the same spot and neither is hidden here. The menu holds
    // a handle to each, and only one can be shown at a time without overlap.
    ui::Node store =
        ui::Icon(panel, "Store Icon", engine::icons::kShoppingBag).at(kPremiumSize.x / 2 - 90, 0);
    ui::Node download =
        ui::Icon(panel, "Download Icon", engine::icons::kDownload).at(kPremiumSize.x / 2 - 90, 0);
    menu.PremiumUI = panel.object().handle();
    menu.NamePlaceHolder = name.object().handle();
    menu.SubCatName = engine::Handle<engine::Text>(packName.object().get<engine::Text>());
    menu.PremiumImage = engine::Handle<engine::RawImage>(picture.object().get<engine::RawImage>());
    menu.StoreIcon = store.object().handle();
    menu.DownloadIcon = download.object().handle();
    menu.TapToPlay = engine::Handle<engine::Text>(call.object().get<engine::Text>());
}

// Builds one hidden strip with two contents in the same place: the running timer and the line for
// a picture already released. The menu gets the three objects to switch between, while the film
// strip gets the four number texts.
void Countdown(engine::Object& root, KTMyCollectionMenu& menu, FilmStripScrollHandler& strip) {
    ui::Node bg = ui::Panel(root, "Countdown").anchor({0.5f, 0.5f}).size(1400, 70).at(0, kCounterY).hidden();
    ui::Node timer = ui::Panel(bg, "Premium Timer");
    ui::Node label =
        ui::Label(timer, "Label", "NEXT PICTURE IN", theme::TextRole::Caption).size(420, 60).at(-330, 0);
    SetTextRole(label, engine::HAlign::Right);
    // This array and the next are read with the same index, so their order must agree: days,
    // hours, minutes, seconds. Swapping entries in one alone would put a number beside the wrong
    // letter.
    const char* units[] = {"d", "h", "m", "s"};
    engine::Handle<engine::Text>* targets[] = {&strip.timerDayText, &strip.timerHourText,
                                               &strip.timerMinuteText, &strip.timerSecondText};
    for (int i = 0; i < 4; ++i) {
        // The numbers are centred at -40, 90, 220 and 350. Each is right-aligned in a box 80 wide
        // ending at x + 40, and its letter is left-aligned in a box starting there, so the two
        // stay together whether the number has one digit or two.
        const float x = -40 + 130.0f * static_cast<float>(i);
        ui::Node value = ui::Label(timer, std::string("Value ") + units[i], "", theme::TextRole::Body)
                             .size(80, 60)
                             .at(x, 0);
        SetTextRole(value, engine::HAlign::Right);
        value.object().get<engine::Text>()->setColor(theme::kAccent);
        ui::Node unit = ui::Label(timer, std::string("Unit ") + units[i], units[i], theme::TextRole::Caption)
                            .size(40, 60)
                            .at(x + 60, 0);
        SetTextRole(unit, engine::HAlign::Left);
        *targets[i] = engine::Handle<engine::Text>(value.object().get<engine::Text>());
    }
    ui::Node earlier =
        ui::Label(bg, "Static Text", "RELEASED EARLIER: PLAY IT IN ITS OWN PACK", theme::TextRole::Caption)
            .size(1400, 60);
    menu.TimerBG = bg.object().handle();
    menu.PremiumImageTimer = timer.object().handle();
    menu.StaticText = earlier.object().handle();
}

// The zoom is a full backdrop that is itself a button, so a tap on it closes the picture just as
// the close button does; both call the same method.
void Zoom(engine::Object& root, KTMyCollectionMenu& menu) {
    ui::Node panel = ui::Backdrop(root, "Zoom Panel");
    panel.object().add<engine::CanvasGroup>();
    auto& close = panel.object().add<engine::Button>();
    // Without this the whole backdrop would change its look while pressed.
    close.setLook({engine::SelectableLook::Transition::None});
    close.onClick.subscribe(&menu, &KTMyCollectionMenu::RemoveZoomedImage);
    // Frame and picture are siblings, so resizing one does not resize the other; the menu gets a
    // handle to each. The frame is made first to lie behind the picture.
    ui::Node frame = ui::Card(panel, "Zoom Frame", {100, 100});
    ui::Node picture = Picture(panel, "Zoom Picture", {100, 100});
    // At the top left: the header's profile button stays at the top right over the zoom.
    ui::IconButton(panel, "Close Zoom", engine::icons::kClose)
        .anchor({0, 1})
        .at(theme::kMargin + theme::kIconButtonSize / 2, -theme::kMargin - theme::kIconButtonSize / 2)
        .onTap(menu, &KTMyCollectionMenu::RemoveZoomedImage);
    panel.hidden();
    menu.zoomPanel = panel.object().handle();
    menu.zoomBG = frame.object().handle();
    menu.zoomImage = engine::Handle<engine::RawImage>(picture.object().get<engine::RawImage>());
}

// Builds the screen from back to front and then hands the parts to the menu and the film strip,
// which reach them through handles. A part added here without a handle is out of their reach
// unless they search for it.
void BuildScreen(engine::Object& root) {
    engine::World& world = root.world();
    ui::Node(root).stretch();
    engine::Object* canvas = CollectionCanvas(root);
    // The menu component goes on the tagged canvas when there is one, not on the object being
    // built. Code that looks for it on root finds it only in the fallback case.
    auto& menu = (canvas ? *canvas : root).add<KTMyCollectionMenu>();
    menu.myCollectionPanel = root.parent() ? root.parent()->handle() : root.handle();

    ui::IconButton(root, "Back", engine::icons::kBack)
        .anchor({0, 1})
        .at(theme::kMargin + theme::kIconButtonSize / 2, -theme::kMargin - theme::kIconButtonSize / 2)
        .onTap(menu, &KTMyCollectionMenu::BackButtonPressed);
    ui::Node title = ui::Label(root, "Pack Title", "", theme::TextRole::Title)
                         .anchor({0.5f, 1})
                         .size(kTitleWidth, 100)
                         .at(0, -kTitleFromTop);

    // Wide enough for two tabs and one gap: 2 * 340 + 16 = 696. Four tabs are made, but only one
    // of each pair is meant to stand in the row at a time.
    ui::Node tabs =
        ui::Panel(root, "Tabs").anchor({0.5f, 1}).size(2 * kTab.x + kTabGap, kTab.y).at(0, -kTabsFromTop);
    auto& row = tabs.object().add<engine::HorizontalLayoutGroup>();
    row.setSpacing(kTabGap);
    row.setChildAlignment(engine::ChildAlignment::Center);
    row.setControlChildSize(true, true);
    row.setForceExpand(false, false);
    // The plain and the chosen form of each tab are neighbours in the row, so swapping one for the
    // other keeps All on the left and In Progress on the right.
    ui::Node all = Tab(tabs, "Button - All", "All", false);
    all.object().get<engine::Button>()->onClick.subscribe(&menu, &KTMyCollectionMenu::showAllImages);
    ui::Node allChosen = Tab(tabs, "Tab - All Chosen", "All", true);
    ui::Node progress = Tab(tabs, "Button - In Progress", "In Progress", false);
    // The cast picks the overload without arguments; the bare name would be ambiguous.
    progress.object().get<engine::Button>()->onClick.subscribe(
        &menu, static_cast<void (KTMyCollectionMenu::*)()>(&KTMyCollectionMenu::showInProgressImages));
    ui::Node progressChosen = Tab(tabs, "Tab - In Progress Chosen", "In Progress", true);
    // Only the chosen All tab is left showing. In Progress is off in both forms until something
    // switches it on through the menu's handles.
    all.hidden();
    progress.hidden();
    progressChosen.hidden();

    // The strip's viewport is as wide as its numbers say; only the cells near the middle show.
    ui::Node view = ui::Node(root.createChild("Scroll View"));
    view.object().transform().makeRect();
    view.size(2 * menus::kCenterPosition, kStripHeight).at(0, kStripY);
    // A fully clear image draws nothing but can still be hit, so a drag that starts between two
    // cells reaches the scroll view.
    auto& hit = view.object().add<engine::Image>();
    hit.setColor(engine::colors::kTransparent);
    // Switched off, the mask does not clip, so cells may reach past the viewport's edges.
    view.object().add<engine::Mask>().setEnabled(false);
    auto& scroll = view.object().add<engine::ScrollRect>();
    scroll.setVertical(false);
    // The scroll view does not coast after the finger lifts, so any further movement has to come
    // from other code.
    scroll.setInertia(false);
    engine::Object& content = view.object().createChild("Strip");
    content.transform().makeRect();
    // Anchored to the left edge over the full height, with the pivot on the left: a change of
    // width extends the strip to the right and leaves its start in place. The zero in the size
    // below means exactly as high as the viewport.
    content.transform().setAnchors({0, 0}, {0, 1});
    content.transform().setPivot({0, 0.5f});
    content.transform().setSizeDelta({2 * menus::kCenterPosition, 0});
    scroll.setContent(&content);
    auto& strip = content.add<FilmStripScrollHandler>();
    strip.collectionMenu = engine::Handle<KTMyCollectionMenu>(&menu);
    engine::Object& poolObject = root.createChild("Cell Pool");
    auto& pool = poolObject.add<KTObjectPool>();
    // Must be the name BuildCell is registered under at the end of the file, as the pool makes the
    // strip's cells from it.
    pool.templateName = kPictureCellTemplate;
    strip.objectPool = engine::Handle<KTObjectPool>(&pool);

    ui::Node loading =
        ui::Panel(root, "Strip Loading").anchor({0.5f, 0.5f}).size(kBarWidth, 80).at(0, kStripLoadingY);
    ui::Node loadingBar = SliderBar(loading, "Bar", kBarWidth).at(0, -20);
    ui::Node loadingLabel =
        ui::Label(loading, "Label", "Loading", theme::TextRole::Caption).size(400, 50).at(-150, 20);
    SetTextRole(loadingLabel, engine::HAlign::Left);
    ui::Node loadingPercent =
        ui::Label(loading, "Percent", "0%", theme::TextRole::Caption).size(200, 50).at(250, 20);
    SetTextRole(loadingPercent, engine::HAlign::Right);
    loading.hidden();
    strip._progressBar = loading.object().handle();
    strip._loadingSlider = engine::Handle<engine::Slider>(SliderOf(loadingBar));
    strip._loadingLabel = engine::Handle<engine::Text>(loadingLabel.object().get<engine::Text>());
    strip._loadingPercent = engine::Handle<engine::Text>(loadingPercent.object().get<engine::Text>());

    ui::Node pictureTitle =
        ui::Label(root, "Picture Title", "", theme::TextRole::Title).size(1600, 100).at(0, kPictureTitleY);
    ui::Node counter =
        ui::Label(root, "Counter", "", theme::TextRole::Caption).size(400, 60).at(0, kCounterY);
    // Comes after the strip is made, because the countdown writes its text handles into it.
    Countdown(root, menu, strip);
    Premium(root, menu);

    ui::Node bottom = ui::Panel(root, "Bottom")
                          .anchor({0.5f, 0})
                          .size(1800, theme::kButtonHeight)
                          .at(0, kBottomRowFromBottom);
    // The download button and the progress bar share the middle of the row, and both start hidden.
    // The bar is 700 wide and so begins at -350; Random, 340 wide around -560, ends at -390, which
    // leaves 40 between them.
    ui::ButtonNode download = ui::Button(bottom, "Download")
                                  .size(440, theme::kButtonHeight)
                                  .onTap(menu, &KTMyCollectionMenu::DownloadFreeImageOnCButtonClick)
                                  .hidden();
    ui::Node progressBar = ui::Panel(bottom, "Download Progress").hidden();
    ui::Node downloadBar = SliderBar(progressBar, "Bar", kBarWidth).at(0, -24);
    ui::Node downloadText =
        ui::Label(progressBar, "Percent", "0%", theme::TextRole::Caption).size(300, 50).at(0, 26);
    ui::ButtonNode random = ui::Button(bottom, "Random", ui::ButtonRole::Secondary)
                                .size(340, theme::kButtonHeight)
                                .at(kRandomX, 0)
                                .onTap(menu, &KTMyCollectionMenu::FortuneSubcategoryImage)
                                .hidden();
    // A child of root rather than of the bottom row, so it keeps to the screen's right corner at
    // any width, while the row is fixed at 1800 around the middle.
    ui::ButtonNode zoom = ui::IconButton(root, "Zoom", engine::icons::kZoomIn)
                              .anchor({1, 0})
                              .at(-theme::kMargin - theme::kIconButtonSize / 2, kBottomRowFromBottom)
                              .onTap(menu, &KTMyCollectionMenu::OnZoomButtonPressed);

    Seasonal(root, menu);
    // The order matters: later siblings lie over earlier ones. The blocker covers the screen's
    // buttons, but the zoom is built after it, so its close button stays within reach.
    ui::Node blocker = TouchArea(root, "Input Blocker").hidden();
    Zoom(root, menu);

    menu.imagesPanel = view.object().handle();
    menu.filmStrip = engine::Handle<FilmStripScrollHandler>(&strip);
    menu.subcategoryName = engine::Handle<engine::Text>(title.object().get<engine::Text>());
    menu.imageName = pictureTitle.object().handle();
    menu.imagesCount = counter.object().handle();
    menu.zoomButton = zoom.object().handle();
    menu.allImages = all.object().handle();
    menu.allImagesSelected = allChosen.object().handle();
    menu.inProgressImages = progress.object().handle();
    menu.inProgressImagesSelected = progressChosen.object().handle();
    menu._downloadButton = download.object().handle();
    menu._background = blocker.object().handle();
    menu._progressBar = progressBar.object().handle();
    menu._progressSlider = engine::Handle<engine::Slider>(SliderOf(downloadBar));
    menu._progressText = engine::Handle<engine::Text>(downloadText.object().get<engine::Text>());
    menu.randomPuzzleButton = random.object().handle();
    (void)world;
}

// One picture of the strip: a mounted thumbnail, its badges, its bars and its credit line.
void BuildCell(engine::Object& root) {
    root.transform().makeRect();
    ui::Node cell(root);
    // Anchored to the strip's left edge at half height, so a cell's horizontal position is
    // measured from where the strip begins.
    cell.anchor({0, 0.5f}).size(kCell);
    auto& group = root.add<engine::CanvasGroup>();
    auto& script = root.add<KTImageCellScript>();
    ui::Node mount = ui::Card(root, "Mount", kCell);
    mount.stretch();
    ui::Node thumbnail = Picture(mount, "Thumbnail", kCell - 2 * kCellInset);
    thumbnail.stretch(kCellInset);
    ui::Node spinner = ui::Spinner(mount).hidden();

    ui::Node credit = ui::Panel(mount, "Credit").anchor({0, 0}, {1, 0});
    credit.object().transform().setPivot({0.5f, 0});
    // With anchors at both sides the width is relative to the mount: 830 - 28 = 802, the same as
    // the thumbnail's.
    credit.object().transform().setSizeDelta({-2 * kCellInset, kCreditHeight});
    credit.object().transform().setAnchoredPosition({0, kCellInset});
    auto& plate = credit.object().add<engine::Image>();
    plate.setColor(theme::kDim);
    plate.setRaycastTarget(false);
    ui::Node creditText = ui::Label(credit, "Text", "", theme::TextRole::Caption).stretch(16);
    // Only the centred picture's credit is read: on the smaller ones behind it the line would be
    // fine print.
    auto& fine = credit.object().add<ui::ShownWhileLarge>();
    // The scale of the whole cell is watched, not that of the credit line. The limit is the
    // script's own centred scale, so changing that constant keeps the two in step.
    fine.watched = root.handle();
    fine.minimumScale = KTImageCellScript::kCentredScale;
    credit.hidden();

    // The bars stand on the credit line and read from the top in the order they fill (42 pieces
    // first); the column holds only the bars shown, so one bar sits just above the line.
    const float barsHeight = kCellBarStep * static_cast<float>(script._progress.size()) - kCellBarGap;
    ui::Node bars = ui::Panel(mount, "Progress").anchor({0.5f, 0}).size(kCellBarWidth + 200, barsHeight);
    bars.object().transform().setPivot({0.5f, 0});
    // The column's foot is at 14 + 64 + 14 = 92 above the mount's lower edge, clear of the credit
    // line's top at 78.
    bars.at(0, kCellInset + kCreditHeight + kCellBarsLift);
    auto& column = bars.object().add<engine::VerticalLayoutGroup>();
    column.setSpacing(kCellBarGap);
    column.setChildAlignment(engine::ChildAlignment::Bottom);
    column.setControlChildSize(true, true);
    column.setForceExpand(false, false);
    for (std::size_t i = 0; i < script._progress.size(); ++i) {
        ui::Node bar =
            ui::Panel(bars, "Progress " + std::to_string(i)).size(kCellBarWidth + 200, kCellBarHeight);
        auto& element = bar.object().add<engine::LayoutElement>();
        element.setPreferredWidth(kCellBarWidth + 200);
        element.setPreferredHeight(kCellBarHeight);
        auto& back = bar.object().add<engine::Image>();
        back.setColor(theme::kDim);
        back.setRaycastTarget(false);
        // The bar's plate is 620 wide, from -310 to 310. The name takes -295 to -145 and the
        // slider -130 to 290, so a longer name needs room from the slider.
        ui::Node name = ui::Label(bar, "Name", "", theme::TextRole::Caption)
                            .size(150, kCellBarHeight)
                            .at(-(kCellBarWidth + 200) / 2 + 90, 0);
        ui::Node slider = SliderBar(bar, "Bar", kCellBarWidth).at(80, 0);
        bar.hidden();
        // The script finds a bar by its index, so the entries must be filled in the order the bars
        // are created.
        script._progress[i] = {bar.object().handle(),
                               engine::Handle<engine::Text>(name.object().get<engine::Text>()),
                               engine::Handle<engine::Slider>(SliderOf(slider))};
    }

    ui::Node completed = Badge(mount, "Badge - Completed", "", theme::kProgress, theme::kTextOnAccent,
                               engine::icons::kCheckCircle);
    // The pivot is the badge's own top right corner, so it stays 28 inside the mount's corner
    // whatever its width. The badge for today mirrors this on the left, so the two can show
    // together.
    completed.anchor({1, 1}).pivot({1, 1}).at(-kBadgeInset, -kBadgeInset).hidden();
    ui::Node today = Badge(mount, "Badge - Today", "TODAY ONLY", theme::kAccent, theme::kTextOnAccent,
                           engine::icons::kTimer);
    today.anchor({0, 1}).pivot({0, 1}).at(kBadgeInset, -kBadgeInset).hidden();
    // Made last, so the lock's shade lies over the picture, the bars and the badges.
    ui::Node lock = ui::Backdrop(mount, "Lock");
    lock.stretch(kCellInset);
    // The shade lets taps through to the mount, so a locked cell can still be tapped.
    lock.object().get<engine::Image>()->setRaycastTarget(false);
    ui::Icon(lock, "Icon", engine::icons::kLock, 120, theme::kText);
    lock.hidden();

    script._image = engine::Handle<engine::RawImage>(thumbnail.object().get<engine::RawImage>());
    script._activityIndicator = spinner.object().handle();
    // The mount's face, not the thumbnail, stands for the cell's touch area, so the border around
    // the picture counts as well.
    script._collider = engine::Handle<engine::Graphic>(mount.object().get<engine::Image>());
    script.canvasGroup = engine::Handle<engine::CanvasGroup>(&group);
    script.creditLine = credit.object().handle();
    script.creditText = engine::Handle<engine::Text>(creditText.object().get<engine::Text>());
    script._completedTag = completed.object().handle();
    // Found by the child's name, which must match what Badge gives its label. If there is no such
    // child, the handle keeps its default and the script has no text to fill in.
    if (engine::Object* text = completed.object().find("Text"))
        script._completedPuzzleSize = engine::Handle<engine::Text>(text->get<engine::Text>());
    script.limitedTimeBadge = today.object().handle();
    script.lockImage = lock.object().handle();
}

}  // namespace

// Both templates belong together: the screen's pool asks for the cell template by name, so
// registering the screen alone would leave the strip without cells.
void RegisterCollectionTemplates(engine::World& world) {
    world.registerTemplate(kCollectionTemplate, BuildScreen);
    world.registerTemplate(kPictureCellTemplate, BuildCell);
}

}  // namespace scenes::menu
