#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/draw/CanvasGroup.h"
#include "engine/draw/Mask.h"
#include "engine/ui/layout/RowLayoutGroup.h"
#include "engine/ui/scroll/ScrollRect.h"
#include "engine/ui/widgets/Button.h"

using namespace engine;
using uitest::kDragThreshold;

namespace {

constexpr Color kNormal{250, 250, 250, 255};
constexpr Color kPressed{180, 180, 180, 255};
constexpr Color kDisabled{120, 120, 120, 128};

class Buttons : public uitest::UiFixture {
  protected:
    Buttons() {
        SelectableLook look;
        look.normal = kNormal;
        look.pressed = kPressed;
        look.disabled = kDisabled;
        button.setLook(look);
        button.onClick.subscribe(object.lifetime(), [this] { ++clicks; });
    }
    Object& object = box(canvas, "Button - Play", {0, 0}, {300, 120});
    Button& button = object.add<Button>();
    Image& image = *object.get<Image>();
    int clicks = 0;
};

TEST_F(Buttons, TapClicksAndShowsThePressedLookWhileHeld) {
    const glm::vec2 at = screenAt(object);
    EXPECT_EQ(image.color(), kNormal);
    TakenInput taken = down(at);
    EXPECT_TRUE(taken.tookFinger(0));
    EXPECT_TRUE(events->fingerOnInterface(0));
    EXPECT_EQ(button.state(), SelectionState::Pressed);
    EXPECT_EQ(image.color(), kPressed);
    EXPECT_EQ(clicks, 0) << "a click comes with the lift";
    up(at + glm::vec2{4, 3});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image.color(), kNormal);

    // Off the button, nothing; a press that leaves the button before the lift does not click.
    tap(screenAt(object, {200, 0}));
    down(at);
    move(at + glm::vec2{300, 0});
    up(at + glm::vec2{300, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(events->fingerOnInterface(0));
}

TEST_F(Buttons, DisabledButtonsShowItAndDoNotClick) {
    button.setInteractable(false);
    EXPECT_EQ(image.color(), kDisabled);
    tap(screenAt(object));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(image.color(), kDisabled) << "a press does not show a pressed look on a disabled button";

    // A canvas group above can switch a whole panel off; the look follows on the next frame.
    button.setInteractable(true);
    auto& group = canvas.add<CanvasGroup>();
    group.setInteractable(false);
    world.step(uitest::kFrame);
    EXPECT_EQ(button.state(), SelectionState::Disabled);
    EXPECT_EQ(image.color(), kDisabled);
    tap(screenAt(object));
    EXPECT_EQ(clicks, 0);
    group.setInteractable(true);
    world.step(uitest::kFrame);
    EXPECT_EQ(image.color(), kNormal);
    tap(screenAt(object));
    EXPECT_EQ(clicks, 1);
}

TEST_F(Buttons, TextureSwapShowsEachStatesPicture) {
    SelectableLook look;
    look.transition = SelectableLook::Transition::TextureSwap;
    look.normalTexture = Texture::Create(4, 4);
    look.pressedTexture = Texture::Create(4, 4);
    look.disabledTexture = Texture::Create(4, 4);
    button.setLook(look);
    EXPECT_EQ(image.texture(), look.normalTexture);
    down(screenAt(object));
    EXPECT_EQ(image.texture(), look.pressedTexture);
    up(screenAt(object));
    EXPECT_EQ(image.texture(), look.normalTexture);
    button.setInteractable(false);
    EXPECT_EQ(image.texture(), look.disabledTexture);
    look.disabledTexture = nullptr;
    button.setLook(look);
    EXPECT_EQ(image.texture(), look.normalTexture) << "a state without its own picture shows the normal one";
}

TEST_F(Buttons, OneFingerAtATimeWithMultiTouchOff) {
    Object& other = box(canvas, "Button - Shop", {0, -300}, {300, 120});
    int otherClicks = 0;
    other.add<Button>().onClick.subscribe(other.lifetime(), [&] { ++otherClicks; });

    events->setMultiTouch(false);
    frame({PointerDown{0, screenAt(object)}, PointerDown{1, screenAt(other)}});
    EXPECT_EQ(events->pointer(1), nullptr) << "the second finger is not followed";
    frame({PointerUp{1, screenAt(other)}, PointerUp{0, screenAt(object)}});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(otherClicks, 0);

    events->setMultiTouch(true);
    frame({PointerDown{0, screenAt(object)}, PointerDown{1, screenAt(other)}});
    frame({PointerUp{1, screenAt(other)}, PointerUp{0, screenAt(object)}});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(otherClicks, 1);
}

// A vertical list of buttons in a masked viewport: the pack rows, the settings list.
class ButtonList : public uitest::UiFixture {
  protected:
    ButtonList() {
        scroll.setViewport(&viewport);
        scroll.setContent(&content);
        scroll.setHorizontal(false);
        viewport.add<Mask>();
        content.transform().setAnchors({0, 1}, {1, 1});
        content.transform().setPivot({0.5f, 1});
        content.transform().setSizeDelta({0, 1200});
        auto& rows = content.add<VerticalLayoutGroup>();
        rows.setControlChildSize(true, false);
        rows.setForceExpand(true, false);
        for (int i = 0; i < 10; ++i) {
            Object& b = box(content, "Button " + std::to_string(i), {0, 0}, {0, 120});
            b.add<Button>().onClick.subscribe(b.lifetime(), [this, i] { clicked.push_back(i); });
        }
        world.step(uitest::kFrame);
    }
    float contentY() const { return content.transform().anchoredPosition().y; }

    Object& viewport = box(canvas, "List", {0, 0}, {400, 600});
    ScrollRect& scroll = viewport.add<ScrollRect>();
    Object& content = viewport.createChild("Content");
    std::vector<int> clicked;
};

TEST_F(ButtonList, ADragThatStartsOnAButtonScrollsTheListAndDoesNotClick) {
    Object& second = content.child(1);
    const glm::vec2 at = screenAt(second);
    Button& button = *second.get<Button>();
    // What a strip that snaps to its cells listens to.
    int started = 0, ended = 0;
    scroll.dragStarted.subscribe(viewport.lifetime(), [&](const PointerEvent&) { ++started; });
    scroll.dragEnded.subscribe(viewport.lifetime(), [&](const PointerEvent&) { ++ended; });

    down(at);
    move(at + glm::vec2{0, -(kDragThreshold - 2)});  // a wobble: still a tap
    EXPECT_TRUE(button.isPressed());
    EXPECT_FALSE(scroll.isDragging());
    EXPECT_EQ(contentY(), 0);

    move(at + glm::vec2{0, -kDragThreshold});  // the threshold: the list takes the finger
    EXPECT_TRUE(scroll.isDragging());
    EXPECT_FALSE(button.isPressed()) << "the button is let go when the list takes the drag";
    move(at + glm::vec2{0, -kDragThreshold - 150});
    // Up the screen is up the list: the content follows the finger from where the drag began.
    EXPECT_FLOAT_EQ(contentY(), 150);
    up(at + glm::vec2{0, -kDragThreshold - 150});
    EXPECT_TRUE(clicked.empty());
    EXPECT_FALSE(scroll.isDragging());
    EXPECT_EQ(started, 1);
    EXPECT_EQ(ended, 1);

    // The list coasts on after the fling, and a finger put down stops it.
    const float released = contentY();
    world.step(uitest::kFrame);
    EXPECT_GT(contentY(), released);
    EXPECT_GT(scroll.velocity().y, 0);
    down(screenAt(content.child(5)));
    EXPECT_EQ(scroll.velocity().y, 0);
    const float held = contentY();
    world.step(uitest::kFrame);
    EXPECT_EQ(contentY(), held);
    up(screenAt(content.child(5)));
    EXPECT_EQ(clicked, std::vector<int>{5}) << "a tap on a still list clicks";
}

// Counts the finger coming over its object and leaving it.
class Hover : public Component, public HoverHandler {
  public:
    int entered = 0, left = 0;
    void onPointerEnter(PointerEvent&) override { ++entered; }
    void onPointerExit(PointerEvent&) override { ++left; }
};

TEST_F(ButtonList, AFingerIsOverWhatItPressedUntilItLiftsOrDrags) {
    Object& row = content.child(1);
    Hover& hover = row.add<Hover>();
    const glm::vec2 at = screenAt(row);
    down(at);
    EXPECT_EQ(hover.entered, 1);
    EXPECT_EQ(hover.left, 0);
    up(at);
    EXPECT_EQ(hover.left, 1);

    // Once the list takes the finger, it is over the list, no longer over the row.
    down(at);
    move(at + glm::vec2{0, -kDragThreshold - 40});
    EXPECT_EQ(hover.entered, 2);
    EXPECT_EQ(hover.left, 2);
    up(at + glm::vec2{0, -kDragThreshold - 40});
    EXPECT_EQ(hover.left, 2) << "a finger leaves once";

    // A press elsewhere comes over nothing of the row's.
    tap(screenAt(content.child(3)));
    EXPECT_EQ(hover.entered, 2);
}

TEST_F(ButtonList, CellsHiddenByTheMaskCannotBePressed) {
    // The eighth button lies below the viewport's bottom edge: a tap there misses it.
    tap(screenAt(content.child(7)));
    EXPECT_TRUE(clicked.empty());
}

// A cell that pulls a piece on a sideways drag and hands a drag along its list to the list, as
// the tray's cells do.
class PullCell : public Component, public DragHandler {
  public:
    void onBeginDrag(PointerEvent& e) override {
        if (std::abs(e.delta.y) - std::abs(e.delta.x) > 2) return e.passOn();
        pulled = true;
    }
    void onDrag(PointerEvent&) override { ++moves; }
    void onEndDrag(PointerEvent&) override { ended = true; }
    bool pulled = false;
    bool ended = false;
    int moves = 0;
};

TEST_F(ButtonList, ACellDecidesByDirectionWhetherItKeepsTheDragOrHandsItToTheList) {
    Object& cell = content.child(2);
    PullCell& pull = cell.add<PullCell>();
    const glm::vec2 at = screenAt(cell);

    // Along the list: 11 - 1 > 2, so the cell hands the drag on and the list scrolls.
    down(at);
    move(at + glm::vec2{1, -11});
    move(at + glm::vec2{1, -111});
    EXPECT_FLOAT_EQ(contentY(), 100);
    up(at + glm::vec2{1, -111});
    EXPECT_FALSE(pull.pulled);
    EXPECT_EQ(pull.moves, 0);
    EXPECT_FALSE(pull.ended);

    // Sideways: the cell keeps the drag to the end; the list does not move.
    scroll.stopMovement();
    world.step(uitest::kFrame);
    const float before = contentY();
    const glm::vec2 now = screenAt(cell);
    down(now);
    move(now + glm::vec2{-12, 4});
    move(now + glm::vec2{-200, 10});
    up(now + glm::vec2{-200, 10});
    EXPECT_TRUE(pull.pulled);
    EXPECT_TRUE(pull.ended);
    EXPECT_EQ(pull.moves, 2);
    EXPECT_EQ(contentY(), before);
    EXPECT_TRUE(clicked.empty());
}

TEST_F(ButtonList, AStripInsideThePageHandsDragsAcrossItToThePage) {
    // A horizontal strip of cells as the third row of the vertical list.
    Object& row = content.child(2);
    auto& strip = row.add<ScrollRect>();
    strip.setVertical(false);
    Object& stripContent = row.createChild("Strip Content");
    stripContent.transform().setAnchors({0, 0}, {0, 1});
    stripContent.transform().setPivot({0, 0.5f});
    stripContent.transform().setSizeDelta({1600, 0});
    strip.setContent(&stripContent);
    box(stripContent, "Cell", {0, 0}, {300, 100});
    world.step(uitest::kFrame);
    const glm::vec2 at = screenAt(row);

    drag(at, at + glm::vec2{-5, -160});  // mostly up: the page scrolls
    EXPECT_GT(contentY(), 100);
    EXPECT_EQ(stripContent.transform().anchoredPosition().x, 0);

    scroll.stopMovement();
    world.step(uitest::kFrame);
    const float pageY = contentY();
    const glm::vec2 now = screenAt(row);
    drag(now, now + glm::vec2{-160, 6});  // mostly sideways: the strip scrolls
    EXPECT_LT(stripContent.transform().anchoredPosition().x, -100);
    EXPECT_EQ(contentY(), pageY);

    // The wheel the same way: turned toward the player the page moves on, tilted the strip does.
    scroll.setMovementType(ScrollRect::MovementType::Clamped);
    strip.setMovementType(ScrollRect::MovementType::Clamped);
    strip.stopMovement();
    world.step(uitest::kFrame);
    const float stripX = stripContent.transform().anchoredPosition().x;
    EXPECT_TRUE(frame({WheelTurn{screenAt(row), {0, -120}, -1}}).tookEvent(0));
    EXPECT_FLOAT_EQ(contentY(), pageY + 120);
    EXPECT_EQ(stripContent.transform().anchoredPosition().x, stripX);
    EXPECT_TRUE(frame({WheelTurn{screenAt(row), {-120, 0}, -1}}).tookEvent(0));
    EXPECT_FLOAT_EQ(contentY(), pageY + 120);
    EXPECT_NE(stripContent.transform().anchoredPosition().x, stripX);
}

TEST_F(ButtonList, TheWheelScrollsTheListUnderThePointer) {
    Object& otherView = box(canvas, "Other List", {600, 0}, {400, 600});
    auto& other = otherView.add<ScrollRect>();
    Object& otherContent = otherView.createChild("Content");
    otherContent.transform().setAnchors({0, 1}, {1, 1});
    otherContent.transform().setPivot({0.5f, 1});
    otherContent.transform().setSizeDelta({0, 1200});
    other.setContent(&otherContent);
    other.setHorizontal(false);
    other.setMovementType(ScrollRect::MovementType::Clamped);
    world.step(uitest::kFrame);

    // The wheel turned toward the player: content moves up, 120 pixels a notch.
    const WheelTurn notch{screenAt(otherView), {0, -120}, -1};
    TakenInput taken = frame({PointerMove{3, {0, 0}}, notch});
    EXPECT_TRUE(taken.tookEvent(1));
    EXPECT_FLOAT_EQ(otherContent.transform().anchoredPosition().y, 120);
    EXPECT_EQ(contentY(), 0) << "only the list under the pointer";

    other.setScrollSensitivity(0.5f);
    frame({notch});
    EXPECT_FLOAT_EQ(otherContent.transform().anchoredPosition().y, 180);

    // A list that ignores the wheel lets it through to the list that holds it.
    Object& inner = box(content, "Inner", {0, 0}, {0, 120});
    inner.add<ScrollRect>().setIgnoreWheel(true);
    inner.get<ScrollRect>()->setContent(&inner.createChild("Inner Content"));
    world.step(uitest::kFrame);
    scroll.setMovementType(ScrollRect::MovementType::Clamped);
    taken = frame({WheelTurn{screenAt(content.child(0)), {0, -120}, -1}});
    EXPECT_TRUE(taken.tookEvent(0));
    EXPECT_FLOAT_EQ(contentY(), 120);

    // Over nothing, the wheel is not the interface's: the board may pinch with it.
    taken = frame({WheelTurn{{10, 10}, {0, -120}, -1}});
    EXPECT_FALSE(taken.tookEvent(0));
}

}  // namespace
