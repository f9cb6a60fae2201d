/*
 * Draws the menu, tutorial, seasonal and board-frame pictures as cairo vector art and saves each
 * one to a file. The three Write functions at the end make a canvas per picture, often lay a
 * ground, then call helpers that add paths or paint whole figures. The helpers work through the
 * context they are given: path, colour, line width and transform carry over from one call to the
 * next, and several leave a path behind for the caller to fill or stroke. Scattered marks come
 * from generators with fixed seeds, so the order of random draws is part of each picture.
 */
#include "art/UiArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "artkit/Canvas.h"
#include "artkit/Noise.h"
#include "artkit/Random.h"
#include "masks/PieceShapes.h"

namespace art {

using artkit::Canvas;
using artkit::FromHex;
using artkit::Rgb;
using artkit::SetColour;
namespace palette = artkit::palette;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kJpgQuality = 92;
// Hashed with a per-picture number or word to seed the themes, the confetti and the snow; a new
// value rearranges them all.
constexpr uint64_t kUiSeed = 0xA27ull;

// Sizes, in pixels. Cell pictures share the puzzle picture's proportions (1800 x 1536).
constexpr int kCellWidth = 600, kCellHeight = 512;
constexpr int kSmallComingWidth = 544, kSmallComingHeight = 530;  // the premium panel's picture
constexpr int kRateWidth = 1800, kRateHeight = 480;               // a shop row's banner
constexpr int kThemeWidth = 2048, kThemeHeight = 600;             // a shop row, screen wide
constexpr int kGiftSize = 256;
constexpr int kIconSize = 256;
constexpr int kHandWidth = 256, kHandHeight = 320;
constexpr int kCircleSize = 256, kTouchSize = 96;
constexpr int kSnowWidth = 512, kSnowHeight = 120;
constexpr int kFlakeSize = 64, kHeartSize = 128;
// The corner picture depends on the line width too: its arc is placed to meet the middle of the
// line picture.
constexpr int kFrameLineWidth = 8, kFrameLineLength = 64, kFrameCornerSize = 24;

// A calm ground: slate, a little lighter at the top, with a soft glow where the eye should go.
void Ground(cairo_t* cr, double w, double h, double glowX, double glowY, Rgb glow, double glowAlpha) {
    // Both paints cover the whole clip region, not a w by h rectangle, so a caller wanting rounded
    // corners must clip first.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, palette::kSlate.r, palette::kSlate.g, palette::kSlate.b);
    cairo_pattern_add_color_stop_rgb(g, 1, palette::kSlateDeep.r, palette::kSlateDeep.g,
                                     palette::kSlateDeep.b);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // The glow reaches 0.55 of the longer side, 330 pixels on a 600 x 512 cell. Its outer stop
    // repeats the glow's colour at alpha 0, so it fades without drifting toward another hue, and
    // beyond the radius nothing is added.
    cairo_pattern_t* r = cairo_pattern_create_radial(glowX, glowY, 0, glowX, glowY, std::max(w, h) * 0.55);
    cairo_pattern_add_color_stop_rgba(r, 0, glow.r, glow.g, glow.b, glowAlpha);
    cairo_pattern_add_color_stop_rgba(r, 1, glow.r, glow.g, glow.b, 0);
    cairo_set_source(cr, r);
    cairo_paint(cr);
    cairo_pattern_destroy(r);
}

// Fills the current path with a top-to-bottom blend of two colours, keeping the path.
void FillBlend(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, double alpha = 1) {
    // Above y0 and below y1 the end colours simply continue, so the span need not match the shape
    // exactly. As the path is kept, a caller must start a new path before the next shape, or both
    // would be filled together.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, alpha);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
}

// A soft shadow of the current path: strokes of falling strength, then the path itself.
void SoftShadow(cairo_t* cr, double dx, double dy, double spread, double alpha) {
    // The copy is in user coordinates, so appending it after the translate gives the shifted
    // outline. Translating alone would not do: cairo fixes path points by the transform in force
    // when they are added.
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_save(cr);
    cairo_translate(cr, dx, dy);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    constexpr int kSteps = 8;
    // The strokes go from wide to narrow and pile up toward the outline. With spread 8 they reach
    // 8, 7, ... 1 pixels out, so the far rim gets one faint layer and the edge all eight.
    for (int i = kSteps; i >= 1; --i) {
        cairo_set_line_width(cr, spread * 2 * i / kSteps);
        cairo_set_source_rgba(cr, 0, 0, 0, alpha / kSteps);
        cairo_stroke_preserve(cr);
    }
    cairo_set_source_rgba(cr, 0, 0, 0, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
    // cairo_restore does not bring back the path, so the original outline is put back by hand.
    // Callers rely on this to fill the shape right after its shadow.
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
}

// A jigsaw piece as the current path: a square of side `size` centred at (cx, cy), tabs at the
// top and right, blanks at the left and bottom, drawn with the game's own knob shape.
void PiecePath(cairo_t* cr, double cx, double cy, double size) {
    masks::Knob knob{1, 0.5, 0.16, 0.16, 0.0, 40 * kPi / 180, 0.025, 0.065, 0, 0};
    // One edge polyline, made once, serves all four sides; the frames below decide whether its
    // knob points out or in.
    const auto edge = masks::KnobPolyline(knob, size, size);
    const double x0 = cx - size / 2, y0 = cy - size / 2;
    // Along each side, v points out of the piece for a tab and into it for a blank.
    struct Side {
        // A side's start corner, the unit direction along it, and the direction the knob takes. An
        // edge point p lands at o + u * p.x + v * p.y. For size 100 centred at the origin, p =
        // (50, 20) becomes (70, 0) on the right side, outside the square, and (0, 30) on the
        // bottom, inside it.
        double ox, oy, ux, uy, vx, vy;
    };
    const Side sides[] = {
        {x0, y0, 1, 0, 0, -1},                 // top, left to right, tab up
        {x0 + size, y0, 0, 1, 1, 0},           // right, top to bottom, tab right
        {x0 + size, y0 + size, -1, 0, 0, -1},  // bottom, right to left, blank (into the piece)
        {x0, y0 + size, 0, -1, 1, 0},          // left, bottom to top, blank
    };
    cairo_new_path(cr);
    // The sides run clockwise and each starts at the corner where the one before ends, so the
    // points join into a single closed outline.
    cairo_move_to(cr, x0, y0);
    for (const Side& s : sides)
        for (const masks::Point& p : edge)
            cairo_line_to(cr, s.ox + s.ux * p.x + s.vx * p.y, s.oy + s.uy * p.x + s.vy * p.y);
    cairo_close_path(cr);
}

// An amber piece with a soft bevel and shadow.
void AmberPiece(cairo_t* cr, double cx, double cy, double size, double shadow) {
    PiecePath(cr, cx, cy, size);
    if (shadow > 0) SoftShadow(cr, shadow * 0.4, shadow * 0.7, shadow, 0.45);
    // The blend spans 0.7 of the size to either side of the centre, more than the square's half,
    // to take in the tab at the top.
    FillBlend(cr, palette::kAmber, palette::kAmberDeep, cy - size * 0.7, cy + size * 0.7);
    cairo_save(cr);
    // The clip hides the outer half of the bevel stroke, leaving a band 3% of the size wide inside
    // the outline. The path is preserved because the stroke and the final outline still need it.
    cairo_clip_preserve(cr);
    cairo_translate(cr, size * 0.02, size * 0.02);
    cairo_set_line_width(cr, size * 0.06);
    cairo_set_source_rgba(cr, 1, 0.95, 0.8, 0.45);
    cairo_stroke_preserve(cr);
    cairo_restore(cr);
    // Drawn after the restore, so the clip no longer cuts it. The lower limit matters for small
    // pieces: at size 118 the factor gives 1.4, and 1.5 is used.
    cairo_set_line_width(cr, std::max(1.5, size * 0.012));
    cairo_set_source_rgba(cr, 0.35, 0.2, 0.05, 0.5);
    cairo_stroke(cr);
}

// Adds ten corners, 36 degrees apart, that alternate between the outer and inner radius. The first
// is straight up, at (cx, cy - outer), because y grows downward. It adds to whatever path exists
// and leaves painting to the caller.
void Star(cairo_t* cr, double cx, double cy, double outer, double inner) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 10; ++i) {
        const double a = -kPi / 2 + i * kPi / 5;
        const double r = i % 2 == 0 ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// Adds two mirrored curves, from the bottom tip up to the notch and back down. At size 100 the tip
// is 45 below the centre and the notch 22.5 above. Like Star, it extends the current path and
// paints nothing.
void Heart(cairo_t* cr, double cx, double cy, double size) {
    const double s = size / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.9);
    cairo_curve_to(cr, cx - s * 1.25, cy + s * 0.05, cx - s * 1.0, cy - s * 0.95, cx, cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 1.0, cy - s * 0.95, cx + s * 1.25, cy + s * 0.05, cx, cy + s * 0.9);
    cairo_close_path(cr);
}

// A wrapped gift: box, lid, ribbon and bow, as line art or filled.
void Gift(cairo_t* cr, double cx, double cy, double size, bool filled) {
    // In line-art mode colour and line width are the caller's, set before the call; the filled
    // mode picks its own colours.
    const double w = size, h = size * 0.72, lid = size * 0.2;
    // The box sits a little below centre to leave room for the bow. At size 100, h is 72 and the
    // lid 20, so the top is at cy - 36 + 8 = cy - 28.
    const double x = cx - w / 2, y = cy - h / 2 + lid * 0.4;
    const double ribbon = size * 0.13;
    if (filled) {
        artkit::RoundedRect(cr, x + w * 0.05, y + lid, w * 0.9, h - lid, size * 0.05);
        SoftShadow(cr, size * 0.02, size * 0.04, size * 0.04, 0.4);
        FillBlend(cr, palette::kAmber, palette::kAmberDeep, y, y + h);
        // FillBlend kept the box's path; without this the lid's blend would paint over the box as
        // well.
        cairo_new_path(cr);
        // The lid is wider than the box and, at 1.1 times its height, overlaps the box's top edge
        // so that no gap shows.
        artkit::RoundedRect(cr, x, y, w, lid * 1.1, size * 0.04);
        FillBlend(cr, FromHex(0xF6BE5E), palette::kAmber, y, y + lid);
        cairo_new_path(cr);
        SetColour(cr, palette::kOffWhite);
        cairo_rectangle(cr, cx - ribbon / 2, y, ribbon, h);
        cairo_fill(cr);
    } else {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        artkit::RoundedRect(cr, x + w * 0.05, y + lid, w * 0.9, h - lid, size * 0.05);
        cairo_stroke(cr);
        artkit::RoundedRect(cr, x, y, w, lid * 1.1, size * 0.04);
        cairo_stroke(cr);
        cairo_move_to(cr, cx, y);
        cairo_line_to(cr, cx, y + h);
        cairo_stroke(cr);
    }
    // The bow: two loops over the lid.
    for (int side : {-1, 1}) {
        // side is -1 or 1 and mirrors the loop about cx. Both loops go into one path and are
        // painted together after the lid, so they lie on top of it.
        cairo_new_sub_path(cr);
        cairo_move_to(cr, cx, y);
        cairo_curve_to(cr, cx + side * size * 0.05, y - size * 0.22, cx + side * size * 0.34, y - size * 0.2,
                       cx + side * size * 0.06, y);
        cairo_close_path(cr);
    }
    if (filled) {
        SetColour(cr, palette::kOffWhite);
        cairo_fill(cr);
    } else {
        cairo_stroke(cr);
    }
}

// A picture frame with hills and a sun in faint line art: "a picture" without words.
void PictureFrame(cairo_t* cr, double cx, double cy, double w, double h, double alpha) {
    // Line width, join, cap and colour stay set in the context on return, so later drawing must
    // set its own.
    cairo_set_line_width(cr, std::max(2.0, w * 0.018));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColour(cr, palette::kOffWhite, alpha);
    artkit::RoundedRect(cr, cx - w / 2, cy - h / 2, w, h, w * 0.06);
    cairo_stroke(cr);
    const double base = cy + h * 0.3;
    cairo_move_to(cr, cx - w * 0.42, base);
    cairo_line_to(cr, cx - w * 0.15, cy - h * 0.08);
    cairo_line_to(cr, cx + w * 0.02, cy + h * 0.12);
    cairo_line_to(cr, cx + w * 0.16, cy - h * 0.02);
    cairo_line_to(cr, cx + w * 0.42, base);
    cairo_stroke(cr);
    // WriteMenuArt repeats these fractions, 0.22, 0.24 and 0.07, to lay an amber sun over this
    // ring, so the two must change together.
    cairo_arc(cr, cx + w * 0.22, cy - h * 0.24, w * 0.07, 0, 2 * kPi);
    cairo_stroke(cr);
}

// Sizes and line width scale with `size`; the glass is 0.8 of it high and half as wide.
void Hourglass(cairo_t* cr, double cx, double cy, double size) {
    const double w = size * 0.5, h = size * 0.8;
    cairo_set_line_width(cr, size * 0.06);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColour(cr, palette::kAmber);
    for (double y : {cy - h / 2, cy + h / 2}) {
        cairo_move_to(cr, cx - w * 0.62, y);
        cairo_line_to(cr, cx + w * 0.62, y);
    }
    cairo_stroke(cr);
    // Each wall is two curves meeting at the neck, 0.08 of the width from the centre line; the
    // right wall mirrors the left. Both are stroked as one path.
    cairo_move_to(cr, cx - w / 2, cy - h / 2);
    cairo_curve_to(cr, cx - w / 2, cy - h * 0.12, cx - w * 0.08, cy - h * 0.06, cx - w * 0.08, cy);
    cairo_curve_to(cr, cx - w * 0.08, cy + h * 0.06, cx - w / 2, cy + h * 0.12, cx - w / 2, cy + h / 2);
    cairo_move_to(cr, cx + w / 2, cy - h / 2);
    cairo_curve_to(cr, cx + w / 2, cy - h * 0.12, cx + w * 0.08, cy - h * 0.06, cx + w * 0.08, cy);
    cairo_curve_to(cr, cx + w * 0.08, cy + h * 0.06, cx + w / 2, cy + h * 0.12, cx + w / 2, cy + h / 2);
    cairo_stroke(cr);
    // Sand: a little left above, a heap below.
    SetColour(cr, palette::kAmber, 0.8);
    // The upper sand is a triangle whose point stops just above the neck.
    cairo_move_to(cr, cx - w * 0.3, cy - h * 0.22);
    cairo_line_to(cr, cx + w * 0.3, cy - h * 0.22);
    cairo_line_to(cr, cx, cy - h * 0.03);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_move_to(cr, cx - w * 0.38, cy + h * 0.45);
    cairo_curve_to(cr, cx - w * 0.2, cy + h * 0.25, cx + w * 0.2, cy + h * 0.25, cx + w * 0.38,
                   cy + h * 0.45);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// Layers go from back to front: ground, faint frame, a dark disc that quiets the frame's middle,
// then the hourglass. Disc and hourglass scale with the shorter side, so both picture shapes get a
// round disc with the glass inside: at 600 x 512 the disc's radius is 87 and the glass is about 90
// high.
void ComingSoon(const std::string& file, int w, int h) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    Ground(cr, w, h, w * 0.5, h * 0.45, palette::kAmber, 0.10);
    PictureFrame(cr, w * 0.5, h * 0.47, w * 0.62, h * 0.5, 0.16);
    cairo_arc(cr, w * 0.5, h * 0.47, std::min(w, h) * 0.17, 0, 2 * kPi);
    SetColour(cr, palette::kSlateDeep, 0.85);
    // Keeps the circle so that the ring below can be stroked on the same path.
    cairo_fill_preserve(cr);
    SetColour(cr, palette::kAmber, 0.35);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    Hourglass(cr, w * 0.5, h * 0.47, std::min(w, h) * 0.22);
    c.SaveJpg(file, kJpgQuality);
}

// Confetti of small rounded marks, faint, in the accent and the light.
void Confetti(cairo_t* cr, double w, double h, int count, uint64_t seed, double alpha) {
    // One generator feeds all marks in turn, so another draw inside the loop, or a changed order,
    // moves each mark that follows. A higher count just adds marks after the existing ones.
    artkit::Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        // Half a turn is enough for the angle, as the mark looks the same upside down.
        const double x = rng.Uniform(0, w), y = rng.Uniform(0, h), a = rng.Uniform(0, kPi);
        const double size = rng.Uniform(6, 14);
        // Amber gets half of the marks; the second draw, made only when the first fails, splits
        // the rest evenly between off-white and teal.
        const Rgb colour = rng.Chance(0.5)   ? palette::kAmber
                           : rng.Chance(0.5) ? palette::kOffWhite
                                             : palette::kTeal;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a);
        artkit::RoundedRect(cr, -size / 2, -size / 5, size, size * 0.4, size * 0.2);
        SetColour(cr, colour, alpha * rng.Uniform(0.5, 1));
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// The motif of a theme at (x, y) of size s, drawn as line art in the current source.
void Motif(cairo_t* cr, const std::string& theme, double x, double y, double s, double angle) {
    // Each branch only builds a path around the origin in units of s; the single stroke at the end
    // paints it with the colour and width set by the caller. A word without a branch of its own
    // gets the gem.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_new_path(cr);
    if (theme == "nature") {  // a leaf with its vein
        cairo_move_to(cr, 0, -s / 2);
        cairo_curve_to(cr, s * 0.45, -s * 0.25, s * 0.4, s * 0.25, 0, s / 2);
        cairo_curve_to(cr, -s * 0.4, s * 0.25, -s * 0.45, -s * 0.25, 0, -s / 2);
        cairo_move_to(cr, 0, -s * 0.4);
        cairo_line_to(cr, 0, s * 0.62);
    } else if (theme == "event") {  // a star and a ribbon's curl
        Star(cr, 0, 0, s * 0.42, s * 0.18);
        cairo_move_to(cr, s * 0.5, s * 0.3);
        cairo_curve_to(cr, s * 0.75, s * 0.1, s * 0.9, s * 0.5, s * 0.65, s * 0.6);
    } else if (theme == "art") {  // a palette with its thumb hole and a brush
        cairo_move_to(cr, -s * 0.45, 0);
        cairo_curve_to(cr, -s * 0.45, -s * 0.45, s * 0.45, -s * 0.45, s * 0.45, 0);
        cairo_curve_to(cr, s * 0.45, s * 0.3, s * 0.1, s * 0.2, s * 0.05, s * 0.38);
        cairo_curve_to(cr, 0, s * 0.5, -s * 0.45, s * 0.35, -s * 0.45, 0);
        // Without a new sub-path cairo would join the outline to the start of the hole with a
        // straight line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, -s * 0.12, s * 0.12, s * 0.07, 0, 2 * kPi);
        cairo_move_to(cr, s * 0.55, -s * 0.55);
        cairo_line_to(cr, s * 0.15, s * 0.05);
    } else if (theme == "world") {  // a globe
        cairo_arc(cr, 0, 0, s * 0.45, 0, 2 * kPi);
        cairo_move_to(cr, -s * 0.45, 0);
        cairo_line_to(cr, s * 0.45, 0);
        cairo_save(cr);
        // Squeezing a circle to 0.45 of its width gives the meridian. The transform is undone
        // before the stroke, so the line is not squeezed with it.
        cairo_scale(cr, 0.45, 1);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, s * 0.45, 0, 2 * kPi);
        cairo_restore(cr);
        // The parallels end on the rim: at height 0.22 the circle of radius 0.45 is sqrt(0.2025 -
        // 0.0484), about 0.39, wide to either side.
        cairo_move_to(cr, -s * 0.39, -s * 0.22);
        cairo_line_to(cr, s * 0.39, -s * 0.22);
        cairo_move_to(cr, -s * 0.39, s * 0.22);
        cairo_line_to(cr, s * 0.39, s * 0.22);
    } else if (theme == "animal") {  // a paw print
        cairo_new_sub_path(cr);
        cairo_save(cr);
        cairo_translate(cr, 0, s * 0.15);
        cairo_scale(cr, 1.2, 1);
        cairo_arc(cr, 0, 0, s * 0.2, 0, 2 * kPi);
        cairo_restore(cr);
        for (int i = 0; i < 4; ++i) {
            // Four toes fan out about straight up, 0.55 radians apart, from -0.825 to 0.825.
            const double a = -kPi / 2 + (i - 1.5) * 0.55;
            cairo_new_sub_path(cr);
            cairo_arc(cr, std::cos(a) * s * 0.38, std::sin(a) * s * 0.38 + s * 0.08, s * 0.09, 0, 2 * kPi);
        }
    } else if (theme == "architecture") {  // an arched window in a wall
        cairo_move_to(cr, -s * 0.35, s * 0.45);
        cairo_line_to(cr, -s * 0.35, -s * 0.05);
        // From pi to 2 pi the arc passes over the top, since y grows downward. It begins where the
        // left wall ended, so wall, arch and right wall form one line.
        cairo_arc(cr, 0, -s * 0.05, s * 0.35, kPi, 2 * kPi);
        cairo_line_to(cr, s * 0.35, s * 0.45);
        cairo_close_path(cr);
        cairo_move_to(cr, 0, -s * 0.4);
        cairo_line_to(cr, 0, s * 0.45);
        cairo_move_to(cr, -s * 0.35, s * 0.1);
        cairo_line_to(cr, s * 0.35, s * 0.1);
    } else if (theme == "food") {  // a pear with its leaf
        cairo_move_to(cr, 0, -s * 0.3);
        cairo_curve_to(cr, s * 0.18, -s * 0.3, s * 0.15, -s * 0.05, s * 0.3, s * 0.15);
        cairo_curve_to(cr, s * 0.45, s * 0.4, s * 0.2, s * 0.5, 0, s * 0.5);
        cairo_curve_to(cr, -s * 0.2, s * 0.5, -s * 0.45, s * 0.4, -s * 0.3, s * 0.15);
        cairo_curve_to(cr, -s * 0.15, -s * 0.05, -s * 0.18, -s * 0.3, 0, -s * 0.3);
        cairo_move_to(cr, 0, -s * 0.3);
        cairo_line_to(cr, s * 0.05, -s * 0.48);
        cairo_move_to(cr, s * 0.04, -s * 0.42);
        cairo_curve_to(cr, s * 0.15, -s * 0.55, s * 0.3, -s * 0.5, s * 0.3, -s * 0.42);
        cairo_curve_to(cr, s * 0.2, -s * 0.36, s * 0.1, -s * 0.38, s * 0.04, -s * 0.42);
    } else {  // treasure: a cut gem
        cairo_move_to(cr, -s * 0.45, -s * 0.12);
        cairo_line_to(cr, -s * 0.25, -s * 0.38);
        cairo_line_to(cr, s * 0.25, -s * 0.38);
        cairo_line_to(cr, s * 0.45, -s * 0.12);
        cairo_line_to(cr, 0, s * 0.45);
        cairo_close_path(cr);
        cairo_move_to(cr, -s * 0.45, -s * 0.12);
        cairo_line_to(cr, s * 0.45, -s * 0.12);
        cairo_move_to(cr, -s * 0.12, -s * 0.38);
        cairo_line_to(cr, -s * 0.18, -s * 0.12);
        cairo_line_to(cr, 0, s * 0.45);
        cairo_line_to(cr, s * 0.18, -s * 0.12);
        cairo_line_to(cr, s * 0.12, -s * 0.38);
    }
    // The path survives the restore with its rotated shape, so it can be stroked here under the
    // caller's transform.
    cairo_restore(cr);
    cairo_stroke(cr);
}

void Theme(const std::string& theme, const std::string& file) {
    Canvas c(kThemeWidth, kThemeHeight);
    cairo_t* cr = c.cr();
    Ground(cr, kThemeWidth, kThemeHeight, kThemeWidth * 0.78, kThemeHeight * 0.4, palette::kAmber, 0.07);
    // Motifs thin out toward the left, where the row's title and first tiles sit.
    uint64_t key = 0;
    // The key comes from the word itself and not from its place in the list, so adding or moving a
    // theme leaves the other layouts as they are.
    for (char ch : theme) key = key * 131 + static_cast<unsigned char>(ch);
    artkit::Rng rng(artkit::Hash({kUiSeed, key}));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    constexpr int kColumns = 16, kRows = 5;
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            const double share = static_cast<double>(col) / (kColumns - 1);
            // The chance of keeping a cell rises from 0.25 in the first column to 1 in the last. A
            // skipped cell uses up one random draw, a kept one several more, so a change here
            // shifts everything that follows.
            if (rng.Unit() > 0.25 + 0.75 * share) continue;
            // Jitter of 0.3 of a cell, about 38 pixels across and 36 down on cells of 128 x 120,
            // breaks up the grid while each centre stays within its own cell.
            const double x = (col + 0.5 + rng.Uniform(-0.3, 0.3)) * kThemeWidth / kColumns;
            const double y = (row + 0.5 + rng.Uniform(-0.3, 0.3)) * kThemeHeight / kRows;
            const double s = rng.Uniform(56, 92);
            const bool accent = rng.Chance(0.12);
            cairo_set_line_width(cr, accent ? 5 : 4);
            // Plain motifs also grow fainter toward the left, from alpha 0.55 down to 0.22; the
            // accents keep 0.45 wherever they fall.
            SetColour(cr, accent ? palette::kAmber : palette::kSlateLight,
                      accent ? 0.45 : 0.55 * (0.4 + 0.6 * share));
            Motif(cr, theme, x, y, s, rng.Uniform(-0.5, 0.5));
        }
    }
    // Fade to the slate at the very bottom, where the row's tiles cast their shadows.
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, kThemeHeight * 0.7, 0, kThemeHeight);
    // Transparent down to y = 420, then rising to 0.6 at the bottom edge. Both stops have the same
    // colour, so only its strength changes.
    cairo_pattern_add_color_stop_rgba(fade, 0, palette::kSlateDeep.r, palette::kSlateDeep.g,
                                      palette::kSlateDeep.b, 0);
    cairo_pattern_add_color_stop_rgba(fade, 1, palette::kSlateDeep.r, palette::kSlateDeep.g,
                                      palette::kSlateDeep.b, 0.6);
    cairo_set_source(cr, fade);
    cairo_paint(cr);
    cairo_pattern_destroy(fade);
    c.SavePng(file);
}

// A right hand seen from its back, index finger up, the other fingers folded. The fingertip is at
// (0.42, 0.05) of the picture, which is where the touch lands.
void HandPath(cairo_t* cr, double w, double h) {
    // Builds the hand from overlapping parts in one path and paints nothing. The caller must fill
    // it with the winding rule; under the even-odd rule the overlaps would turn into holes.
    const double f = w * 0.15;  // finger width
    cairo_new_path(cr);
    // Index finger.
    artkit::RoundedRect(cr, w * 0.42 - f / 2, h * 0.05, f, h * 0.5, f / 2);
    // Folded fingers: three knuckles in a row.
    for (int i = 0; i < 3; ++i)
        artkit::RoundedRect(cr, w * (0.5 + i * 0.125), h * (0.36 + i * 0.025), f * 0.95, h * 0.26, f * 0.47);
    // Palm and wrist.
    cairo_new_sub_path(cr);
    // The palm runs clockwise on screen. Under the winding rule, parts running opposite ways can
    // cancel where they overlap, so a new part should keep the direction of the others.
    cairo_move_to(cr, w * 0.35, h * 0.44);
    cairo_line_to(cr, w * 0.86, h * 0.46);
    cairo_curve_to(cr, w * 0.9, h * 0.62, w * 0.85, h * 0.76, w * 0.76, h * 0.84);
    cairo_line_to(cr, w * 0.74, h * 0.98);
    cairo_line_to(cr, w * 0.36, h * 0.98);
    cairo_line_to(cr, w * 0.35, h * 0.84);
    cairo_curve_to(cr, w * 0.3, h * 0.78, w * 0.3, h * 0.6, w * 0.35, h * 0.44);
    cairo_close_path(cr);
    // Thumb, reaching left and up.
    cairo_save(cr);
    // The origin moves to the thumb's base before the turn, so the thumb swings about that point,
    // some 43 degrees to the left.
    cairo_translate(cr, w * 0.36, h * 0.66);
    cairo_rotate(cr, -0.75);
    artkit::RoundedRect(cr, -f * 0.5, -h * 0.25, f * 1.02, h * 0.3, f * 0.5);
    cairo_restore(cr);
}

// Draws the hand, or its shadow alone, to the same picture size, so that the two files can be laid
// over each other.
void Hand(const std::string& file, bool mirrored, bool shadow) {
    Canvas c(kHandWidth, kHandHeight);
    cairo_t* cr = c.cr();
    if (mirrored) {
        // Maps x to 256 - x. The fingertip at 0.42 of the width, about 107.5, ends up at 148.5, so
        // whoever places a left hand has to use the mirrored spot.
        cairo_translate(cr, kHandWidth, 0);
        cairo_scale(cr, -1, 1);
    }
    HandPath(cr, kHandWidth, kHandHeight);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    if (shadow) {
        // The shadow: the same hand as one black shape, softened by laying it down at points
        // round a small circle, and drawn a little smaller so its soft edge fits the picture.
        cairo_path_t* path = cairo_copy_path(cr);
        cairo_new_path(cr);
        // The hand goes into a temporary layer first, so it can be painted many times as one flat
        // shape. Pushing the group also saves the state, so the shift and scale below end with the
        // pop.
        cairo_push_group(cr);
        // Scaling to 0.92 with a shift of 0.04 leaves an equal margin of 4% on all sides, about 10
        // pixels across, which holds the 7 pixels of softening.
        cairo_translate(cr, kHandWidth * 0.04, kHandHeight * 0.04);
        cairo_scale(cr, 0.92, 0.92);
        cairo_append_path(cr, path);
        cairo_path_destroy(path);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_fill(cr);
        cairo_pattern_t* shape = cairo_pop_group(cr);
        constexpr int kTaps = 16;
        constexpr double kSoftness = 7, kStrength = 0.3;
        // Each of the 16 copies has alpha 0.3 / 16 * 2.2, about 0.041. Where all of them overlap
        // the shadow reaches about 0.49, and it thins out over the 7 pixels where fewer do.
        for (int i = 0; i < kTaps; ++i) {
            cairo_save(cr);
            cairo_translate(cr, kSoftness * std::cos(2 * kPi * i / kTaps),
                            kSoftness * std::sin(2 * kPi * i / kTaps));
            // A source is fixed to the transform in force when it is set, so it must be set again
            // after each translate; setting it once before the loop would stack all copies in one
            // place.
            cairo_set_source(cr, shape);
            cairo_paint_with_alpha(cr, kStrength / kTaps * 2.2);
            cairo_restore(cr);
        }
        cairo_pattern_destroy(shape);
    } else {
        // The outline is stroked first and filled over, so only the hand's outer edge shows.
        cairo_set_line_width(cr, 8);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        SetColour(cr, palette::kSlate, 0.55);
        cairo_stroke_preserve(cr);
        // Covers the inner half of the 8 pixel stroke and the outlines between the parts, leaving
        // a rim of 4 pixels outside.
        FillBlend(cr, palette::kOffWhite, FromHex(0xDCCFBB), 0, kHandHeight);
        cairo_new_path(cr);
        // The index fingernail.
        artkit::RoundedRect(cr, kHandWidth * 0.42 - kHandWidth * 0.045, kHandHeight * 0.05, kHandWidth * 0.09,
                            kHandHeight * 0.07, kHandWidth * 0.04);
        SetColour(cr, FromHex(0xE8D9C3));
        // Keeps the nail's path for the thin outline that follows.
        cairo_fill_preserve(cr);
        SetColour(cr, palette::kSlate, 0.3);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    c.SavePng(file);
}

// Thumb and index spread apart: the pinch that zooms the board. The same hand as the pointing one,
// turned a little, with its thumb stretched out and arrows off both tips.
void PinchHand(const std::string& file) {
    Canvas c(kGiftSize, kGiftSize);
    cairo_t* cr = c.cr();
    // Positions and finger widths are fractions of the picture's side, but the outline and arrow
    // widths are fixed at 8 pixels.
    const double s = kGiftSize, f = s * 0.13;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // A rounded bar from the hand's centre out along an angle (0 is straight up).
    auto bar = [&](double fromX, double fromY, double angle, double length, double width) {
        cairo_save(cr);
        // Translate comes before rotate so that the bar turns about its own start. The rectangle
        // reaches half a width behind that point, which puts the centre of its rounded end exactly
        // there.
        cairo_translate(cr, fromX, fromY);
        cairo_rotate(cr, angle);
        artkit::RoundedRect(cr, -width / 2, -length, width, length + width / 2, width / 2);
        cairo_restore(cr);
    };
    cairo_new_path(cr);
    const double cx = s * 0.6, cy = s * 0.6;
    // Angles are in radians, positive to the right: the index leans about 32 degrees right and the
    // thumb about 72 degrees left.
    bar(cx - s * 0.06, cy - s * 0.05, 0.55, s * 0.44, f);          // index
    bar(cx - s * 0.12, cy + s * 0.04, -1.25, s * 0.28, f * 1.05);  // thumb
    // The folded fingers are short parallel bars, each starting further right and lower than the
    // one before.
    for (int i = 0; i < 3; ++i)
        bar(cx + s * (0.02 + i * 0.085), cy - s * 0.02 + i * s * 0.04, 0.9, s * 0.17, f * 0.95);
    cairo_save(cr);
    cairo_translate(cr, cx + s * 0.04, cy + s * 0.06);
    cairo_rotate(cr, 0.55);
    artkit::RoundedRect(cr, -s * 0.17, -s * 0.15, s * 0.34, s * 0.42, s * 0.12);  // palm and wrist
    cairo_restore(cr);
    // The parts overlap as in HandPath, so the winding rule is needed here too.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    SetColour(cr, palette::kSlate, 0.55);
    cairo_set_line_width(cr, 8);
    cairo_stroke_preserve(cr);
    FillBlend(cr, palette::kOffWhite, FromHex(0xDCCFBB), 0, s);
    // FillBlend left the hand in the path; the arrows would otherwise be stroked together with its
    // outline.
    cairo_new_path(cr);
    // Arrows pointing away from the two tips, along the fingers.
    SetColour(cr, palette::kAmber);
    cairo_set_line_width(cr, 8);
    auto arrow = [&](double x, double y, double angle) {
        // Points up in its own frame before the turn. The arrows only add to the path; one stroke
        // after both calls paints them.
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, angle);
        cairo_move_to(cr, 0, s * 0.02);
        cairo_line_to(cr, 0, -s * 0.09);
        cairo_move_to(cr, -s * 0.045, -s * 0.045);
        cairo_line_to(cr, 0, -s * 0.09);
        cairo_line_to(cr, s * 0.045, -s * 0.045);
        cairo_restore(cr);
    };
    // The direction at an angle is (sin, -cos) because y points down. Each arrow starts 0.08 of
    // the side, about 20 pixels, past its finger's length: 0.52 against 0.44 for the index, 0.36
    // against 0.28 for the thumb. The start points and angles repeat those of the bars, so a moved
    // finger needs its arrow moved as well.
    arrow(cx - s * 0.06 + std::sin(0.55) * s * 0.52, cy - s * 0.05 - std::cos(0.55) * s * 0.52, 0.55);
    arrow(cx - s * 0.12 + std::sin(-1.25) * s * 0.36, cy + s * 0.04 - std::cos(-1.25) * s * 0.36, -1.25);
    cairo_stroke(cr);
    c.SavePng(file);
}

// Writes three separate pictures, each in its own block with its own canvas. The radii leave room
// for half the line width, so no ring is cut at the picture's edge.
void Circles(const std::string& folder) {
    {
        Canvas c(kCircleSize, kCircleSize);
        cairo_t* cr = c.cr();
        const double r = kCircleSize / 2.0;
        // Fainter in the middle, 0.08, than at the rim, 0.28, so what lies beneath stays visible
        // through the centre.
        cairo_pattern_t* g = cairo_pattern_create_radial(r, r, 0, r, r, r - 4);
        cairo_pattern_add_color_stop_rgba(g, 0, palette::kOffWhite.r, palette::kOffWhite.g,
                                          palette::kOffWhite.b, 0.08);
        cairo_pattern_add_color_stop_rgba(g, 1, palette::kOffWhite.r, palette::kOffWhite.g,
                                          palette::kOffWhite.b, 0.28);
        cairo_arc(cr, r, r, r - 4, 0, 2 * kPi);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        SetColour(cr, palette::kOffWhite, 0.7);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        c.SavePng(folder + "/zoom_circle.png");
    }
    {
        Canvas c(kCircleSize, kCircleSize);
        cairo_t* cr = c.cr();
        const double r = kCircleSize / 2.0;
        cairo_arc(cr, r, r, r - 6, 0, 2 * kPi);
        SetColour(cr, palette::kOffWhite, 0.45);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        c.SavePng(folder + "/outer_circle.png");
    }
    {
        Canvas c(kTouchSize, kTouchSize);
        cairo_t* cr = c.cr();
        const double r = kTouchSize / 2.0;
        // The dot has a radius of about 20 pixels. Filling it clears the path, so the ring below
        // starts afresh; its outer edge lies near 42 of the 48 available.
        cairo_arc(cr, r, r, r * 0.42, 0, 2 * kPi);
        SetColour(cr, palette::kAmber, 0.9);
        cairo_fill(cr);
        cairo_arc(cr, r, r, r * 0.82, 0, 2 * kPi);
        SetColour(cr, palette::kAmber, 0.45);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        c.SavePng(folder + "/touch_mark.png");
    }
}

// Snow lying along a top edge: a drift with a wavy crest, a few lumps and falling flakes.
void SnowCap(const std::string& file, uint64_t seed) {
    Canvas c(kSnowWidth, kSnowHeight);
    cairo_t* cr = c.cr();
    // Noise and generator share one seed, so that seed alone settles both the crest and the
    // scallops.
    const artkit::Noise noise(seed);
    artkit::Rng rng(seed);
    const double base = kSnowHeight * 0.62;
    // The outline starts at the left on the base line, follows the crest to the right, then
    // returns along the underside, so it closes into one shape.
    cairo_move_to(cr, 0, base);
    for (int x = 0; x <= kSnowWidth; x += 4) {
        // The crest lies on average 21.6 pixels above the base; with noise between -1 and 1 it
        // stays 2.4 to 40.8 above, so it does not cross the underside. The fixed second coordinate
        // makes the noise a curve in x.
        const double crest = base - kSnowHeight * (0.18 + 0.16 * noise.Fractal(x / 90.0, 0.5, 3));
        cairo_line_to(cr, x, crest);
    }
    cairo_line_to(cr, kSnowWidth, base);
    // The underside hangs in soft scallops over the edge.
    for (int x = kSnowWidth; x > 0;) {
        const int w = rng.Between(38, 70);
        const double drop = kSnowHeight * rng.Uniform(0.08, 0.22);
        // Works from right to left. The last scallop is cut to end at x = 0, so with x = 30 and w
        // = 50 it stops at the left edge and not at -20. With both control points at `drop`, the
        // curve hangs three quarters of it below the base.
        cairo_curve_to(cr, x - w * 0.2, base + drop, x - w * 0.8, base + drop, std::max(0, x - w), base);
        x -= w;
    }
    cairo_close_path(cr);
    // Shadow, blend and outline all use the same path: SoftShadow puts it back and FillBlend keeps
    // it, and the final stroke uses it up.
    SoftShadow(cr, 0, 3, 4, 0.18);
    FillBlend(cr, FromHex(0xFFFFFF), FromHex(0xD7E2EC), 0, kSnowHeight);
    SetColour(cr, FromHex(0xB9C8D6), 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    for (int i = 0; i < 9; ++i) {
        cairo_arc(cr, rng.Uniform(10, kSnowWidth - 10), rng.Uniform(6, kSnowHeight * 0.3),
                  rng.Uniform(1.5, 3.5), 0, 2 * kPi);
        SetColour(cr, FromHex(0xFFFFFF), 0.85);
        cairo_fill(cr);
    }
    c.SavePng(file);
}

void Snowflake(const std::string& file) {
    Canvas c(kFlakeSize, kFlakeSize);
    cairo_t* cr = c.cr();
    const double r = kFlakeSize / 2.0;
    // With the origin at the centre, each arm is the same upright drawing turned by another 60
    // degrees.
    cairo_translate(cr, r, r);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 3.5);
    SetColour(cr, FromHex(0xFFFFFF), 0.95);
    for (int i = 0; i < 6; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * kPi / 3);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 0, -r * 0.86);
        cairo_move_to(cr, 0, -r * 0.5);
        cairo_line_to(cr, -r * 0.2, -r * 0.68);
        cairo_move_to(cr, 0, -r * 0.5);
        cairo_line_to(cr, r * 0.2, -r * 0.68);
        cairo_restore(cr);
    }
    // The six arms are one path and one stroke, so the centre, where they meet, is painted once
    // and gets no denser than the arms.
    cairo_stroke(cr);
    c.SavePng(file);
}

// kind indexes the colour tables directly for 0 to 2, so it must not be negative; 3 and above give
// the pair. The fourth colour is used only for the second heart of that pair.
void HeartPicture(const std::string& file, int kind) {
    Canvas c(kHeartSize, kHeartSize);
    cairo_t* cr = c.cr();
    const double s = kHeartSize;
    static const Rgb tops[] = {FromHex(0xE56A7E), FromHex(0xF4B24C), FromHex(0xF19BB0), FromHex(0xF7C35A)};
    static const Rgb bottoms[] = {FromHex(0xB63A52), FromHex(0xC47F1E), FromHex(0xC9657F), FromHex(0xD9534F)};
    auto one = [&](double cx, double cy, double size, int colour) {
        Heart(cr, cx, cy, size);
        SoftShadow(cr, 2, 4, 4, 0.3);
        FillBlend(cr, tops[colour], bottoms[colour], cy - size / 2, cy + size / 2);
        // The heart's path is still there after the blend and would be filled again together with
        // the highlight.
        cairo_new_path(cr);
        // A highlight on the upper left lobe.
        cairo_save(cr);
        cairo_translate(cr, cx - size * 0.2, cy - size * 0.18);
        cairo_rotate(cr, -0.6);
        // Flattens the circle into an ellipse. As the scale comes after the rotation, the
        // flattening follows the tilted axis.
        cairo_scale(cr, 1, 0.55);
        cairo_arc(cr, 0, 0, size * 0.12, 0, 2 * kPi);
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
        cairo_fill(cr);
    };
    if (kind < 3) {
        one(s / 2, s * 0.52, s * 0.78, kind);
    } else {
        // The rare one: two hearts together, with a sparkle.
        one(s * 0.4, s * 0.58, s * 0.6, 0);
        // Drawn second, so this smaller heart and its shadow lie over the first.
        one(s * 0.62, s * 0.44, s * 0.5, 3);
        Star(cr, s * 0.84, s * 0.18, s * 0.1, s * 0.035);
        SetColour(cr, FromHex(0xFFF4D6));
        cairo_fill(cr);
    }
    c.SavePng(file);
}

}  // namespace

// Each word serves three ends: the file name, the seed of the layout and the choice of motif. A
// word added here needs a branch in Motif, or it gets the gem that "treasure" uses.
std::vector<std::string> ThemeWords() {
    return {"nature", "event", "art", "world", "animal", "architecture", "food", "treasure"};
}

// The pictures go to two places: most under `tree`, the free pack's ground and gift under
// `resources`.
void WriteMenuArt(const std::string& tree, const std::string& resources) {
    // The rate-us banner: a card with five stars at its right; the screen sets the words and buttons.
    {
        Canvas c(kRateWidth, kRateHeight);
        cairo_t* cr = c.cr();
        artkit::RoundedRect(cr, 0, 0, kRateWidth, kRateHeight, 48);
        // Ground paints without bounds, so the clip is what keeps the card's corners round.
        cairo_clip(cr);
        Ground(cr, kRateWidth, kRateHeight, kRateWidth * 0.78, kRateHeight * 0.5, palette::kAmber, 0.07);
        for (int i = 0; i < 5; ++i) {
            // Stars stand 135 pixels apart, from x = 1080 to 1620, on a shallow arch: the sine is
            // 0 at both ends and 1 in the middle, which lifts the third star by 19 pixels.
            const double x = kRateWidth * 0.6 + i * 135,
                         y = kRateHeight * (0.5 - 0.04 * std::sin(i * kPi / 4));
            Star(cr, x, y, 56, 24);
            SoftShadow(cr, 3, 6, 6, 0.35);
            FillBlend(cr, FromHex(0xF6BE5E), palette::kAmberDeep, y - 56, y + 56);
            // Star adds to the current path, so without this each new star would shade and fill
            // the earlier ones again.
            cairo_new_path(cr);
        }
        cairo_reset_clip(cr);
        // The clip is gone by now, and an inset of half the line width keeps the 3 pixel border
        // inside the picture.
        artkit::RoundedRect(cr, 1.5, 1.5, kRateWidth - 3, kRateHeight - 3, 47);
        SetColour(cr, palette::kSlateLight, 0.8);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        c.SavePng(tree + "/rateus_bg.png");
    }
    ComingSoon(tree + "/comingsoon.jpg", kCellWidth, kCellHeight);
    ComingSoon(tree + "/comingsoon_small.jpg", kSmallComingWidth, kSmallComingHeight);
    // The daily free picture, waiting for its thumbnail: a picture with the day's sun.
    {
        Canvas c(kCellWidth, kCellHeight);
        cairo_t* cr = c.cr();
        Ground(cr, kCellWidth, kCellHeight, kCellWidth * 0.5, kCellHeight * 0.45, palette::kTeal, 0.10);
        PictureFrame(cr, kCellWidth * 0.5, kCellHeight * 0.5, kCellWidth * 0.56, kCellHeight * 0.5, 0.28);
        // Recomputes the place of PictureFrame's sun from the frame's centre and its 0.56 x 0.5
        // size: about (374, 195) with a radius of 23.5. A change to the frame's numbers above must
        // be made here too.
        cairo_arc(cr, kCellWidth * 0.5 + kCellWidth * 0.56 * 0.22,
                  kCellHeight * 0.5 - kCellHeight * 0.5 * 0.24, kCellWidth * 0.56 * 0.07, 0, 2 * kPi);
        SetColour(cr, palette::kAmber, 0.85);
        cairo_fill(cr);
        c.SavePng(tree + "/otherAssets/free_image_bg.png");
    }
    // A premium picture, waiting for its thumbnail: wrapped as a gift.
    {
        Canvas c(kCellWidth, kCellHeight);
        cairo_t* cr = c.cr();
        Ground(cr, kCellWidth, kCellHeight, kCellWidth * 0.5, kCellHeight * 0.5, palette::kAmber, 0.10);
        // Gift in line-art mode draws with this colour and width, so both must be set before the
        // call.
        SetColour(cr, palette::kOffWhite, 0.28);
        cairo_set_line_width(cr, 7);
        Gift(cr, kCellWidth * 0.5, kCellHeight * 0.54, kCellWidth * 0.34, false);
        c.SavePng(tree + "/otherAssets/gift_bg.png");
    }
    // A free pack's preview cell: a warm ground with confetti, and the gift that sits on it.
    {
        Canvas c(kCellWidth, kCellHeight);
        cairo_t* cr = c.cr();
        Ground(cr, kCellWidth, kCellHeight, kCellWidth * 0.5, kCellHeight * 0.5, palette::kAmber, 0.18);
        Confetti(cr, kCellWidth, kCellHeight, 46, artkit::Hash({kUiSeed, 7}), 0.35);
        c.SavePng(resources + "/templates/s_gift_bg.png");
    }
    {
        Canvas c(kGiftSize, kGiftSize);
        // On a canvas of its own with no ground, so the gift can be laid over the confetti cell.
        Gift(c.cr(), kGiftSize * 0.5, kGiftSize * 0.56, kGiftSize * 0.66, true);
        c.SavePng(resources + "/templates/s_gift.png");
    }
}

void WriteThemes(const std::string& tree) {
    for (const std::string& theme : ThemeWords()) Theme(theme, tree + "/RecommendedBG/" + theme + ".png");
}

// Writes the window icon, the tutorial hands and circles, the seasonal pictures and the board's
// frame, all below `resources`.
void WriteInterfaceArt(const std::string& resources) {
    // The window icon: an amber piece on a slate tile.
    {
        Canvas c(kIconSize, kIconSize);
        cairo_t* cr = c.cr();
        artkit::RoundedRect(cr, 8, 8, kIconSize - 16, kIconSize - 16, 52);
        SoftShadow(cr, 0, 4, 5, 0.35);
        FillBlend(cr, palette::kSlateLight, palette::kSlateDeep, 8, kIconSize - 8);
        // Drops the tile's path, which FillBlend kept, before the piece is drawn.
        cairo_new_path(cr);
        // Centred a little left of and below the middle, because the tabs stick out at the top and
        // right and would make the piece look off-centre.
        AmberPiece(cr, kIconSize * 0.47, kIconSize * 0.53, kIconSize * 0.46, 8);
        c.SavePng(resources + "/icon.png");
    }
    const std::string tutorial = resources + "/ui/tutorial";
    Hand(tutorial + "/hand_right.png", false, false);
    Hand(tutorial + "/hand_right_shadow.png", false, true);
    Hand(tutorial + "/hand_left.png", true, false);
    Hand(tutorial + "/hand_left_shadow.png", true, true);
    PinchHand(tutorial + "/hand_pinch.png");
    Circles(tutorial);
    const std::string seasonal = resources + "/ui/seasonal";
    // Seeds built from 100, 101 and 102 give each of the three caps its own crest and scallops.
    for (int i = 0; i < 3; ++i)
        SnowCap(seasonal + "/snow_top_" + std::to_string(i) + ".png", artkit::Hash({kUiSeed, 100u + i}));
    Snowflake(seasonal + "/snowflake.png");
    for (int i = 0; i < 4; ++i) HeartPicture(seasonal + "/heart_" + std::to_string(i) + ".png", i);
    // The board's frame: a soft light line and its rounded corner, stretched and turned by the board.
    {
        Canvas c(kFrameLineWidth, kFrameLineLength);
        cairo_t* cr = c.cr();
        // The alpha changes only across the 8 pixels, 0 to 0.55 and back, and not along the
        // length, so the line can be stretched without showing it.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, kFrameLineWidth, 0);
        const Rgb w = palette::kOffWhite;
        cairo_pattern_add_color_stop_rgba(g, 0, w.r, w.g, w.b, 0);
        cairo_pattern_add_color_stop_rgba(g, 0.5, w.r, w.g, w.b, 0.55);
        cairo_pattern_add_color_stop_rgba(g, 1, w.r, w.g, w.b, 0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        c.SavePng(resources + "/ui/board/frame_line.png");
    }
    {
        Canvas c(kFrameCornerSize, kFrameCornerSize);
        cairo_t* cr = c.cr();
        // The top-left corner: a quarter round joining a line from the right and one from below.
        cairo_arc(cr, kFrameCornerSize, kFrameCornerSize, kFrameCornerSize - kFrameLineWidth / 2.0, kPi,
                  1.5 * kPi);
        // The arc has its centre at (24, 24) and radius 24 - 4 = 20, so it ends at (4, 24) and
        // (24, 4), the middle of the 8 pixel line. Colour and alpha match the line's peak.
        SetColour(cr, palette::kOffWhite, 0.55);
        cairo_set_line_width(cr, kFrameLineWidth / 2.0);
        cairo_stroke(cr);
        c.SavePng(resources + "/ui/board/frame_corner.png");
    }
}

}  // namespace art
