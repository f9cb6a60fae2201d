#include "shop/page/PackPageRules.h"

#include <fmt/format.h>
#include <cmath>

#include "core/KTConstants.h"
#include "platform/Unicode.h"
#include "shop/download/SubcategoryDownloadProgressDelegate.h"

namespace shop::page {

namespace {

// The end panel's limit was set for a 2048 x 1536 screen: on a wider one the strip's view is
// wider by the difference, and the panel opens that much earlier.
constexpr float kReferenceWidth = 2048;
constexpr float kReferenceLimit = 1360;

}  // namespace

int ColumnCount(int pictureCount) {
    return pictureCount <= 0 ? 0 : (pictureCount + kPicturesPerColumn - 1) / kPicturesPerColumn;
}

float ColumnX(int column) {
    return kColumnSpacing * static_cast<float>(column) + kPaddingLeft;
}

float StripWidth(int pictureCount, bool endPanel) {
    return kColumnSpacing * static_cast<float>(ColumnCount(pictureCount)) + (endPanel ? kEndPanelRoom : 0);
}

std::string TitleText(std::string_view displayName) {
    return platform::text::ToUpper(displayName);
}

std::string CountText(int pictureCount) {
    return fmt::format("{} PUZZLES", pictureCount);
}

std::string_view StateLabel(bool owned) {
    return owned ? kOwnedLabel : kFreeLabel;
}

DownloadEnd DownloadEndOf(int code) {
    if (code == SubcategoryDownloadProgressDelegate::kDownloaded) return {"", false};
    if (code == SubcategoryDownloadProgressDelegate::kCancelled)
        return {KTConstants::DOWNLOADING_CANCEL, true};
    return {KTConstants::DOWNLOADING_NO_RESPONSE, true};
}

StackMove StackStep(const StackGeometry& g, const StackState& s, float x, float previousX) {
    const float shift = -static_cast<float>(s.currentImage) * g.spacing;
    if (x < previousX) {
        if (x < shift + s.currentStackPadding - g.halfPadding) return StackMove::Add;
    } else if (x > previousX && s.currentImage > 0) {
        // The threshold at which the column on top of the stack was stacked: past the first
        // `maxStackCount` columns the padding no longer grew, so the step is added back.
        const float diff = g.spacing - g.cellWidth - g.stackPadding;
        float threshold = shift + diff + s.currentStackPadding + g.cellWidth - g.halfPadding;
        if (s.currentImage > g.maxStackCount) threshold += g.stackPadding;
        if (x > threshold) return StackMove::Remove;
    }
    return StackMove::None;
}

float StackedColumnX(const StackGeometry& g, const StackState& s) {
    return s.currentStackPadding + g.halfPadding;
}

StackState AfterAdd(const StackGeometry& g, StackState s) {
    if (s.currentImage < g.maxStackCount) s.currentStackPadding += g.stackPadding;
    ++s.currentImage;
    return s;
}

StackState AfterRemove(const StackGeometry& g, StackState s) {
    if (s.currentImage <= 0) return s;
    --s.currentImage;
    if (s.currentImage < g.maxStackCount) s.currentStackPadding -= g.stackPadding;
    return s;
}

float RecommendationLimit(int pictureCount, float screenWidth, float screenHeight) {
    const float canvasWidth = screenHeight > 0 ? 1536.0f * screenWidth / screenHeight : kReferenceWidth;
    return kReferenceLimit - static_cast<float>(ColumnCount(pictureCount)) * kColumnSpacing -
           (kReferenceWidth - canvasWidth);
}

EndPanelStep EndPanelStepOf(bool isOpen, float p, float velocityX, float limit) {
    EndPanelStep step;
    float distance = kEndPanelOpenDistance;
    if (velocityX < -kEndPanelFlingSpeed) distance = std::fabs(velocityX) / kEndPanelFlingDivisor;
    if (!isOpen && p < limit + distance) {
        step.open = true;
        isOpen = true;
    }
    // Tested in the same frame: a fast fling that opened it beyond the closing distance shuts it.
    if (isOpen && p > limit + kEndPanelCloseDistance) {
        step.close = true;
        isOpen = false;
    }
    step.isOpen = isOpen;
    return step;
}

}  // namespace shop::page
