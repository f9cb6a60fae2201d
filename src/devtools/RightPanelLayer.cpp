#include "devtools/RightPanelLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/draw/Image.h"
#include "platform/Log.h"

namespace {

std::uint8_t Blend(std::uint8_t a, std::uint8_t b, float t) {
    return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
}

engine::Color Blend(engine::Color a, engine::Color b, float t) {
    return {Blend(a.r, b.r, t), Blend(a.g, b.g, t), Blend(a.b, b.b, t), Blend(a.a, b.a, t)};
}

}  // namespace

void RightPanelLayer::start() {
    const engine::Object* rect = panel.get();
    if (!rect) return;
    // The tiles are square: the panel's width is a tile's height.
    setPanelSize(kNumberOfTiles, static_cast<int>(rect->transform().size().x));
    addTiles();
}

void RightPanelLayer::setPanelSize(int noOfTiles, int tileHeight) {
    engine::Object* rect = panel.get();
    if (!rect) return;
    engine::Transform& t = rect->transform();
    const float height = static_cast<float>(noOfTiles * (tileHeight + kYOffset));
    t.setSize({t.size().x, height});
    const glm::vec2 at = t.anchoredPosition();
    t.setAnchoredPosition({at.x, at.y - height});
}

void RightPanelLayer::addTiles() {
    engine::Object* parent = panel.get();
    if (!parent) return;
    for (int i = 0; i < kNumberOfTiles; ++i) {
        engine::Object* tile = world().instantiate(tileThumbnail, parent);
        if (!tile) return;  // an unknown template is logged by the world
        if (auto* image = tile->get<engine::Image>()) {
            image->setTexture(tileSprite);
            tiles.emplace_back(image);
        }
        // A tile of the interface is placed from its anchor in the panel, the panel's top.
        const float y = static_cast<float>(-i * (kYOffset + kTileHeight));
        if (tile->transform().isRect()) {
            tile->transform().setAnchoredPosition({0, y});
        } else {
            tile->transform().setLocalPosition({0, y, 0});
        }
    }
}

engine::TexturePtr RightPanelLayer::resizeTexture(const engine::Texture& source, int width, int height,
                                                  int algo) {
    engine::TexturePtr resized = engine::Texture::Create(width, height);
    if (algo != kBilinear) {
        spdlog::warn("not implemented");
        return resized;
    }
    const int sourceWidth = source.width();
    const int sourceHeight = source.height();
    const int lastX = sourceWidth - 1;
    const int lastY = sourceHeight - 1;
    // The picture's own size: Create clamps what it was asked for.
    const int w = resized->width();
    const int h = resized->height();
    std::span<engine::Color> pixels = resized->editPixels();
    for (int j = 0; j < h; ++j) {
        const float y = static_cast<float>(j) * sourceHeight / h;
        const int y0 = std::min(static_cast<int>(y), lastY);
        const int y1 = std::min(y0 + 1, lastY);
        const float fy = y - static_cast<float>(y0);
        for (int i = 0; i < w; ++i) {
            const float x = static_cast<float>(i) * sourceWidth / w;
            const int x0 = std::min(static_cast<int>(x), lastX);
            const int x1 = std::min(x0 + 1, lastX);
            const float fx = x - static_cast<float>(x0);
            const engine::Color first = Blend(source.pixel(x0, y0), source.pixel(x1, y0), fx);
            const engine::Color next = Blend(source.pixel(x0, y1), source.pixel(x1, y1), fx);
            pixels[static_cast<std::size_t>(j) * w + i] = Blend(first, next, fy);
        }
    }
    return resized;
}
