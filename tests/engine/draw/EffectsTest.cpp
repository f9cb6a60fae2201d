#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/draw/DrawFixture.h"
#include "engine/draw/Glow.h"
#include "engine/draw/ParticleSystem.h"
#include "engine/draw/Shadow.h"

namespace engine::test {
namespace {

using Effects = DrawScene;

TEST_F(Effects, OutlineAndGlowDrawTheShapeAroundAndOverTheGraphic) {
    Image& piece = box(overlay("Canvas").object(), "Piece", 200, {0, 0}, {100, 100});
    piece.setTexture(Texture::Create(8, 8, colors::kWhite));
    auto& outline = piece.object().add<Outline>();
    outline.setEffectColor({255, 220, 120, 200});
    outline.setEffectDistance({4, 4});
    auto& glow = piece.object().add<Glow>();
    glow.setIntensity(0.3f);
    SceneDrawer drawer;
    drawer.build(world);
    const auto& list = drawer.list();
    // Four outline copies, the piece, and the added light over it.
    ASSERT_EQ(list.vertices().size(), 6u * 4);
    ASSERT_EQ(list.commands().size(), 2u);
    EXPECT_EQ(list.commands()[0].blend, BlendMode::Normal);
    EXPECT_EQ(list.commands()[1].blend, BlendMode::Additive);
    EXPECT_EQ(list.vertices()[0].color, (Color{255, 220, 120, 200}));
    EXPECT_EQ(list.vertices()[0].position, glm::vec2(978, 714));  // 4 right and 4 up
    EXPECT_EQ(list.vertices()[16].color, (Color{200, 0, 0, 255}));
    EXPECT_EQ(list.vertices()[20].color.a, 77);  // 30% of white light added
    // The piece faded by half fades its effects with it.
    piece.setAlpha(0.5f);
    drawer.build(world);
    EXPECT_EQ(drawer.list().vertices()[0].color.a, 100);

    // A soft shadow is several faint copies that add up to the shadow's density.
    glow.setEnabled(false);
    outline.setEnabled(false);
    piece.setAlpha(1);
    auto& shadow = piece.object().add<Shadow>();
    shadow.setEffectColor({0, 0, 0, 128});
    shadow.setSoftness(6);
    drawer.build(world);
    const auto v = drawer.list().vertices();
    ASSERT_EQ(v.size(), 10u * 4);
    float clear = 1;
    for (std::size_t i = 0; i < 36; i += 4) clear *= 1 - v[i].color.a / 255.0f;
    EXPECT_NEAR(1 - clear, 128 / 255.0f, 0.02f);

    // Its edge fades in as many steps as it has copies, across and up alike: no two copies stand
    // level, which would draw the fade as rings. A wide softness takes more copies for its width.
    for (float softness : {6.0f, 18.0f}) {
        SCOPED_TRACE(softness);
        shadow.setSoftness(softness);
        drawer.build(world);
        const auto all = drawer.list().vertices();
        const std::size_t copies = all.size() / 4 - 1;
        EXPECT_GE(copies, softness > 10 ? 12u : 9u);
        std::vector<float> across, up;
        float left = 1;
        for (std::size_t i = 0; i < copies * 4; i += 4) {
            across.push_back(all[i].position.x);
            up.push_back(all[i].position.y);
            left *= 1 - all[i].color.a / 255.0f;
        }
        EXPECT_NEAR(1 - left, 128 / 255.0f, 0.02f);
        for (std::vector<float>* edge : {&across, &up}) {
            std::sort(edge->begin(), edge->end());
            for (std::size_t i = 1; i < edge->size(); ++i) EXPECT_GT((*edge)[i] - (*edge)[i - 1], 0.05f);
            EXPECT_LT(edge->back() - edge->front(), 2 * softness) << "the fade stays about as wide as asked";
        }
    }
}

TEST_F(Effects, ParticlesFlyFallAndFadeTheSameWayForTheSameSeed) {
    auto run = [](std::uint64_t seed) {
        World w(seed);
        Object& o = w.createObject("Canvas");
        o.add<Canvas>();
        auto& hearts = o.createChild("Hearts").add<ParticleSystem>();
        ParticleSettings s;
        s.rate = 30;
        s.duration = 1;
        s.lifetime = 3;
        s.speed = 100;
        s.direction = 90;
        s.spread = 20;
        s.gravity = {0, -400};
        s.maxParticles = 25;
        hearts.setSettings(s);
        hearts.play();
        std::vector<glm::vec2> at;
        for (int i = 0; i < 30; ++i) w.step(1 / 60.0f);
        for (const auto& p : hearts.particles()) at.push_back(p.position);
        EXPECT_EQ(hearts.particles().size(), 15u);  // half a second at 30 a second
        for (int i = 0; i < 60; ++i) w.step(1 / 60.0f);
        EXPECT_EQ(hearts.particles().size(), 25u);  // capped
        EXPECT_FALSE(hearts.isEmitting());          // its second of emitting is over
        // Thrown up, gravity brings them down below where they were born.
        for (const auto& p : hearts.particles()) EXPECT_LT(p.position.y, 0);
        return at;
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

TEST_F(Effects, ParticlesGrowAndFadeOverTheirLife) {
    Object& o = overlay("Canvas").object().createChild("Snow");
    auto& snow = o.add<ParticleSystem>();
    ParticleSettings s;
    s.rate = 0;
    s.burst = 1;
    s.speed = 0;
    s.lifetime = 1;
    s.startSize = 10;
    s.endSize = 30;
    s.startAlpha = 1;
    s.endAlpha = 0;
    snow.setSettings(s);
    snow.play();
    snow.simulate(0.5f);
    SceneDrawer drawer;
    drawer.build(world);
    const auto v = drawer.list().vertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_NEAR(glm::length(v[2].position - v[0].position), 20 * std::sqrt(2.0f), 1e-3f);
    EXPECT_EQ(v[0].color.a, 128);
    EXPECT_FALSE(snow.raycastTarget());
}

}  // namespace
}  // namespace engine::test
