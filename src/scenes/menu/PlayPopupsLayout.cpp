// The play popups: the difficulty popup (five piece counts with their bars, rotation, clock, and
// New or Continue), its larger form for phones, and the continue popup with its rows. Each waits
// below the screen until the popup host slides it in.
#include <array>
#include <string>

#include "core/KTToggleWidgets.h"
#include "engine/core/World.h"
#include "engine/draw/Image.h"
#include "engine/draw/Mask.h"
#include "engine/draw/Text.h"
#include "engine/ui/scroll/ScrollRect.h"
#include "engine/ui/widgets/Slider.h"
#include "menus/DifficultyViewController.h"
#include "menus/KTInProgressViewController.h"
#include "menus/KTInprogressCell.h"
#include "menus/KTMainMenuHudController.h"
#include "menus/ProgressHandler.h"
#include "play/KTPuzzleType.h"
#include "scenes/menu/MenuParts.h"
#include "scenes/menu/MenuTemplates.h"
#include "scenes/ui/Shapes.h"

namespace scenes::menu {

namespace {

// Positions on the card are measured from its middle, so y runs from -540 at the foot to 540 at
// the top.
constexpr glm::vec2 kDifficultyCard{1360, 1080};
// Phones show the same popup larger, so that its choices stay large under a finger.
constexpr float kPhoneScale = 1.3f;
constexpr glm::vec2 kPieceTile{220, 200};
// Tiles 220 wide at a step of 250 leave gaps of 30, and five of them span 4 * 250 + 220 = 1220 of
// the card's 1360.
constexpr float kPieceStep = 250;
constexpr float kPiecesY = 170;
// The tiles end at 170 - 100 = 70, so the bars are centred 40 units below them.
constexpr float kBarsY = 30;
constexpr glm::vec2 kSwitchTile{380, 130};
// Three tiles span 2 * 420 + 380 = 1220, the same width as the row of piece counts, so the outer
// edges of both rows line up.
constexpr float kSwitchStep = 420;
constexpr float kSwitchesY = -195;
constexpr float kButtonsY = -390;
constexpr glm::vec2 kActionButton{440, 130};

constexpr glm::vec2 kContinueCard{1280, 1180};
// The view is 60 wider than a row, which leaves 30 on each side, and 700 high, so at most four
// whole rows of 150 fit before scrolling.
constexpr glm::vec2 kRowsView{1100, 700};
constexpr glm::vec2 kRow{1040, 150};
// The chosen row's amber edge.
constexpr float kChosenEdge = 6;
// A row's own place in the panel before it is put in its slot; its face is shifted back by the
// slot's offset from the middle, so the row shows centred.
constexpr float kRowOwnY = 80;

// The node itself must carry the Text, as the labels here do; the pointer is used without a check.
void Align(const ui::Node& node, engine::HAlign align) {
    node.object().get<engine::Text>()->setAlignment(align);
}

// The root covers its parent and the card stands in it. The title gives up 180 units on each side,
// so it stays clear of the close button, which the callers centre 90 units from the corner's
// edges.
ui::Node PopupCard(engine::Object& root, glm::vec2 size, std::string_view title) {
    ui::Node(root).stretch();
    ui::Node card = ui::Card(root, "Card", size);
    // The card takes its own taps, so a tap on it never reaches the dimmed background.
    card.object().add<engine::Button>().setLook({engine::SelectableLook::Transition::None});
    ui::Label(card, "Title", title, theme::TextRole::Title).size(size.x - 360, 100).at(0, size.y / 2 - 90);
    return card;
}

// Both forms are laid out in the same card units; the phone form only scales the card, to 1768 by
// 1404, and its children follow. The controller sits on the root and is added before the controls,
// because their taps bind to it.
void BuildDifficulty(engine::Object& root, bool phone) {
    ui::Node card = PopupCard(root, kDifficultyCard, "Choose Your Puzzle");
    if (phone) card.object().transform().setLocalScale({kPhoneScale, kPhoneScale, 1});
    auto& view = root.add<DifficultyViewController>();
    ui::IconButton(card, "Close", engine::icons::kClose)
        .at(kDifficultyCard.x / 2 - 90, kDifficultyCard.y / 2 - 90)
        .onTap(view, &DifficultyViewController::OnCloseButtonClick);

    ui::Label(card, "Pieces Caption", "PIECES", theme::TextRole::Caption).size(600, 50).at(0, kPiecesY + 140);
    ui::Label(card, "Options Caption", "PLAY WITH", theme::TextRole::Caption)
        .size(600, 50)
        .at(0, kSwitchesY + 105);
    engine::Object& groups = card.object().createChild("Groups");
    // Piece count, rotation and clock are separate choices, so each has a group of its own. The
    // three groups can share one object because they draw nothing.
    auto& pieces = groups.add<CustomToggleGroup>();
    auto& rotation = groups.add<CustomToggleGroup>();
    auto& clock = groups.add<CustomToggleGroup>();
    for (int i = 0; i < play::NUMBER_OF_PUZZLE_TYPES; ++i) {
        // The number as text names the tile, is its caption and is the value stored in its toggle,
        // so a change of its format changes all three.
        const std::string count = std::to_string(play::kPieceCounts[static_cast<std::size_t>(i)]);
        // Offsets run -500, -250, 0, 250, 500. The 2 is the middle index of five, so another
        // number of puzzle types would push the row off centre.
        const float x = kPieceStep * static_cast<float>(i - 2);
        ChoiceTile tile = Choice(card, "Toggle - " + count, kPieceTile, pieces, count);
        tile.node.at(x, kPiecesY);
        ChoiceCaption(tile, "Count", count, theme::TextRole::Title, 24, 90);
        ChoiceCaption(tile, "Pieces", "pieces", theme::TextRole::Caption, -52, 50);
        ui::Node bar = SliderBar(card, "Progress " + count, kPieceTile.x - 40).at(x, kBarsY);
        ui::Node mark = ui::Label(card, "In Progress " + count, "in progress", theme::TextRole::Caption)
                            .size(kPieceTile.x, 50)
                            .at(x, kBarsY - 40);
        mark.object().get<engine::Text>()->setColor(theme::kProgress);
        // The handler sits on the bar and holds the slider beside it plus the "in progress" mark,
        // which is a separate object and has to be shown or hidden on its own.
        auto& handler = bar.object().add<ProgressHandler>();
        handler.progressSlider = engine::Handle<engine::Slider>(SliderOf(bar));
        handler.inProcess = mark.object().handle();
        // A new popup claims no progress: bar and mark both start hidden and are reached later
        // through the handler.
        bar.hidden();
        mark.hidden();
        // Slot i belongs to entry i of kPieceCounts; the order must stay the same in both.
        view.handlers[static_cast<std::size_t>(i)] = engine::Handle<ProgressHandler>(&handler);
    }
    // The two rotation tiles carry the controller's own constants as values, so the choice can be
    // compared with them without repeating the text here.
    ChoiceTile on = Choice(card, "Toggle - R", kSwitchTile, rotation, DifficultyViewController::kRotationOn);
    on.node.at(-kSwitchStep, kSwitchesY);
    ChoiceIcon(on, engine::icons::kRotate, 24, theme::kIconSize);
    ChoiceCaption(on, "Label", "Turn pieces", theme::TextRole::Caption, -36, 50);
    ChoiceTile off =
        Choice(card, "Toggle - S", kSwitchTile, rotation, DifficultyViewController::kRotationOff);
    off.node.at(0, kSwitchesY);
    ChoiceIcon(off, engine::icons::kPuzzle, 24, theme::kIconSize);
    ChoiceCaption(off, "Label", "Pieces upright", theme::TextRole::Caption, -36, 50);
    // This is the only tile of the clock group, so it has no partner that stands for playing
    // without a clock.
    ChoiceTile timer = Choice(card, "Toggle - Timer", kSwitchTile, clock, "T");
    timer.node.at(kSwitchStep, kSwitchesY);
    ChoiceIcon(timer, engine::icons::kTimer, 24, theme::kIconSize);
    ChoiceCaption(timer, "Label", "Clock", theme::TextRole::Caption, -36, 50);

    ui::ButtonNode fresh = ui::Button(card, "New").size(kActionButton.x, kActionButton.y).at(0, kButtonsY);
    fresh.onTap(view, &DifficultyViewController::OnNewButtonClick);
    // Continue takes exactly the place of New, so it starts hidden; with both showing, one would
    // cover the other. The controller gets handles to both.
    ui::ButtonNode resume =
        ui::Button(card, "Continue").size(kActionButton.x, kActionButton.y).at(0, kButtonsY);
    resume.onTap(view, &DifficultyViewController::OnContinueButtonClick).hidden();

    view.buttonNewGame = fresh.object().handle();
    view.buttonContinueGame = resume.object().handle();
    // The controller gets the groups and not the single tiles, so tiles can be added to a group
    // without a change to these lines.
    view.difficultyToggleGroup = engine::Handle<CustomToggleGroup>(&pieces);
    view.rotationToggleGroup = engine::Handle<CustomToggleGroup>(&rotation);
    view.timerToggleGroup = engine::Handle<CustomToggleGroup>(&clock);
}

// Builds the frame for the list of saved puzzles: a masked view, a scrolling content inside it,
// and a panel inside that for the rows. No row is made here; the controller gets the name of the
// row template and the places to use.
void BuildContinue(engine::Object& root) {
    ui::Node card = PopupCard(root, kContinueCard, "Continue a Puzzle");
    auto& view = root.add<KTInProgressViewController>();
    ui::IconButton(card, "Close", engine::icons::kClose)
        .at(kContinueCard.x / 2 - 90, kContinueCard.y / 2 - 90)
        .onTap(view, &KTInProgressViewController::OnCloseButtonClick);
    ui::Node rows = ui::Node(card.object().createChild("Rows"));
    rows.object().transform().makeRect();
    rows.size(kRowsView).at(0, 40);
    // This is the same clear image that TouchArea uses: it shows nothing but gives the view a
    // surface for touches, also where no row lies.
    auto& hit = rows.object().add<engine::Image>();
    hit.setColor(engine::colors::kTransparent);
    rows.object().add<engine::Mask>();
    auto& scroll = rows.object().add<engine::ScrollRect>();
    scroll.setHorizontal(false);
    engine::Object& content = rows.object().createChild("Content");
    content.transform().makeRect();
    // The content is pinned to the top of the view with its pivot there, so added height extends
    // downward and the first row stays at the top. Its height is 0 until it is set for the rows.
    content.transform().setAnchors({0, 1}, {1, 1});
    content.transform().setPivot({0.5f, 1});
    content.transform().setSizeDelta({0, 0});
    scroll.setContent(&content);
    engine::Object& panel = content.createChild("Panel");
    panel.transform().makeRect();
    panel.transform().setAnchors({0.5f, 1}, {0.5f, 1});
    panel.transform().setPivot({0.5f, 1});
    // The panel keeps the fixed width of a row and is centred, while the content around it
    // stretches with the view. It also carries the group that the rows' toggles can join.
    panel.transform().setSize({kRow.x, 0});
    auto& group = panel.add<CustomToggleGroup>();

    // This gives -590 + 110 = -480. The buttons reach up to -415 and the view ends at 40 - 350 =
    // -310, so 105 units stay free between them.
    const float buttonsY = -kContinueCard.y / 2 + 110;
    ui::Button(card, "New", ui::ButtonRole::Secondary)
        .size(kActionButton.x, kActionButton.y)
        .at(-kActionButton.x / 2 - theme::kGap, buttonsY)
        .onTap(view, &KTInProgressViewController::OnNewButtonClick);
    ui::Button(card, "Continue")
        .size(kActionButton.x, kActionButton.y)
        .at(kActionButton.x / 2 + theme::kGap, buttonsY)
        .onTap(view, &KTInProgressViewController::OnContinueButtonClick);

    // This is only a name, so it must be the one that RegisterPlayPopupTemplates registers
    // BuildRow under.
    view.inProgressCellPrefeb = kInProgressRowTemplate;
    view.panel = panel.handle();
    view.scrollContent = content.handle();
    view.toggleGroup = engine::Handle<CustomToggleGroup>(&group);
}

// One look of a row: its ground, number, piece count and rotation mark.
struct RowLook {
    // These pointers are only borrowed while BuildRow wires the cell; the objects belong to the
    // row's tree.
    engine::Object* root;
    engine::Text* number;
    // Entry i is the label for entry i of kPieceCounts.
    std::array<engine::Object*, play::NUMBER_OF_PUZZLE_TYPES> counts{};
    engine::Object* rotationOn;
    engine::Object* rotationOff;
};

// Builds one complete face of a row. BuildRow calls it twice, so the plain and the chosen look
// have the same parts at the same places and differ only in colours and edge.
RowLook Look(engine::Object& face, const char* name, bool chosen) {
    ui::Node look = ui::Card(face, name, kRow);
    look.stretch();
    // The chosen row wears an amber edge round the same ground, so its words read alike.
    look.object().get<engine::Image>()->setColor(chosen ? theme::kAccent : theme::kCardRaised);
    engine::Object* ground = &look.object();
    if (chosen) {
        ui::Node inner = ui::Card(look, "Ground", kRow);
        inner.stretch(kChosenEdge);
        inner.object().get<engine::Image>()->setColor(theme::kCardRaised);
        // The words and icons go on the inner ground, since on the outer card it would cover them.
        // Both share one middle, so the positions below hold for either look.
        ground = &inner.object();
    }
    const float left = -kRow.x / 2;
    ui::Node circle = ui::Node(ground->createChild("Number Ground"));
    circle.object().transform().makeRect();
    auto& disc = circle.object().add<engine::Image>();
    disc.setTexture(ui::ShapeCache::Of(face.world()).circle(96));
    disc.setColor(chosen ? theme::kAccent : theme::kCard);
    disc.setRaycastTarget(false);
    circle.size(96, 96).at(left + 70, 0);
    ui::Node number = ui::Label(circle, "Number", "1", theme::TextRole::Button).size(90, 90);
    number.object().get<engine::Text>()->setColor(chosen ? theme::kTextOnAccent : theme::kText);
    RowLook out{&look.object(), number.object().get<engine::Text>(), {}, nullptr, nullptr};
    // All the count labels lie on the same spot and start hidden, so a row shows its size by
    // activating one label and needs no text change.
    for (int i = 0; i < play::NUMBER_OF_PUZZLE_TYPES; ++i) {
        const std::string count = std::to_string(play::kPieceCounts[static_cast<std::size_t>(i)]);
        ui::Node text = ui::Label(*ground, "Count " + count, count + " pieces", theme::TextRole::Body)
                            .size(300, 64)
                            .at(left + 300, 24);
        Align(text, engine::HAlign::Left);
        text.hidden();
        out.counts[static_cast<std::size_t>(i)] = &text.object();
    }
    // The on and off marks share one position and differ only in colour. Both start active, and
    // the cell gets a handle to each so that one can be hidden.
    out.rotationOn =
        &ui::Icon(*ground, "Rotation On", engine::icons::kRotate, theme::kIconSize, theme::kProgress)
             .at(20, 0)
             .object();
    out.rotationOff =
        &ui::Icon(*ground, "Rotation Off", engine::icons::kRotate, theme::kIconSize, theme::kTextDisabled)
             .at(20, 0)
             .object();
    ui::Icon(*ground, "Clock", engine::icons::kTimer, theme::kIconSize, theme::kTextMuted).at(285, 0);
    return out;
}

void BuildRow(engine::Object& root) {
    root.transform().makeRect();
    ui::Node(root).anchor({0.5f, 1}).size(kRow).at(0, kRowOwnY);
    auto& cell = root.add<KTInprogressCell>();
    auto& toggle = root.add<CustomToggle>();
    ui::Node face = ui::Node(root.createChild("Face"));
    face.object().transform().makeRect();
    face.size(kRow).at(-KTInProgressViewController::kRowX, 0);
    // The two looks come first. The bar and the two captions are added to the face after them, so
    // they lie over whichever look is active and exist only once.
    RowLook plain = Look(face, "Plain", false);
    RowLook chosen = Look(face, "Chosen", true);
    const float left = -kRow.x / 2;
    // The bar is as wide as the count label and has the same centre, from -370 to -70, so it
    // stands right under the words.
    ui::Node bar = SliderBar(face, "Progress", 300).at(left + 300, -36);
    // The captions follow their icons: this one runs from 60 to 260 after the mark at 20, and the
    // timer's from 320 to 490 after the clock at 285, within the row's edge at 520.
    ui::Node rotation =
        ui::Label(face, "Rotation", "Rotate OFF", theme::TextRole::Caption).size(200, 50).at(160, 0);
    Align(rotation, engine::HAlign::Left);
    ui::Node timer = ui::Label(face, "Timer", "Timer OFF", theme::TextRole::Caption).size(170, 50).at(405, 0);
    Align(timer, engine::HAlign::Left);
    chosen.root->setActive(false);

    // The toggle and the cell refer to the same two faces, so both must be given the same pair.
    // With the chosen face off, a new row starts unchosen.
    toggle.activeState = chosen.root->handle();
    toggle.deactiveState = plain.root->handle();
    cell.activeState = chosen.root->handle();
    cell.deactiveState = plain.root->handle();
    cell.acNumber = engine::Handle<engine::Text>(chosen.number);
    cell.dcNumber = engine::Handle<engine::Text>(plain.number);
    // The loop runs over the cell's array, so that must not be longer than the counts in RowLook,
    // one for each puzzle type.
    for (std::size_t i = 0; i < cell.acCounts.size(); ++i) {
        cell.acCounts[i] = chosen.counts[i]->handle();
        cell.dcCounts[i] = plain.counts[i]->handle();
    }
    cell.acRotationON = chosen.rotationOn->handle();
    cell.acRotationOFF = chosen.rotationOff->handle();
    cell.dcRotationON = plain.rotationOn->handle();
    cell.dcRotationOFF = plain.rotationOff->handle();
    cell.slider = engine::Handle<engine::Slider>(SliderOf(bar));
    cell.rotation = engine::Handle<engine::Text>(rotation.object().get<engine::Text>());
    cell.timer = engine::Handle<engine::Text>(timer.object().get<engine::Text>());
}

}  // namespace

// A builder gets nothing but the new root, so the two forms of the difficulty popup need lambdas
// to add the phone flag; the other two builders fit as they are.
void RegisterPlayPopupTemplates(engine::World& world) {
    world.registerTemplate(KTMainMenuHudController::kDifficultyTemplate,
                           [](engine::Object& root) { BuildDifficulty(root, false); });
    world.registerTemplate(KTMainMenuHudController::kDifficultyPhoneTemplate,
                           [](engine::Object& root) { BuildDifficulty(root, true); });
    world.registerTemplate(KTMainMenuHudController::kInProgressTemplate, BuildContinue);
    world.registerTemplate(kInProgressRowTemplate, BuildRow);
}

}  // namespace scenes::menu
