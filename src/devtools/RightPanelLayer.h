#pragma once
// RightPanelLayer: a developer scene's column of tiles. When the scene starts it makes its panel
// tall enough for every tile, lowers it by that height, and lays a copy of the tile template in it
// for each tile, one below the other, each showing the tile picture. It also carries a bilinear
// picture resize.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"

namespace engine {
class Image;
}

class RightPanelLayer : public engine::Component {
  public:
    static constexpr int kNumberOfTiles = 16;
    // The gap between two tiles, in canvas units.
    static constexpr int kYOffset = 30;
    // A tile's height as the tiles are laid out.
    static constexpr int kTileHeight = 100;
    // The one resize algorithm there is: bilinear.
    static constexpr int kBilinear = 1;

    // Set by the scene: the panel (a rectangle), the name of the tile template, the picture every
    // tile shows.
    engine::Handle<engine::Object> panel;
    std::string tileThumbnail;
    engine::TexturePtr tileSprite;
    // The tiles' pictures, in the order they were laid.
    std::vector<engine::Handle<engine::Image>> tiles;

    // The panel's height := noOfTiles x (tileHeight + the gap), keeping its width; then it is
    // lowered by that height.
    void setPanelSize(int noOfTiles, int tileHeight);
    // A copy of the tile template for each tile, under the panel, from its top down.
    void addTiles();

    // A width x height copy of the source. Algorithm 1 blends the four source pixels around each
    // sample point; any other answers a blank picture of that size.
    static engine::TexturePtr resizeTexture(const engine::Texture& source, int width, int height, int algo);

  protected:
    void start() override;
};
