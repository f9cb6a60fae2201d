// tessora-review: pictures for looking at the art. For every board template the masks laid in
// their cells and cut from a test picture exactly as the board cuts them (once assembled, once
// spread apart), a close-up of cut pieces with the game's shadow, and a contact sheet of every
// other picture the build makes.
#include <SDL.h>
#include <SDL_image.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "artkit/Canvas.h"
#include "artkit/Colour.h"
#include "board/BoardTemplates.h"
#include "masks/CutPreview.h"

namespace fs = std::filesystem;
using artkit::Rgb;
namespace palette = artkit::palette;

namespace {

constexpr int kSheetWidth = 1600;  // widest review picture
constexpr double kSpread = 0.5;    // gap between spread-out pieces, as a share of the step
constexpr int kThumbBox = 220;     // contact sheet cell
constexpr int kLabelHeight = 30;

// SDL delivers rows top first and FromTopFirst turns them over. RGBA32 means the byte order R, G,
// B, A on every machine, so the bytes can be copied whatever the file's own format was.
masks::Image Load(const fs::path& file) {
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) throw std::runtime_error("cannot read " + file.string() + ": " + IMG_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!rgba) throw std::runtime_error("cannot convert " + file.string());
    // Rows are packed to exactly w * 4 bytes here, while an SDL surface may pad each row up to its
    // pitch, so they are copied one at a time.
    std::vector<uint8_t> rows(static_cast<size_t>(rgba->w) * rgba->h * 4);
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch, rgba->w * 4,
                    &rows[y * rgba->w * 4]);
    masks::Image image = masks::FromTopFirst(rows.data(), rgba->w, rgba->h);
    SDL_FreeSurface(rgba);
    return image;
}

// A Cairo surface (premultiplied, top row first) of a bottom-first straight-alpha image.
cairo_surface_t* ToSurface(const masks::Image& image) {
    // The caller owns the returned surface and must call cairo_surface_destroy on it.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
    uint8_t* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < image.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < image.width; ++x) {
            // Row 0 of the surface is the top, row 0 of the image the bottom: at height 100,
            // surface row 0 reads image row 99.
            const uint8_t* p = image.At(x, image.height - 1 - y);
            const uint32_t a = p[3];
            // Cairo expects colour already multiplied by alpha; straight values would give bright
            // fringes on half-transparent edges. Adding 127 rounds to the nearest value: 200 at
            // alpha 128 gives 25727 / 255 = 100.
            auto pm = [a](uint32_t c) { return (c * a + 127) / 255; };
            // ARGB32 is a native-endian 32-bit word, so it is put together with shifts and not
            // byte by byte.
            row[x] = (a << 24) | (pm(p[0]) << 16) | (pm(p[1]) << 8) | pm(p[2]);
        }
    }
    // Tells Cairo that the pixels were written directly; without it Cairo may go on using content
    // it has cached.
    cairo_surface_mark_dirty(s);
    return s;
}

// A bright picture with straight lines and round shapes, so a misplaced piece or a seam shows.
masks::Image TestPicture(int width, int height) {
    artkit::Canvas canvas(width, height);
    cairo_t* cr = canvas.cr();
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.20, 0.45, 0.80);
    cairo_pattern_add_color_stop_rgb(sky, 0.6, 0.95, 0.75, 0.45);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.35, 0.55, 0.25);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    const double u = width / 18.0;
    cairo_set_source_rgb(cr, 1.0, 0.85, 0.3);
    cairo_arc(cr, width * 0.72, height * 0.3, u * 2.2, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
    for (int i = 0; i < 7; ++i) {
        cairo_set_source_rgb(cr, 0.15 + 0.1 * i, 0.3, 0.55 - 0.05 * i);
        cairo_arc(cr, u * (1.5 + 2.3 * i), height * (0.72 + 0.04 * (i % 3)), u * (1.3 + 0.2 * (i % 4)), 0,
                  2 * std::numbers::pi);
        cairo_fill(cr);
    }
    cairo_set_line_width(cr, std::max(1.0, width / 900.0));
    cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
    // Line i climbs by 0.05 * width * i from left to right, from 5% of the width at i = 1 to 55%
    // at i = 11, so the piece edges meet lines at many angles.
    for (int i = 1; i < 12; ++i) {
        cairo_move_to(cr, 0, height * i / 12.0 + width * 0.02 * i);
        cairo_line_to(cr, width, height * i / 12.0 - width * 0.03 * i);
    }
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.8, 0.1, 0.2);
    cairo_rectangle(cr, width * 0.1, height * 0.1, u * 3, u * 2);
    cairo_fill(cr);
    std::vector<uint8_t> rows(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto p = canvas.At(x, y);
            uint8_t* o = &rows[(static_cast<size_t>(y) * width + x) * 4];
            o[0] = p.r, o[1] = p.g, o[2] = p.b, o[3] = 255;
        }
    return masks::FromTopFirst(rows.data(), width, height);
}

// Shrinks to kSheetWidth but never enlarges: a source of 3200 x 2000 is saved at 1600 x 1000, one
// 1200 wide keeps its size. Only the width is limited; the height follows.
void SaveScaled(cairo_surface_t* source, int width, int height, const fs::path& file) {
    const double scale = std::min(1.0, static_cast<double>(kSheetWidth) / width);
    artkit::Canvas out(static_cast<int>(width * scale), static_cast<int>(height * scale));
    // The scale has to be set before the source, because Cairo places a source by the transform in
    // force when it is set. The filter below belongs to that source and so has to come after it.
    cairo_scale(out.cr(), scale, scale);
    cairo_set_source_surface(out.cr(), source, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(out.cr()), CAIRO_FILTER_BEST);
    cairo_paint(out.cr());
    out.SavePng(file);
    std::printf("%s\n", file.c_str());
}

// Draws each piece onto both canvases in one pass, so a mask is loaded and cut once for the two
// pictures. A mask that cannot be read makes Load throw, which ends the whole run.
void ReviewBoard(const board::BoardTemplate& t, const fs::path& masksRoot, const fs::path& out) {
    const masks::Image picture = TestPicture(t.pictureWidth, t.pictureHeight);
    const std::string name =
        std::string(board::QualityFolder(t.quality)) + "-" + std::to_string(t.pieceCount);
    const fs::path folder = masksRoot / board::QualityFolder(t.quality) / std::to_string(t.pieceCount);
    const int gapX = static_cast<int>(kSpread * t.pieceHorizontalDistance);
    const int gapY = static_cast<int>(kSpread * t.pieceVerticalDistance);
    const int margin = t.tileWidth;
    // Each column adds one gap. The extra tile width leaves room for the parts of border tiles
    // that lie outside their cells, half of it before the first column.
    const int spreadW = t.pictureWidth + gapX * t.columns + margin,
              spreadH = t.pictureHeight + gapY * t.rows + margin;
    artkit::Canvas assembled(t.pictureWidth, t.pictureHeight), spread(spreadW, spreadH);
    for (artkit::Canvas* c : {&assembled, &spread}) {
        artkit::SetColour(c->cr(), palette::kSlateDeep);
        cairo_paint(c->cr());
    }
    for (int id = 0; id < t.pieceCount; ++id) {
        // Ids run along the rows, and row 0 is the bottom one, since bottom grows with r. On a
        // board of 7 columns, id 9 would be column 2, row 1.
        const int c = id % t.columns, r = id / t.columns;
        const masks::Image piece =
            masks::CutPiece(t, Load(folder / (std::to_string(id) + ".png")), picture, c, r);
        cairo_surface_t* s = ToSurface(piece);
        // The piece image's bottom-left corner sits at the cell's corner less the margins.
        const int left = c * t.pieceHorizontalDistance - t.marginX;
        const int bottom = r * t.pieceVerticalDistance - t.marginY;
        // Turns bottom-up board coordinates into Cairo's top-down ones, for the tile's top edge.
        // With a picture 1000 high, a tile of 200 and bottom = -50 this gives 850, so the tile's
        // lowest 50 rows fall outside the canvas.
        cairo_set_source_surface(assembled.cr(), s, left, t.pictureHeight - bottom - t.tileWidth);
        cairo_paint(assembled.cr());
        cairo_set_source_surface(spread.cr(), s, left + gapX * c + margin / 2,
                                 spreadH - (bottom + gapY * r + margin / 2) - t.tileWidth);
        cairo_paint(spread.cr());
        // Drops this function's reference; Cairo keeps its own for as long as the surface is a
        // canvas's current source.
        cairo_surface_destroy(s);
    }
    SaveScaled(assembled.surface(), assembled.width(), assembled.height(),
               out / ("assembled-" + name + ".png"));
    SaveScaled(spread.surface(), spreadW, spreadH, out / ("spread-" + name + ".png"));
}

// Two neighbouring cut pieces of the classic board, lifted apart, over the default background with
// the shadow the game gives a lifted piece (a half-black copy 6 units down-right).
void ReviewCloseUp(const fs::path& assets, const fs::path& out) {
    // The lookup is dereferenced unchecked, so the template table has to keep a 42-piece HD board.
    // The folder and the ids below are tied to that board as well.
    const board::BoardTemplate t = *board::FindBoardTemplate(42, board::Quality::HD);
    const masks::Image picture = TestPicture(t.pictureWidth, t.pictureHeight);
    const fs::path folder = assets / "art/assets-HD/HD/42";
    const int w = 1800, h = 740;
    artkit::Canvas canvas(w, h);
    cairo_t* cr = canvas.cr();
    const fs::path background = assets / "art/otherAssets/Backgrounds/d.jpg";
    if (fs::exists(background)) {
        cairo_surface_t* bg = ToSurface(Load(background));
        cairo_set_source_surface(cr, bg, 0, 0);
        cairo_paint(cr);
        cairo_surface_destroy(bg);
    } else {
        artkit::SetColour(cr, palette::kSlate);
        cairo_paint(cr);
    }
    const int ids[] = {8, 9, 15};
    const double scale = 1.3;
    for (int i = 0; i < 3; ++i) {
        const int id = ids[i], c = id % t.columns, r = id / t.columns;
        const masks::Image piece =
            masks::CutPiece(t, Load(folder / (std::to_string(id) + ".png")), picture, c, r);
        cairo_surface_t* s = ToSurface(piece);
        const double x = 20 + i * 590, y = 60 + (i == 1 ? 40 : 0);
        const double lift = i == 1 ? 6 : 3;
        cairo_save(cr);
        // Translation comes before scaling, so x and y are canvas pixels. The lift is in board
        // units and has to be scaled by hand: 6 * 1.3 = 7.8 pixels.
        cairo_translate(cr, x + lift * scale, y + lift * scale);
        cairo_scale(cr, scale, scale);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
        // Takes just the alpha of the surface and paints the half-black source through it, which
        // gives a silhouette of the piece. It has to come before the piece, which then covers most
        // of it.
        cairo_mask_surface(cr, s, 0, 0);
        cairo_restore(cr);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(s);
    }
    canvas.SavePng(out / "closeup.png");
    std::printf("%s\n", (out / "closeup.png").c_str());
}

void ContactSheet(const std::vector<fs::path>& roots, const fs::path& file) {
    std::vector<fs::path> pictures;
    for (const fs::path& root : roots) {
        // A root that does not exist is skipped rather than ending the run.
        if (!fs::exists(root)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const fs::path& p = entry.path();
            const std::string ext = p.extension().string();
            if (!entry.is_regular_file() || (ext != ".png" && ext != ".jpg")) continue;
            const std::string s = p.string();
            // Leaves out the piece masks, which ReviewBoard shows. The whole path is searched,
            // root included, and with forward slashes.
            if (s.find("/HD/") != std::string::npos || s.find("/SD/") != std::string::npos) continue;
            pictures.push_back(p);
        }
    }
    // Directory iteration has no fixed order; sorting keeps the sheet the same from run to run.
    std::sort(pictures.begin(), pictures.end());
    const int columns = kSheetWidth / kThumbBox;
    // Rounds up: 1600 / 220 gives 7 columns, so 15 pictures need (15 + 6) / 7 = 3 rows.
    const int rows = static_cast<int>((pictures.size() + columns - 1) / columns);
    artkit::Canvas sheet(columns * kThumbBox, std::max(1, rows) * (kThumbBox + kLabelHeight));
    cairo_t* cr = sheet.cr();
    // A checker shows where pictures are transparent.
    for (int y = 0; y < sheet.height(); y += 16)
        for (int x = 0; x < sheet.width(); x += 16) {
            artkit::SetColour(cr, ((x + y) / 16) % 2 ? artkit::FromHex(0x50545A) : artkit::FromHex(0x63676D));
            cairo_rectangle(cr, x, y, 16, 16);
            cairo_fill(cr);
        }
    cairo_select_font_face(cr, "Inter", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 12);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const int x = static_cast<int>(i % columns) * kThumbBox;
        const int y = static_cast<int>(i / columns) * (kThumbBox + kLabelHeight);
        const masks::Image image = Load(pictures[i]);
        cairo_surface_t* s = ToSurface(image);
        // Leaves at least 6 pixels free on each side and never enlarges. A picture of 1040 x 520
        // is scaled by 208 / 1040 = 0.2 to 208 x 104 and centred at offsets 6 and 58.
        const double scale = std::min(1.0, (kThumbBox - 12.0) / std::max(image.width, image.height));
        cairo_save(cr);
        cairo_translate(cr, x + (kThumbBox - image.width * scale) / 2,
                        y + (kThumbBox - image.height * scale) / 2);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(s);
        // The strip is painted over the checker before its text. A label too long for its cell
        // runs into the next one, whose own strip then covers the excess.
        artkit::SetColour(cr, palette::kSlateDeep);
        cairo_rectangle(cr, x, y + kThumbBox, kThumbBox, kLabelHeight);
        cairo_fill(cr);
        artkit::SetColour(cr, palette::kOffWhite);
        cairo_move_to(cr, x + 6, y + kThumbBox + 19);
        const std::string label = pictures[i].parent_path().filename().string() + "/" +
                                  pictures[i].filename().string() + " " + std::to_string(image.width) + "x" +
                                  std::to_string(image.height);
        cairo_show_text(cr, label.c_str());
    }
    sheet.SavePng(file);
    std::printf("%s\n", file.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Renders review sheets of the built art"};
    fs::path assets, out;
    app.add_option("--assets", assets, "the built assets folder")->required();
    app.add_option("--out", out, "where the review pictures go")->required();
    // On bad arguments or a help request this macro returns from main with the parser's exit code.
    CLI11_PARSE(app, argc, argv);
    try {
        fs::create_directories(out);
        // ReviewBoard adds the quality folder and the count itself, so the path passed here stops
        // one level above them.
        for (const board::BoardTemplate& t : board::kBoardTemplates)
            ReviewBoard(t, assets / "art" / (t.quality == board::Quality::HD ? "assets-HD" : "assets-NHD"),
                        out);
        ReviewCloseUp(assets, out);
        ContactSheet({assets / "art/otherAssets", assets / "resources"}, out / "contact-sheet.png");
        // Lets the leak checker of the sanitizer build see the font caches go.
        cairo_debug_reset_static_data();
        // Has to follow the Cairo reset, since Cairo's cached fonts still refer to fontconfig
        // data. The drawing functions have returned by now and released their surfaces, which the
        // reset requires.
        FcFini();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tessora-review: %s\n", e.what());
        return 1;
    }
    return 0;
}
