#pragma once
// The featured carousel's arithmetic: which content place is in view, which banner (in the order
// the row was built) that is, and how the row is rotated at the end of a snap so that there is
// always a banner on either side. Plain state, driven by SnapRotatingScroll.
#include <optional>

namespace shop {

struct CarouselTrack {
    // A swipe further than this, in canvas units, moves to the neighbour.
    static constexpr float kSwipeDistance = 250;

    enum class Wrap { None, LastToFirst, FirstToLast };

    int count = 0;          // banners
    int currentIndex = 0;   // content place in view
    int rotationIndex = 0;  // banner in view, in build order

    void Reset(int banners, int startIndex);
    // The target place of a move, or none when refused (at an end, or nothing to move).
    std::optional<int> Next();
    std::optional<int> Prev();
    // The end of a snap: which banner moves to the other end; the place in view follows it.
    Wrap WrapEnds();
    // Positive: the finger went right (toward the previous banner).
    enum class Swipe { Back, Previous, Next };
    static Swipe SwipeFor(float deltaX);
};

}  // namespace shop
