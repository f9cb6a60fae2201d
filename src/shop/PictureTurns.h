#pragma once
// PictureTurns: the share of picture decoding each frame of the shop allows. Decoding a tile's
// picture holds the frame it runs in, and a row's pictures tend to come in together (read from
// the cache after the same wait, or answered at once by a near server); so each frame decodes at
// most a few, and the rest wait for the next frames. One for the run, made on demand.
#include <cstdint>
#include <string_view>

#include "core/Singleton.h"

class PictureTurns : public Singleton<PictureTurns> {
  public:
    static constexpr std::string_view kTypeName = "PictureTurns";
    // A tile picture decodes in a few milliseconds; four of them leave a frame well under 50 ms.
    static constexpr int kPerFrame = 4;

    // Whether a picture may be decoded in this frame; each yes takes one of the frame's turns.
    bool Take();

  private:
    std::uint64_t frame_ = 0;
    int taken_ = 0;
};

namespace shop {

// A turn for one picture: true at once while the frame has turns left (and when the run is
// ending, when nothing is drawn anyway).
bool TakePictureTurn(engine::World& world);

}  // namespace shop
