#pragma once
// SceneDrawer: turns a World into one frame's DrawList, in the frame order of FrameOrder: each
// camera's clear colour and canvases, then the overlays. Every graphic draws through its canvas's
// view, cut to the masks above it and to its camera's viewport, faded by the canvas groups above it.
//
// A scene that has not changed since the last build is not walked again: build() compares the
// World's version (every move, switch and property change bumps it), the pixels of the textures
// the list draws, and the window's scale, and answers false when all are as they were. Tests step
// frames without building; the frame loop builds and hands the list to the renderer, which skips an
// equal list in its turn.
#include <cstdint>
#include <vector>

#include "engine/draw/SceneWalk.h"
#include "engine/render/DrawList.h"

namespace engine {

class TextRenderer;
class World;

struct DrawStats {
    std::uint64_t builds = 0;    // lists built anew
    std::uint64_t skipped = 0;   // calls to build() that found nothing changed
    std::uint64_t graphics = 0;  // graphics drawn in the last build
    std::uint64_t passes = 0;    // camera passes in the last build, the overlay included
};

class SceneDrawer {
  public:
    // Text is set through `text`; by default the process's shared text renderer.
    SceneDrawer();
    explicit SceneDrawer(TextRenderer& text);

    // Window pixels per device pixel: text is rasterised at the size it really has on screen.
    void setWindowScale(float scale);
    float windowScale() const { return windowScale_; }

    // Builds the frame's list when anything that shows has changed; answers whether it did.
    bool build(World& world);
    // The next build() builds even an unchanged scene.
    void invalidate() { valid_ = false; }
    const DrawList& list() const { return list_; }
    const DrawStats& stats() const { return stats_; }

  private:
    bool unchanged(const World& world) const;
    void drawPass(const FrameOrder& order, const CameraPass& pass);

    TextRenderer& text_;
    float windowScale_ = 1;
    DrawList list_;
    bool valid_ = false;
    std::uint64_t version_ = 0;
    float builtScale_ = 1;
    std::vector<WalkItem> items_;
    std::vector<const GraphicEffect*> effects_;
    DrawStats stats_;
};

}  // namespace engine
