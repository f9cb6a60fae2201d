#pragma once
// Pictures drawn by the program rather than loaded: the rounded card, its soft shadow and the
// circle that the interface is built from. Each is white (or black, for the shadow) with the
// shape in its alpha, so a vertex colour tints it; corners are anti-aliased.
#include <map>
#include <tuple>

#include "engine/render/Texture.h"

namespace engine {

// A rounded rectangle of w x h pixels with corner radius `radius` pixels (clamped to half the
// shorter side). Drawn nine-sliced with insets of `radius`, it makes cards of any size.
TexturePtr MakeRoundedRect(int width, int height, float radius);

// The shadow of a rounded rectangle of (w, h, radius), blurred by a Gaussian of `blur` pixels
// (its standard deviation). The picture is larger than the rectangle by ShadowPadding(blur) on
// every side, black, with the shadow's density in alpha.
TexturePtr MakeSoftShadow(int width, int height, float radius, float blur);
int ShadowPadding(float blur);

// A filled circle of the given diameter in pixels.
TexturePtr MakeCircle(int diameter);

// Made once and shared: asks for the same shape twice give the same texture.
class ShapeLibrary {
  public:
    TexturePtr roundedRect(int width, int height, float radius);
    TexturePtr softShadow(int width, int height, float radius, float blur);
    TexturePtr circle(int diameter);

  private:
    using Key = std::tuple<int, int, int, float, float>;  // kind, w, h, radius, blur
    std::map<Key, TexturePtr> made_;
};

}  // namespace engine
