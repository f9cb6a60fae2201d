/*
 * Turns a text role into a style and a colour, and measures the contrast between two colours.
 * Contrast rests on Luminance, which rests on Linear.
 */
#include "scenes/Theme.h"

#include <algorithm>
#include <cmath>

namespace theme {

// The settings before the switch hold for every role unless its case replaces them.
engine::TextStyle StyleFor(TextRole role) {
    engine::TextStyle style;
    style.align = engine::HAlign::Center;
    style.valign = engine::VAlign::Middle;
    style.minSize = kTextMinimum;
    style.overflow = engine::Overflow::Shrink;
    switch (role) {
        case TextRole::Display:
            style.face = engine::FontFace::Bold;
            style.size = kDisplaySize;
            style.wrap = false;
            break;
        case TextRole::Title:
            style.face = engine::FontFace::SemiBold;
            style.size = kTitleSize;
            style.wrap = false;
            break;
        case TextRole::Body:
            style.face = engine::FontFace::Regular;
            style.size = kBodySize;
            style.lineSpacing = 1.15f;
            break;
        case TextRole::Caption:
            style.face = engine::FontFace::Medium;
            style.size = kCaptionSize;
            style.wrap = false;
            // A caption is set at 34, already the minimum size, so it has no room to shrink and is
            // cut short instead.
            style.overflow = engine::Overflow::Ellipsis;
            break;
        case TextRole::Button:
            style.face = engine::FontFace::SemiBold;
            style.size = kButtonTextSize;
            style.wrap = false;
            break;
    }
    return style;
}

Color ColorFor(TextRole role) {
    return role == TextRole::Caption ? kTextMuted : kText;
}

namespace {
// Undoes the sRGB curve. Channel 10 is 0.0392 and takes the straight part; 11 is 0.0431 and takes
// the power.
float Linear(std::uint8_t channel) {
    float c = channel / 255.0f;
    return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float Luminance(Color c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}
}  // namespace

float Contrast(Color a, Color b) {
    float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

}  // namespace theme
