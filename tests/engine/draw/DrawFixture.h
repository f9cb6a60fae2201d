#pragma once
// A small scene builder for the drawing tests: a World on a tablet screen, canvases, cameras and
// plain coloured boxes whose red channel names them, so that a built list tells who drew in
// which order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/draw/Camera.h"
#include "engine/draw/Canvas.h"
#include "engine/draw/Image.h"
#include "engine/draw/SceneDrawer.h"

namespace engine::test {

inline constexpr ScreenInfo kTablet{2048, 1536, 264};
inline constexpr ScreenInfo kPhone{1920, 1080, 420};

class DrawScene : public ::testing::Test {
  protected:
    DrawScene() { world.setScreen(kTablet); }

    Canvas& overlay(const std::string& name, int order = 0) {
        Object& o = world.createObject(name);
        auto& c = o.add<Canvas>();
        c.setSortingOrder(order);
        return c;
    }

    Camera& camera(const std::string& name, float depth, glm::vec3 position = {0, 0, -1000}) {
        Object& o = world.createObject(name);
        o.transform().setLocalPosition(position);
        auto& c = o.add<Camera>();
        c.setDepth(depth);
        return c;
    }

    // A world-space canvas at the origin, 2048 x 1536 world units.
    Canvas& worldCanvas(const std::string& name, int layer = kDefaultLayer) {
        Object& o = world.createObject(name);
        o.setLayer(layer);
        auto& c = o.add<Canvas>();
        c.setRenderMode(RenderMode::WorldSpace);
        // Added as an overlay, it was placed on the screen; a world canvas stands where it is put.
        o.transform().setWorldScale(glm::vec3(1));
        o.transform().setWorldPosition({0, 0, 0});
        o.transform().setSize({2048, 1536});
        return c;
    }

    // A solid box of `size` at `position` (its centre, in the parent's rectangle units).
    static Image& box(Object& parent, const std::string& name, uint8_t id, glm::vec2 position = {0, 0},
                      glm::vec2 size = {100, 100}) {
        Object& o = parent.createChild(name);
        o.transform().setSize(size);
        o.transform().setAnchoredPosition(position);
        auto& image = o.add<Image>();
        image.setColor({id, 0, 0, 255});
        return image;
    }

    // The names (red channel) of the quads in the list, in drawing order.
    static std::vector<int> drawnIds(const DrawList& list) {
        std::vector<int> ids;
        const auto v = list.vertices();
        for (std::size_t i = 0; i + 3 < v.size(); i += 4) ids.push_back(v[i].color.r);
        return ids;
    }

    std::vector<int> drawnIds() {
        SceneDrawer drawer;
        drawer.build(world);
        return drawnIds(drawer.list());
    }

    World world;
};

}  // namespace engine::test
