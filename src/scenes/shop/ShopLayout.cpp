// The shop front: Back, the title, the search bar and Settings along the top (the header's profile
// button keeps the top right corner), the four tabs under them, and the rows of packs filling the
// rest in a vertical list that scrolls under the header. The rows, tiles and banners are
// templates of their own (ShopRowsLayout.cpp).
#include "core/KTObjectPool.h"
#include "engine/core/World.h"
#include "engine/draw/Image.h"
#include "engine/draw/Mask.h"
#include "engine/draw/Text.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/RowLayoutGroup.h"
#include "engine/ui/scroll/ScrollRect.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/ToggleGroup.h"
#include "menus/MenuScreens.h"
#include "scenes/menu/MenuParts.h"
#include "scenes/shop/ShopTemplates.h"
#include "scenes/shop/download/ClearOfDownloadBar.h"
#include "search/KTSearchField.h"
#include "services/SoundFxManager.h"
#include "shop/ShopLayoutAdjusters.h"
#include "shop/ShopServices.h"
#include "shop/ShopSubcategoryUGUI.h"
#include "shop/ShopViewControllerUGUI.h"

namespace scenes::shop {

namespace {

// --- The header, from the top of the screen. ---
constexpr float kTopRowY = theme::kMargin + theme::kIconButtonSize / 2;
// The title starts one kGap right of Back, whose left edge stands at the margin.
constexpr float kTitleX = theme::kMargin + theme::kIconButtonSize + theme::kGap;
constexpr glm::vec2 kTitleSize{520, 100};
// Room the header's profile button takes at the top right, with its name.
constexpr float kProfileRoom = 560;
constexpr float kSearchFieldHeight = theme::kButtonHeight;
// The field's text starts right of its icon and stops short of its rounded end.
constexpr float kFieldTextInset = 84;
constexpr float kFieldTextEnd = 20;
// The clear button stands over the bar's right end, this far past it.
constexpr float kClearOverhang = 4;
// Typed text stops short of the clear button's round face, with a gap, so that it never runs
// under it; a longer text scrolls while typed and ends in an ellipsis at rest.
constexpr float kTypedTextEnd = theme::kIconButtonSize - kClearOverhang + theme::kGap / 4;
// Depth of the tab row's centre below the screen's top. With kTab.y at 112 the tabs span 236 - 56
// = 180 to 236 + 56 = 292, which leaves 18 units before kRowsTop at 310; a taller tab or a lower
// row has to move kRowsTop too.
constexpr float kTabsY = 236;
constexpr glm::vec2 kTab{340, 112};
constexpr float kTabGap = 16;
// The rows' view begins under the tabs.
constexpr float kRowsTop = 310;
constexpr float kNoticeHeight = 70;

// Gives a bare child its rect transform at once, so that callers can go straight on to anchors,
// pivot and size. The child draws nothing until a graphic is added to it.
engine::Object& Rect(engine::Object& parent, std::string name) {
    engine::Object& child = parent.createChild(std::move(name));
    child.transform().makeRect();
    return child;
}

// A node without a Text component is left as it is.
void Align(const ui::Node& node, engine::HAlign align) {
    if (auto* text = node.object().get<engine::Text>()) text->setAlignment(align);
}

// A tab: a card that takes the tap, with an amber bar under its label while it is the tab shown.
engine::Button& Tab(engine::Object& row, std::string_view label, engine::Handle<engine::Object>& chosen,
                    ShopViewControllerUGUI& shop, void (ShopViewControllerUGUI::*tap)()) {
    ui::Node tab = ui::Card(row, "Button - " + std::string(label), kTab);
    // The tab row sets its children's sizes itself, so the tab states its size as a preference for
    // the row to read; the size given to the card alone would not hold.
    auto& element = tab.object().add<engine::LayoutElement>();
    element.setPreferredWidth(kTab.x);
    element.setPreferredHeight(kTab.y);
    auto* face = tab.object().get<engine::Image>();
    auto& button = tab.object().add<engine::Button>();
    button.setTargetGraphic(face);
    engine::SelectableLook look;
    look.normal = theme::kCard;
    look.pressed = theme::kCardRaised;
    look.disabled = theme::kDisabled;
    button.setLook(look);
    // The handler comes in as a member pointer, so one builder serves the four tabs and only the
    // call made on a tap differs.
    button.onClick.subscribe(&shop, tap);
    // Raised by 6 units to leave room for the amber bar, which covers the strip from 10 to 18
    // units above the tab's bottom edge (centre 14, height 8).
    ui::Label(tab, "Text", label, theme::TextRole::Button).size(kTab.x - 32, kTab.y - 24).at(0, 6);
    engine::Object& bar = Rect(tab.object(), "Chosen");
    auto& image = ui::RoundedImage(bar, 4, theme::kAccent);
    // The bar is decoration: it must not catch taps meant for the card's face below it.
    image.setRaycastTarget(false);
    ui::Node(bar).anchor({0.5f, 0}).size(kTab.x - 80, 8).at(0, 14);
    // The bar starts hidden, and its handle goes out through `chosen`, a field of the shop, which
    // can then show the bar for the current tab without searching the tree.
    bar.setActive(false);
    chosen = bar.handle();
    return button;
}

// Lays the right side out from the screen's right edge inwards: profile room, Settings, then the
// search bar, whose place is worked out from Settings'. The controls the shop needs later are
// handed to it as handles at the end, once they exist.
void Header(engine::Object& root, ShopViewControllerUGUI& shop) {
    ui::ButtonNode back = ui::IconButton(root, "Back", engine::icons::kBack)
                              .anchor({0, 1})
                              .at(theme::kMargin + theme::kIconButtonSize / 2, -kTopRowY)
                              .onTap(shop, &ShopViewControllerUGUI::BackButtonPressed);
    ui::Node title = ui::Label(root, "Shop Title", "SHOP", theme::TextRole::Title)
                         .anchor({0, 1})
                         .pivot({0, 0.5f})
                         .size(kTitleSize)
                         .at(kTitleX, -kTopRowY);
    Align(title, engine::HAlign::Left);

    // Measured from the right edge, hence negative: the margin, the profile button's 560 units,
    // then half a button to reach the centre of Settings.
    const float settingsX = -theme::kMargin - kProfileRoom - theme::kIconButtonSize / 2;
    ui::ButtonNode settings = ui::IconButton(root, "Settings", engine::icons::kSettings)
                                  .anchor({1, 1})
                                  .at(settingsX, -kTopRowY)
                                  .onTap(shop, &ShopViewControllerUGUI::OnSettingsPressed);

    // The bar grows about its centre while it is typed in; wide, it ends just short of Settings.
    engine::Object& bar = Rect(root, "Search Bar");
    // Half of kWideWidth, not of kNarrowWidth, sets the centre. At full width the bar's right edge
    // then lands one kGap left of Settings; at rest it stands (kWideWidth - kNarrowWidth) / 2
    // further away. Placing it by the narrow width would let the open bar run over Settings.
    ui::Node(bar)
        .anchor({1, 1})
        .size(KTSearchField::kNarrowWidth, KTSearchField::kBarHeight)
        .at(settingsX - theme::kIconButtonSize / 2 - theme::kGap - KTSearchField::kWideWidth / 2, -kTopRowY);
    engine::Object& input = Rect(bar, "Input - Search");
    // Anchored to both ends of the bar with no extra width, the field widens together with the
    // bar; only its height is fixed.
    input.transform().setAnchors({0, 0.5f}, {1, 0.5f});
    input.transform().setSizeDelta({0, kSearchFieldHeight});
    auto& face = ui::RoundedImage(input, theme::kButtonRadius, theme::kCardRaised);
    auto& field = input.add<engine::InputField>();
    engine::SelectableLook look;
    look.normal = theme::kCardRaised;
    look.pressed = theme::kCard;
    look.disabled = theme::kDisabled;
    field.setLook(look);
    field.setTargetGraphic(&face);
    ui::Node icon = ui::Icon(input, "Icon", engine::icons::kSearch, theme::kIconSize, theme::kTextMuted)
                        .anchor({0, 0.5f})
                        .at(kFieldTextInset / 2, 0);
    (void)icon;
    engine::Object& area = Rect(input, "Text Area");
    area.transform().setAnchors({0, 0}, {1, 1});
    // With stretched anchors the size delta takes both insets off the width, and the shift by half
    // their difference shares them out: the left edge ends kFieldTextInset in and the right edge
    // kTypedTextEnd in. Change the two lines together.
    area.transform().setSizeDelta({-kFieldTextInset - kTypedTextEnd, 0});
    area.transform().setAnchoredPosition({(kFieldTextInset - kTypedTextEnd) / 2, 0});
    ui::Node typed = ui::Label(area, "Text", "", theme::TextRole::Body).stretch();
    Align(typed, engine::HAlign::Left);
    // One line: the field shows the part around the caret while typed in.
    typed.object().get<engine::Text>()->setWrap(false);
    typed.object().get<engine::Text>()->setOverflow(engine::Overflow::Ellipsis);
    field.setTextComponent(typed.object().get<engine::Text>());
    engine::Object& hint = Rect(input, "Placeholder");
    hint.transform().setAnchors({0, 0}, {1, 1});
    // Same sum as for the typed text, with the smaller end inset: 84 + 20 = 104 units narrower and
    // shifted (84 - 20) / 2 = 32 to the right, so the hint starts 52 + 32 = 84 in, level with
    // typed text, and stops 52 - 32 = 20 short of the end.
    hint.transform().setSizeDelta({-kFieldTextInset - kFieldTextEnd, 0});
    hint.transform().setAnchoredPosition({(kFieldTextInset - kFieldTextEnd) / 2, 0});
    ui::Node hintText = ui::Label(hint, "Text", "Search", theme::TextRole::Caption).stretch();
    Align(hintText, engine::HAlign::Left);
    hintText.object().get<engine::Text>()->setColor(theme::kTextMuted);
    field.setPlaceholder(&hint);
    // A child of the bar, not of the field, and made after it: it draws over the field and keeps
    // to the bar's right end as the bar grows. It starts hidden, since the field starts empty.
    ui::ButtonNode clear = ui::IconButton(bar, "Clear Search", engine::icons::kClose)
                               .anchor({1, 0.5f})
                               .at(-theme::kIconButtonSize / 2 + kClearOverhang, 0)
                               .onTap(shop, &ShopViewControllerUGUI::ClearSearchCategoryWithCrossButton)
                               .hidden();
    auto& search = bar.add<KTSearchField>();
    search.searchFieldObject = bar.handle();
    search.shop = engine::Handle<engine::Component>(&shop);
    engine::World* world = &root.world();
    // The leading :: is needed: inside scenes::shop a plain shop::Click would be looked up in this
    // namespace. The lambda copies the world pointer, so it can run after this function has
    // returned, as long as the world lives.
    search.playClickSound = [world] { ::shop::Click(*world); };
    field.onFocusGained.subscribe(&shop, &ShopViewControllerUGUI::OnSearchFocusGained);
    field.onFocusLost.subscribe(&shop, &ShopViewControllerUGUI::OnSearchFocusLost);
    field.onEndEdit.subscribe(&shop, &ShopViewControllerUGUI::OnSearchEndEdit);

    // Exactly the room the tabs ask for: 4 * 340 + 3 * 16 = 1408 units. Another tab means changing
    // both counts here.
    ui::Node tabs =
        ui::Panel(root, "Tabs").anchor({0.5f, 1}).size(4 * kTab.x + 3 * kTabGap, kTab.y).at(0, -kTabsY);
    auto& row = tabs.object().add<engine::HorizontalLayoutGroup>();
    row.setSpacing(kTabGap);
    row.setChildAlignment(engine::ChildAlignment::Center);
    // The row applies the tabs' preferred sizes, and without forced expansion it does not stretch
    // them to fill spare room.
    row.setControlChildSize(true, true);
    row.setForceExpand(false, false);
    // The order of these calls is both the order of the tabs from left to right and the order in
    // which their buttons enter tabButtons, so moving one moves both.
    shop.tabButtons.push_back(engine::Handle<engine::Button>(
        &Tab(tabs, "ALL", shop.allBgSprite, shop, &ShopViewControllerUGUI::AllButtonClicked)));
    shop.tabButtons.push_back(engine::Handle<engine::Button>(
        &Tab(tabs, "MY PACKS", shop.ownedBgSprite, shop, &ShopViewControllerUGUI::OwnedButtonClicked)));
    // This tab and the next are kept by reference, because the shop also takes handles to their
    // objects below, besides their buttons.
    engine::Button& inProgress = Tab(tabs, "IN PROGRESS", shop.inProgressBgSprite, shop,
                                     &ShopViewControllerUGUI::InProgressButtonClicked);
    shop.tabButtons.push_back(engine::Handle<engine::Button>(&inProgress));
    engine::Button& archive =
        Tab(tabs, "ARCHIVE", shop.ArchiveBgSprite, shop, &ShopViewControllerUGUI::ArchiveButtonClicked);
    shop.tabButtons.push_back(engine::Handle<engine::Button>(&archive));

    shop.backButton = engine::Handle<engine::Button>(&back.button());
    shop.settingButton = engine::Handle<engine::Button>(&settings.button());
    shop.searchBar = bar.handle();
    shop.searchInputField = engine::Handle<engine::InputField>(&field);
    shop.searchField = engine::Handle<KTSearchField>(&search);
    shop.clearSearchButton = clear.object().handle();
    shop.inProgressButton = inProgress.object().handle();
    shop.archiveButton = archive.object().handle();
}

// Builds a fixed view that clips and, inside it, the tall grid that scrolls. The notice and the
// page dots are children of the grid, so they move with the rows.
void Rows(engine::Object& root, ShopViewControllerUGUI& shop) {
    engine::Object& view = Rect(root, "Rows View");
    view.transform().setAnchors({0, 0}, {1, 1});
    // With the pivot on the top edge, the same 310 units serve as height cut and as offset: the
    // view starts 310 below the screen's top and still ends at its bottom. With a centred pivot
    // the offset would have to be half that.
    view.transform().setPivot({0.5f, 1});
    view.transform().setSizeDelta({0, -kRowsTop});
    view.transform().setAnchoredPosition({0, -kRowsTop});
    // Takes its inset from the same constant as the rect above, so the two agree when the header's
    // height changes.
    view.add<ClearOfDownloadBar>().topInset = kRowsTop;
    // A graphic that shows nothing but covers the whole view, so that a drag begun between two
    // packs still has something to hit.
    auto& hit = view.add<engine::Image>();
    hit.setColor(engine::colors::kTransparent);
    view.add<engine::Mask>();
    auto& scroll = view.add<engine::ScrollRect>();
    scroll.setHorizontal(false);
    engine::Object& grid = Rect(view, "Rows");
    grid.transform().setAnchors({0, 1}, {1, 1});
    // Pinned by its top edge, the grid grows downwards when its height changes, and the first row
    // stays where it is.
    grid.transform().setPivot({0, 1});
    grid.transform().setSizeDelta({0, ShopViewControllerUGUI::kFirstPageHeight});
    grid.transform().setAnchoredPosition({0, 0});
    scroll.setContent(&grid);

    engine::Object& notice = Rect(grid, ShopViewControllerUGUI::kNoticeName);
    notice.transform().setAnchors({0, 1}, {1, 1});
    notice.transform().setPivot({0.5f, 1});
    notice.transform().setSizeDelta({-2 * theme::kMargin, kNoticeHeight});
    ui::Node noticeText =
        ui::Label(notice, "Text", "Archived packs wait under ARCHIVE", theme::TextRole::Caption).stretch();
    noticeText.object().get<engine::Text>()->setColor(theme::kTextMuted);
    notice.setActive(false);

    // The page dots stand under the carousel's banner, centred.
    engine::Object& dots = Rect(grid, "Pagination");
    dots.setTag(ShopViewControllerUGUI::kPaginationTag);
    dots.transform().setAnchors({0, 1}, {1, 1});
    dots.transform().setPivot({0.5f, 0.5f});
    dots.transform().setSizeDelta({0, 40});
    // The centre of the dots, 560 below the grid's top; at 40 high they take the strip from 540 to
    // 580.
    dots.transform().setAnchoredPosition({0, -560});
    auto& dotRow = dots.add<engine::HorizontalLayoutGroup>();
    dotRow.setSpacing(18);
    dotRow.setChildAlignment(engine::ChildAlignment::Center);
    // Unlike the tab row, this one leaves its children's sizes alone and only spaces and centres
    // them.
    dotRow.setControlChildSize(false, false);
    dotRow.setForceExpand(false, false);
    auto& group = dots.add<engine::ToggleGroup>();

    // The pool's object hangs from the screen's root, outside the grid, so it neither scrolls nor
    // counts among the grid's children.
    engine::Object& poolObject = root.createChild("Tile Pool");
    auto& pool = poolObject.add<KTObjectPool>();
    pool.templateName = ShopViewControllerUGUI::kTileTemplate;

    shop.mainScrollGrid = grid.handle();
    shop.verticalScrollRectComponent = engine::Handle<engine::ScrollRect>(&scroll);
    shop.ArchiveNotice = notice.handle();
    shop.paginationContainer = dots.handle();
    shop.paginationGroup = engine::Handle<engine::ToggleGroup>(&group);
    shop.subcategoryObjectPool = engine::Handle<KTObjectPool>(&pool);
}

void BuildScreen(engine::Object& root) {
    ui::Node(root).stretch();
    ui::Node ground = ui::Ground(root);
    // Added before Rows and Header, which subscribe to this component's methods and fill in its
    // fields.
    auto& shop = root.add<ShopViewControllerUGUI>();
    shop.shopBackground = ground.object().handle();
    // Notification handling finds the pack page through the holder, by type.
    auto& holder = root.add<ShopSubcategoryHolder>();
    // The canvas is taken to be two levels above the root. The page is looked up once, while this
    // screen is built, so it has to be there already; if a parent or the page is missing,
    // shopCollection is simply not set.
    engine::Object* canvas = root.parent() ? root.parent()->parent() : nullptr;
    if (engine::Object* page = canvas ? canvas->find(menus::kPackPagePanel) : nullptr)
        holder.shopCollection = page->handle();
    // Rows come first because later siblings draw on top: in the other order, scrolled packs would
    // cover the header.
    Rows(root, shop);
    Header(root, shop);
}

}  // namespace

void RegisterShopScreen(engine::World& world) {
    world.registerTemplate(kShopTemplate, BuildScreen);
}

}  // namespace scenes::shop
