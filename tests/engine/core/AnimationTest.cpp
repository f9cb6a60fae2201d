/*
 * Drives an Animation component through World::step and checks what its clips write to the
 * object's transform and to a Fadable component on the same object. The fixture registers three
 * clips and spends one step so that the component has started; a test then plays or queues clips
 * and compares the sampled pose at chosen times. Expected values are linear blends between the two
 * neighbouring keys.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Animation.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// A quarter is exact in binary, so adding steps lands on the key times without drift.
constexpr float kStep = 0.25f;

struct Label : Component, Fadable {
    float a = 1;
    float alpha() const override { return a; }
    void setAlpha(float v) override { a = v; }
};

struct Animations : ::testing::Test {
    World world;
    Object& o = world.createObject("Badge");
    Label& label = o.add<Label>();
    Animation& anim = o.add<Animation>();

    void SetUp() override {
        // The clip lasts 1 s because of its scale track; its alpha track ends at 0.5 s.
        anim.addClip({.name = "pop",
                      .scale = {{0, glm::vec3(0)}, {0.5f, glm::vec3(1.2f)}, {1, glm::vec3(1)}},
                      .alpha = {{0, 0}, {0.5f, 1}}});
        anim.addClip({.name = "slide",
                      .position = {{0, {0, 0, 0}}, {1, {100, 0, 0}}},
                      .rotationZ = {{0, 0}, {1, 90}}});
        anim.addClip({.name = "pulse", .scale = {{0, glm::vec3(1)}, {0.5f, glm::vec3(2)}}, .loop = true});
        world.step(kStep);  // the component starts
    }
    float x() const { return o.transform().localPosition().x; }
    float scale() const { return o.transform().localScale().x; }
};

TEST_F(Animations, PlaySamplesTheTracksAndHoldsTheEnd) {
    ASSERT_TRUE(anim.play("pop"));
    EXPECT_EQ(scale(), 0) << "the first pose shows at once";
    world.step(kStep);
    // At 0.25 s the scale is halfway between 0 and 1.2.
    EXPECT_FLOAT_EQ(scale(), 0.6f);
    EXPECT_FLOAT_EQ(label.a, 0.5f);
    world.step(kStep);
    EXPECT_FLOAT_EQ(scale(), 1.2f);
    world.step(kStep);
    // At 0.75 s it is halfway back from 1.2 to 1.
    EXPECT_FLOAT_EQ(scale(), 1.1f);
    EXPECT_FLOAT_EQ(label.a, 1) << "a track shorter than the clip holds its last key";
    world.step(kStep);
    world.step(kStep);
    // Five steps make 1.25 s, past the clip's end at 1 s.
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_FLOAT_EQ(scale(), 1);
}

TEST_F(Animations, QueuedClipsFollowCarryingTheTimeLeft) {
    anim.play("pop");
    anim.playQueued("slide");
    world.step(0.75f);
    EXPECT_TRUE(anim.isPlaying("pop"));
    world.step(0.5f);  // pop ends at 1.0; slide has run 0.25 of this frame
    EXPECT_TRUE(anim.isPlaying("slide"));
    // A quarter of the way along both tracks: 100 * 0.25 = 25 and 90 * 0.25 = 22.5.
    EXPECT_FLOAT_EQ(x(), 25);
    EXPECT_NEAR(o.transform().localEulerAngles().z, 22.5f, 1e-3);
    EXPECT_FLOAT_EQ(scale(), 1) << "pop's end pose stays";
    world.step(1);
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_FLOAT_EQ(x(), 100);
}

TEST_F(Animations, LoopStopAndUnknownNames) {
    anim.play("pulse");
    world.step(0.75f);  // 0.25 into its second loop
    EXPECT_FLOAT_EQ(scale(), 1.5f);
    anim.playQueued("slide");  // waits for a clip that never ends, until stop
    anim.stop();
    EXPECT_FALSE(anim.isPlaying());
    world.step(kStep);
    // Stopping freezes the last sampled pose; it neither rewinds nor lets the queued clip start.
    EXPECT_FLOAT_EQ(scale(), 1.5f);
    EXPECT_FALSE(anim.play("missing"));
    EXPECT_FALSE(anim.playQueued("missing"));
    EXPECT_FALSE(anim.isPlaying());
}

}  // namespace
