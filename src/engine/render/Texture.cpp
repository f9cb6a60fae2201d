#include "engine/render/Texture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/render/PictureHeader.h"
#include "platform/AtomicFile.h"
#include "platform/Log.h"

namespace engine {

using platform::ErrorKind;
using platform::MakeError;
using platform::Result;
using platform::Status;

namespace {

uint64_t NextTextureId() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// An SDL stream that appends what is written to a byte vector: SDL has memory streams only of a
// fixed size, and an encoded picture's size is not known in advance.
SDL_RWops* VectorWriter(std::vector<uint8_t>* out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = out;
    rw->hidden.unknown.data2 = nullptr;
    rw->size = [](SDL_RWops* ctx) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1)->size());
    };
    // Encoders only append; seeking answers with the end so that a "tell" works.
    rw->seek = [](SDL_RWops* ctx, Sint64, int) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1)->size());
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ctx, const void* data, size_t size, size_t count) -> size_t {
        auto* v = static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1);
        const auto* p = static_cast<const uint8_t*>(data);
        v->insert(v->end(), p, p + size * count);
        return count;
    };
    rw->close = [](SDL_RWops* ctx) -> int {
        SDL_FreeRW(ctx);
        return 0;
    };
    return rw;
}

// A surface that borrows the texture's pixels; valid while the texture is unchanged.
SurfacePtr BorrowSurface(const Texture& t) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color*>(t.pixels().data()), t.width(),
                                                         t.height(), 32, t.width() * 4,
                                                         SDL_PIXELFORMAT_RGBA32));
}

// Through a hidden temporary that a kill leaves for the start's sweep, never under the real name.
// Not flushed to the platter: a picture lost to a power cut is fetched or made again.
Status WriteFileReplacing(const std::string& path, const std::vector<uint8_t>& bytes) {
    auto written = platform::WriteFileAtomically(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
        {.durable = false});
    if (!written) return written.error();
    return {};
}

}  // namespace

Texture::Texture(int width, int height, Color fill)
    : width_(std::clamp(width, 1, kMaxSide)),
      height_(std::clamp(height, 1, kMaxSide)),
      id_(NextTextureId()),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill) {}

TexturePtr Texture::Create(int width, int height, Color fill) {
    return std::make_shared<Texture>(width, height, fill);
}

Result<TexturePtr> Texture::Load(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec)
        return MakeError(ec == std::errc::no_such_file_or_directory ? ErrorKind::NotFound : ErrorKind::Io,
                         "cannot read picture " + path + ": " + ec.message());
    if (size > kMaxFileBytes) {
        return MakeError(ErrorKind::TooLarge,
                         "picture " + path + " is too large (" + std::to_string(size) + " bytes)");
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        return MakeError(ErrorKind::Io, "cannot read picture " + path);
    }
    return Decode(bytes, path);
}

Result<TexturePtr> Texture::Decode(std::span<const uint8_t> bytes, const std::string& origin) {
    using R = Result<TexturePtr>;
    if (bytes.size() > kMaxFileBytes)
        return MakeError(ErrorKind::TooLarge,
                         origin + " is too large (" + std::to_string(bytes.size()) + " bytes)");
    const auto header = ReadPictureHeader(bytes);
    if (!header) return MakeError(ErrorKind::Corrupt, origin + " is not a PNG or JPEG picture");
    if (header->width == 0 || header->height == 0 || header->width > kMaxSide || header->height > kMaxSide) {
        const bool empty = header->width == 0 || header->height == 0;
        return MakeError(empty ? ErrorKind::Corrupt : ErrorKind::TooLarge,
                         origin + " claims " + std::to_string(header->width) + " x " +
                             std::to_string(header->height) + " pixels; at most " + std::to_string(kMaxSide) +
                             " a side is accepted");
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return MakeError(ErrorKind::Io, origin + ": " + SDL_GetError());
    SurfacePtr decoded(IMG_LoadTyped_RW(rw, 1, header->format == PictureFormat::Png ? "PNG" : "JPG"));
    if (!decoded) return MakeError(ErrorKind::Corrupt, origin + " cannot be decoded: " + IMG_GetError());
    // The decoder must agree with the header we bounded; anything else is a file to distrust.
    if (decoded->w != static_cast<int>(header->width) || decoded->h != static_cast<int>(header->height)) {
        return MakeError(ErrorKind::Corrupt, origin + " decodes to a size its header does not claim");
    }
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return MakeError(ErrorKind::Io, origin + " cannot be converted: " + SDL_GetError());
    auto texture = Create(rgba->w, rgba->h);
    auto out = texture->editPixels();
    SDL_LockSurface(rgba.get());
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(out.data() + static_cast<size_t>(y) * rgba->w,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba.get());
    return R(texture);
}

Result<std::vector<uint8_t>> Texture::encodePng() const {
    using R = Result<std::vector<uint8_t>>;
    auto surface = BorrowSurface(*this);
    if (!surface) return MakeError(ErrorKind::Io, std::string("cannot encode PNG: ") + SDL_GetError());
    std::vector<uint8_t> bytes;
    SDL_RWops* rw = VectorWriter(&bytes);
    if (!rw || IMG_SavePNG_RW(surface.get(), rw, 1) != 0) {
        return MakeError(ErrorKind::Io, std::string("cannot encode PNG: ") + IMG_GetError());
    }
    return R(std::move(bytes));
}

Result<std::vector<uint8_t>> Texture::encodeJpg(int quality) const {
    using R = Result<std::vector<uint8_t>>;
    auto surface = BorrowSurface(*this);
    if (!surface) return MakeError(ErrorKind::Io, std::string("cannot encode JPEG: ") + SDL_GetError());
    std::vector<uint8_t> bytes;
    SDL_RWops* rw = VectorWriter(&bytes);
    if (!rw || IMG_SaveJPG_RW(surface.get(), rw, 1, std::clamp(quality, 1, 100)) != 0 || bytes.empty()) {
        return MakeError(ErrorKind::Io, std::string("cannot encode JPEG: ") + IMG_GetError());
    }
    return R(std::move(bytes));
}

Status Texture::savePng(const std::string& path) const {
    auto bytes = encodePng();
    if (!bytes) return MakeError(bytes.kind(), path + ": " + bytes.message());
    return WriteFileReplacing(path, *bytes);
}

Status Texture::saveJpg(const std::string& path, int quality) const {
    auto bytes = encodeJpg(quality);
    if (!bytes) return MakeError(bytes.kind(), path + ": " + bytes.message());
    return WriteFileReplacing(path, *bytes);
}

Color Texture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return colors::kTransparent;
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Texture::setPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = c;
    ++version_;
}

std::span<Color> Texture::editPixels() {
    ++version_;
    return pixels_;
}

void Texture::fill(Color c) {
    std::fill(pixels_.begin(), pixels_.end(), c);
    ++version_;
}

void Texture::copyFrom(const Texture& source, PixelRect from, int toX, int toY) {
    // Clip the source rectangle to the source, moving the target with it.
    if (from.x < 0) {
        toX -= from.x;
        from.w += from.x;
        from.x = 0;
    }
    if (from.y < 0) {
        toY -= from.y;
        from.h += from.y;
        from.y = 0;
    }
    from.w = std::min(from.w, source.width_ - from.x);
    from.h = std::min(from.h, source.height_ - from.y);
    // Then clip to this texture.
    if (toX < 0) {
        from.x -= toX;
        from.w += toX;
        toX = 0;
    }
    if (toY < 0) {
        from.y -= toY;
        from.h += toY;
        toY = 0;
    }
    from.w = std::min(from.w, width_ - toX);
    from.h = std::min(from.h, height_ - toY);
    if (from.w <= 0 || from.h <= 0) return;
    for (int row = 0; row < from.h; ++row) {
        // memmove: the source may be this very texture.
        std::memmove(&pixels_[static_cast<size_t>(toY + row) * width_ + toX],
                     &source.pixels_[static_cast<size_t>(from.y + row) * source.width_ + from.x],
                     static_cast<size_t>(from.w) * sizeof(Color));
    }
    ++version_;
}

TexturePtr Texture::crop(PixelRect rect) const {
    const int x0 = std::clamp(rect.x, 0, width_);
    const int y0 = std::clamp(rect.y, 0, height_);
    const int x1 = std::clamp(rect.x + rect.w, x0, width_);
    const int y1 = std::clamp(rect.y + rect.h, y0, height_);
    auto out = Create(std::max(1, x1 - x0), std::max(1, y1 - y0));
    out->copyFrom(*this, {x0, y0, x1 - x0, y1 - y0}, 0, 0);
    return out;
}

}  // namespace engine
