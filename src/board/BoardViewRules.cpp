#include "board/BoardViewRules.h"

#include <algorithm>
#include <cmath>

#include "board/BoardTemplates.h"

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

// The picture's half size in view units at scale 1.
constexpr glm::vec2 kPictureHalf{kFrameReferenceWidth / 2, kCanvasHeight / 2};

}  // namespace

bool ViewRect::Overlaps(const ViewRect& other) const {
    return low.x < other.high.x && other.low.x < high.x && low.y < other.high.y && other.low.y < high.y;
}

ViewRect ViewRules::PictureAt(float scale, glm::vec2 position) {
    return {position - kPictureHalf * scale, position + kPictureHalf * scale};
}

void ViewRules::FitHome(float screenWidth, float screenHeight, const std::vector<ViewRect>& controls) {
    homeScale = 1;
    homeShift = {0, 0};
    if (screenHeight <= 0) return;
    const float halfWidth = kCanvasHeight / 2 * screenWidth / screenHeight;
    const ViewRect play{{-halfWidth, -kCanvasHeight / 2}, {halfWidth - kTrayStrip, kCanvasHeight / 2}};
    const glm::vec2 usual = HomePosition();
    // Only what stands over the play area counts; the tray's own buttons never meet the board.
    std::vector<ViewRect> over;
    for (const ViewRect& c : controls)
        if (c.Overlaps(play)) over.push_back(c);
    auto clear = [&](const ViewRect& picture) {
        return std::none_of(over.begin(), over.end(), [&](const ViewRect& c) { return c.Overlaps(picture); });
    };
    if (clear(PictureAt(1, usual))) return;

    // The controls stand in the play area's top right corner: the picture goes into the room left
    // of them or the room under them, whichever holds it larger, as near the usual place as it
    // can be within that room.
    struct Fit {
        float scale = 0;
        glm::vec2 position{0, 0};
    };
    auto fitInto = [&](const ViewRect& room) {
        Fit fit;
        const glm::vec2 size = room.high - room.low;
        if (size.x <= 0 || size.y <= 0) return fit;
        fit.scale = std::min({1.0f, size.x / (2 * kPictureHalf.x), size.y / (2 * kPictureHalf.y)});
        const glm::vec2 half = kPictureHalf * fit.scale;
        fit.position = {std::clamp(usual.x, room.low.x + half.x, room.high.x - half.x),
                        std::clamp(usual.y, room.low.y + half.y, room.high.y - half.y)};
        return fit;
    };
    float left = play.high.x;
    float under = play.high.y;
    for (const ViewRect& c : over) {
        left = std::min(left, c.low.x);
        under = std::min(under, c.low.y);
    }
    const Fit beside = fitInto({play.low, {left, play.high.y}});
    const Fit below = fitInto({play.low, {play.high.x, under}});
    const Fit& best = beside.scale >= below.scale ? beside : below;
    if (best.scale < minScale || !clear(PictureAt(best.scale, best.position))) return;
    homeScale = best.scale;
    homeShift = best.position - usual;
}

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
    const glm::vec2 home = HomePosition();
    if (scale < minScale) return home;
    const glm::vec2 range = HalfRange(scale);
    return {std::clamp(position.x - home.x, -range.x, range.x) + home.x,
            std::clamp(position.y - home.y, -std::fabs(range.y), std::fabs(range.y)) + home.y};
}

glm::vec2 ViewRules::RubberBandMove(float scale, glm::vec2 position, glm::vec2 delta) const {
    const glm::vec2 moved = position + delta - HomePosition();
    const float limitX = W / 2 * (scale - minScale);
    const float limitY = H / 2 * (scale - minScale);
    delta.x = DampAxis(moved.x, delta.x, limitX, W / kSidewaysBand);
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
