/*
 * Checks that the scene drawer rebuilds its draw list only when something visible has changed. The
 * fixture sets up a small overlay canvas with a picture, a label and a hidden box; frame() steps
 * the world, asks the drawer to build and passes on its answer. The tests share one pattern: make
 * a change, expect a rebuild, then expect the drawer to go back to skipping frames.
 */
#include <gtest/gtest.h>

#include "engine/draw/DrawFixture.h"
#include "engine/draw/ParticleSystem.h"
#include "engine/draw/Text.h"

namespace engine::test {
namespace {

constexpr float kFrame = 1 / 60.0f;

class FrameChange : public DrawScene {
  protected:
    FrameChange() {
        picture = Texture::Create(16, 16, colors::kWhite);
        image = &box(canvas.object(), "Picture", 1);
        image->setTexture(picture);
        label = &box(canvas.object(), "Label", 2).object().add<Text>();
        hidden = &box(canvas.object(), "Hidden", 3);
        hidden->object().setActive(false);
        // The first build is used up here, so a test starts from a list that is already up to
        // date.
        EXPECT_TRUE(frame());
    }
    // One frame stepped and built: whether the list was built anew.
    bool frame() {
        world.step(kFrame);
        return drawer.build(world);
    }

    Canvas& canvas = overlay("Canvas");
    TexturePtr picture;
    Image* image = nullptr;
    Text* label = nullptr;
    Image* hidden = nullptr;
    SceneDrawer drawer;
};

TEST_F(FrameChange, AnUnchangedSceneIsNotBuiltAgain) {
    const auto builds = drawer.stats().builds;
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(frame());
    EXPECT_EQ(drawer.stats().builds, builds);
    EXPECT_EQ(drawer.stats().skipped, 10u);
    // The same value set again is no change either.
    image->setColor(image->color());
    image->transform().setLocalScale(image->transform().localScale());
    image->transform().setAnchoredPosition(image->transform().anchoredPosition());
    EXPECT_FALSE(frame());
    // Changes to what is hidden wait for it to show.
    hidden->setColor({9, 9, 9, 255});
    EXPECT_FALSE(frame());
    hidden->object().setActive(true);
    EXPECT_TRUE(frame());
}

TEST_F(FrameChange, EveryKindOfChangeBuildsTheNextFrame) {
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    // The changes pile up on one scene, so their order matters: the picture's pixels change while
    // the image still shows it, and the image is disabled only after the changes made to it.
    const std::vector<Change> changes{
        {"colour",
         [&] {
             image->setColor({200, 10, 10, 255});
         }},
        {"alpha", [&] { image->setAlpha(0.5f); }},
        {"move",
         [&] {
             image->transform().setAnchoredPosition({10, 0});
         }},
        {"size",
         [&] {
             image->transform().setSize({300, 30});
         }},
        {"turn", [&] { image->transform().setLocalRotationZ(30); }},
        {"text", [&] { label->setText("Snow"); }},
        {"texture pixels", [&] { picture->setPixel(3, 3, colors::kBlack); }},
        {"new texture", [&] { image->setTexture(Texture::Create(4, 4, colors::kWhite)); }},
        {"disabled", [&] { image->setEnabled(false); }},
        {"sort order", [&] { canvas.setSortingOrder(3); }},
        {"new object", [&] { box(canvas.object(), "New", 7); }},
        {"screen", [&] { world.setScreen(kPhone); }},
        {"window scale", [&] { drawer.setWindowScale(2); }},
    };
    for (const Change& c : changes) {
        c.make();
        EXPECT_TRUE(frame()) << c.what;
        EXPECT_FALSE(frame()) << "after " << c.what;
    }
}

TEST_F(FrameChange, FadesAndParticlesDrawEveryFrameWhileTheyLastAndThenStop) {
    image->crossFadeAlpha(0, 0.1f);
    int built = 0;
    // A fade of 0.1 s lasts about six frames of 1/60 s; twelve leave room for it to finish.
    for (int i = 0; i < 12; ++i) built += frame();
    EXPECT_GE(built, 6);
    EXPECT_EQ(image->crossFadeValue(), 0);
    EXPECT_FALSE(frame());

    Object& snowObject = canvas.object().createChild("Snow");
    auto& snow = snowObject.add<ParticleSystem>();
    ParticleSettings s;
    s.rate = 0;
    s.burst = 20;
    s.lifetime = 0.5f;
    snow.setSettings(s);
    snow.play();
    // With a rate of 0 the burst is the only source, and stopping leaves its 20 particles to live
    // out their time.
    snow.stop();
    EXPECT_EQ(snow.particles().size(), 20u);
    // The 0.5 s lifetime spans 30 frames of 1/60 s. The next five go unchecked, since adding up
    // rounded steps may shift the end by a frame.
    for (int i = 0; i < 30; ++i) EXPECT_TRUE(frame()) << i;
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_TRUE(snow.particles().empty());
    EXPECT_FALSE(frame());
}

}  // namespace
}  // namespace engine::test
