/*
 * Wraps a Cairo ARGB32 picture that is filled pixel by pixel or drawn on through its context, then
 * written out as PNG or JPEG through SDL_image. Cairo keeps colour multiplied by alpha in 32-bit
 * words, while the writers hand SDL plain byte rows, so both savers read through At, which undoes
 * the multiplication. Failure to create the picture or write a file is thrown as
 * std::runtime_error.
 */
#include "artkit/Canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace artkit {

namespace {

uint8_t ToByte(double v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

void MakeParent(const std::filesystem::path& file) {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
}

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
                                 " picture");
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

// Replaces the whole picture with opaque colour. Several threads call colourAt at once and in no
// fixed row order, so it must not change shared state without locking, nor let an exception
// escape, which would end the program.
void Canvas::Paint(const std::function<Rgb(double x, double y)>& colourAt) {
    cairo_surface_flush(surface_);
    uint8_t* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    // hardware_concurrency may return 0 when the count is unknown; the clamp still leaves one
    // worker.
    const int threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            // Rows are interleaved: with 4 threads, worker 1 takes rows 1, 5, 9 and so on, so no
            // two write the same pixel.
            for (int y = t; y < height_; y += threads) {
                auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
                for (int x = 0; x < width_; ++x) {
                    // Samples at the pixel's centre, so x runs from 0.5 to width - 0.5.
                    const Rgb c = colourAt(x + 0.5, y + 0.5);
                    row[x] = 0xFF000000u | (uint32_t{ToByte(c.r)} << 16) | (uint32_t{ToByte(c.g)} << 8) |
                             uint32_t{ToByte(c.b)};
                }
            }
        });
    }
    for (auto& w : workers) w.join();
    // Cairo must be told that the pixels changed behind its back, or later drawing could use stale
    // contents.
    cairo_surface_mark_dirty(surface_);
}

// Returns straight, unmultiplied colour. The caller keeps x and y inside the picture.
Canvas::Pixel Canvas::At(int x, int y) const {
    cairo_surface_flush(surface_);
    const uint8_t* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    const uint32_t v = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride)[x];
    const uint32_t a = v >> 24;
    // Adding a / 2 rounds to nearest: stored 64 at alpha 128 gives 16384 / 128 = 128. Alpha 0
    // holds no colour and would divide by zero, so it yields 0.
    auto straight = [a](uint32_t c) { return static_cast<uint8_t>(a == 0 ? 0 : (c * 255 + a / 2) / a); };
    return Pixel{straight((v >> 16) & 0xFF), straight((v >> 8) & 0xFF), straight(v & 0xFF),
                 static_cast<uint8_t>(a)};
}

void SaveRgbaPng(const std::filesystem::path& file, const uint8_t* rgba, int width, int height) {
    MakeParent(file);
    // The surface borrows the caller's pixels without copying or freeing them.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), width, height, 32,
                                                          width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface || IMG_SavePNG(surface.get(), file.c_str()) != 0)
        throw std::runtime_error("cannot write " + file.string() + ": " + SDL_GetError());
}

void Canvas::SavePng(const std::filesystem::path& file) const {
    std::vector<uint8_t> rgba(static_cast<size_t>(width_) * height_ * 4);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Pixel p = At(x, y);
            uint8_t* out = &rgba[(static_cast<size_t>(y) * width_ + x) * 4];
            out[0] = p.r, out[1] = p.g, out[2] = p.b, out[3] = p.a;
        }
    }
    SaveRgbaPng(file, rgba.data(), width_, height_);
}

// Alpha is dropped, not blended onto a background, so a half-clear pixel is saved at its full
// straight colour.
void Canvas::SaveJpg(const std::filesystem::path& file, int quality) const {
    MakeParent(file);
    std::vector<uint8_t> rgb(static_cast<size_t>(width_) * height_ * 3);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Pixel p = At(x, y);
            uint8_t* out = &rgb[(static_cast<size_t>(y) * width_ + x) * 3];
            out[0] = p.r, out[1] = p.g, out[2] = p.b;
        }
    }
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), width_, height_, 24, width_ * 3,
                                                          SDL_PIXELFORMAT_RGB24));
    if (!surface || IMG_SaveJPG(surface.get(), file.c_str(), quality) != 0)
        throw std::runtime_error("cannot write " + file.string() + ": " + SDL_GetError());
}

// Only adds a closed path; the caller fills or strokes it. cairo_arc joins each corner to the last
// with a line, which makes the straight sides.
void RoundedRect(cairo_t* cr, double x, double y, double width, double height, double radius) {
    // Limits the radius so corners can't overlap: a 10 by 4 box asked for radius 5 gets 2, making
    // its short ends half circles.
    const double r = std::min({radius, width / 2, height / 2});
    const double q = std::numbers::pi / 2;
    // Without a new sub-path, a line would run from any current point to the first corner.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + width - r, y + r, r, -q, 0);
    cairo_arc(cr, x + width - r, y + height - r, r, 0, q);
    cairo_arc(cr, x + r, y + height - r, r, q, 2 * q);
    cairo_arc(cr, x + r, y + r, r, 2 * q, 3 * q);
    cairo_close_path(cr);
}

}  // namespace artkit
