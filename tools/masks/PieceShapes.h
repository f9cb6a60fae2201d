#pragma once
// The cut of a board: one jigsaw edge between every two neighbouring cells, and each piece's
// outline made of its four edges. Neighbours share the very same points of their common edge
// (one traversed forward, the other backward), so laid in their cells the pieces cover the picture
// with no gap and no overlap.
//
// Knob sizes are fractions of the smaller step, so HD and SD boards of a count have the same cut.
// Each edge draws its own shape from a seed made of the count and the edge's place: no two edges
// look alike, and a build is the same every time.
#include <cstdint>
#include <vector>

#include "board/BoardTemplates.h"

namespace masks {

struct Point {
    double x;
    double y;
};

// The shape of one inner edge, in fractions of the smaller step s (positions along the edge are
// fractions of the edge's own length).
struct Knob {
    int side;           // +1: the tab reaches up (horizontal edge) or right (vertical edge); -1 the other way
    double centre;      // along the edge, 0.5 is the middle
    double headRadius;  //
    double headHeight;  // from the edge line to the head's centre
    double headLean;    // sideways offset of the head from the neck, along the edge
    double attachAngle;    // radians from straight down at which the neck meets the head
    double neckPinch;      // how far the neck draws in below the head
    double flare;          // how much wider the neck's foot is than its top
    double shoulderWave;   // how far the shoulder before the knob bows off the straight line (signed)
    double shoulderWave2;  // and the shoulder after it
};

// How far any knob may reach past its edge, as a share of the smaller step; the board's margins
// leave a little more room than this.
inline constexpr double kMaxKnobReach = 0.33;

class PieceShapes {
  public:
    PieceShapes(const board::BoardTemplate& t, uint64_t seed);

    const board::BoardTemplate& boardTemplate() const { return t_; }

    // Knob of the horizontal edge at the top of cell (c, r - 1), 1 <= r < rows, and of the
    // vertical edge at the left of cell (c, r), 1 <= c < columns.
    const Knob& HorizontalKnob(int c, int r) const;
    const Knob& VerticalKnob(int c, int r) const;

    // Closed outline of piece (c, r) in board units (x right, y up, origin at the picture's
    // bottom-left), counter-clockwise from the cell's bottom-left corner.
    std::vector<Point> Outline(int c, int r) const;

    // Coverage of piece (c, r) in its mask: tileWidth x tileWidth bytes, top row first, the cell at
    // (marginX, marginY) from the bottom-left as the cut places it. Anti-aliased by Cairo.
    std::vector<uint8_t> Coverage(int c, int r) const;

    // The mask's bottom-left corner in board units (the cell's corner less the margins).
    Point MaskOrigin(int c, int r) const;

  private:
    std::vector<Point> EdgePoints(bool horizontal, int c, int r) const;

    board::BoardTemplate t_;
    std::vector<Knob> horizontal_;
    std::vector<Knob> vertical_;
    // The flattened inner edges, in board units, horizontal ones left to right and vertical ones
    // bottom to top. Made once so that both neighbours use the identical points.
    std::vector<std::vector<Point>> horizontalPoints_;
    std::vector<std::vector<Point>> verticalPoints_;
};

// Draws one edge's shape in edge units: u along the edge from 0 to `length`, v across it toward the
// tab, both in pixels; s is the smaller step. Returns a polyline from (0, 0) to (length, 0).
std::vector<Point> KnobPolyline(const Knob& knob, double length, double s);

// A fresh random knob within the ranges that keep neighbouring knobs apart.
Knob DrawKnob(uint64_t seed);

}  // namespace masks
