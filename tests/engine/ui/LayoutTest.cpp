/*
 * Checks where rows, columns, grids and content-sized boxes put their children by building small
 * object trees in a fresh World and comparing the resulting rectangles with hand-worked numbers.
 * Row and grid cases are tables: each entry configures one group, a single step of the world runs
 * the layout, and expectBoxes compares each laid-out child with its entry through boxOf. The later
 * tests build their trees by hand to cover sizes that flow upward from children, changes picked up
 * between frames, and cells of zero size. Layout has to run, by a world step or a direct rebuild,
 * before a box is read. No objects are shared between tests, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/draw/Canvas.h"
#include "engine/draw/Image.h"
#include "engine/draw/Text.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/layout/RowLayoutGroup.h"

using namespace engine;

namespace {

// A power of two, so the step is exact in a float.
constexpr float kFrame = 1.0f / 64;

// A child's box as a designer reads it: from the group's top-left corner, y down.
struct Box {
    float left = 0, top = 0, width = 0, height = 0;
};

// Rects are measured from each object's own pivot with y up, so the child's local position is
// added to bring its edges into the parent's space. Left is then the distance between the left
// edges, and top is the parent's upper edge minus the child's. With a parent rect starting at
// (-200, -150) and sized 400 x 300, a child whose left edge is at -195 and upper edge at 142 reads
// left 5, top 150 - 142 = 8. The child must have a parent.
Box boxOf(const Object& child) {
    const Rect parent = child.parent()->transform().rect();
    const Rect own = child.transform().rect();
    const glm::vec3 at = child.transform().localPosition();
    return {at.x + own.x - parent.x, (parent.y + parent.height) - (at.y + own.y + own.height), own.width,
            own.height};
}

// Compares in child order, after dropping hidden children and those that opt out of layout, so the
// expected list has entries only for children the group really places.
void expectBoxes(const Object& group, const std::vector<Box>& expected) {
    std::vector<const Object*> laidOut;
    for (const Object& c : group.children())
        if (c.activeSelf() && !LayoutRebuilder::ignoresLayout(c)) laidOut.push_back(&c);
    // Stops before the loop can index past the shorter list. A fatal assertion returns from this
    // helper only; the calling test carries on.
    ASSERT_EQ(laidOut.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        Box b = boxOf(*laidOut[i]);
        // The number counts laid-out children, so it differs from the sibling index once an
        // earlier child is hidden or ignored.
        SCOPED_TRACE("child " + std::to_string(i));
        // The tolerance leaves room for the thirds that the tables write to three decimals, such
        // as 163.333.
        EXPECT_NEAR(b.left, expected[i].left, 0.01f);
        EXPECT_NEAR(b.top, expected[i].top, 0.01f);
        EXPECT_NEAR(b.width, expected[i].width, 0.01f);
        EXPECT_NEAR(b.height, expected[i].height, 0.01f);
    }
}

// What one child asks of its group. The -1 defaults go to LayoutElement as they are, and the cases
// rely on a flexible -1 taking no share of the surplus.
struct Child {
    glm::vec2 preferred{100, 40};
    glm::vec2 min{-1, -1};
    glm::vec2 flexible{-1, -1};
    glm::vec2 ownSize{0, 0};  // the size it keeps when the group does not control it
};

struct RowCase {
    // Also becomes the last part of the GoogleTest name, so it must be unique within its table and
    // hold only letters, digits or underscores.
    const char* name;
    Axis axis;
    glm::vec2 groupSize;
    Padding padding;
    float spacing;
    ChildAlignment alignment;
    // Index 0 is width and 1 is height, whichever way the group runs; they are not "along" and
    // "across". The same goes for expand.
    bool control[2];
    bool expand[2];
    std::vector<Child> children;
    std::vector<Box> expected;
};

Object& makeGroupRoot(World& world, glm::vec2 size) {
    Object& root = world.createObject("Group");
    root.transform().setSize(size);
    return root;
}

// Appends to whatever the group already holds. The transform's size and the LayoutElement's wishes
// are set separately so that a case can make them disagree: the uncontrolled children prefer 1 x 1
// but are 60 x 20 and 30 x 50, which shows which of the two the group used.
void addChildren(Object& group, const std::vector<Child>& children) {
    for (std::size_t i = 0; i < children.size(); ++i) {
        Object& c = group.createChild("Child " + std::to_string(i));
        c.transform().setSize(children[i].ownSize);
        auto& e = c.add<LayoutElement>();
        e.setPreferredSize(children[i].preferred);
        e.setMinSize(children[i].min);
        e.setFlexibleSize(children[i].flexible);
    }
}

// Widths add up to 180; with two gaps of 10 and 5 of padding on each side the row needs 210, the
// figure most of the horizontal cases start from.
const std::vector<Child> kThree{{{100, 40}}, {{50, 40}}, {{30, 40}}};
// Left and right come first, then top and bottom. Top and bottom differ on purpose: a 40-high
// child centred in 300 lands at 8 + (300 - 10 - 40) / 2 = 133, not at 130.
const Padding kPad{5, 5, 8, 2};

// GoogleTest finds this by argument-dependent lookup and prints the name where it would otherwise
// dump the struct's bytes. It has to stay in the same namespace as RowCase.
void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.name;
}

class RowLayout : public testing::TestWithParam<RowCase> {};

// Runs one table entry from an empty world: configure the group, add the children, step once,
// compare.
TEST_P(RowLayout, PlacesChildren) {
    const RowCase& c = GetParam();
    World world;
    Object& root = makeGroupRoot(world, c.groupSize);
    // Pointers to two sibling classes have no common type for the conditional, so one arm is cast
    // to the base and the other converts to it.
    RowLayoutGroup* group = c.axis == Axis::Horizontal
                                ? static_cast<RowLayoutGroup*>(&root.add<HorizontalLayoutGroup>())
                                : &root.add<VerticalLayoutGroup>();
    group->setPadding(c.padding);
    group->setSpacing(c.spacing);
    group->setChildAlignment(c.alignment);
    group->setControlChildSize(c.control[0], c.control[1]);
    group->setForceExpand(c.expand[0], c.expand[1]);
    addChildren(root, c.children);
    world.step(kFrame);
    expectBoxes(root, c.expected);
}

// In the flexible case the one flexible child takes the whole 190, 50 + 190 = 240, since its
// weight of 2 is also the total. Uncontrolled children use 60 + 10 + 30 plus 10 of padding, so the
// row starts at 5 + (400 - 110) / 2 = 150, and each child is centred by its own height: 8 + (290 -
// 20) / 2 = 143. From the bottom, 40 + 4 + 60 = 104 leaves the first child at 300 - 104 = 196.
// Expanding both ways shares 280 - 100 = 180 as 90 each, giving heights 130 and 150.
INSTANTIATE_TEST_SUITE_P(
    Cases, RowLayout,
    testing::Values(
        RowCase{"PreferredFromTheTopLeft",
                Axis::Horizontal,
                {400, 300},
                kPad,
                10,
                ChildAlignment::TopLeft,
                {true, true},
                {false, false},
                kThree,
                {{5, 8, 100, 40}, {115, 8, 50, 40}, {175, 8, 30, 40}}},
        // 210 of 400 used: the row moves by half the 190 left over, and down by half of 250.
        RowCase{"CentredWhenNothingFlexes",
                Axis::Horizontal,
                {400, 300},
                kPad,
                10,
                ChildAlignment::Center,
                {true, true},
                {false, false},
                kThree,
                {{100, 133, 100, 40}, {210, 133, 50, 40}, {270, 133, 30, 40}}},
        // Force expand: every child flexible 1, so each gets a third of the 190 over its own.
        RowCase{"ForceExpandSharesTheSurplus",
                Axis::Horizontal,
                {400, 300},
                kPad,
                10,
                ChildAlignment::TopLeft,
                {true, true},
                {true, false},
                kThree,
                {{5, 8, 163.333f, 40}, {178.333f, 8, 113.333f, 40}, {301.667f, 8, 93.333f, 40}}},
        RowCase{"ForceExpandAcrossFillsThePadding",
                Axis::Horizontal,
                {400, 300},
                kPad,
                10,
                ChildAlignment::TopLeft,
                {true, true},
                {false, true},
                kThree,
                {{5, 8, 100, 290}, {115, 8, 50, 290}, {175, 8, 30, 290}}},
        RowCase{"FlexibleChildTakesAllTheSurplus",
                Axis::Horizontal,
                {400, 300},
                kPad,
                10,
                ChildAlignment::Center,
                {true, true},
                {false, false},
                {{{100, 40}}, {{50, 40}, {-1, -1}, {2, -1}}, {{30, 40}}},
                {{5, 133, 100, 40}, {115, 133, 240, 40}, {365, 133, 30, 40}}},
        // 150 wide: min 90, preferred 210, so every child is half way from its min to its preferred.
        RowCase{"ShortRowShrinksTowardMin",
                Axis::Horizontal,
                {150, 300},
                kPad,
                10,
                ChildAlignment::TopLeft,
                {true, true},
                {false, false},
                {{{100, 40}, {20, 10}}, {{50, 40}, {20, 10}}, {{30, 40}, {20, 10}}},
                {{5, 8, 60, 40}, {75, 8, 35, 40}, {120, 8, 25, 40}}},
        RowCase{"UncontrolledChildrenKeepTheirSize",
                Axis::Horizontal,
                {400, 300},
                kPad,
                10,
                ChildAlignment::Center,
                {false, false},
                {false, false},
                {{{1, 1}, {-1, -1}, {-1, -1}, {60, 20}}, {{1, 1}, {-1, -1}, {-1, -1}, {30, 50}}},
                {{150, 143, 60, 20}, {220, 128, 30, 50}}},
        RowCase{"VerticalFromTheBottom",
                Axis::Vertical,
                {200, 300},
                {},
                4,
                ChildAlignment::Bottom,
                {true, true},
                {false, false},
                {{{80, 40}}, {{80, 60}}},
                {{60, 196, 80, 40}, {60, 240, 80, 60}}},
        RowCase{"VerticalForceExpandBothWays",
                Axis::Vertical,
                {200, 300},
                {10, 10, 10, 10},
                0,
                ChildAlignment::TopLeft,
                {true, true},
                {true, true},
                {{{80, 40}}, {{80, 60}}},
                {{10, 10, 180, 130}, {10, 140, 180, 150}}}),
    [](const testing::TestParamInfo<RowCase>& info) { return info.param.name; });

struct GridCase {
    const char* name;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::StartAxis startAxis;
    GridLayoutGroup::Constraint constraint;
    // How many cells to create, not the number of rows or columns; the test fixes that at 2.
    int count;
    ChildAlignment alignment;
    std::vector<Box> expected;
};

void PrintTo(const GridCase& c, std::ostream* os) {
    *os << c.name;
}

class GridLayout : public testing::TestWithParam<GridCase> {};

// Every case shares a 350 x 300 group with 100 x 50 cells, 10 apart across and 5 down. That fits
// three columns (320) and five rows (270).
TEST_P(GridLayout, PlacesCells) {
    const GridCase& c = GetParam();
    World world;
    Object& root = makeGroupRoot(world, {350, 300});
    auto& grid = root.add<GridLayoutGroup>();
    grid.setCellSize({100, 50});
    grid.setSpacing({10, 5});
    grid.setStartCorner(c.corner);
    grid.setStartAxis(c.startAxis);
    // The 2 matters only to the fixed constraints: the Flexible cases still expect three columns,
    // or three cells down one column.
    grid.setConstraint(c.constraint, 2);
    grid.setChildAlignment(c.alignment);
    // These children carry no LayoutElement, so their size can come only from the grid's cell
    // size.
    for (int i = 0; i < c.count; ++i) root.createChild("Cell " + std::to_string(i));
    world.step(kFrame);
    expectBoxes(root, c.expected);
}

using G = GridLayoutGroup;
// The start corner orders cells inside the block, while the alignment places the block in the
// group. Five cells in two columns make a 210 x 160 block at the top left, so starting from its
// bottom right puts the first cell at (110, 110) and the last alone in the top row. Three cells
// going down fit in one column, so the block is one cell wide and starting from the top right
// still gives left 0. The centred block sits at (350 - 320) / 2 = 15 and (300 - 105) / 2 = 97.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridLayout,
    testing::Values(
        // 350 wide holds three 100-wide cells with 10 between them.
        GridCase{
            "RowsFromTopLeft",
            G::Corner::TopLeft,
            G::StartAxis::Horizontal,
            G::Constraint::Flexible,
            5,
            ChildAlignment::TopLeft,
            {{0, 0, 100, 50}, {110, 0, 100, 50}, {220, 0, 100, 50}, {0, 55, 100, 50}, {110, 55, 100, 50}}},
        // The two rows in use (320 x 105) are centred, not the five that would fit.
        GridCase{"CentredBlock",
                 G::Corner::TopLeft,
                 G::StartAxis::Horizontal,
                 G::Constraint::Flexible,
                 5,
                 ChildAlignment::Center,
                 {{15, 97.5f, 100, 50},
                  {125, 97.5f, 100, 50},
                  {235, 97.5f, 100, 50},
                  {15, 152.5f, 100, 50},
                  {125, 152.5f, 100, 50}}},
        GridCase{"TwoColumnsFromBottomRight",
                 G::Corner::BottomRight,
                 G::StartAxis::Horizontal,
                 G::Constraint::FixedColumnCount,
                 5,
                 ChildAlignment::TopLeft,
                 {{110, 110, 100, 50},
                  {0, 110, 100, 50},
                  {110, 55, 100, 50},
                  {0, 55, 100, 50},
                  {110, 0, 100, 50}}},
        GridCase{
            "TwoRowsDownColumns",
            G::Corner::TopLeft,
            G::StartAxis::Vertical,
            G::Constraint::FixedRowCount,
            5,
            ChildAlignment::TopLeft,
            {{0, 0, 100, 50}, {0, 55, 100, 50}, {110, 0, 100, 50}, {110, 55, 100, 50}, {220, 0, 100, 50}}},
        GridCase{"ColumnsFromTopRight",
                 G::Corner::TopRight,
                 G::StartAxis::Vertical,
                 G::Constraint::Flexible,
                 3,
                 ChildAlignment::TopLeft,
                 {{0, 0, 100, 50}, {0, 55, 100, 50}, {0, 110, 100, 50}}}),
    [](const testing::TestParamInfo<GridCase>& info) { return info.param.name; });

TEST(ContentSizeFitter, GrowsAScrollContentWithItsRows) {
    World world;
    Object& root = makeGroupRoot(world, {1000, 1000});
    Object& content = root.createChild("Content");
    content.transform().setAnchors({0, 1}, {1, 1});  // full width, grows downward from the top
    // With the pivot on the top edge, a change of height moves only the bottom edge.
    content.transform().setPivot({0.5f, 1});
    auto& grid = content.add<GridLayoutGroup>();
    grid.setCellSize({100, 50});
    grid.setSpacing({10, 5});
    grid.setPadding({0, 0, 20, 20});
    grid.setConstraint(G::Constraint::FixedColumnCount, 3);
    auto& fitter = content.add<ContentSizeFitter>();
    fitter.setVerticalFit(ContentSizeFitter::Fit::PreferredSize);
    for (int i = 0; i < 7; ++i) content.createChild("Cell");
    world.step(kFrame);
    // Three rows of 50 with 5 between them, and 20 above and below.
    EXPECT_FLOAT_EQ(content.transform().size().y, 200);
    EXPECT_FLOAT_EQ(content.transform().size().x, 1000) << "unconstrained: the anchors decide";
    // 3 x 100 plus two gaps of 10. The preferred width can be asked for even though the fitter
    // does not apply it.
    EXPECT_FLOAT_EQ(LayoutRebuilder::preferredSize(content, Axis::Horizontal), 320);

    // Two more cells make a fourth row on the next frame, with nobody asking.
    content.createChild("Cell");
    content.createChild("Cell");
    world.step(kFrame);
    // Nine cells just fill the third row, so the height has not changed yet.
    EXPECT_FLOAT_EQ(content.transform().size().y, 200);
    content.createChild("Cell");
    world.step(kFrame);
    // The tenth cell opens the fourth row, which adds 50 and a gap of 5.
    EXPECT_FLOAT_EQ(content.transform().size().y, 255);
}

TEST(ContentSizeFitter, NestedRowsLayOutInOnePass) {
    // A vertical list of horizontal rows, each row as tall as its tallest child: the list's
    // height follows from the rows' in the same pass.
    World world;
    // The height of 10 is far from the answer, so a right result must come from the fitter.
    Object& list = makeGroupRoot(world, {600, 10});
    auto& column = list.add<VerticalLayoutGroup>();
    column.setControlChildSize(true, true);
    // Expanding the width only is what makes each row 600 wide while its height stays its own.
    column.setForceExpand(true, false);
    column.setSpacing(10);
    list.add<ContentSizeFitter>().setVerticalFit(ContentSizeFitter::Fit::PreferredSize);
    for (float h : {40.0f, 70.0f}) {
        Object& row = list.createChild("Row");
        auto& r = row.add<HorizontalLayoutGroup>();
        r.setControlChildSize(true, true);
        r.setForceExpand(false, false);
        addChildren(row, {{{100, h}}, {{100, h / 2}}});
    }
    // Called directly, with no world step, so a second pass on a later frame cannot hide a height
    // computed too early.
    LayoutRebuilder::rebuild(list);
    EXPECT_FLOAT_EQ(list.transform().size().y, 40 + 10 + 70);
    expectBoxes(list, {{0, 0, 600, 40}, {0, 50, 600, 70}});
    // The second row is 70 high from its taller child; the other keeps its preferred 35 because
    // the row does not expand heights.
    expectBoxes(list.child(1), {{0, 0, 100, 70}, {100, 0, 100, 35}});
}

TEST(ContentSizeFitter, ALabelIsAsWideAsItsWordsAndAPictureAsItsTexture) {
    World world;
    Object& canvas = world.createObject("Canvas");
    canvas.add<Canvas>();
    Object& row = canvas.createChild("Row");
    auto& group = row.add<HorizontalLayoutGroup>();
    group.setControlChildSize(true, true);
    group.setForceExpand(false, false);
    group.setSpacing(10);
    auto& fitter = row.add<ContentSizeFitter>();
    fitter.setHorizontalFit(ContentSizeFitter::Fit::PreferredSize);
    fitter.setVerticalFit(ContentSizeFitter::Fit::PreferredSize);
    Object& icon = row.createChild("Icon");
    icon.add<Image>().setTexture(Texture::Create(64, 48));
    Object& label = row.createChild("Label");
    Text& text = label.add<Text>();
    // Without wrapping, the words stay on one line and their width does not depend on the space
    // offered.
    text.setWrap(false);
    text.setText("Play");
    world.step(kFrame);

    const float words = text.preferredSize(0).x;
    // Keeps the width checks below from passing on a label that measured nothing.
    ASSERT_GT(words, 40);
    EXPECT_FLOAT_EQ(icon.transform().size().x, 64);
    EXPECT_FLOAT_EQ(icon.transform().size().y, 48);
    EXPECT_FLOAT_EQ(label.transform().size().x, words);
    EXPECT_FLOAT_EQ(row.transform().size().x, 64 + 10 + words);
    // The row is as high as the taller of the icon and the text, whichever the font makes that.
    EXPECT_FLOAT_EQ(row.transform().size().y, std::max(48.0f, text.preferredSize().y));

    // Longer words widen the label and the row on the next frame.
    text.setText("Play again");
    world.step(kFrame);
    EXPECT_FLOAT_EQ(label.transform().size().x, text.preferredSize(0).x);
    EXPECT_GT(label.transform().size().x, words);
    // A LayoutElement outranks what the text offers.
    label.add<LayoutElement>().setPreferredWidth(50);
    world.step(kFrame);
    EXPECT_FLOAT_EQ(label.transform().size().x, 50);
}

TEST(LayoutRebuilder, LaysOutOnlyWhenSomethingChanged) {
    World world;
    Object& root = makeGroupRoot(world, {400, 100});
    auto& row = root.add<HorizontalLayoutGroup>();
    row.setControlChildSize(true, true);
    row.setForceExpand(false, false);
    addChildren(root, kThree);
    world.step(kFrame);
    // Taken after the first step, which does the initial layout. A pass that wrote even unchanged
    // positions would move the version on.
    const auto settled = world.version();
    world.step(kFrame);
    world.step(kFrame);
    EXPECT_EQ(world.version(), settled) << "an unchanged tree is not laid out, so nothing moves";

    // Each kind of change is seen on the next frame: a setting, a child's size, a child hidden,
    // a child taken out of layout.
    row.setSpacing(20);
    world.step(kFrame);
    // The first child's 100 plus the new gap of 20. The changes below build on one another, so
    // this gap still counts in the next check: 150 + 20 = 170.
    EXPECT_FLOAT_EQ(boxOf(root.child(1)).left, 120);
    root.child(0).get<LayoutElement>()->setPreferredWidth(150);
    world.step(kFrame);
    EXPECT_FLOAT_EQ(boxOf(root.child(1)).left, 170);
    root.child(0).setActive(false);
    world.step(kFrame);
    // The hidden child gives up both its width and its gap. It still counts in child(), so index 1
    // remains the second child.
    EXPECT_FLOAT_EQ(boxOf(root.child(1)).left, 0);
    root.child(1).get<LayoutElement>()->setIgnoreLayout(true);
    world.step(kFrame);
    EXPECT_FLOAT_EQ(boxOf(root.child(2)).left, 0);
}

}  // namespace

namespace {

TEST(GridLayout, CellsOfNoSizeAllStandAtTheStart) {
    // "As many as fit" is unbounded here; the line count must not overflow on the way.
    World world;
    Object& root = makeGroupRoot(world, {300, 300});
    auto& grid = root.add<GridLayoutGroup>();
    grid.setCellSize({0, 0});
    grid.setChildAlignment(ChildAlignment::Center);
    for (int i = 0; i < 3; ++i) root.createChild("Cell");
    world.step(kFrame);
    // The whole block has no size, so centring it puts every cell at the group's middle, 300 / 2 =
    // 150.
    expectBoxes(root, {{150, 150, 0, 0}, {150, 150, 0, 0}, {150, 150, 0, 0}});
}

}  // namespace
