#pragma once
// The ten board templates: for each piece count and quality, the grid, the piece steps, the mask
// size and the frame the board sits in. The mask tool draws its masks from this table and the board
// lays its pieces out by it, so a piece mask always fits the window the cut reads for it.
//
// Every value is derived below from a few named rules; nothing is typed in by hand but the grids,
// the picture sizes and the frame presets, which are part of the game's board layout.
#include <array>
#include <optional>

namespace board {

// "HD" masks and templates serve high-resolution devices, "SD" the others.
enum class Quality { HD, SD };

inline constexpr const char* QualityFolder(Quality quality) {
    return quality == Quality::HD ? "HD" : "SD";
}

// Puzzle pictures are cut at one of two sizes; a board unit is one pixel of that picture.
inline constexpr int kHDPictureWidth = 1800;
inline constexpr int kHDPictureHeight = 1536;
inline constexpr int kSDPictureWidth = 900;
inline constexpr int kSDPictureHeight = 768;

// The cut moves the windows of the top row this many rows down (and so reads that much lower).
inline constexpr int kTopRowEdgeShift = 2;

// The knob margin: how far a piece image reaches past its cell on each side, as a share of the
// larger step. The 42-piece HD board has the classic 440-pixel piece image over a 256-pixel cell,
// 92 pixels a side; every other board keeps that proportion.
inline constexpr int kClassicMargin = 92;
inline constexpr int kClassicStep = 256;

// Frame presets (inner frame width and height, in frame units: board units on HD, half board
// units on SD) by piece count, for HD and for other devices.
struct FramePreset {
    int width;
    int height;
};

// One grid of the game: its piece count, columns and rows, and how its cells are shaped. Up to 143
// pieces the cells are square and as large as fit the picture (the 72-piece HD frame is exactly the
// 9 x 192 grid); at 288 and 550 square cells would leave a band of the picture uncut beside a frame
// that spans the whole width, so each direction takes its own step.
struct GridSpec {
    int pieceCount;
    int columns;
    int rows;
    bool squareCells;
    FramePreset hdFrame;
    FramePreset sdFrame;
    // Collider of a freshly cut piece, as multiples of the steps (larger pieces get a roomier one).
    float colliderWidthFactor;
    float colliderHeightFactor;
};

inline constexpr std::array<GridSpec, 5> kGrids = {{
    {42, 7, 6, true, {1794, 1538}, {1794, 1538}, 1.468f, 1.375f},
    {72, 9, 8, true, {1728, 1540}, {1790, 1540}, 1.468f, 1.375f},
    {143, 13, 11, true, {1802, 1530}, {1802, 1528}, 1.468f, 1.375f},
    {288, 18, 16, false, {1802, 1538}, {1802, 1538}, 1.6f, 1.6f},
    {550, 25, 22, false, {1802, 1520}, {1802, 1498}, 1.6f, 1.6f},
}};

// The frame of a piece count that is none of the five.
inline constexpr FramePreset kDefaultFrame = {1800, 1536};

// A board template: what the board, the cut and the mask tool need of one grid at one quality.
// Field names follow the board's own.
struct BoardTemplate {
    int pieceCount;
    Quality quality;
    int columns;
    int rows;
    int pictureWidth;
    int pictureHeight;
    int pieceHorizontalDistance;  // hD: step between neighbouring piece centres, in board units
    int pieceVerticalDistance;    // vD
    int tileWidth;                // side of every piece image and mask (cell plus both margins)
    int marginX;                  // overhang of a piece image past its cell, left and right
    int marginY;                  // overhang below (and, give or take a pixel, above)
    int frameWidth;               // inner frame preset, frame units
    int frameHeight;
    float colliderWidth;   // box collider of a freshly cut piece, board units
    float colliderHeight;  //
    float scaleFactor;
    // Where the picture's bottom-left corner goes in the play area, whose origin is the middle of
    // the frames' left side: it centres the grid on the frames.
    float playAreaOffsetX;
    float playAreaOffsetY;
};

namespace detail {

inline constexpr int Min(int a, int b) {
    return a < b ? a : b;
}
inline constexpr int RoundedRatio(int value, int num, int den) {
    return (value * num * 2 + den) / (den * 2);
}

inline constexpr BoardTemplate Make(const GridSpec& grid, Quality quality) {
    const bool hd = quality == Quality::HD;
    const int width = hd ? kHDPictureWidth : kSDPictureWidth;
    const int height = hd ? kHDPictureHeight : kSDPictureHeight;
    // SD steps are half the HD ones, so both qualities lay a board out alike in frame units.
    int hdH = kHDPictureWidth / grid.columns;
    int hdV = kHDPictureHeight / grid.rows;
    if (grid.squareCells) hdH = hdV = Min(hdH, hdV);
    const int h = hd ? hdH : hdH / 2;
    const int v = hd ? hdV : hdV / 2;
    const int larger = h > v ? h : v;
    const int tile = larger + 2 * RoundedRatio(larger, kClassicMargin, kClassicStep);
    // The cut lines a cell up with the mask at floor((T - step) / 2); an odd leftover pixel lies
    // right of or above the cell, never left of or below it.
    const int marginX = (tile - h) / 2;
    const int marginY = (tile - v) / 2;
    const FramePreset frame = hd ? grid.hdFrame : grid.sdFrame;
    return BoardTemplate{grid.pieceCount,
                         quality,
                         grid.columns,
                         grid.rows,
                         width,
                         height,
                         h,
                         v,
                         tile,
                         marginX,
                         marginY,
                         frame.width,
                         frame.height,
                         grid.colliderWidthFactor * h,
                         grid.colliderHeightFactor * v,
                         1.0f,
                         (width - grid.columns * h) / 2.0f,
                         -(grid.rows * v) / 2.0f};
}

}  // namespace detail

// All ten, HD first, each quality in piece-count order.
inline constexpr std::array<BoardTemplate, 10> kBoardTemplates = {
    detail::Make(kGrids[0], Quality::HD), detail::Make(kGrids[1], Quality::HD),
    detail::Make(kGrids[2], Quality::HD), detail::Make(kGrids[3], Quality::HD),
    detail::Make(kGrids[4], Quality::HD), detail::Make(kGrids[0], Quality::SD),
    detail::Make(kGrids[1], Quality::SD), detail::Make(kGrids[2], Quality::SD),
    detail::Make(kGrids[3], Quality::SD), detail::Make(kGrids[4], Quality::SD),
};

// The template of a piece count and quality; none for a count the game doesn't have.
inline constexpr std::optional<BoardTemplate> FindBoardTemplate(int pieceCount, Quality quality) {
    for (const BoardTemplate& t : kBoardTemplates)
        if (t.pieceCount == pieceCount && t.quality == quality) return t;
    return std::nullopt;
}

// The inner frame preset of a piece count (the default frame for any other value).
inline constexpr FramePreset FrameFor(int pieceCount, Quality quality) {
    for (const GridSpec& grid : kGrids)
        if (grid.pieceCount == pieceCount) return quality == Quality::HD ? grid.hdFrame : grid.sdFrame;
    return kDefaultFrame;
}

// Margin columns (each side) and rows (above and below) of the extended grid.
struct ExtraTileSpace {
    int horizontal;  // eH
    int vertical;    // eV
};

namespace detail {

// Nearest integer, a half going to the even neighbour.
inline constexpr int RoundHalfEven(float value) {
    int low = static_cast<int>(value);
    if (static_cast<float>(low) > value) --low;
    const float fraction = value - static_cast<float>(low);
    if (fraction > 0.5f) return low + 1;
    if (fraction < 0.5f) return low;
    return low % 2 == 0 ? low : low + 1;
}

}  // namespace detail

// Strip of the piece tray at the screen's right, in screen pixels of a 1536-high canvas.
inline constexpr float kTrayStripWidth = 248.0f;
// Frames are laid out about a reference width: a frame narrower than it is centred in it.
inline constexpr float kFrameReferenceWidth = 1800.0f;

// The margins the two frames give the board on a screen of that size: the outer frame is the inner
// one grown by a quarter in height and by an eighth of the height on each side (or up to the tray
// strip on a wide screen), and the margins are as many cells as fit between the two.
inline constexpr ExtraTileSpace ExtraTileSpaceFor(const BoardTemplate& t, float screenWidth,
                                                  float screenHeight) {
    const bool hd = t.quality == Quality::HD;
    const float w = static_cast<float>(t.frameWidth);
    const float h = static_cast<float>(t.frameHeight);
    const float widthOffset = (kFrameReferenceWidth - w) / 2.0f;
    const float gameplayHeight = h / 2.0f;
    const float gameplayWidth = widthOffset + w;
    const float outerHeight = 0.625f * h;
    const float grown = 1.25f * (w + widthOffset);
    const float toStrip = h * screenWidth / screenHeight - kTrayStripWidth;
    const float outerWidth = grown > toStrip ? grown : toStrip;
    const float unitsPerPixel = hd ? 1.0f : 2.0f;  // frame units per board unit
    ExtraTileSpace space{};
    space.vertical = detail::RoundHalfEven((outerHeight - gameplayHeight) /
                                           (unitsPerPixel * static_cast<float>(t.pieceVerticalDistance)));
    // Both sides share the width between the frames.
    space.horizontal =
        detail::RoundHalfEven((outerWidth - gameplayWidth) /
                              (2.0f * unitsPerPixel * static_cast<float>(t.pieceHorizontalDistance)));
    return space;
}

}  // namespace board
