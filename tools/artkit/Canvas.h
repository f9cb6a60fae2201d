#pragma once
// A picture being drawn: a Cairo ARGB surface with its context, written out as PNG or JPG through
// SDL2_image. Cairo keeps colours premultiplied; the files get straight alpha, as the game reads.
#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "artkit/Colour.h"

namespace artkit {

class Canvas {
  public:
    Canvas(int width, int height);
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    ~Canvas();

    int width() const { return width_; }
    int height() const { return height_; }
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }

    // Fills every pixel, opaque, from a function of its centre (x right, y down, in pixels).
    // Rows are shared among threads: the function must not keep state between calls.
    void Paint(const std::function<Rgb(double x, double y)>& colourAt);

    // Straight (not premultiplied) RGBA of a pixel, 0 to 255.
    struct Pixel {
        uint8_t r, g, b, a;
    };
    Pixel At(int x, int y) const;

    // Writes the picture; parent folders are made. Throws std::runtime_error naming the file.
    void SavePng(const std::filesystem::path& file) const;
    void SaveJpg(const std::filesystem::path& file, int quality) const;

  private:
    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Sets the source colour with an opacity.
inline void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// A rectangle with round corners as the current path.
void RoundedRect(cairo_t* cr, double x, double y, double width, double height, double radius);

// Writes straight RGBA rows (top row first) as PNG; parent folders are made. Throws on failure.
void SaveRgbaPng(const std::filesystem::path& file, const uint8_t* rgba, int width, int height);

}  // namespace artkit
