/*
 * Turns picture files into finished JPEG bytes by way of Cairo image surfaces. Load yields an
 * opaque 32-bit surface, CropWindow works out which part of it to keep, and Crop scales that part
 * to the target size. Collage builds a banner from several such crops, and ShadeForText darkens a
 * surface in place, so it has to run before EncodeJpeg. Surfaces returned here are owned by the
 * caller, while raw surface pointers passed in are only borrowed. Failures of SDL and failed
 * surface creation are thrown as runtime errors.
 */
#include "Picture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace catalogue {

namespace {

constexpr double kShadeStrength = 0.55;   // darkness at the banner's left edge
constexpr double kShadeReach = 0.62;      // share of the width the shade fades over
constexpr double kCollageGap = 6;         // pixels between the pictures of a group's banner
constexpr double kCollageGapGrey = 0.11;  // the slate of the lines between them

// Cairo reports a failed creation through the status of the surface it returns, never through a
// null pointer, so new surfaces pass through here before their pixels are touched.
void Check(cairo_surface_t* s, const std::string& what) {
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(what + ": " + cairo_status_to_string(cairo_surface_status(s)));
}

// SDL_RWops that appends to a byte vector, so JPEGs are encoded in memory and written only when
// they differ from what is on disk.
struct Sink {
    std::vector<unsigned char>* out;
};

Sint64 SinkSize(SDL_RWops* rw) {
    return Sint64(static_cast<Sink*>(rw->hidden.unknown.data1)->out->size());
}
// The sink can only append: any seek reports the current end and moves nothing, so it suits an
// encoder that writes straight through.
Sint64 SinkSeek(SDL_RWops* rw, Sint64, int) {
    return SinkSize(rw);
}
size_t SinkRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}
// SDL expects the number of objects written, not bytes; returning count reports complete success.
size_t SinkWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* out = static_cast<Sink*>(rw->hidden.unknown.data1)->out;
    const auto* bytes = static_cast<const unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size * count);
    return count;
}
// Frees the SDL_RWops alone. The Sink and its vector live on EncodeJpeg's stack and must outlast
// this call.
int SinkClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

// Takes the largest window of the target's shape, shrinks it by the zoom, centres it on the focus
// and pushes it back inside. For a 1600x1200 source, a 400x400 target, focus (0.9, 0.5) and zoom
// 2, the window starts as 1200x1200 and becomes 600x600; x would be 1440 - 300 = 1140 but is held
// at 1000, and y is 300. Target and source heights must not be zero.
Window CropWindow(Size source, Size target, double focusX, double focusY, double zoom) {
    const double aspect = double(target.width) / target.height;
    Window w;
    if (double(source.width) / source.height > aspect) {
        w.height = source.height;
        w.width = source.height * aspect;
    } else {
        w.width = source.width;
        w.height = source.width / aspect;
    }
    // A zoom below 1 would make the window larger than the source and turn the upper bounds of the
    // clamps below negative.
    zoom = std::max(1.0, zoom);
    w.width /= zoom;
    w.height /= zoom;
    w.x = std::clamp(focusX * source.width - w.width / 2, 0.0, source.width - w.width);
    w.y = std::clamp(focusY * source.height - w.height / 2, 0.0, source.height - w.height);
    return w;
}

Surface Load(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) throw std::runtime_error(path + ": " + IMG_GetError());
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) throw std::runtime_error(path + ": " + SDL_GetError());
    Surface out(cairo_image_surface_create(CAIRO_FORMAT_RGB24, argb->w, argb->h));
    Check(out.get(), path);
    cairo_surface_flush(out.get());
    unsigned char* dst = cairo_image_surface_get_data(out.get());
    const int dstStride = cairo_image_surface_get_stride(out.get());
    // Rows are addressed through pitch and stride, since either library may pad a row beyond its
    // pixels.
    for (int y = 0; y < argb->h; ++y) {
        const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(argb->pixels) +
                                                            y * argb->pitch);
        auto* row = reinterpret_cast<uint32_t*>(dst + y * dstStride);
        for (int x = 0; x < argb->w; ++x) {
            const uint32_t p = src[x];
            // An opaque pixel is copied whole. With alpha 128, a red of 255 becomes 255 * 128 /
            // 255 = 128.
            const uint32_t a = p >> 24;
            if (a == 255) {
                row[x] = p;
                continue;
            }
            // Laid over black: each channel scaled by its alpha.
            auto ch = [&](int shift) { return (((p >> shift) & 0xFF) * a / 255) << shift; };
            row[x] = 0xFF000000u | ch(16) | ch(8) | ch(0);
        }
    }
    // Tells Cairo that the pixels were changed behind its back, so it does not draw from stale
    // cached contents.
    cairo_surface_mark_dirty(out.get());
    SDL_FreeSurface(argb);
    return out;
}

Size SizeOf(cairo_surface_t* surface) {
    return {cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)};
}

Surface Crop(cairo_surface_t* source, const Window& window, Size target) {
    Surface out(cairo_image_surface_create(CAIRO_FORMAT_RGB24, target.width, target.height));
    Check(out.get(), "crop");
    cairo_t* cr = cairo_create(out.get());
    // The scale must be set before the source, because Cairo fixes the pattern to the
    // transformation in force at that moment. A window 600 wide and a target 300 wide give 0.5,
    // and the offset brings the window's corner to (0, 0).
    cairo_scale(cr, target.width / window.width, target.height / window.height);
    cairo_set_source_surface(cr, source, -window.x, -window.y);
    cairo_pattern_t* pattern = cairo_get_source(cr);
    // GOOD filters down with a box of the right width; PAD keeps the edges from fading to black.
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(out.get());
    return out;
}

Surface CropPicture(cairo_surface_t* source, const Picture& picture, Size target) {
    return Crop(source, CropWindow(SizeOf(source), target, picture.focusX, picture.focusY, picture.zoom),
                target);
}

std::vector<unsigned char> EncodeJpeg(cairo_surface_t* surface, int quality) {
    // Pending drawing has to reach the memory before the pixels are read directly below.
    cairo_surface_flush(surface);
    const Size size = SizeOf(surface);
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 24, SDL_PIXELFORMAT_RGB24);
    if (!rgb) throw std::runtime_error(std::string("jpeg: ") + SDL_GetError());
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < size.height; ++y) {
        const auto* src = reinterpret_cast<const uint32_t*>(data + y * stride);
        auto* dst = static_cast<unsigned char*>(rgb->pixels) + y * rgb->pitch;
        for (int x = 0; x < size.width; ++x) {
            dst[3 * x] = uint8_t(src[x] >> 16);
            dst[3 * x + 1] = uint8_t(src[x] >> 8);
            dst[3 * x + 2] = uint8_t(src[x]);
        }
    }
    std::vector<unsigned char> bytes;
    Sink sink{&bytes};
    SDL_RWops* rw = SDL_AllocRW();
    rw->size = SinkSize;
    rw->seek = SinkSeek;
    rw->read = SinkRead;
    rw->write = SinkWrite;
    rw->close = SinkClose;
    // The callbacks find the byte vector through this pointer.
    rw->hidden.unknown.data1 = &sink;
    const int status = IMG_SaveJPG_RW(rgb, rw, 1, quality);
    // Freed before the status is tested, so a failed encoding releases the pixels too. The 1
    // passed above has already closed rw.
    SDL_FreeSurface(rgb);
    if (status != 0 || bytes.empty()) throw std::runtime_error(std::string("jpeg: ") + IMG_GetError());
    return bytes;
}

void ShadeForText(cairo_surface_t* banner) {
    const Size size = SizeOf(banner);
    cairo_t* cr = cairo_create(banner);
    // On a banner 1000 wide the fade ends at 620, with a darkness of 0.275 halfway at 310. Beyond
    // the end the gradient keeps its last stop, which is fully transparent.
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, size.width * kShadeReach, 0);
    cairo_pattern_add_color_stop_rgba(shade, 0, 0, 0, 0, kShadeStrength);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, 0);
    cairo_set_source(cr, shade);
    cairo_paint(cr);
    cairo_pattern_destroy(shade);
    cairo_destroy(cr);
    cairo_surface_flush(banner);
}

Surface Collage(const std::vector<cairo_surface_t*>& pictures, Size target) {
    if (pictures.empty()) throw std::runtime_error("a collage needs pictures");
    Surface out(cairo_image_surface_create(CAIRO_FORMAT_RGB24, target.width, target.height));
    Check(out.get(), "collage");
    cairo_t* cr = cairo_create(out.get());
    // The whole surface is filled first; what the panels leave uncovered becomes the dividing
    // lines.
    cairo_set_source_rgb(cr, kCollageGapGrey, kCollageGapGrey + 0.02, kCollageGapGrey + 0.05);
    cairo_paint(cr);
    const int n = int(pictures.size());
    // Three pictures on a width of 1200 give (1200 - 12) / 3 = 396, placed at 0, 402 and 804.
    const double panel = (target.width - kCollageGap * (n - 1)) / n;
    for (int i = 0; i < n; ++i) {
        // The crop needs whole pixels while the positions stay fractional: a panel of 295.5 is
        // cropped at 296, and any excess at the right edge falls off the surface.
        const Size panelSize{int(panel + 0.5), target.height};
        Surface piece = Crop(pictures[size_t(i)],
                             CropWindow(SizeOf(pictures[size_t(i)]), panelSize, 0.5, 0.5, 1), panelSize);
        cairo_set_source_surface(cr, piece.get(), i * (panel + kCollageGap), 0);
        cairo_paint(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(out.get());
    return out;
}

}  // namespace catalogue
