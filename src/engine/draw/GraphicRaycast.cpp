/*
 * Finds the graphics under a screen point by walking the frame's drawing order backwards: passes,
 * entries, then items, each from last to first, so what is drawn last is reported first.
 * FrameOrder gathers the candidates and each graphic's own hitTest has the final say.
 */
#include "engine/draw/GraphicRaycast.h"

#include "engine/core/World.h"
#include "engine/draw/Graphic.h"
#include "engine/draw/SceneWalk.h"

namespace engine {

std::vector<GraphicHit> RaycastGraphics(World& world, glm::vec2 screen) {
    const FrameOrder order = FrameOrder::Collect(world);
    std::vector<GraphicHit> hits;
    std::vector<WalkItem> items;
    const auto& passes = order.passes();
    for (auto pass = passes.rbegin(); pass != passes.rend(); ++pass) {
        if (!pass->view.viewport.contains(screen)) continue;
        for (auto entry = pass->entries.rbegin(); entry != pass->entries.rend(); ++entry) {
            // One buffer serves all entries, so it is emptied here to keep an earlier entry's
            // candidates out of this one.
            items.clear();
            order.hitItems(*pass, *entry, screen, items);
            for (auto item = items.rbegin(); item != items.rend(); ++item) {
                if (!item->graphic->hitTest(screen, pass->view)) continue;
                // A world-space canvas seen by two cameras is hit once, where it is in front.
                bool seen = false;
                for (const GraphicHit& h : hits) seen = seen || h.graphic == item->graphic;
                if (!seen) hits.push_back({item->graphic, entry->canvas, pass->camera, entry->sortingOrder});
            }
        }
    }
    return hits;
}

}  // namespace engine
