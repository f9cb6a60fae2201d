/*
 * Checks that a Handle follows its target's life: it reads as empty once the object or component
 * is gone, whether through a deferred destroy, an immediate one or the end of the whole world.
 * Identity is checked too, since handles to one target stay equal after its death and can serve as
 * keys in a hash set.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "engine/core/Recorder.h"
#include "engine/core/World.h"

using namespace engine;
using enginetest::kFrame;

namespace {

struct Base : Component {};
struct Derived : Base {
    int value = 7;
};

TEST(Handle, ReadsEmptyOnceItsTargetIsGone) {
    World world;
    Object& o = world.createObject("o");
    Derived& d = o.add<Derived>();
    Handle<Object> ho = o.handle();
    Handle<Derived> hd(d);
    Handle<Base> hb = hd;  // to a base class: same target
    Handle<Object> copy = ho;

    EXPECT_EQ(hd->value, 7);
    EXPECT_EQ(hb.get(), &d);
    EXPECT_TRUE(hb == hd);
    EXPECT_TRUE(copy == ho);

    o.destroy();
    EXPECT_TRUE(ho) << "destroy() waits for the end of the frame";
    world.step(kFrame);
    EXPECT_FALSE(ho);
    EXPECT_FALSE(copy);
    EXPECT_FALSE(hd) << "a component goes with its object";
    EXPECT_EQ(hb.get(), nullptr);
    EXPECT_TRUE(copy == ho) << "still the same (gone) target";
    // An expired handle equals nullptr and still equals its own copies.
    EXPECT_TRUE(ho == nullptr);
}

TEST(Handle, EmptyHandlesAndDistinctTargets) {
    World world;
    Handle<Object> none;
    Handle<Object> a = world.createObject("a").handle();
    Handle<Object> b = world.createObject("b").handle();
    EXPECT_FALSE(none);
    EXPECT_TRUE(none == Handle<Object>());
    EXPECT_FALSE(a == b);
    // The repeated a is stored once, which needs hash and equality to agree.
    std::unordered_set<Handle<Object>> set{a, b, a};
    EXPECT_EQ(set.size(), 2u);
    a->destroyImmediate();
    EXPECT_FALSE(a);
    EXPECT_TRUE(b);
}

TEST(Handle, OutlivesTheWholeWorld) {
    // Declared outside the block so that it can be read after the world's destructor has run.
    Handle<Object> h;
    {
        World world;
        h = world.createObject("o").handle();
        EXPECT_TRUE(h);
    }
    EXPECT_FALSE(h);
}

}  // namespace
