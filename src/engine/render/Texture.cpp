#include "engine/render/Texture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <spng.h>
#include <turbojpeg.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include "platform/AtomicFile.h"
#include "platform/Log.h"

namespace engine {

using platform::Error;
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

constexpr std::array<uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr std::array<uint8_t, 3> kJpegStart{0xFF, 0xD8, 0xFF};  // start of image, then a marker
// Ancillary PNG chunks (text, colour profiles) are read and kept by the decoder though the game
// never looks at them; their inflated size is bounded, so a small file cannot swell into a big one.
constexpr size_t kMaxPngChunkCache = size_t{16} << 20;

// Why a picture of this claimed size is refused, or nothing when it is accepted.
std::optional<Error> SizeProblem(const std::string& origin, uint64_t width, uint64_t height) {
    if (width > 0 && height > 0 && width <= uint64_t{Texture::kMaxSide} &&
        height <= uint64_t{Texture::kMaxSide})
        return std::nullopt;
    const bool empty = width == 0 || height == 0;
    return MakeError(empty ? ErrorKind::Corrupt : ErrorKind::TooLarge,
                     origin + " claims " + std::to_string(width) + " x " + std::to_string(height) +
                         " pixels; at most " + std::to_string(Texture::kMaxSide) + " a side is accepted");
}

struct SpngDeleter {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};

Result<TexturePtr> DecodePng(std::span<const uint8_t> bytes, const std::string& origin) {
    std::unique_ptr<spng_ctx, SpngDeleter> ctx(spng_ctx_new(0));
    if (!ctx) return MakeError(ErrorKind::Io, origin + ": cannot start the PNG decoder");
    auto failed = [&](int code) {
        return MakeError(code == SPNG_ECHUNK_LIMITS ? ErrorKind::TooLarge : ErrorKind::Corrupt,
                         origin + " cannot be decoded: " + spng_strerror(code));
    };
    // The decoder refuses a larger header itself; the check below gives the reason in our words.
    if (int e = spng_set_image_limits(ctx.get(), Texture::kMaxSide, Texture::kMaxSide)) return failed(e);
    if (int e = spng_set_chunk_limits(ctx.get(), bytes.size(), kMaxPngChunkCache)) return failed(e);
    if (int e = spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size())) return failed(e);
    spng_ihdr ihdr{};
    if (int e = spng_get_ihdr(ctx.get(), &ihdr)) {
        // Past our limits; a side of 0 or past the format's own limit is damage, said below.
        if (e == SPNG_EUSER_WIDTH || e == SPNG_EUSER_HEIGHT) {
            // Read the claim again without our limits, only to say what it was.
            std::unique_ptr<spng_ctx, SpngDeleter> probe(spng_ctx_new(0));
            spng_ihdr claimed{};
            if (probe && spng_set_png_buffer(probe.get(), bytes.data(), bytes.size()) == 0 &&
                spng_get_ihdr(probe.get(), &claimed) == 0) {
                if (auto problem = SizeProblem(origin, claimed.width, claimed.height)) return *problem;
            }
            return MakeError(ErrorKind::TooLarge, origin + " claims more than " +
                                                      std::to_string(Texture::kMaxSide) + " pixels a side");
        }
        return failed(e);
    }
    if (auto problem = SizeProblem(origin, ihdr.width, ihdr.height)) return *problem;
    size_t size = 0;
    if (int e = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size)) return failed(e);
    auto texture = Texture::Create(static_cast<int>(ihdr.width), static_cast<int>(ihdr.height));
    auto out = texture->editPixels();
    if (size != out.size_bytes())
        return MakeError(ErrorKind::Corrupt, origin + " decodes to an unexpected size");
    if (int e = spng_decode_image(ctx.get(), out.data(), out.size_bytes(), SPNG_FMT_RGBA8, SPNG_DECODE_TRNS))
        return failed(e);
    return Result<TexturePtr>(texture);
}

struct TurboJpegDeleter {
    void operator()(void* handle) const { tjDestroy(handle); }
};

Result<TexturePtr> DecodeJpeg(std::span<const uint8_t> bytes, const std::string& origin) {
    std::unique_ptr<void, TurboJpegDeleter> tj(tjInitDecompress());
    if (!tj) return MakeError(ErrorKind::Io, origin + ": cannot start the JPEG decoder");
    auto failed = [&] {
        return MakeError(ErrorKind::Corrupt, origin + " cannot be decoded: " + tjGetErrorStr2(tj.get()));
    };
    // Reads the markers up to the first scan, as the decoding below does, and nothing more.
    int width = 0, height = 0, subsampling = 0, colourSpace = 0;
    if (tjDecompressHeader3(tj.get(), bytes.data(), static_cast<unsigned long>(bytes.size()), &width, &height,
                            &subsampling, &colourSpace) != 0)
        return failed();
    if (auto problem = SizeProblem(origin, static_cast<uint64_t>(std::max(width, 0)),
                                   static_cast<uint64_t>(std::max(height, 0))))
        return *problem;
    auto texture = Texture::Create(width, height);
    auto out = texture->editPixels();
    // A short or damaged stream is an error, not a picture padded with grey; so is a progressive
    // stream of endless scans, which would hold the decoder for minutes.
    const int flags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;
    if (tjDecompress2(tj.get(), bytes.data(), static_cast<unsigned long>(bytes.size()),
                      reinterpret_cast<unsigned char*>(out.data()), width, width * 4, height, TJPF_RGBA,
                      flags) != 0)
        return failed();
    return Result<TexturePtr>(texture);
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
    if (bytes.size() > kMaxFileBytes)
        return MakeError(ErrorKind::TooLarge,
                         origin + " is too large (" + std::to_string(bytes.size()) + " bytes)");
    // The first bytes choose the decoder and nothing else: each decoder reads the size itself, from
    // the same bytes it then decodes, so the size that is bounded is the size that is made.
    if (bytes.size() >= kPngSignature.size() &&
        std::memcmp(bytes.data(), kPngSignature.data(), kPngSignature.size()) == 0)
        return DecodePng(bytes, origin);
    if (bytes.size() >= kJpegStart.size() &&
        std::memcmp(bytes.data(), kJpegStart.data(), kJpegStart.size()) == 0)
        return DecodeJpeg(bytes, origin);
    return MakeError(ErrorKind::Corrupt, origin + " is not a PNG or JPEG picture");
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
