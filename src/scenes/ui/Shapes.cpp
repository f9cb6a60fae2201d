/*
 * Supplies the round UI shapes as textures. ShapeCache::Of finds or creates the cache on a root of
 * the persistent scene; card and circle pass through to the shape library, while ring holds on to
 * the last ring drawn by MakeSpinnerRing, which computes each pixel's opacity from its distance
 * and angle to the centre.
 */
#include "scenes/ui/Shapes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace ui {

ShapeCache& ShapeCache::Of(engine::World& world) {
    for (engine::Object& root : world.persistentScene().roots()) {
        if (root.name() != kObjectName) continue;
        if (auto* cache = root.get<ShapeCache>()) return *cache;
    }
    return world.persistentScene().createObject(kObjectName).add<ShapeCache>();
}

engine::TexturePtr ShapeCache::card(float radius) {
    // Two corners plus 2 pixels between them for the nine-slice to stretch: a radius of 12.5
    // rounds up to 13 and gives a side of 28.
    int side = static_cast<int>(std::ceil(radius)) * 2 + 2;
    return shapes_.roundedRect(side, side, radius);
}

engine::TexturePtr ShapeCache::circle(int diameter) {
    return shapes_.circle(diameter);
}

engine::TexturePtr ShapeCache::ring(int diameter, int stroke) {
    // Both sizes packed in one number, distinct while the stroke stays within 0 to 999: 64 and 6
    // give 64006. Only one ring is held, so alternating between two sizes redraws it each time.
    int key = diameter * 1000 + stroke;
    if (!ring_ || ringKey_ != key) {
        ring_ = MakeSpinnerRing(diameter, stroke);
        ringKey_ = key;
    }
    return ring_;
}

engine::TexturePtr MakeSpinnerRing(int diameter, int stroke) {
    auto texture = engine::Texture::Create(diameter, diameter, engine::colors::kTransparent);
    const float outer = diameter / 2.0f;
    const float inner = outer - static_cast<float>(stroke);
    const float pi = 3.14159265f;
    auto pixels = texture->editPixels();
    for (int y = 0; y < diameter; ++y) {
        for (int x = 0; x < diameter; ++x) {
            // Measured from the pixel's centre, hence the half, so that the ring comes out
            // symmetric.
            float dx = x + 0.5f - outer, dy = y + 0.5f - outer;
            float r = std::sqrt(dx * dx + dy * dy);
            // Anti-aliased by a pixel at both edges.
            float edge = std::clamp(std::min(outer - r, r - inner) + 0.5f, 0.0f, 1.0f);
            if (edge <= 0) continue;
            // The sweep from the top, clockwise: a tail that fades over the last quarter.
            float angle = std::atan2(dx, -dy);
            // atan2 is negative for the left half, so a full turn is added there: -pi/2 becomes
            // 3pi/2, a turn of 0.75.
            float turn = (angle < 0 ? angle + 2 * pi : angle) / (2 * pi);
            // Opacity grows from none at turn 0 to full at 0.75 and stays full after it; a turn of
            // 0.375 gives half.
            float tail = std::clamp(turn / 0.75f, 0.0f, 1.0f);
            auto a = static_cast<std::uint8_t>(std::lround(255 * edge * tail));
            pixels[static_cast<std::size_t>(y * diameter + x)] = engine::Color{255, 255, 255, a};
        }
    }
    return texture;
}

}  // namespace ui
