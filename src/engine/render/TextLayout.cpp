#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr int kUnbounded = std::numeric_limits<int>::max() / 4;

int Width(TTF_Font* font, const std::string& s) {
    if (s.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Byte length of the first `count` code points of s.
size_t BytesOf(const std::string& s, int count) {
    size_t i = 0;
    while (i < s.size() && count > 0) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
        --count;
    }
    return i;
}

// How many leading bytes of s fit in `width` pixels, on a code point boundary.
size_t FittingBytes(TTF_Font* font, const std::string& s, int width) {
    if (width <= 0) return 0;
    int extent = 0, count = 0;
    if (TTF_MeasureUTF8(font, s.c_str(), width, &extent, &count) != 0) return 0;
    return BytesOf(s, count);
}

void TrimRight(std::string& s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
}

// Greedy wrapping of one paragraph: words go on a line while it fits; a word wider than the
// line is broken where it must be.
void WrapParagraph(TTF_Font* font, const std::string& paragraph, int maxWidth,
                   std::vector<std::string>& out) {
    std::string line;
    size_t pos = 0;
    bool any = false;
    while (pos <= paragraph.size()) {
        size_t end = paragraph.find(' ', pos);
        if (end == std::string::npos) end = paragraph.size();
        std::string word = paragraph.substr(pos, end - pos);
        pos = end + 1;
        if (word.empty()) continue;  // runs of spaces count as one
        any = true;
        const std::string candidate = line.empty() ? word : line + " " + word;
        if (Width(font, candidate) <= maxWidth) {
            line = candidate;
            continue;
        }
        if (!line.empty()) out.push_back(line);
        line.clear();
        // A word too long for a line of its own is cut into as many lines as it needs.
        while (Width(font, word) > maxWidth) {
            size_t cut = FittingBytes(font, word, maxWidth);
            if (cut == 0) cut = BytesOf(word, 1);  // not even one character fits: one a line
            out.push_back(word.substr(0, cut));
            word.erase(0, cut);
        }
        line = word;
    }
    if (!line.empty() || !any) out.push_back(line);
}

std::vector<std::string> Wrap(TTF_Font* font, std::string_view text, int maxWidth, bool wrap) {
    std::vector<std::string> lines;
    size_t pos = 0;
    while (true) {
        const size_t end = text.find('\n', pos);
        std::string paragraph(
            text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos));
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        if (wrap) {
            WrapParagraph(font, paragraph, maxWidth, lines);
        } else {
            lines.push_back(paragraph);
        }
        if (end == std::string_view::npos) break;
        pos = end + 1;
    }
    return lines;
}

// The line cut short so that it and the ellipsis fit in `maxWidth`.
std::string Ellipsize(TTF_Font* font, std::string line, int maxWidth) {
    const std::string ellipsis(kEllipsis);
    const int room = maxWidth - Width(font, ellipsis);
    line.resize(FittingBytes(font, line, room));
    TrimRight(line);
    return line + ellipsis;
}

struct Fit {
    std::vector<std::string> lines;
    bool fits = true;
};

int BlockHeight(TTF_Font* font, size_t lines, float spacing) {
    if (lines == 0) return 0;
    const float skip = TTF_FontLineSkip(font) * spacing;
    return static_cast<int>(std::ceil(skip * static_cast<float>(lines - 1))) + TTF_FontHeight(font);
}

Fit Try(TTF_Font* font, std::string_view text, const TextStyle& style, int maxW, int maxH) {
    Fit f;
    f.lines = Wrap(font, text, maxW, style.wrap);
    if (style.maxLines > 0 && f.lines.size() > static_cast<size_t>(style.maxLines)) f.fits = false;
    if (BlockHeight(font, f.lines.size(), style.lineSpacing) > maxH) f.fits = false;
    for (const auto& l : f.lines) {
        if (Width(font, l) > maxW) f.fits = false;
    }
    return f;
}

// Keeps the lines that fit the box and the line limit, ending the last one in an ellipsis when
// anything was left out.
bool Truncate(TTF_Font* font, std::vector<std::string>& lines, const TextStyle& style, int maxW, int maxH) {
    size_t keep = lines.size();
    if (style.maxLines > 0) keep = std::min(keep, static_cast<size_t>(style.maxLines));
    while (keep > 1 && BlockHeight(font, keep, style.lineSpacing) > maxH) --keep;
    bool cut = keep < lines.size();
    lines.resize(keep);
    for (size_t i = 0; i < lines.size(); ++i) {
        const bool last = i + 1 == lines.size();
        if (Width(font, lines[i]) > maxW || (last && cut)) {
            lines[i] = Ellipsize(font, lines[i], maxW);
            cut = true;
        }
    }
    return cut;
}

}  // namespace

TextBlock LayoutText(FontLibrary& fonts, std::string_view text, const TextStyle& style, glm::vec2 box,
                     float pixelScale) {
    TextBlock block;
    block.face = style.face;
    block.pixelScale = pixelScale > 0 ? pixelScale : 1.0f;
    const float s = block.pixelScale;
    const int maxW = box.x > 0 ? static_cast<int>(std::floor(box.x * s)) : kUnbounded;
    const int maxH = box.y > 0 ? static_cast<int>(std::floor(box.y * s)) : kUnbounded;
    const int largest = std::clamp(static_cast<int>(std::lround(style.size * s)), FontLibrary::kMinPixels,
                                   FontLibrary::kMaxPixels);

    int px = largest;
    TTF_Font* font = fonts.font(style.face, px);
    if (!font) return block;
    Fit fit = Try(font, text, style, maxW, maxH);
    if (!fit.fits && style.overflow == Overflow::Shrink) {
        const int smallest =
            std::clamp(static_cast<int>(std::lround(std::min(style.minSize, style.size) * s)),
                       FontLibrary::kMinPixels, largest);
        // Fitting only gets easier as the size goes down: the largest size that fits is found by
        // halving, and the smallest is used, with an ellipsis, when none does.
        int lo = smallest, hi = largest - 1;
        int best = smallest;
        Fit bestFit;
        bool found = false;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            TTF_Font* f = fonts.font(style.face, mid);
            if (!f) return block;
            Fit attempt = Try(f, text, style, maxW, maxH);
            if (attempt.fits) {
                best = mid;
                bestFit = std::move(attempt);
                found = true;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        px = best;
        font = fonts.font(style.face, px);
        if (!font) return block;
        fit = found ? std::move(bestFit) : Try(font, text, style, maxW, maxH);
    }
    if (!fit.fits && style.overflow != Overflow::Visible) {
        block.truncated = Truncate(font, fit.lines, style, maxW, maxH);
    }

    block.pixelSize = px;
    block.fontSize = px / s;
    const float skip = TTF_FontLineSkip(font) * style.lineSpacing;
    block.lineHeight = skip / s;
    int widest = 0;
    std::vector<int> widths;
    for (const auto& l : fit.lines) {
        widths.push_back(Width(font, l));
        widest = std::max(widest, widths.back());
    }
    const int height = BlockHeight(font, fit.lines.size(), style.lineSpacing);
    block.size = glm::vec2(widest / s, height / s);
    // Alignment within the box; an unbounded side aligns to the text itself. Offsets are whole
    // pixels so that the glyphs land on the pixel grid.
    const int boxW = maxW == kUnbounded ? widest : maxW;
    const int boxH = maxH == kUnbounded ? height : maxH;
    const float hFactor = style.align == HAlign::Left ? 0.0f : style.align == HAlign::Center ? 0.5f : 1.0f;
    const float vFactor = style.valign == VAlign::Top ? 0.0f : style.valign == VAlign::Middle ? 0.5f : 1.0f;
    const float top = std::floor((boxH - height) * vFactor);
    for (size_t i = 0; i < fit.lines.size(); ++i) {
        TextLine line;
        line.text = std::move(fit.lines[i]);
        line.width = widths[i] / s;
        const float x = std::floor((boxW - widths[i]) * hFactor);
        const float y = top + std::round(skip * static_cast<float>(i));
        line.position = glm::vec2(x / s, y / s);
        block.lines.push_back(std::move(line));
    }
    return block;
}

glm::vec2 MeasureText(FontLibrary& fonts, std::string_view text, const TextStyle& style, float maxWidth,
                      float pixelScale) {
    TextStyle measuring = style;
    measuring.overflow = Overflow::Visible;
    measuring.wrap = style.wrap && maxWidth > 0;
    return LayoutText(fonts, text, measuring, {maxWidth, 0}, pixelScale).size;
}

}  // namespace engine
