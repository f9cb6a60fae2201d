#include "board/BoardViewRules.h"

#include <algorithm>
#include <cmath>

namespace board {

namespace {

constexpr float kCanvasHeight = 1536;
constexpr float kTrayStrip = 248;
constexpr float kLimitWidthGrowth = 1.25f;
// How far an elastic end may stretch past a scale limit: up to 1.49 x MAX and down to MIN / 1.49.
constexpr float kElasticScale = 1.49f;
// The largest zoom step of one pinch event, as a share of the stretch above MAX.
constexpr float kMaxStepShare = 0.25f;
constexpr float kPinchZoomSpeed = 0.333f;
constexpr float kPinchScreenShare = 0.25f;  // (1.25 h - h): a quarter screen of pinch is 0.333
constexpr float kZoomSpringSeconds = 0.35f;
constexpr float kSidewaysBand = 4;  // the rubber band stops W / 4 past a limit
constexpr float kUpDownBand = 3;    // and H / 3 up and down

float Clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}

// One axis of the rubber band: the move shrinks with the square of how far past the limit it
// would go, measured in bands.
float DampAxis(float moved, float delta, float limit, float band) {
    if (moved > limit) {
        const float t = (moved - limit) / band;
        delta *= (1 - Clamp01(t)) * (1 - Clamp01(t));
    }
    if (moved < -limit) {
        const float t = (-limit - moved) / band;
        delta *= (1 - Clamp01(t)) * (1 - Clamp01(t));
    }
    return delta;
}

}  // namespace

ViewRules ViewRules::ForScreen(float screenWidth, float screenHeight, bool highResolution) {
    ViewRules rules;
    rules.W = (screenWidth * kCanvasHeight / screenHeight - kTrayStrip) * kLimitWidthGrowth;
    rules.highResolution = highResolution;
    return rules;
}

glm::vec2 ViewRules::HalfRange(float scale) const {
    if (scale < minScale) return {0, 0};
    return {W / 2 * (scale - minScale), H / 2 * (scale - minScale)};
}

glm::vec2 ViewRules::Clamp(float scale, glm::vec2 position) const {
    if (scale < minScale) return HomePosition();
    const glm::vec2 range = HalfRange(scale);
    return {std::clamp(position.x + playAreaOffset, -range.x, range.x) - playAreaOffset,
            std::clamp(position.y, -std::fabs(range.y), std::fabs(range.y))};
}

glm::vec2 ViewRules::RubberBandMove(float scale, glm::vec2 position, glm::vec2 delta) const {
    const glm::vec2 moved = position + delta;
    const float limitX = W / 2 * (scale - minScale);
    const float limitY = H / 2 * (scale - minScale);
    delta.x = DampAxis(moved.x + playAreaOffset, delta.x, limitX, W / kSidewaysBand);
    delta.y = DampAxis(moved.y, delta.y, limitY, H / kUpDownBand);
    return position + delta;
}

float ViewRules::PinchDelta(float fingerDistanceDelta, float screenHeight) {
    return fingerDistanceDelta / (kPinchScreenShare * screenHeight) * kPinchZoomSpeed;
}

ViewRules::ZoomStep ViewRules::Zoom(float scale, glm::vec2 position, float delta, glm::vec2 pivot,
                                    glm::vec2 playAreaCentre) const {
    const float stretchTop = kElasticScale * maxScale;
    const float largest = kMaxStepShare * (stretchTop - maxScale);
    const float step = (delta > 0 ? 1.0f : delta < 0 ? -1.0f : 0.0f) * std::min(largest, std::fabs(delta));
    ZoomStep result{scale, position, step, false};
    float next = scale + step;
    if (step > 0 && next > maxScale) {
        const float t = Clamp01((next - maxScale) / (stretchTop - maxScale));
        next = scale + (1 - t) * (1 - t) * step;
    } else if (step < 0 && scale < minScale) {
        pivot = playAreaCentre;
        result.aboutPlayAreaCentre = true;
        const float t = Clamp01((minScale - next) / (minScale - minScale / kElasticScale));
        next = scale + (1 - t) * (1 - t) * step;
    }
    // The pivot keeps its place: the container scales about it.
    const glm::vec2 scaled = scale > 0 ? pivot + (position - pivot) * (next / scale) : position;
    result.scale = next;
    result.position = Clamp(next, scaled);
    return result;
}

ViewRules::Spring ViewRules::SpringToZoomEdge(float scale) const {
    float target = scale;
    float t = 0;
    if (scale > maxScale) {
        target = maxScale;
        t = (scale - maxScale) / (kElasticScale * maxScale - maxScale);
    }
    if (target < minScale) {
        target = minScale;
        t = (minScale - scale) / (minScale - minScale / kElasticScale);
    }
    return {target, Clamp01(t) * kZoomSpringSeconds};
}

float ViewRules::SpringFrameDelta(float startScale, float targetScale, float frameSeconds, float seconds) {
    if (seconds <= 0) return targetScale - startScale;
    return (targetScale - startScale) * frameSeconds / seconds;
}

ViewRules::EdgeSpring ViewRules::SpringToEdge(float scale, glm::vec2 position) const {
    if (scale < minScale) return {position, 0};
    const glm::vec2 target = Clamp(scale, position);
    const float sideways = std::fabs(position.x - target.x) / (W / kSidewaysBand);
    const float upDown = std::fabs(position.y - target.y) / (H / kUpDownBand);
    return {target, Clamp01(std::max(sideways, upDown))};
}

bool InPlayArea(glm::vec2 screenPoint, float screenWidth, float screenHeight, bool highResolution) {
    return screenPoint.x < screenWidth - PinchStripWidth(highResolution) && screenPoint.y < screenHeight;
}

}  // namespace board
