#include "engine/render/Shapes.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

enum ShapeKind { kRoundedRect, kSoftShadow, kCircle };

// Three standard deviations hold all but a trace of a Gaussian.
constexpr float kBlurReach = 3.0f;

// Signed distance from point p to a rounded rectangle centred on the origin with half size
// `half` and corner radius r: negative inside, positive outside, in pixels.
float RoundedRectDistance(float px, float py, float halfW, float halfH, float r) {
    const float qx = std::abs(px) - (halfW - r);
    const float qy = std::abs(py) - (halfH - r);
    const float ox = std::max(qx, 0.0f);
    const float oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

uint8_t Coverage(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Fills each pixel from the distance of its centre to the shape centred in the texture.
template <class Alpha>
TexturePtr Paint(int width, int height, Color base, Alpha alpha) {
    auto t = Texture::Create(width, height);
    auto px = t->editPixels();
    const float cx = t->width() / 2.0f;
    const float cy = t->height() / 2.0f;
    for (int y = 0; y < t->height(); ++y) {
        for (int x = 0; x < t->width(); ++x) {
            Color c = base;
            c.a = alpha(x + 0.5f - cx, y + 0.5f - cy);
            px[static_cast<size_t>(y) * t->width() + x] = c;
        }
    }
    return t;
}

}  // namespace

TexturePtr MakeRoundedRect(int width, int height, float radius) {
    width = std::clamp(width, 1, Texture::kMaxSide);
    height = std::clamp(height, 1, Texture::kMaxSide);
    const float r = std::clamp(radius, 0.0f, std::min(width, height) / 2.0f);
    const float hw = width / 2.0f, hh = height / 2.0f;
    // Half a pixel either side of the edge is blended: the edge looks smooth at any scale near 1.
    return Paint(width, height, colors::kWhite,
                 [=](float x, float y) { return Coverage(0.5f - RoundedRectDistance(x, y, hw, hh, r)); });
}

int ShadowPadding(float blur) {
    return static_cast<int>(std::ceil(std::max(blur, 0.0f) * kBlurReach));
}

TexturePtr MakeSoftShadow(int width, int height, float radius, float blur) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    const int pad = ShadowPadding(blur);
    const float r = std::clamp(radius, 0.0f, std::min(width, height) / 2.0f);
    const float hw = width / 2.0f, hh = height / 2.0f;
    const float sigma = std::max(blur, 0.5f);
    // A Gaussian blur of a straight edge is the error function of the distance to it; away from
    // the corners that is exact, and round the corners the eye cannot tell.
    return Paint(width + 2 * pad, height + 2 * pad, colors::kBlack, [=](float x, float y) {
        const float d = RoundedRectDistance(x, y, hw, hh, r);
        return Coverage(0.5f * std::erfc(d / (sigma * std::sqrt(2.0f))));
    });
}

TexturePtr MakeCircle(int diameter) {
    diameter = std::clamp(diameter, 1, Texture::kMaxSide);
    const float r = diameter / 2.0f;
    return Paint(diameter, diameter, colors::kWhite,
                 [=](float x, float y) { return Coverage(0.5f - (std::sqrt(x * x + y * y) - r)); });
}

TexturePtr ShapeLibrary::roundedRect(int width, int height, float radius) {
    auto& slot = made_[{kRoundedRect, width, height, radius, 0.0f}];
    if (!slot) slot = MakeRoundedRect(width, height, radius);
    return slot;
}

TexturePtr ShapeLibrary::softShadow(int width, int height, float radius, float blur) {
    auto& slot = made_[{kSoftShadow, width, height, radius, blur}];
    if (!slot) slot = MakeSoftShadow(width, height, radius, blur);
    return slot;
}

TexturePtr ShapeLibrary::circle(int diameter) {
    auto& slot = made_[{kCircle, diameter, diameter, 0.0f, 0.0f}];
    if (!slot) slot = MakeCircle(diameter);
    return slot;
}

}  // namespace engine
