#pragma once
// The board's cut, done here as the board does it, so the review sheets show what a player sees
// and the tests can hold the masks to the cut's window arithmetic: for each piece a window of the
// picture is read, and mask and window are walked together as flat arrays, mask colour + 0.5
// times picture colour, mask alpha times picture alpha.
#include <cstdint>
#include <vector>

#include "board/BoardTemplates.h"

namespace masks {

// 8-bit RGBA pixels, bottom row first (the board's y runs up).
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    uint8_t* At(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// Flips top-first rows into an Image, or back.
Image FromTopFirst(const uint8_t* rgba, int width, int height);
std::vector<uint8_t> ToTopFirst(const Image& image);

// Where the cut reads piece (c, r): the window's bottom-left corner in the picture and the start
// indices into the mask and the window.
struct CutWindow {
    int x0, y0;
    int maskStart, windowStart;
};
CutWindow WindowOf(const board::BoardTemplate& t, int c, int r);

// The picture pixel that mask pixel (x, y) was combined with: pairedX/pairedY, or -1 for a mask
// pixel the walk never reached (it keeps the mask's own colour and alpha).
struct Pairing {
    std::vector<int> pairedX;
    std::vector<int> pairedY;
};
Pairing PairingOf(const board::BoardTemplate& t, int c, int r);

// The cut piece (tileWidth square) of piece (c, r) from its mask and the picture.
Image CutPiece(const board::BoardTemplate& t, const Image& mask, const Image& picture, int c, int r);

}  // namespace masks
