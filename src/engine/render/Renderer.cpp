#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Log.h"

namespace engine {

using platform::ErrorKind;
using platform::MakeError;
using platform::Result;
using platform::Status;

static_assert(sizeof(SDL_Vertex) == sizeof(Vertex), "draw list vertices must match SDL's");

namespace {

SDL_BlendMode ToSdl(BlendMode b) {
    return b == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// A device rectangle in window pixels, edges rounded to the nearest pixel so that two clips that
// meet in device pixels still meet on screen.
SDL_Rect ToWindowRect(const ScreenFit& fit, const ScreenRect& r) {
    const glm::vec2 a = fit.toWindow({r.x, r.y});
    const glm::vec2 b = fit.toWindow({r.x + r.w, r.y + r.h});
    const int x0 = static_cast<int>(std::lround(a.x)), y0 = static_cast<int>(std::lround(a.y));
    const int x1 = static_cast<int>(std::lround(b.x)), y1 = static_cast<int>(std::lround(b.y));
    return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

Result<std::unique_ptr<Renderer>> Renderer::ForWindow(SDL_Window* window, glm::ivec2 deviceSize, bool vsync,
                                                      bool software) {
    using R = Result<std::unique_ptr<Renderer>>;
    Uint32 flags = software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags | SDL_RENDERER_TARGETTEXTURE);
    // No GPU renderer that can draw into textures: settle for the software one, which always can.
    if (!r && !software) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) return MakeError(ErrorKind::Io, std::string("cannot create a renderer: ") + SDL_GetError());
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    spdlog::info("renderer {} for a {}x{} device screen", info.name, deviceSize.x, deviceSize.y);
    return R(std::unique_ptr<Renderer>(new Renderer(r, deviceSize)));
}

Result<std::unique_ptr<Renderer>> Renderer::ForSurface(SDL_Surface* target, glm::ivec2 deviceSize) {
    using R = Result<std::unique_ptr<Renderer>>;
    if (!target) return MakeError(ErrorKind::Io, "no surface to draw into");
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    if (!r)
        return MakeError(ErrorKind::Io, std::string("cannot create a software renderer: ") + SDL_GetError());
    return R(std::unique_ptr<Renderer>(new Renderer(r, deviceSize)));
}

Renderer::Renderer(SDL_Renderer* renderer, glm::ivec2 deviceSize)
    : renderer_(renderer), deviceSize_(glm::max(deviceSize, glm::ivec2(1))) {}

Renderer::~Renderer() {
    // GPU copies belong to the SDL renderer and must go before it.
    for (auto& [id, g] : gpu_) {
        if (g.texture) SDL_DestroyTexture(g.texture);
    }
    gpu_.clear();
    SDL_DestroyRenderer(renderer_);
}

glm::ivec2 Renderer::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {w, h};
}

ScreenFit Renderer::fit() const {
    return ScreenFit::Make(deviceSize_, outputSize());
}

void Renderer::invalidate() {
    lastValid_ = false;
}

void Renderer::setClearColors(Color screen, Color bars) {
    screenColor_ = screen;
    barColor_ = bars;
    invalidate();
}

bool Renderer::draw(const DrawList& list) {
    ++stats_.frames;
    const glm::ivec2 output = outputSize();
    if (lastValid_ && output == lastOutput_ && list == last_) {
        ++stats_.skipped;
        return false;
    }
    render(list, ScreenFit::Make(deviceSize_, output));
    SDL_RenderPresent(renderer_);
    ++stats_.presents;
    last_ = list;
    lastValid_ = true;
    lastOutput_ = output;
    dropUnused();
    return true;
}

void Renderer::render(const DrawList& list, const ScreenFit& fit) {
    ++stats_.passes;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, barColor_.r, barColor_.g, barColor_.b, barColor_.a);
    SDL_RenderClear(renderer_);
    const SDL_Rect screen = ToWindowRect(fit, {0, 0, fit.device.x, fit.device.y});
    SDL_SetRenderDrawColor(renderer_, screenColor_.r, screenColor_.g, screenColor_.b, screenColor_.a);
    SDL_RenderFillRect(renderer_, &screen);

    const auto vertices = list.vertices();
    scratch_.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const glm::vec2 p = fit.toWindow(vertices[i].position);
        const Color c = vertices[i].color;
        scratch_[i] = SDL_Vertex{{p.x, p.y}, {c.r, c.g, c.b, c.a}, {vertices[i].uv.x, vertices[i].uv.y}};
    }
    const auto indices = list.indices();
    for (const DrawCommand& cmd : list.commands()) {
        if (cmd.indexCount == 0) continue;
        SDL_Texture* texture = nullptr;
        if (cmd.texture) {
            texture = gpuCopy(cmd);
            if (!texture) continue;  // already logged; drawing it white would be worse
            SDL_SetTextureBlendMode(texture, ToSdl(cmd.blend));
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, ToSdl(cmd.blend));
        }
        // Nothing is drawn on the bars, whatever lies outside the device's screen.
        SDL_Rect clip = screen;
        if (cmd.clipped) {
            const SDL_Rect own = ToWindowRect(fit, cmd.clip);
            if (!SDL_IntersectRect(&own, &screen, &clip)) continue;
        }
        SDL_RenderSetClipRect(renderer_, &clip);
        drawTriangles(texture, indices.subspan(cmd.firstIndex, cmd.indexCount));
        ++stats_.geometryCalls;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void Renderer::drawTriangles(SDL_Texture* texture, std::span<const int> indices) {
    // SDL looks at every vertex it is handed, so each call gets only the run of vertices its own
    // indices use: a board of pieces with a texture each would otherwise cost the square of their
    // number. Long batches go in slices of whole triangles, in order, which draws the same.
    constexpr size_t kSlice = 3 * 512;
    int local[kSlice];
    for (size_t start = 0; start < indices.size(); start += kSlice) {
        const auto part = indices.subspan(start, std::min(kSlice, indices.size() - start));
        const auto [lo, hi] = std::minmax_element(part.begin(), part.end());
        for (size_t i = 0; i < part.size(); ++i) local[i] = part[i] - *lo;
        if (SDL_RenderGeometry(renderer_, texture, scratch_.data() + *lo, *hi - *lo + 1, local,
                               static_cast<int>(part.size())) != 0 &&
            !geometryFailureLogged_) {
            // Once: a driver that refuses one batch refuses them all, every frame.
            spdlog::error("cannot draw triangles: {}", SDL_GetError());
            geometryFailureLogged_ = true;
        }
    }
}

SDL_Texture* Renderer::gpuCopy(const DrawCommand& cmd) {
    const Texture& t = *cmd.texture;
    auto it = gpu_.find(t.id());
    if (it != gpu_.end() && (it->second.version == t.version() || !it->second.texture))
        return it->second.texture;
    if (it == gpu_.end()) {
        SDL_Texture* made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                              t.width(), t.height());
        if (!made) {
            // Remembered as refused, so that the error is logged once and not every frame.
            spdlog::error("cannot make a {}x{} GPU texture: {}", t.width(), t.height(), SDL_GetError());
            gpu_.emplace(t.id(), GpuTexture{cmd.texture, nullptr, t.version(), t.width(), t.height()});
            return nullptr;
        }
        SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
        it = gpu_.emplace(t.id(), GpuTexture{cmd.texture, made, 0, t.width(), t.height()}).first;
    }
    // Marked current even when the upload fails: the old pixels are shown, and logged once.
    it->second.version = t.version();
    if (SDL_UpdateTexture(it->second.texture, nullptr, t.pixels().data(), t.width() * 4) != 0) {
        spdlog::error("cannot upload a {}x{} texture: {}", t.width(), t.height(), SDL_GetError());
        return it->second.texture;
    }
    ++stats_.uploads;
    return it->second.texture;
}

void Renderer::dropUnused() {
    for (auto it = gpu_.begin(); it != gpu_.end();) {
        if (it->second.owner.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = gpu_.erase(it);
        } else {
            ++it;
        }
    }
}

Result<TexturePtr> Renderer::readBack(const ScreenFit& fit, glm::ivec2 size) {
    using R = Result<TexturePtr>;
    if (size.x < 1 || size.y < 1 || size.x > Texture::kMaxSide || size.y > Texture::kMaxSide) {
        return MakeError(ErrorKind::Io, "cannot read back " + std::to_string(size.x) + "x" +
                                            std::to_string(size.y) + " pixels");
    }
    // Drawn into a texture rather than the window's own buffer: after a present that buffer holds
    // nothing dependable, and an off-screen window keeps its first size however it is resized.
    SDL_Texture* target =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, size.x, size.y);
    if (!target)
        return MakeError(ErrorKind::Io, std::string("cannot make a read-back target: ") + SDL_GetError());
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, target) != 0) {
        SDL_DestroyTexture(target);
        return MakeError(ErrorKind::Io, std::string("cannot draw off screen: ") + SDL_GetError());
    }
    DrawList nothing;
    render(lastValid_ ? last_ : nothing, fit);
    auto out = Texture::Create(size.x, size.y);
    const int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out->editPixels().data(),
                                        size.x * 4);
    SDL_SetRenderTarget(renderer_, previous);
    SDL_DestroyTexture(target);
    dropUnused();
    if (rc != 0) return MakeError(ErrorKind::Io, std::string("cannot read pixels back: ") + SDL_GetError());
    return R(out);
}

Result<TexturePtr> Renderer::readWindow() {
    const glm::ivec2 size = outputSize();
    return readBack(ScreenFit::Make(deviceSize_, size), size);
}

Result<TexturePtr> Renderer::readDevice() {
    return readBack(ScreenFit::Make(deviceSize_, deviceSize_), deviceSize_);
}

Status Renderer::shot(const std::string& path) {
    auto picture = readDevice();
    if (!picture) return MakeError(picture.kind(), path + ": " + picture.message());
    return (*picture)->savePng(path);
}

}  // namespace engine
