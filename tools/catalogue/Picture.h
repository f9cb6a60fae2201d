#pragma once
// Pictures as the catalogue build handles them: decoded with SDL_image, cropped and scaled with
// Cairo (a window of the target's shape, so nothing is ever stretched), and encoded as JPEG.
#include <memory>
#include <string>
#include <vector>

#include <cairo.h>

#include "Source.h"

namespace catalogue {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// Where a crop of `target`'s shape lies in a source of `source` size, for a focus (fractions of the
// source) and a zoom of at least 1. The window keeps the target's proportions and stays inside the
// source.
struct Window {
    double x = 0, y = 0, width = 0, height = 0;
};
Window CropWindow(Size source, Size target, double focusX, double focusY, double zoom);

// Decodes a JPEG or PNG into an opaque surface (transparency is laid over black). Throws with the
// path when the file cannot be read.
Surface Load(const std::string& path);

// The crop of `window` scaled to `target`.
Surface Crop(cairo_surface_t* source, const Window& window, Size target);

// A crop of the picture's own focus and zoom.
Surface CropPicture(cairo_surface_t* source, const Picture& picture, Size target);

// Encodes as JPEG (quality 0-100). The same surface always gives the same bytes.
std::vector<unsigned char> EncodeJpeg(cairo_surface_t* surface, int quality);

Size SizeOf(cairo_surface_t* surface);

// A banner for the featured carousel: the picture, darkened softly from the left where the banner's
// label and title are printed, so light text reads on any picture.
void ShadeForText(cairo_surface_t* banner);

// A banner of a pack group: the members' pictures side by side, parted by thin dark lines.
Surface Collage(const std::vector<cairo_surface_t*>& pictures, Size target);

}  // namespace catalogue
