/*
 * Builds draw lists in memory and reads back their commands, vertices and indices, with no window
 * or renderer involved. A command covers a run of indices, and the indices pick vertices, so a
 * test can follow one drawn shape from its state down to its corners. The tests cover equality,
 * merging, clipping and the geometry that each kind of shape adds. A separate table at the end
 * checks how FitPicture places a picture in a box. Each test starts from lists of its own, so the
 * order of the tests does not matter.
 */
#include <gtest/gtest.h>

#include <functional>
#include <numbers>

#include "engine/render/Affine2D.h"
#include "engine/render/DrawList.h"
#include "engine/render/PictureFit.h"

namespace engine {
namespace {

TEST(DrawList, EqualListsAreEqualAndEveryVisibleDifferenceShows) {
    auto picture = Texture::Create(8, 8, colors::kWhite);
    auto other = Texture::Create(8, 8, colors::kWhite);
    // Makes a fresh list with the same contents on each call, then lets change alter it. An empty
    // change is tested for first, because calling an empty std::function throws.
    auto build = [&](const std::function<void(DrawList&)>& change) {
        DrawList list;
        list.rect({0, 0, 100, 50}, Color{10, 20, 30, 255});
        list.pushClip({0, 0, 80, 80});
        list.quad(picture, Translate2D({40, 40}) * Rotate2D(0.3f), {20, 10});
        list.popClip();
        list.image(picture, {5, 5, 10, 10});
        if (change) change(list);
        return list;
    };
    const DrawList base = build({});
    // The two lists are built separately, so equality has to come from their contents and not from
    // being one object.
    EXPECT_EQ(base, build({}));
    const std::vector<std::pair<const char*, std::function<void(DrawList&)>>> changes = {
        {"one more quad",
         [&](DrawList& l) {
             l.image(picture, {0, 0, 1, 1});
         }},
        {"a vertex moved",
         [&](DrawList& l) {
             l.clear();
             l.rect({0, 0, 100, 50.5f}, Color{10, 20, 30, 255});
         }},
        {"a colour",
         [&](DrawList& l) {
             l.image(picture, {0, 0, 1, 1}, {Color{1, 1, 1, 1}});
         }},
    };
    for (const auto& [name, change] : changes) EXPECT_FALSE(base == build(change)) << name;

    // Same geometry, different states.
    auto single = [&](const TexturePtr& t, BlendMode blend, bool clip) {
        // The vertices are the same in each call, so a difference has to come from the texture,
        // the blend mode or the clip. The clip is left pushed when the list is returned, which is
        // enough for its command to carry it.
        DrawList l;
        if (clip) l.pushClip({0, 0, 5, 5});
        l.image(t, {0, 0, 10, 10}, {colors::kWhite, blend});
        return l;
    };
    const DrawList plain = single(picture, BlendMode::Normal, false);
    // The other texture has the same size and the same white pixels, so textures are told apart by
    // identity and not by what they show.
    EXPECT_FALSE(plain == single(other, BlendMode::Normal, false));
    EXPECT_FALSE(plain == single(picture, BlendMode::Additive, false));
    EXPECT_FALSE(plain == single(picture, BlendMode::Normal, true));
    // New pixels in the same texture: the list that saw the old ones is not the same frame.
    picture->setPixel(0, 0, colors::kBlack);
    // Both lists point at the same texture with the same geometry. They can differ only if a list
    // records the state of the pixels at the time the image is added.
    EXPECT_FALSE(plain == single(picture, BlendMode::Normal, false));
}

TEST(DrawList, KeepsOrderAndMergesOnlyNeighboursInTheSameState) {
    auto a = Texture::Create(2, 2), b = Texture::Create(2, 2);
    DrawList list;
    list.image(a, {0, 0, 1, 1});
    list.image(a, {1, 0, 1, 1});
    list.image(b, {2, 0, 1, 1});
    list.image(a, {3, 0, 1, 1});  // a again, but after b: its own command, drawn over b
    list.image(a, {4, 0, 1, 1}, {colors::kWhite, BlendMode::Additive});
    // Five images make four commands. The first two share a texture and a blend mode and lie next
    // to each other, so they become one command of two quads, 2 x 6 = 12 indices.
    ASSERT_EQ(list.commands().size(), 4u);
    EXPECT_EQ(list.commands()[0].indexCount, 12u);
    EXPECT_EQ(list.commands()[1].texture, b);
    EXPECT_EQ(list.commands()[2].texture, a);
    EXPECT_EQ(list.commands()[3].blend, BlendMode::Additive);
    // Goes from the command to its first index, from there to the vertex, and so to the left edge
    // of the image placed at x = 3. This shows that firstIndex counts within the whole index list.
    EXPECT_EQ(list.vertices()[list.indices()[list.commands()[2].firstIndex]].position.x, 3.0f);
}

TEST(DrawList, NestedClipsIntersectAndPopBack) {
    DrawList list;
    list.pushClip({0, 0, 100, 100});
    list.pushClip({50, 60, 100, 100});
    // The three rectangles have different sizes, but it is the clip in force when each is added
    // that keeps them in separate commands.
    list.rect({0, 0, 1, 1}, colors::kWhite);
    list.popClip();
    list.rect({0, 0, 2, 2}, colors::kWhite);
    list.popClip();
    list.popClip();  // one too many: harmless
    list.rect({0, 0, 3, 3}, colors::kWhite);
    ASSERT_EQ(list.commands().size(), 3u);
    // The inner clip covers x 50 to 150 and y 60 to 160. Cut by the outer one, which ends at 100
    // both ways, it leaves 50 to 100 and 60 to 100, so 50 wide and 40 high.
    EXPECT_EQ(list.commands()[0].clip, (ScreenRect{50, 60, 50, 40}));
    EXPECT_EQ(list.commands()[1].clip, (ScreenRect{0, 0, 100, 100}));
    // After the surplus pop the list must be back to no clip at all, not to an empty clip that
    // would hide everything.
    EXPECT_FALSE(list.commands()[2].clipped);
}

TEST(DrawList, TurnedQuadCornersFollowTheTransformAndPivot) {
    DrawList list;
    // 60 x 20 about its centre at (100, 50), a quarter turn clockwise on screen (y down).
    list.quad(nullptr, Translate2D({100, 50}) * Rotate2D(std::numbers::pi_v<float> / 2), {60, 20});
    const auto v = list.vertices();
    ASSERT_EQ(v.size(), 4u);
    // The corners run top left, top right, bottom right, bottom left as they were before the turn.
    // The first starts at (-30, -10) from the centre, a quarter turn takes it to (10, -30), and
    // the move puts it at (110, 20).
    const glm::vec2 want[4] = {{110, 20}, {110, 80}, {90, 80}, {90, 20}};
    for (int i = 0; i < 4; ++i) {
        // Compared with a tolerance, because the cosine of a float quarter turn is not exactly
        // zero.
        EXPECT_NEAR(v[i].position.x, want[i].x, 1e-4) << i;
        EXPECT_NEAR(v[i].position.y, want[i].y, 1e-4) << i;
    }
    DrawList corner;
    // The last argument moves the pivot from the centre to the top left corner, so the quad starts
    // at (10, 10) and its opposite corner, vertex 2, is at (10 + 4, 10 + 2).
    corner.quad(nullptr, Translate2D({10, 10}), {4, 2}, {}, {0, 0});
    EXPECT_EQ(corner.vertices()[2].position, glm::vec2(14, 12));
}

TEST(DrawList, SmoothQuadFadesOutAFringeOfTheGivenWidth) {
    DrawList list;
    // Scaled by 4: the fringe is still 2 device pixels wide.
    list.smoothQuad(nullptr, Translate2D({50, 50}) * Scale2D({4, 4}), {10, 10}, 2, {colors::kWhite});
    const auto v = list.vertices();
    // Vertices 0 to 3 are the solid quad and 4 to 7 the outer edge of the fringe. The 30 indices
    // are ten triangles: two for the middle and two for each of the four sides.
    ASSERT_EQ(v.size(), 8u);
    EXPECT_EQ(list.indices().size(), 30u);
    // The 10 unit side becomes 40 after scaling, so the solid part runs from 30 to 70. The fringe
    // adds 2 on each side, giving 28 and 72, and not 2 x 4 = 8.
    EXPECT_EQ(v[0].position, glm::vec2(30, 30));
    EXPECT_EQ(v[0].color.a, 255);
    EXPECT_EQ(v[4].position, glm::vec2(28, 28));
    EXPECT_EQ(v[6].position, glm::vec2(72, 72));
    EXPECT_EQ(v[6].color.a, 0);
    // The fringe repeats the texture coordinates of the corner it grows from, so it fades the edge
    // pixels out and does not sample past the picture.
    EXPECT_EQ(v[6].uv, v[2].uv);
    DrawList plain;
    // With no fringe width the extra ring is left out and a plain quad of four vertices remains.
    plain.smoothQuad(nullptr, Translate2D({50, 50}), {10, 10}, 0);
    EXPECT_EQ(plain.vertices().size(), 4u);
}

TEST(DrawList, NineSliceKeepsBordersAndShrinksThemWhenTheyWouldOverlap) {
    auto card = Texture::Create(40, 40);
    DrawList list;
    // The first borders are in texture pixels and the second in units on screen. 8 of 40 pixels
    // gives the coordinates 0.2 and 0.8, while 24 units from each side gives x = 34 and 286.
    list.nineSlice(card, ScreenRect{10, 20, 300, 100}, {8, 8, 8, 8}, {24, 24, 24, 24});
    const auto v = list.vertices();
    ASSERT_EQ(v.size(), 16u);
    // The nine cells share a grid of 4 x 4 vertices, and each cell takes six indices, 54 in all.
    EXPECT_EQ(list.indices().size(), 54u);
    const float xs[4] = {10, 34, 286, 310}, us[4] = {0, 0.2f, 0.8f, 1};
    const float ys[4] = {20, 44, 96, 120};
    // The vertices are stored row by row: v[i] walks along the top row and v[i * 4] down the left
    // column.
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(v[i].position.x, xs[i]);
        EXPECT_FLOAT_EQ(v[i].uv.x, us[i]);
        EXPECT_FLOAT_EQ(v[i * 4].position.y, ys[i]);
    }
    // A pill 30 high with 24-unit ends: the ends shrink to meet in the middle.
    DrawList pill;
    // Two ends of 24 need 48 units, but the pill has 30, so each gets 15. The second and third
    // rows of vertices then fall on the same line and the middle band has no height.
    pill.nineSlice(card, ScreenRect{0, 0, 200, 30}, {8, 8, 8, 8}, {24, 24, 24, 24});
    EXPECT_FLOAT_EQ(pill.vertices()[4].position.y, 15);
    EXPECT_FLOAT_EQ(pill.vertices()[8].position.y, 15);
}

TEST(DrawList, TiledImageRepeatsAndCutsTheLastTiles) {
    auto tile = Texture::Create(4, 4);
    DrawList list;
    // Tiles 10 wide need three columns to cover 25. The last runs from 20 to 25, half a tile, so
    // its u stops at 0.5 and the picture is cut rather than squeezed.
    list.tiled(tile, {0, 0, 25, 10}, {10, 10});
    ASSERT_EQ(list.vertices().size(), 3u * 4u);
    const Vertex* last = &list.vertices()[8];
    EXPECT_FLOAT_EQ(last[0].position.x, 20);
    EXPECT_FLOAT_EQ(last[1].position.x, 25);
    EXPECT_FLOAT_EQ(last[1].uv.x, 0.5f);
    DrawList none;
    // Tiles without a size could not cover the area however many were laid, so the call must add
    // nothing and return.
    none.tiled(tile, {0, 0, 1000, 1000}, {0, 0});
    EXPECT_TRUE(none.empty());
}

TEST(DrawList, RawTrianglesWithABadIndexAreDropped) {
    const Vertex v[3] = {
        {{0, 0}, colors::kWhite, {0, 0}}, {{1, 0}, colors::kWhite, {1, 0}}, {{0, 1}, colors::kWhite, {0, 1}}};
    DrawList list;
    // Three vertices allow the indices 0 to 2, so the 3 makes the whole call void. Two indices do
    // not make a triangle and are refused in the same way.
    const int bad[3] = {0, 1, 3};
    list.triangles(nullptr, v, bad);
    const int partial[2] = {0, 1};
    list.triangles(nullptr, v, partial);
    EXPECT_TRUE(list.empty());
    const int good[3] = {0, 1, 2};
    list.triangles(nullptr, v, good);
    list.triangles(nullptr, v, good);
    ASSERT_EQ(list.commands().size(), 1u);
    // The second call adds its vertices after the first three, so its index 2 is stored as 3 + 2 =
    // 5. Both calls still share one command, as their state is the same.
    EXPECT_EQ(list.indices()[5], 5);  // the second triangle's indices count from its own vertices
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(PictureFit, PicturesKeepTheirProportions) {
    struct Case {
        glm::vec2 picture;
        ScreenRect box;
        FitMode mode;
        ScreenRect rect;
        UvRect uv;
    };
    // Contain takes the smaller of the two scales and centres what is left over: 100 x 400 in 400
    // x 200 gives 0.5, so 50 x 200 at x = 10 + 175. Cover takes the larger and crops: a scale of 4
    // makes the picture 1600 high, the box shows 200 of that, one eighth, and v runs from 0.4375
    // to 0.5625.
    const Case cases[] = {
        // A 2:1 picture in a square: bands above and below, or the middle half of its width.
        {{200, 100}, {0, 0, 100, 100}, FitMode::Contain, {0, 25, 100, 50}, {}},
        {{200, 100}, {0, 0, 100, 100}, FitMode::Cover, {0, 0, 100, 100}, {0.25f, 0, 0.75f, 1}},
        // A tall picture in a wide box.
        {{100, 400}, {10, 20, 400, 200}, FitMode::Contain, {185, 20, 50, 200}, {}},
        {{100, 400}, {10, 20, 400, 200}, FitMode::Cover, {10, 20, 400, 200}, {0, 0.4375f, 1, 0.5625f}},
        // Same shape: untouched.
        {{1024, 768}, {0, 0, 512, 384}, FitMode::Cover, {0, 0, 512, 384}, {}},
        // No picture yet: the box as it is.
        {{0, 0}, {0, 0, 50, 50}, FitMode::Contain, {0, 0, 50, 50}, {}},
    };
    // Contain changes the rectangle and leaves uv whole, while Cover keeps the box and narrows uv,
    // so both halves of the result are compared for each case.
    for (const auto& c : cases) {
        const FittedPicture got = FitPicture(c.picture, c.box, c.mode);
        EXPECT_FLOAT_EQ(got.rect.x, c.rect.x);
        EXPECT_FLOAT_EQ(got.rect.y, c.rect.y);
        EXPECT_FLOAT_EQ(got.rect.w, c.rect.w);
        EXPECT_FLOAT_EQ(got.rect.h, c.rect.h);
        EXPECT_FLOAT_EQ(got.uv.u0, c.uv.u0);
        EXPECT_FLOAT_EQ(got.uv.v0, c.uv.v0);
        EXPECT_FLOAT_EQ(got.uv.u1, c.uv.u1);
        EXPECT_FLOAT_EQ(got.uv.v1, c.uv.v1);
    }
}

}  // namespace
}  // namespace engine
