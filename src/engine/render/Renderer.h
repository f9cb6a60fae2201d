#pragma once
// Draws a frame's DrawList into a window (or a surface) with SDL's renderer: the device's screen
// scaled and letterboxed into the output at the output's own resolution. Keeps a GPU copy of
// every texture it draws, made when first needed and refreshed when the texture's pixels change;
// the copy goes soon after its texture does.
//
// An unchanged list is not drawn again: draw() compares the list with the last one it showed and,
// when they are equal and the output has not changed size, neither draws nor presents. The counts
// in stats() let tests see that.
#include <SDL2/SDL.h>

#include <glm/vec2.hpp>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/ScreenFit.h"
#include "engine/render/Texture.h"
#include "platform/Result.h"

namespace engine {

struct RenderStats {
    uint64_t frames = 0;         // calls to draw()
    uint64_t presents = 0;       // frames drawn and shown
    uint64_t skipped = 0;        // frames equal to the last one shown, not drawn again
    uint64_t passes = 0;         // times a list was drawn: presents plus read-backs
    uint64_t geometryCalls = 0;  // batches handed to SDL
    uint64_t uploads = 0;        // GPU copies made or refreshed
};

class Renderer {
  public:
    // Over a window (SDL picks the GPU renderer; with SDL_VIDEODRIVER=offscreen that is OpenGL
    // with no display). `software` asks for SDL's software renderer instead.
    static platform::Result<std::unique_ptr<Renderer>> ForWindow(SDL_Window* window, glm::ivec2 deviceSize,
                                                                 bool vsync, bool software = false);
    // Into a surface with SDL's software renderer; needs no video driver at all. The surface must
    // outlive the renderer.
    static platform::Result<std::unique_ptr<Renderer>> ForSurface(SDL_Surface* target, glm::ivec2 deviceSize);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws and presents the list; answers false, drawing nothing, when it equals the last one
    // shown and the output is the same size.
    bool draw(const DrawList& list);
    // The next draw() draws even an unchanged list (the window was uncovered or lost its pixels).
    void invalidate();

    glm::ivec2 deviceSize() const { return deviceSize_; }
    glm::ivec2 outputSize() const;
    // Device to window pixels and back, for the output as it is now.
    ScreenFit fit() const;

    // The last list shown, drawn again off screen and read back: the whole window with its bars,
    // or the device's screen at its own resolution. For tests and shots only.
    platform::Result<TexturePtr> readWindow();
    platform::Result<TexturePtr> readDevice();
    // The device's screen as a PNG.
    platform::Status shot(const std::string& path);

    // The device's screen is cleared to `screen` and the bars beside it to `bars`.
    void setClearColors(Color screen, Color bars);

    const RenderStats& stats() const { return stats_; }
    size_t gpuTextureCount() const { return gpu_.size(); }
    SDL_Renderer* sdl() const { return renderer_; }

  private:
    struct GpuTexture {
        std::weak_ptr<Texture> owner;
        SDL_Texture* texture = nullptr;  // none: the GPU refused it, and it is not drawn
        uint64_t version = 0;
        int width = 0;
        int height = 0;
    };

    Renderer(SDL_Renderer* renderer, glm::ivec2 deviceSize);
    void render(const DrawList& list, const ScreenFit& fit);
    platform::Result<TexturePtr> readBack(const ScreenFit& fit, glm::ivec2 size);
    // The GPU copy for a command's texture, or nothing when it cannot be made.
    SDL_Texture* gpuCopy(const DrawCommand& command);
    void drawTriangles(SDL_Texture* texture, std::span<const int> indices);
    void dropUnused();

    SDL_Renderer* renderer_;
    glm::ivec2 deviceSize_;
    Color screenColor_ = colors::kBlack;
    Color barColor_ = colors::kBlack;
    std::unordered_map<uint64_t, GpuTexture> gpu_;
    std::vector<SDL_Vertex> scratch_;
    DrawList last_;
    bool lastValid_ = false;
    glm::ivec2 lastOutput_{0, 0};
    bool geometryFailureLogged_ = false;
    RenderStats stats_;
};

}  // namespace engine
