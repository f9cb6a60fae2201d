#pragma once
// How far, how long and how fast a finger must go before the gesture recognizer calls it a drag,
// a tap, a long press or a swipe. Distances are set in inches and turned into the device's pixels
// by its DPI, so a gesture feels the same on a phone as on a tablet.

namespace engine {

// A finger that moves further than this from where it went down begins a drag. On the tablet and
// the phone this stays above the 9 pixels within which a lifted finger turns a piece, so that a
// turning tap never lifts the piece as well. Widgets that drag (lists, tray cells) start their
// own drags no later than this, so that within a frame theirs begins first and a cell can hand
// its piece to the same finger's drag.
inline constexpr float kDragStartInches = 0.05f;
// A tap may wander this far from where the finger went down, and last this long.
inline constexpr float kTapMaxTravelInches = 0.04f;
inline constexpr double kTapMaxSeconds = 0.3;
// The next tap of a double tap lands within this time after the last one was lifted, and this
// close to where it went down.
inline constexpr double kDoubleTapGapSeconds = 0.3;
inline constexpr float kDoubleTapMaxDistanceInches = 0.2f;
// A finger held still this long is a long press.
inline constexpr double kLongPressSeconds = 0.5;
// A drag lifted while moving at least this fast is a swipe; the speed is measured over the last
// stretch of the drag, so a slow drag that ends in a flick counts.
inline constexpr float kSwipeMinInchesPerSecond = 4.0f;
inline constexpr double kSwipeSampleSeconds = 0.1;

// A tap that may travel further than a drag needs would be a drag as well.
static_assert(kTapMaxTravelInches <= kDragStartInches);
// A tap that may last as long as a long press would be both.
static_assert(kTapMaxSeconds < kLongPressSeconds);

// The thresholds of one device, in its pixels and in seconds.
struct GestureThresholds {
    float dragStartPixels = 0;
    float tapMaxTravelPixels = 0;
    double tapMaxSeconds = kTapMaxSeconds;
    double doubleTapGapSeconds = kDoubleTapGapSeconds;
    float doubleTapMaxDistancePixels = 0;
    double longPressSeconds = kLongPressSeconds;
    float swipeMinPixelsPerSecond = 0;
    double swipeSampleSeconds = kSwipeSampleSeconds;

    static GestureThresholds ForDpi(float dpi) {
        GestureThresholds t;
        t.dragStartPixels = kDragStartInches * dpi;
        t.tapMaxTravelPixels = kTapMaxTravelInches * dpi;
        t.doubleTapMaxDistancePixels = kDoubleTapMaxDistanceInches * dpi;
        t.swipeMinPixelsPerSecond = kSwipeMinInchesPerSecond * dpi;
        return t;
    }
};

}  // namespace engine
