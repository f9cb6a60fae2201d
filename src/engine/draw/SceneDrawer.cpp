/*
 * Turns a World into a DrawList and rebuilds it only when something that shows has changed.
 * build() first asks unchanged(); if that fails, it collects the frame order and hands each pass
 * to drawPass(), which walks the canvas entries and lets graphics and their effects write into
 * list_. The version, texture and scale marks kept from the last build decide whether the next
 * call can skip.
 */
#include "engine/draw/SceneDrawer.h"

#include "engine/core/World.h"
#include "engine/draw/Camera.h"
#include "engine/draw/Canvas.h"
#include "engine/draw/Graphic.h"
#include "engine/draw/GraphicEffect.h"
#include "engine/draw/SharedText.h"

namespace engine {

SceneDrawer::SceneDrawer() : SceneDrawer(SharedText()) {}

SceneDrawer::SceneDrawer(TextRenderer& text) : text_(text) {}

void SceneDrawer::setWindowScale(float scale) {
    // Zero, negative and NaN scales all fail this test, so the last usable scale stays.
    if (scale > 0) windowScale_ = scale;
}

bool SceneDrawer::unchanged(const World& world) const {
    if (!valid_ || world.version() != version_ || builtScale_ != windowScale_) return false;
    // Pictures the game paints into (a cut piece, a downloaded picture) change their pixels
    // without moving anything.
    for (const DrawCommand& c : list_.commands())
        if (c.texture && c.texture->version() != c.textureVersion) return false;
    return true;
}

bool SceneDrawer::build(World& world) {
    if (unchanged(world)) {
        ++stats_.skipped;
        return false;
    }
    list_.clear();
    stats_.graphics = 0;
    const FrameOrder order = FrameOrder::Collect(world);
    for (const CameraPass& pass : order.passes()) drawPass(order, pass);
    stats_.passes = order.passes().size();
    ++stats_.builds;
    // Read after the walk: placing the screen canvases may itself have moved them.
    version_ = world.version();
    // The scale is kept beside the version because a window change moves nothing in the World, yet
    // text must be laid out anew.
    builtScale_ = windowScale_;
    valid_ = true;
    return true;
}

void SceneDrawer::drawPass(const FrameOrder& order, const CameraPass& pass) {
    // A camera drawing into part of the screen is cut to it; the whole screen needs no cut.
    const ScreenInfo& screen = pass.camera ? pass.camera->world().screen() : ScreenInfo{};
    const bool cut = pass.camera && pass.view.viewport != ScreenRect{0, 0, static_cast<float>(screen.width),
                                                                     static_cast<float>(screen.height)};
    if (cut) list_.pushClip(pass.view.viewport);
    // Filled after the clip is pushed and before any canvas. A camera without a clear colour
    // leaves what earlier passes drew in view.
    if (pass.camera && pass.camera->clearColor()) list_.rect(pass.view.viewport, *pass.camera->clearColor());
    for (const CanvasEntry& entry : pass.entries) {
        // Both lists are cleared together, since each item's firstEffect is an index into effects_
        // counted from this entry's start.
        items_.clear();
        effects_.clear();
        order.drawItems(pass, entry, items_, effects_);
        for (const WalkItem& item : items_) {
            if (item.clipped) list_.pushClip(item.clip);
            GraphicPaint paint{list_, text_};
            paint.toScreen = pass.view.localToScreen(item.graphic->transform().localToWorld());
            paint.alpha = item.alpha;
            paint.windowScale = windowScale_;
            for (std::uint32_t i = 0; i < item.effectCount; ++i)
                effects_[item.firstEffect + i]->drawUnder(*item.graphic, paint);
            item.graphic->draw(paint);
            for (std::uint32_t i = 0; i < item.effectCount; ++i)
                effects_[item.firstEffect + i]->drawOver(*item.graphic, paint);
            // Each pushed clip is popped within the same item, so one graphic's mask cannot cut
            // the next.
            if (item.clipped) list_.popClip();
            ++stats_.graphics;
        }
    }
    if (cut) list_.popClip();
}

}  // namespace engine
