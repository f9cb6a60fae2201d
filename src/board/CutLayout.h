#pragma once
// The arithmetic of cutting the picture into pieces: how a picture of any size is scaled to cover
// the board first, which square window of the board picture each piece takes, where the mask and
// the window start in their pixel arrays, how a mask pixel and a picture pixel combine, and where
// each piece's mask lives. Pixel arrays here are row-major RGBA, 8 bits a channel, bottom row
// first, as the board's y-up units are.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "board/BoardTemplates.h"

namespace board {

// A picture scaled by `scale` about its middle covers the board picture exactly with the
// `source` rectangle (picture pixels, origin bottom-left): the board keeps the picture's
// proportions and crops what overflows, evenly on both sides.
struct PictureCover {
    float scale = 1;
    int sourceX = 0;
    int sourceY = 0;
    int sourceWidth = 0;
    int sourceHeight = 0;
    // False when the picture already has the board's size and is cut as it is.
    bool needsScaling = false;
};

// None for a picture or board without pixels.
std::optional<PictureCover> CoverBoard(int pictureWidth, int pictureHeight, int boardWidth, int boardHeight);

// The window of one piece: the bottom-left corner (x0, y0) of the T x T block read from the board
// picture, and the start indices m0 into the mask block and q0 into the picture block at which
// the combine begins (see CombineMaskAndPicture).
struct CutWindow {
    int x0 = 0;
    int y0 = 0;
    int m0 = 0;
    int q0 = 0;
};

// The window of the piece in picture column `column`, row `row` (row 0 at the bottom). Edge
// windows stay inside the picture: clamped to 0 on the left and bottom, moved in by the margin on
// the right and by the margin plus kTopRowEdgeShift on the top, the start indices realigning them.
CutWindow CutWindowFor(const BoardTemplate& t, int column, int row);

using Rgba = std::array<std::uint8_t, 4>;

// A mask pixel over a picture pixel: each colour channel is (mask + 0.5) x picture, so mid grey
// leaves the picture as it is, lighter brightens and darker darkens; alpha is mask x picture.
// Channels are fractions 0 to 1, clipped at 1 and rounded when stored.
Rgba CombinePixel(Rgba mask, Rgba picture);

// The combine of one piece, in place over the mask block M (T x T pixels) with the picture block Q
// (T x T pixels): row y starts at j = m0 + yT in M and k = q0 + yT in Q, and walks T pixels on,
// flat, so with a start offset a row's last pixels reach into the start of the next row. Pixels
// the walk does not reach, or that lie past either array's end, keep the mask's own colour.
void CombineMaskAndPicture(std::span<std::uint8_t> mask, std::span<const std::uint8_t> picture, int tileWidth,
                           const CutWindow& window);

// The T x T block of the board picture (width x height pixels) whose bottom-left corner is
// (x0, y0). Pixels outside the picture read as transparent black.
std::vector<std::uint8_t> ReadPictureWindow(std::span<const std::uint8_t> picture, int width, int height,
                                            int x0, int y0, int tileWidth);

// The piece mask of a piece: "HD/" or "SD/", the piece count, "/", the piece index, ".png".
std::string MaskPath(Quality quality, int pieceCount, int piece);

}  // namespace board
