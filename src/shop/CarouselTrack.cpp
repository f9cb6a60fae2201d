/*
 * Tracks a place in the row and a banner in build order, both set equal by Reset. Next and Prev
 * move both, but the place stops at the ends while the banner index wraps round.
 */
#include "shop/CarouselTrack.h"

#include <algorithm>

namespace shop {

void CarouselTrack::Reset(int banners, int startIndex) {
    count = std::max(banners, 0);
    // One banner stands still at its place; none has no place.
    currentIndex = count >= 2 ? std::clamp(startIndex, 0, count - 1) : 0;
    rotationIndex = currentIndex;
}

std::optional<int> CarouselTrack::Next() {
    if (count < 2 || currentIndex >= count - 1) return std::nullopt;
    rotationIndex = (rotationIndex + 1) % count;
    return ++currentIndex;
}

std::optional<int> CarouselTrack::Prev() {
    if (count < 2 || currentIndex <= 0) return std::nullopt;
    rotationIndex = rotationIndex - 1 < 0 ? count - 1 : rotationIndex - 1;
    return --currentIndex;
}

// Only the place changes, since the same banner stays in view. With 4 banners, place 3 becomes 2
// once the first banner has moved to the end.
CarouselTrack::Wrap CarouselTrack::WrapEnds() {
    if (count < 2) return Wrap::None;
    if (currentIndex <= 0) {
        ++currentIndex;
        return Wrap::LastToFirst;
    }
    if (currentIndex >= count - 1) {
        --currentIndex;
        return Wrap::FirstToLast;
    }
    return Wrap::None;
}

CarouselTrack::Swipe CarouselTrack::SwipeFor(float deltaX) {
    if (deltaX > kSwipeDistance) return Swipe::Previous;
    if (deltaX < -kSwipeDistance) return Swipe::Next;
    return Swipe::Back;
}

}  // namespace shop
