/*
 * Draws the interlocking edges of a board's pieces and rasterises each piece's coverage. The
 * constructor derives one knob per inner edge from a hash, flattens it and stores the points in
 * board pixels with y running up. EdgePoints hands that same stored line to the pieces on both
 * sides, Outline joins four edges into a loop, and Coverage fills the loop with cairo. Because
 * neighbours share one polyline, their outlines meet without gaps or overlaps.
 */
#include "masks/PieceShapes.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "artkit/Random.h"

namespace masks {

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
// A flattened curve keeps its segments at most this long, in pixels, so the outline is smooth at
// any mask size and the anti-aliasing sees the true curve.
constexpr double kSegmentPixels = 0.75;
// Seed streams of the two edge directions.
constexpr uint64_t kHorizontalStream = 1;
constexpr uint64_t kVerticalStream = 2;

struct Cubic {
    Point p0, p1, p2, p3;
};

Point At(const Cubic& c, double t) {
    const double s = 1 - t;
    const double a = s * s * s, b = 3 * s * s * t, d = 3 * s * t * t, e = t * t * t;
    return {a * c.p0.x + b * c.p1.x + d * c.p2.x + e * c.p3.x,
            a * c.p0.y + b * c.p1.y + d * c.p2.y + e * c.p3.y};
}

// Appends the curve's points after its start (the start is the previous curve's end).
void Flatten(const Cubic& c, std::vector<Point>& out) {
    const double hull = std::hypot(c.p1.x - c.p0.x, c.p1.y - c.p0.y) +
                        std::hypot(c.p2.x - c.p1.x, c.p2.y - c.p1.y) +
                        std::hypot(c.p3.x - c.p2.x, c.p3.y - c.p2.y);
    // The control polygon is never shorter than the curve, so its length gives a cautious step
    // count: 30 pixels make 40 steps. The lower bound also keeps a zero-length curve from dividing
    // by zero. The last step has t = 1 and lands on p3 itself, so consecutive curves join exactly.
    const int steps = std::clamp(static_cast<int>(std::ceil(hull / kSegmentPixels)), 2, 1024);
    for (int i = 1; i <= steps; ++i) out.push_back(At(c, static_cast<double>(i) / steps));
}

}  // namespace

Knob DrawKnob(uint64_t seed) {
    artkit::Rng rng(seed);
    Knob k{};
    // The draws share one generator, so their order is part of the result: moving or inserting one
    // changes the shapes that existing seeds give.
    k.side = rng.Chance(0.5) ? 1 : -1;
    k.centre = rng.Uniform(0.45, 0.55);
    k.headRadius = rng.Uniform(0.15, 0.17);
    // Capping the centre's height keeps the top of the head, height plus radius, within
    // kMaxKnobReach.
    k.headHeight = std::min(rng.Uniform(0.15, 0.175), kMaxKnobReach - k.headRadius);
    k.headLean = rng.Uniform(-0.02, 0.02);
    k.attachAngle = rng.Uniform(36, 46) * kDegree;
    k.neckPinch = rng.Uniform(0.015, 0.035);
    k.flare = rng.Uniform(0.05, 0.075);
    k.shoulderWave = rng.Uniform(-0.025, 0.025);
    k.shoulderWave2 = rng.Uniform(-0.025, 0.025);
    return k;
}

// Builds the edge along the x axis from (0, 0) to (length, 0), with the knob towards positive y;
// the caller turns and mirrors it. Only the knob's centre scales with length. Its other sizes
// scale with s, so knobs keep their proportions on cells that are not square.
std::vector<Point> KnobPolyline(const Knob& k, double length, double s) {
    const double uc = k.centre * length;
    const double uh = uc + k.headLean * s;
    const double hc = k.headHeight * s;
    const double r = k.headRadius * s;
    const double phi = k.attachAngle;
    // The head is a circle entered at its lower left and left at its lower right; from the edge's
    // side it reads as a round knob on a pinched neck.
    auto onHead = [&](double theta) { return Point{uh - r * std::sin(theta), hc - r * std::cos(theta)}; };
    // The derivative of onHead. Theta 0 is the bottom of the circle and growing angles run up the
    // left side, over the top and down the right.
    auto headTangent = [&](double theta) { return Point{-r * std::cos(theta), r * std::sin(theta)}; };
    const Point attachLeft = onHead(phi);
    const Point attachRight = onHead(2 * std::numbers::pi - phi);
    // The feet stand wider than the neck by the flare. With s = 100, radius 0.16, angle 40 degrees
    // and flare 0.06, footHalf is 10.3 + 6 = 16.3 pixels.
    const double footHalf = r * std::sin(phi) + k.flare * s;
    const Point footLeft{uc - footHalf, 0};
    const Point footRight{uc + footHalf, 0};
    const double pinch = k.neckPinch * s;
    const double reach = footHalf - r * std::sin(phi);

    std::vector<Point> points{{0, 0}};
    // The handle next to the foot has y = 0, as has the neck's first handle, so the two curves
    // meet without a kink. The wave handle lifts the shoulder by at most 4/9 of its own height.
    Flatten({{0, 0}, {footLeft.x / 3, k.shoulderWave * s}, {footLeft.x * 2 / 3, 0}, footLeft}, points);
    // The second handle lies straight back along the head's tangent, which makes the neck run
    // smoothly into the circle.
    Flatten({footLeft,
             {footLeft.x + reach * 0.9 + 0.02 * s, 0},
             {attachLeft.x + pinch * std::cos(phi), attachLeft.y - pinch * std::sin(phi)},
             attachLeft},
            points);
    // The head, over the top, in four arcs of cubic curves.
    constexpr int kArcs = 4;
    // An attach angle of 40 degrees leaves 280 degrees of head, 70 per arc, and a handle of about
    // 0.42. The tangents already have length r, so the handle needs no further scaling.
    const double sweep = (2 * std::numbers::pi - 2 * phi) / kArcs;
    const double handle = 4.0 / 3.0 * std::tan(sweep / 4);  // the standard cubic fit of an arc
    for (int i = 0; i < kArcs; ++i) {
        const double a0 = phi + i * sweep, a1 = a0 + sweep;
        const Point p0 = onHead(a0), p3 = onHead(a1);
        const Point t0 = headTangent(a0), t1 = headTangent(a1);
        Flatten({p0,
                 {p0.x + handle * t0.x, p0.y + handle * t0.y},
                 {p3.x - handle * t1.x, p3.y - handle * t1.y},
                 p3},
                points);
    }
    Flatten({attachRight,
             {attachRight.x - pinch * std::cos(phi), attachRight.y - pinch * std::sin(phi)},
             {footRight.x - reach * 0.9 - 0.02 * s, 0},
             footRight},
            points);
    const double rest = length - footRight.x;
    Flatten({footRight, {footRight.x + rest / 3, 0}, {length - rest / 3, k.shoulderWave2 * s}, {length, 0}},
            points);
    return points;
}

PieceShapes::PieceShapes(const board::BoardTemplate& t, uint64_t seed) : t_(t) {
    // The smaller step sizes the knobs in both directions.
    const double s = std::min(t.pieceHorizontalDistance, t.pieceVerticalDistance);
    const double hD = t.pieceHorizontalDistance, vD = t.pieceVerticalDistance;
    horizontal_.resize(static_cast<size_t>(t.columns) * t.rows);
    vertical_.resize(static_cast<size_t>(t.columns) * t.rows);
    horizontalPoints_.resize(horizontal_.size());
    verticalPoints_.resize(vertical_.size());
    for (int r = 0; r < t.rows; ++r) {
        for (int c = 0; c < t.columns; ++c) {
            const size_t i = static_cast<size_t>(r) * t.columns + c;
            // The count alone picks the shapes, so an HD board and its SD twin are cut alike.
            const auto pc = static_cast<uint64_t>(t.pieceCount);
            const auto uc = static_cast<uint64_t>(c), ur = static_cast<uint64_t>(r);
            // Entry i holds the edge below cell (c, r) and the edge to its left. Row 0 and column
            // 0 lie on the border, so their entries stay empty and EdgePoints supplies straight
            // lines instead. A side of 1 bulges into cell (c, r) itself, -1 into the cell below or
            // to the left.
            if (r > 0) {
                horizontal_[i] = DrawKnob(artkit::Hash({seed, pc, kHorizontalStream, uc, ur}));
                for (Point p : KnobPolyline(horizontal_[i], hD, s))
                    horizontalPoints_[i].push_back({c * hD + p.x, r * vD + horizontal_[i].side * p.y});
            }
            if (c > 0) {
                // The separate stream number keeps this edge from hashing to the same input as the
                // horizontal edge of the same cell.
                vertical_[i] = DrawKnob(artkit::Hash({seed, pc, kVerticalStream, uc, ur}));
                for (Point p : KnobPolyline(vertical_[i], vD, s))
                    verticalPoints_[i].push_back({c * hD + vertical_[i].side * p.y, r * vD + p.x});
            }
        }
    }
}

// Holds a drawn knob only for r > 0; row 0 gives the default entry. The range check covers the
// flat index alone, so c must be below the column count.
const Knob& PieceShapes::HorizontalKnob(int c, int r) const {
    return horizontal_.at(static_cast<size_t>(r) * t_.columns + c);
}

const Knob& PieceShapes::VerticalKnob(int c, int r) const {
    return vertical_.at(static_cast<size_t>(r) * t_.columns + c);
}

// Accepts r up to rows and c up to columns, the far borders. Those return before the stored points
// are indexed, as i may lie past their end. Points run towards growing x or y.
std::vector<Point> PieceShapes::EdgePoints(bool horizontal, int c, int r) const {
    const double hD = t_.pieceHorizontalDistance, vD = t_.pieceVerticalDistance;
    const size_t i = static_cast<size_t>(r) * t_.columns + c;
    if (horizontal) {
        if (r > 0 && r < t_.rows) return horizontalPoints_[i];
        return {{c * hD, r * vD}, {(c + 1) * hD, r * vD}};
    }
    if (c > 0 && c < t_.columns) return verticalPoints_[i];
    return {{c * hD, r * vD}, {c * hD, (r + 1) * vD}};
}

std::vector<Point> PieceShapes::Outline(int c, int r) const {
    std::vector<Point> outline;
    auto append = [&outline](std::vector<Point> edge, bool reversed) {
        if (reversed) std::reverse(edge.begin(), edge.end());
        // Each edge starts where the last one ended.
        outline.insert(outline.end(), edge.begin() + (outline.empty() ? 0 : 1), edge.end());
    };
    // Bottom, right, top and left are walked counter-clockwise, so the last two must be reversed.
    // With four straight edges this gathers 2 + 1 + 1 + 1 = 5 points, and dropping the repeated
    // corner leaves 4.
    append(EdgePoints(true, c, r), false);
    append(EdgePoints(false, c + 1, r), false);
    append(EdgePoints(true, c, r + 1), true);
    append(EdgePoints(false, c, r), true);
    outline.pop_back();  // back at the first corner
    return outline;
}

// The board position of the mask's bottom-left corner, negative along the left and bottom borders
// when there is a margin.
Point PieceShapes::MaskOrigin(int c, int r) const {
    return {static_cast<double>(c * t_.pieceHorizontalDistance - t_.marginX),
            static_cast<double>(r * t_.pieceVerticalDistance - t_.marginY)};
}

std::vector<uint8_t> PieceShapes::Coverage(int c, int r) const {
    const int tile = t_.tileWidth;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, tile, tile);
    cairo_t* cr = cairo_create(surface);
    const Point origin = MaskOrigin(c, r);
    // Board y runs up and image rows down; the translations are whole pixels, so every piece
    // sees its edges at the same sub-pixel places as its neighbours do.
    bool first = true;
    for (const Point& p : Outline(c, r)) {
        // With tile 140 and margins of 20, the corner (0, 0) of piece (0, 0) lands at x = 20, y =
        // 120, so the coverage comes out top row first.
        const double x = p.x - origin.x, y = tile - (p.y - origin.y);
        if (first) {
            cairo_move_to(cr, x, y);
            first = false;
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    // Restores the side back to the first corner, which Outline leaves out.
    cairo_close_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_fill(cr);
    cairo_surface_flush(surface);
    const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    std::vector<uint8_t> coverage(static_cast<size_t>(tile) * tile);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    // Cairo may pad its rows, so they are copied one at a time by stride into a tightly packed
    // result.
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < tile; ++y)
        std::copy_n(data + static_cast<ptrdiff_t>(y) * stride, tile, &coverage[y * tile]);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    // Thrown after both cairo objects are released, since they are raw pointers that unwinding
    // would not free.
    if (!ok) throw std::runtime_error("cannot draw piece outline");
    return coverage;
}

}  // namespace masks
