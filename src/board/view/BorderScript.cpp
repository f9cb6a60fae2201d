/*
 * Computes one frame's size from the piece count and quality, places its lines and corners, and
 * reports its extent to the board. Layout runs from start or on request and measures line and
 * corner thickness from the scene objects before it resizes anything. The inner and outer frames
 * share the preset and the centring offset, and differ in how far they reach and in which board
 * fields they write.
 */
#include "board/view/BorderScript.h"

#include <algorithm>

#include "board/Board.h"
#include "board/BoardTemplates.h"
#include "core/GameDirector.h"
#include "engine/core/World.h"

namespace {

// The outer frame is this much taller than the inner one, and reaches an eighth of the inner
// height further out on each side.
constexpr float kOuterGrowth = 1.25f;
// Half of kOuterGrowth, since y is measured from the middle: the two must change together.
constexpr float kOuterHalfHeight = 0.625f;
constexpr float kOuterSideShare = 0.125f;
// Indexed by the hub's puzzleType; the limit of 5 in Layout must match this table's length.
constexpr int kPieceCounts[] = {42, 72, 143, 288, 550};

}  // namespace

void BorderScript::start() {
    Layout();
}

// Skips an element that is not there and keeps the depth of the others, so drawing order by z
// survives a layout.
void BorderScript::Place(engine::Object* element, float x, float y, float width, float height) {
    if (!element) return;
    engine::Transform& t = element->transform();
    const float z = t.localPosition().z;
    t.setSize({width, height});
    t.setLocalPosition({x, y, z});
}

void BorderScript::Layout() {
    Board* board = world().findObjectOfType<Board>(true);
    GameDirector* hub = GameDirector::Instance(world());
    int count = board ? board->PieceCount() : 0;
    // The board's own count wins. Without one, the hub's choice stands in: puzzleType 2 gives 143
    // pieces.
    if (count == 0 && hub && hub->puzzleType >= 0 && hub->puzzleType < 5)
        count = kPieceCounts[hub->puzzleType];
    const board::Quality quality = board ? board->quality : board::Quality::HD;
    const board::FramePreset preset = board::FrameFor(count, quality);
    // Place later gives this line the same width back, so running the layout again does not change
    // the thickness.
    if (rightLine) lineWidth = rightLine->transform().size().x;
    if (topRightCorner) cornerWidth = topRightCorner->transform().size().x;
    const float w = static_cast<float>(preset.width);
    const float h = static_cast<float>(preset.height);
    const float lw = lineWidth;
    const float cw = cornerWidth;
    // Half the space left over from the reference width, which centres the frame: a width 200
    // units short of it starts at x = 100.
    const float wo = (board::kFrameReferenceWidth - w) / 2;
    canvasWidth = w;
    canvasHeight = h;
    widthOffset = wo;
    if (!isOuterBorder) {
        Place(leftLine.get(), wo, 0, lw, h - lw / 2);
        Place(rightLine.get(), w + wo, 0, lw, h - lw / 2);
        // The length goes in as height here too, so the top and bottom lines rely on their objects
        // being turned a quarter.
        Place(topLine.get(), w / 2 + wo, h / 2, lw, w - lw / 2);
        Place(bottomLine.get(), w / 2 + wo, -h / 2, lw, w - lw / 2);
        Place(topRightCorner.get(), w + wo - lw / 2, h / 2 - lw / 2, cw, cw);
        Place(topLeftCorner.get(), wo + lw / 2, h / 2 - lw / 2, cw, cw);
        Place(bottomRightCorner.get(), w + wo - lw / 2, lw / 2 - h / 2, cw, cw);
        Place(bottomLeftCorner.get(), wo + lw / 2, lw / 2 - h / 2, cw, cw);
        if (board) {
            board->GameplayBorderHeight = h / 2;
            board->GameplayBorderWidth = wo + w;
        }
    } else {
        const float side = h * kOuterSideShare;
        // For h = 800 the top lies at 500 and side is 100, so the frame stands 100 units off the
        // inner one all round.
        const float top = kOuterHalfHeight * h;
        Place(leftLine.get(), wo - side, 0, lw, kOuterGrowth * h - lw / 2);
        Place(rightLine.get(), w + wo + side, 0, lw, kOuterGrowth * h - lw / 2);
        Place(topLine.get(), w / 2 + wo, top, lw, w + 2 * side - lw / 2);
        Place(bottomLine.get(), w / 2 + wo, -top, lw, w + 2 * side - lw / 2);
        Place(topRightCorner.get(), wo + w + side - lw / 2, top - lw / 2, cw, cw);
        Place(topLeftCorner.get(), wo - side + lw / 2, top - lw / 2, cw, cw);
        Place(bottomRightCorner.get(), wo + w + side - lw / 2, -top + lw / 2, cw, cw);
        Place(bottomLeftCorner.get(), wo - side + lw / 2, -top + lw / 2, cw, cw);
        if (board) {
            const engine::ScreenInfo& screen = world().screen();
            // The screen's width at a height of h, less the tray strip. The casts keep the aspect
            // ratio from being cut to a whole number.
            const float toStrip = h * static_cast<float>(screen.width) / static_cast<float>(screen.height) -
                                  board::kTrayStripWidth;
            board->OuterBorderHeight = top;
            // Takes whichever reaches further right, the enlarged frame or the edge of the tray
            // strip.
            board->OuterBorderWidth = std::max(kOuterGrowth * (w + wo), toStrip);
        }
    }
    laidOut_ = true;
}
