/*
 * Counts picture turns against the world's frame number: the first Take of a new frame resets the
 * count, the fifth is refused.
 */
#include "shop/PictureTurns.h"

bool PictureTurns::Take() {
    const std::uint64_t now = world().time().frameCount;
    if (now != frame_) {
        frame_ = now;
        taken_ = 0;
    }
    if (taken_ >= kPerFrame) return false;
    ++taken_;
    return true;
}

namespace shop {

bool TakePictureTurn(engine::World& world) {
    PictureTurns* turns = PictureTurns::Instance(world);
    return !turns || turns->Take();
}

}  // namespace shop
