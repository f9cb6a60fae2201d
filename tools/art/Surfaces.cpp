/*
 * Paints each table surface pixel by pixel and writes it out as three pictures. A name picks a
 * function from a table built once and, hashed with a fixed seed, a noise field; the canvas then
 * asks that function for a colour at each pixel. Because the noise depends on the name alone,
 * separate canvases show stretches of one continuous pattern. The thumbnail is composed from the
 * finished background and panel canvases, so those two must be painted first.
 */
#include "art/Surfaces.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <stdexcept>

#include "artkit/Noise.h"
#include "artkit/Random.h"

namespace art {

using artkit::FromHex;
using artkit::Mix;
using artkit::Noise;
using artkit::Rgb;
using artkit::Shade;

namespace {

constexpr double kTau = 2 * std::numbers::pi;
constexpr int kJpgQuality = 90;
// Goes into the noise seed of each surface and into the per-plank random draws, so a new value
// changes the pattern of them all.
constexpr uint64_t kSurfaceSeed = 0x5EA7ull;
// The side panel is the surface in shade, with a soft shadow where it meets the board.
constexpr double kPanelShade = 0.78;
constexpr double kPanelShadowWidth = 28;
constexpr double kThumbRadius = 22;
// Share of the thumbnail's width given to the side panel: 176 * 0.16 is about 28 pixels.
constexpr double kThumbPanelShare = 0.16;

// Floor, unlike fmod, also wraps negative input upward: -0.25 gives 0.75, not -0.25. The ring and
// thread patterns need this to run on without a break where their argument drops below zero.
double Frac(double v) {
    return v - std::floor(v);
}

// One material: its colour at a pixel, from its own noise.
using Material = std::function<Rgb(const Noise& n, double x, double y)>;

// Two scales of noise push the brightness around 1: slow clouds about 260 pixels across, weighted
// by `mottle`, and fibre-sized fuzz at a fixed 4.5%. The shift of 300 makes the gradient noise
// sample a different place from the fractal noise, so the two do not line up.
Rgb Felt(Rgb base, double mottle, const Noise& n, double x, double y) {
    const double cloud = n.Fractal(x / 260, y / 260, 4);
    const double fuzz = n.Fractal(x / 2.1, y / 2.1, 2) * 0.6 + n.Gradient(x / 0.9 + 300, y / 0.9) * 0.4;
    return Shade(base, 1 + mottle * cloud + 0.045 * fuzz);
}

// Wood planks along x (horizontal) or y, with grain, rings, knots of tone and dark seams.
Rgb Planks(Rgb base, Rgb dark, double plankWidth, bool vertical, const Noise& n, double px, double py) {
    // From here on the code knows only across and along, so one body serves both directions.
    const double across = vertical ? px : py, along = vertical ? py : px;
    const int plank = static_cast<int>(std::floor(across / plankWidth));
    // The generator is made afresh for each pixel but seeded by the plank's index, so all pixels
    // of a plank draw the same tone, joint spacing and shift. Changing the order of the draws
    // changes every plank. Adding 1000 keeps small negative indices positive before the unsigned
    // cast.
    artkit::Rng rng(artkit::Hash({kSurfaceSeed, static_cast<uint64_t>(plank + 1000)}));
    const double tone = rng.Uniform(0.9, 1.08);
    const double jointEvery = rng.Uniform(700, 1300), jointShift = rng.Uniform(0, 1300);
    const double within = across - plank * plankWidth;
    const double a = along + jointShift;
    const double seg = std::floor(a / jointEvery);
    // Moves the noise to another place for each plank and each length, so the grain breaks at a
    // seam as it does between real boards. Plank 2, length 1 gives 74 + 113 = 187.
    const double offset = plank * 37.0 + seg * 113.0;
    const double warp = n.Fractal(a / 500 + offset, within / 90, 3) * 2.2;
    const double rings = Frac(within / 34 + warp + n.Fractal(a / 1400, offset, 2));
    // The sixth power narrows the sine to thin dark lines: at rings = 0.5 it is 1, at 0.25 already
    // only 0.125.
    const double ring = std::pow(std::sin(rings * std::numbers::pi), 6);
    const double grain = n.Fractal(a / 260 + offset, within / 2.6, 3);
    const double pores = n.Fractal(a / 45 + offset, within / 1.1, 2);
    Rgb c = Mix(Shade(base, tone * (1 + 0.05 * pores)), dark, 0.3 * ring + 0.14 * (0.5 + 0.5 * grain));
    // Seams between planks and between lengths: a narrow shadow with a faint lit lip.
    const double seam = std::min(within, plankWidth - within);
    // Distance to the nearer end of the current length, negative until the abs below. With
    // jointEvery = 1000 and a = 1003, seg is 1, |1003 - 1500| - 500 = -3, so the pixel lies 3 from
    // the joint.
    const double joint = std::abs(a - (seg + 0.5) * jointEvery) - jointEvery / 2;
    const double edge = std::min(seam, std::abs(joint));
    // The factor climbs from 0.55 on the seam to 0.99 at 2.2 pixels, so the shadow ends without a
    // visible step.
    if (edge < 2.2) c = Shade(c, 0.55 + 0.2 * edge);
    return c;
}

// Threads of a woven cloth: period in pixels, with slubs (thicker stretches) along the threads.
Rgb Weave(Rgb base, double period, double depth, const Noise& n, double x, double y) {
    const double wx = x / period, wy = y / period;
    const double cellX = std::floor(wx), cellY = std::floor(wy);
    // A checkerboard of cells decides which thread lies on top. Comparing with 0 also works for
    // negative sums, where an odd one leaves -1.
    const bool over = (static_cast<int>(cellX) + static_cast<int>(cellY)) % 2 == 0;
    const double thread =
        over ? std::sin(Frac(wy) * std::numbers::pi) : std::sin(Frac(wx) * std::numbers::pi);
    // The noise changes slowly along the thread and jumps from one thread to the next through the
    // 3.1 factor, so a thick stretch stays within its own thread.
    const double slub = over ? n.Fractal(cellY * 3.1, x / 70, 2) : n.Fractal(cellX * 3.1 + 50, y / 70, 2);
    const double cloud = n.Fractal(x / 380, y / 380, 3);
    // With depth 0.07 the thread term takes the brightness from 0.93 at a thread's edge to 1.042
    // on its crest.
    return Shade(base, 1 - depth + depth * 1.6 * thread + 0.05 * slub + 0.05 * cloud);
}

// Built on the first call and kept for the life of the program, so references into it stay valid.
// The keys must cover the names SurfaceNames returns, or painting one of them throws.
const std::map<std::string, Material>& Materials() {
    static const std::map<std::string, Material> materials = {
        // The default: deep slate felt, the game's own ground.
        {"d", [](const Noise& n, double x, double y) { return Felt(FromHex(0x28313C), 0.06, n, x, y); }},
        // Dark walnut planks.
        {"0", [](const Noise& n, double x,
                 double y) { return Planks(FromHex(0x43301F), FromHex(0x24170E), 192, false, n, x, y); }},
        // Green baize of a card table.
        {"1", [](const Noise& n, double x, double y) { return Felt(FromHex(0x1D3A30), 0.08, n, x, y); }},
        // Dusk-blue linen.
        {"2",
         [](const Noise& n, double x, double y) { return Weave(FromHex(0x394353), 3.2, 0.07, n, x, y); }},
        // Charcoal slate, split along its layers.
        {"3",
         [](const Noise& n, double x, double y) {
             const double layers = n.Fractal(x / 900, y / 120, 5);
             const double grain = n.Fractal(x / 3, y / 3, 2);
             // Cutting at zero before cubing drops the negative half, which would otherwise give
             // dark streaks; the cube then leaves just the strongest peaks.
             const double streak = std::pow(std::max(0.0, n.Fractal(x / 1500 + 7, y / 40, 3)), 3);
             return Shade(FromHex(0x2B3036), 1 + 0.07 * layers + 0.03 * grain + 0.5 * streak);
         }},
        // Roasted cork: granules of many browns.
        {"4",
         [](const Noise& n, double x, double y) {
             // Granules melt into one another; only a few gaps and pores show dark.
             const auto cells = n.Cellular(x / 5.5 + n.Gradient(x / 14, y / 14) * 0.6, y / 5.5);
             // The difference is near 0 on the border between two granules and reaches full
             // brightness at 0.25, which keeps the gaps narrow.
             const double gap = std::clamp((cells.second - cells.nearest) * 4, 0.0, 1.0);
             const Rgb tone = artkit::Mix(FromHex(0x43321F), FromHex(0x5A432E), cells.id);
             const double pore = std::max(0.0, n.Fractal(x / 2.5, y / 2.5, 2) - 0.45) * 0.5;
             return Shade(tone, (0.9 + 0.1 * gap) * (1 - pore) + 0.05 * n.Fractal(x / 220, y / 220, 3));
         }},
        // Deep green marble with pale, faint veins.
        {"5",
         [](const Noise& n, double x, double y) {
             const double flow = n.Fractal(x / 900, y / 900, 5) * 2.4;
             const double v = std::abs(std::sin((x * 0.6 + y) / 520 + flow));
             const double w =
                 std::abs(std::sin((x - y * 0.4) / 260 + n.Fractal(x / 400 + 9, y / 400, 4) * 1.6));
             // v and w are near 0 along winding lines, so high powers of 1 - v draw thin veins and
             // the fourth power a softer halo: at v = 0.1 they give 0.19 and 0.66. The sum can
             // reach 1.55, which the 0.22 below turns into a mix of at most 0.34.
             const double vein = std::pow(1 - v, 16) + 0.3 * std::pow(1 - v, 4) + 0.25 * std::pow(1 - w, 24);
             const double cloud = n.Fractal(x / 300 + 40, y / 300, 4);
             return Mix(Shade(FromHex(0x1D2A28), 1 + 0.1 * cloud), FromHex(0x6F8580), 0.22 * vein);
         }},
        // Indigo handmade paper with long fibres.
        {"6",
         [](const Noise& n, double x, double y) {
             const double fibre = n.Fractal(x / 40 + n.Gradient(y / 90, x / 90) * 3, y / 3, 3);
             const double pulp = n.Fractal(x / 140, y / 140, 4);
             const double tooth = n.Gradient(x / 1.3, y / 1.3);
             return Shade(FromHex(0x2D3349), 1 + 0.035 * fibre + 0.06 * pulp + 0.025 * tooth);
         }},
        // Oxblood leather with a pebbled grain.
        {"7",
         [](const Noise& n, double x, double y) {
             const auto cells = n.Cellular(x / 5.5, y / 5.5);
             // Clamped at 0.6 and divided by it, so pebble runs from 0 in the grooves to 1 on a
             // flat top.
             const double pebble = std::clamp(cells.second - cells.nearest, 0.0, 0.6) / 0.6;
             const double crease = std::pow(1 - std::abs(n.Fractal(x / 420, y / 420, 4)), 18);
             const double cloud = n.Fractal(x / 500, y / 500, 3);
             return Shade(FromHex(0x4A2528), 0.86 + 0.14 * pebble - 0.12 * crease + 0.07 * cloud);
         }},
        // Navy canvas, a coarser weave.
        {"8", [](const Noise& n, double x, double y) { return Weave(FromHex(0x233149), 6, 0.09, n, x, y); }},
        // Grey terrazzo with small chips of warm and cool stone.
        {"9",
         [](const Noise& n, double x, double y) {
             const Rgb ground = Shade(FromHex(0x3A3F46), 1 + 0.04 * n.Fractal(x / 3, y / 3, 2) +
                                                             0.04 * n.Fractal(x / 300, y / 300, 3));
             const auto cells = n.Cellular(x / 34, y / 34);
             const double edge = n.Gradient(x / 9, y / 9) * 0.08;
             // A chip shows only near its cell's centre, with a wobbling edge, and cells with an
             // id below 0.45 stay plain ground.
             if (cells.nearest + edge > 0.3 || cells.id < 0.45) return ground;
             static const Rgb chips[] = {FromHex(0x6A6257), FromHex(0x555F63), FromHex(0x4E463F),
                                         FromHex(0x6B5A45)};
             // The id doubles as a random pick of the stone: 0.6 * 97 = 58.2, cut to 58, leaves 2,
             // the third colour.
             return Mix(ground, chips[static_cast<int>(cells.id * 97) % 4], 0.85);
         }},
        // Grey-stained oak, long boards standing up.
        {"10", [](const Noise& n, double x,
                  double y) { return Planks(FromHex(0x413C35), FromHex(0x262320), 168, true, n, x, y); }},
        // Plum velvet with a soft sheen.
        {"11",
         [](const Noise& n, double x, double y) {
             const double sheen = n.Fractal(x / 800, y / 800, 3);
             const double pile = n.Fractal(x / 1.6, y / 1.6, 2);
             return Shade(FromHex(0x38253F), 0.92 + 0.16 * (0.5 + 0.5 * sheen) + 0.03 * pile);
         }},
    };
    return materials;
}

// A stable key of a name (std::hash may differ between library versions).
uint64_t NameKey(const std::string& name) {
    // Base-131 polynomial whose overflow wraps harmlessly in unsigned arithmetic: "10" gives 49 *
    // 131 + 48 = 6467. The unsigned char cast makes the result independent of whether char is
    // signed.
    uint64_t key = 0;
    for (char c : name) key = key * 131 + static_cast<unsigned char>(c);
    return key;
}

// An unknown name throws, so WriteSurface stops before it has saved anything.
const Material& MaterialOf(const std::string& name) {
    const auto it = Materials().find(name);
    if (it == Materials().end()) throw std::runtime_error("no background named " + name);
    return it->second;
}

}  // namespace

std::vector<std::string> SurfaceNames() {
    std::vector<std::string> names;
    for (int i = 0; i < 12; ++i) names.push_back(std::to_string(i));
    names.push_back("d");
    return names;
}

void PaintSurface(const std::string& name, artkit::Canvas& canvas, double originX) {
    const Material& material = MaterialOf(name);
    // Seeded by the name and not by originX, so board and panel agree on one pattern.
    const Noise noise(artkit::Hash({kSurfaceSeed, NameKey(name)}));
    canvas.Paint([&](double x, double y) { return artkit::Clamp(material(noise, x + originX, y)); });
}

void WriteSurface(const std::string& name, const std::string& root) {
    artkit::Canvas background(kBackgroundWidth, kBackgroundHeight);
    PaintSurface(name, background);
    // A gentle vignette keeps the eye on the board in the middle.
    cairo_t* cr = background.cr();
    // Clear within 691 pixels of the centre, then darker toward a radius of 1536. The corners lie
    // 1280 away and so get about 0.19 of black rather than the full 0.28.
    cairo_pattern_t* vignette =
        cairo_pattern_create_radial(kBackgroundWidth / 2.0, kBackgroundHeight / 2.0, kBackgroundHeight * 0.45,
                                    kBackgroundWidth / 2.0, kBackgroundHeight / 2.0, kBackgroundWidth * 0.75);
    cairo_pattern_add_color_stop_rgba(vignette, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(vignette, 1, 0, 0, 0, 0.28);
    cairo_set_source(cr, vignette);
    cairo_paint(cr);
    // The context holds its own reference to the pattern, so this gives up just ours.
    cairo_pattern_destroy(vignette);
    background.SaveJpg(root + "/Backgrounds/" + name + ".jpg", kJpgQuality);

    artkit::Canvas panel(kPanelWidth, kPanelHeight);
    // Starts at x = 2560, past the board's last column at 2047, so no stretch is shown twice.
    PaintSurface(name, panel, kBackgroundWidth + 512);
    cairo_t* pc = panel.cr();
    // Black at 0.22 leaves 0.78 of the brightness.
    cairo_set_source_rgba(pc, 0, 0, 0, 1 - kPanelShade);
    cairo_paint(pc);
    cairo_pattern_t* shadow = cairo_pattern_create_linear(0, 0, kPanelShadowWidth, 0);
    cairo_pattern_add_color_stop_rgba(shadow, 0, 0, 0, 0, 0.45);
    cairo_pattern_add_color_stop_rgba(shadow, 1, 0, 0, 0, 0);
    cairo_set_source(pc, shadow);
    cairo_rectangle(pc, 0, 0, kPanelShadowWidth, kPanelHeight);
    cairo_fill(pc);
    cairo_pattern_destroy(shadow);
    // The light edge line comes after the shadow, which would otherwise dim it.
    artkit::SetColour(pc, artkit::palette::kOffWhite, 0.10);
    cairo_rectangle(pc, 0, 0, 1.5, kPanelHeight);
    cairo_fill(pc);
    panel.SaveJpg(root + "/otherAssets/Borders/" + name + ".jpg", kJpgQuality);

    // The thumbnail: a rounded tile of the board's middle with the side panel at its right.
    artkit::Canvas thumb(kThumbSize, kThumbSize);
    cairo_t* tc = thumb.cr();
    artkit::RoundedRect(tc, 0, 0, kThumbSize, kThumbSize, kThumbRadius);
    cairo_clip(tc);
    // The tile shows a centred square of 1152 background pixels, shrunk to 176. The offsets below,
    // 448 and 192 in background pixels, bring that square's corner to the origin.
    const double scale = static_cast<double>(kThumbSize) / (kBackgroundHeight * 0.75);
    cairo_save(tc);
    cairo_scale(tc, scale, scale);
    cairo_set_source_surface(tc, background.surface(), -(kBackgroundWidth - kBackgroundHeight * 0.75) / 2,
                             -kBackgroundHeight * 0.125);
    // The filter belongs to the source pattern, so it has to be set after each new source.
    cairo_pattern_set_filter(cairo_get_source(tc), CAIRO_FILTER_BEST);
    cairo_paint(tc);
    cairo_restore(tc);
    const double strip = kThumbSize * kThumbPanelShare;
    cairo_save(tc);
    cairo_translate(tc, kThumbSize - strip, 0);
    // At twice the background's scale the panel is about 76 pixels wide, but the strip has room
    // for 28, so its left part with shadow and edge line shows and the rest falls off the canvas.
    cairo_scale(tc, scale * 2, scale * 2);
    cairo_set_source_surface(tc, panel.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(tc), CAIRO_FILTER_BEST);
    cairo_paint(tc);
    cairo_restore(tc);
    cairo_reset_clip(tc);
    // Inset by 1, the 2 pixel line lies wholly inside the tile; the clip is lifted first so that
    // it cannot shave the line.
    artkit::RoundedRect(tc, 1, 1, kThumbSize - 2, kThumbSize - 2, kThumbRadius - 1);
    artkit::SetColour(tc, artkit::palette::kOffWhite, 0.22);
    cairo_set_line_width(tc, 2);
    cairo_stroke(tc);
    thumb.SavePng(root + "/otherAssets/Background_thumbs/" + name + ".png");
}

}  // namespace art
