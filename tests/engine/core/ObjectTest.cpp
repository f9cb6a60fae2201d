/*
 * Covers the object tree: sibling order, lookup by path, name, tag and component type, and the
 * rules for layers, reparenting and scene loads. Most tests build a small hierarchy, change it and
 * ask the world or an object what it finds now. Hiding an object matters throughout, because it
 * decides which searches still see it and whether its components stay enabled.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Recorder.h"
#include "engine/core/World.h"

using namespace engine;
using enginetest::kFrame;
using enginetest::Log;
using enginetest::Recorder;
using ::testing::ElementsAre;

namespace {

struct Shape : Component {};
struct Square : Shape {};
class Labelled {  // an interface, found by get<T>() across the component's other base
  public:
    virtual ~Labelled() = default;
    virtual std::string label() const = 0;
};
struct Button : Component, Labelled {
    std::string label() const override { return "ok"; }
};

// Lists the children in sibling order, so one comparison checks the whole arrangement.
std::vector<std::string> names(const Object& o) {
    std::vector<std::string> out;
    for (const Object& c : o.children()) out.push_back(c.name());
    return out;
}

TEST(Objects, SiblingOrder) {
    World world;
    Object& p = world.createObject("p");
    for (const char* n : {"a", "b", "c", "d"}) p.createChild(n);
    p.child(3).setAsFirstSibling();
    EXPECT_THAT(names(p), ElementsAre("d", "a", "b", "c"));
    p.child(0).setAsLastSibling();
    EXPECT_THAT(names(p), ElementsAre("a", "b", "c", "d"));
    // The index counts in the finished order: a leaves position 0, b and c move up, and a lands at
    // 2.
    p.child(0).setSiblingIndex(2);
    EXPECT_THAT(names(p), ElementsAre("b", "c", "a", "d"));
    // An index past the end is clamped to the last place, here 3, instead of being refused.
    p.child(3).setSiblingIndex(99);
    EXPECT_EQ(p.child(3).siblingIndex(), 3);
    EXPECT_EQ(p.child(2).siblingIndex(), 2);
}

TEST(Objects, FindByPathNameAndTag) {
    World world;
    Object& canvas = world.createObject("Static Canvas");
    Object& parent = canvas.createChild("Parent");
    Object& screen = parent.createChild("PuzzleCongratulationScreen");
    screen.setTag("Popup");
    parent.createChild("Other").setTag("Popup");

    EXPECT_EQ(canvas.find("Parent/PuzzleCongratulationScreen"), &screen);
    EXPECT_EQ(canvas.find("Parent/Missing"), nullptr);
    EXPECT_EQ(world.find("/Static Canvas/Parent/PuzzleCongratulationScreen"), &screen);
    // A bare name is looked for at any depth, while a leading slash starts a full path at a root.
    EXPECT_EQ(world.find("PuzzleCongratulationScreen"), &screen);
    // Two objects carry the tag; the one created first is returned.
    EXPECT_EQ(world.findWithTag("Popup"), &screen);
    EXPECT_EQ(world.findAllWithTag("Popup").size(), 2u);

    // Hidden objects: found below an object, never from the world.
    parent.setActive(false);
    EXPECT_EQ(canvas.find("Parent/PuzzleCongratulationScreen"), &screen);
    // The screen itself was not hidden, only its parent, yet that is enough to take it out of the
    // world's searches.
    EXPECT_EQ(world.find("/Static Canvas/Parent/PuzzleCongratulationScreen"), nullptr);
    EXPECT_EQ(world.findWithTag("Popup"), nullptr);
    // The path is built from the parents, so hiding does not affect it.
    EXPECT_EQ(screen.path(), "/Static Canvas/Parent/PuzzleCongratulationScreen");
}

TEST(Objects, ComponentsByTypeBaseAndInterface) {
    World world;
    Object& root = world.createObject("root");
    Object& a = root.createChild("a");
    Object& b = a.createChild("b");
    Square& sq = b.add<Square>();
    Button& button = a.add<Button>();

    EXPECT_EQ(b.get<Shape>(), &sq);
    EXPECT_EQ(b.get<Button>(), nullptr);
    // The caller needs no knowledge of Button: the interface is reached from the component by its
    // dynamic type.
    EXPECT_EQ(a.get<Labelled>()->label(), "ok");
    // The search goes below direct children, as the Square sits two levels down.
    EXPECT_EQ(root.getInChildren<Shape>(), &sq);
    EXPECT_EQ(b.getInParent<Button>(), &button);
    EXPECT_EQ(world.findObjectOfType<Square>(), &sq);

    b.setActive(false);
    EXPECT_EQ(root.getInChildren<Shape>(), nullptr);
    EXPECT_EQ(root.getInChildren<Shape>(true), &sq);
    // Only the Button on a counts while b is hidden; passing true adds the Square back.
    EXPECT_EQ(root.getAllInChildren<Component>().size(), 1u);
    EXPECT_EQ(root.getAllInChildren<Component>(true).size(), 2u);
    EXPECT_EQ(world.findObjectOfType<Square>(), nullptr);
    EXPECT_EQ(world.findObjectsOfType<Square>(true).size(), 1u);
}

TEST(Objects, RefusesBadLayersAndCycles) {
    World world;
    Object& a = world.createObject("a");
    Object& b = a.createChild("b");
    a.setLayer(kUILayer);
    // Out of range, so the call changes nothing and the layer set just before remains.
    a.setLayer(32);
    EXPECT_EQ(a.layer(), kUILayer);
    a.setParent(&b);  // would put a inside itself
    // The refused call leaves both links untouched: a is still a root and b still its child.
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
    EXPECT_TRUE(LayerMask::of({kUILayer}).contains(a.layer()));
    EXPECT_FALSE((~LayerMask::of({kUILayer})).contains(a.layer()));
    EXPECT_TRUE(world.validate());
}

TEST(Objects, ReparentUnderAHiddenParentHidesTheComponents) {
    Log log;  // before the world, whose end still writes to it
    World world;
    Object& hidden = world.createObject("hidden");
    hidden.setActive(false);
    Object& o = world.createObject("o");
    o.add<Recorder>(log, "r");
    // Visibility is worked out again at once, so the disable notice is logged without a step.
    o.setParent(&hidden);
    EXPECT_FALSE(o.activeInHierarchy());
    EXPECT_THAT(log, ElementsAre("r:awake", "r:enable", "r:disable"));
    EXPECT_TRUE(world.validate());
}

TEST(Objects, SurvivorsOutliveASingleLoad) {
    Log log;  // before the world, whose end still writes to it
    World world;
    // The function is the scene's builder; it fills the new scene when loadScene runs it.
    world.registerScene("Menu", [](Scene& s) { s.createObject("menu"); });
    Object& hub = world.createObject("hub");
    hub.add<Recorder>(log, "hub");
    // Moves the object out of the active scene into the persistent one, which a load does not
    // clear.
    hub.dontDestroyOnLoad();
    world.createObject("left behind").add<Recorder>(log, "gone");
    // Drops the awake and enable entries so that only the effects of the load remain.
    log.clear();
    ASSERT_TRUE(world.loadScene("Menu"));
    // The old scene's objects are destroyed inside loadScene, with no step, and hub gets no notice
    // at all.
    EXPECT_THAT(log, ElementsAre("gone:disable", "gone:destroy"));
    EXPECT_EQ(world.find("hub"), &hub);
    EXPECT_EQ(&hub.scene(), &world.persistentScene());
    EXPECT_EQ(world.activeScene()->name(), "Menu");
}

}  // namespace
