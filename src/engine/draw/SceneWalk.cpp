/*
 * Works out what a frame draws and what a point could hit, using one order for both. Collect()
 * walks the loaded scenes once, gathering cameras and canvas entries, then spreads the entries
 * over camera passes and a closing overlay pass. For each entry, drawItems() and hitItems() first
 * gather what the entry inherits from the objects above its canvas, then go down the tree from it.
 * Both descents leave out nested canvases with entries of their own, so their skipping rules must
 * stay in step.
 */
#include "engine/draw/SceneWalk.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/draw/Camera.h"
#include "engine/draw/Canvas.h"
#include "engine/draw/CanvasGroup.h"
#include "engine/draw/Graphic.h"
#include "engine/draw/GraphicEffect.h"
#include "engine/draw/Mask.h"

namespace engine {

namespace {

// What one object carries for the walk: the first enabled one of each kind, up to two canvas
// groups and up to four effects (more than that on one object is no look the game has).
struct Parts {
    Canvas* canvas = nullptr;
    Graphic* graphic = nullptr;
    Mask* mask = nullptr;
    const CanvasGroup* groups[2] = {nullptr, nullptr};
    int groupCount = 0;
    const GraphicEffect* effects[4] = {nullptr, nullptr, nullptr, nullptr};
    int effectCount = 0;
    Camera* camera = nullptr;
};

// Disabled components are passed over before the first of a kind is chosen, so a second graphic
// stands in when the first is switched off. drawKind() is what makes each static_cast valid.
Parts partsOf(const Object& o) {
    Parts p;
    for (std::size_t i = 0; i < o.componentCount(); ++i) {
        DrawComponent* d = o.component(i).asDrawComponent();
        if (!d || !d->enabled()) continue;
        switch (d->drawKind()) {
            case DrawComponent::Kind::Camera:
                if (!p.camera) p.camera = static_cast<Camera*>(d);
                break;
            case DrawComponent::Kind::Canvas:
                if (!p.canvas) p.canvas = static_cast<Canvas*>(d);
                break;
            case DrawComponent::Kind::Graphic:
                if (!p.graphic) p.graphic = static_cast<Graphic*>(d);
                break;
            case DrawComponent::Kind::Mask:
                if (!p.mask) p.mask = static_cast<Mask*>(d);
                break;
            case DrawComponent::Kind::CanvasGroup:
                if (p.groupCount < 2) p.groups[p.groupCount++] = static_cast<CanvasGroup*>(d);
                break;
            case DrawComponent::Kind::Effect:
                if (p.effectCount < 4) p.effects[p.effectCount++] = static_cast<GraphicEffect*>(d);
                break;
        }
    }
    return p;
}

// Sequence numbers are handed out as objects are met, parent before child, and both vectors fill
// in that same order. The stable sorts later rely on it to break ties.
struct Collector {
    std::vector<std::pair<Camera*, std::size_t>> cameras;
    std::vector<CanvasEntry> entries;
    std::size_t sequence = 0;

    // `root` is passed by value: a canvas found here becomes the root for its descendants only,
    // not for its siblings. A nested canvas that does not override sorting gets no entry, and its
    // graphics are drawn in the walk of the entry around it.
    void visit(Object& o, Canvas* root) {
        const Parts p = partsOf(o);
        if (p.camera) cameras.emplace_back(p.camera, sequence++);
        if (p.canvas) {
            if (!root) {
                root = p.canvas;
                // Placed during the walk, before Collect() measures any entry's distance from a
                // camera.
                root->refreshPlacement();
                entries.push_back({p.canvas, root, p.canvas->sortingOrder(), 0, sequence++});
            } else if (p.canvas->overrideSorting()) {
                entries.push_back({p.canvas, root, p.canvas->sortingOrder(), 0, sequence++});
            }
        }
        for (Object& child : o.children())
            if (child.activeSelf()) visit(child, root);
    }

    void visitScene(const Scene& scene) {
        for (Object& root : scene.roots())
            if (root.activeSelf()) visit(root, nullptr);
    }
};

// Handed down by value, so what a group or mask changes reaches the objects below it and never its
// siblings. `clip` has meaning only while `clipped` is true.
struct WalkState {
    float alpha = 1;
    bool clipped = false;
    ScreenRect clip;
};

// The first mask sets the clip and later ones narrow it: x 0, width 100 met by x 60, width 100
// leaves x 60, width 40.
void clipTo(WalkState& s, const ScreenRect& r) {
    s.clip = s.clipped ? s.clip.intersect(r) : r;
    s.clipped = true;
}

bool hasOverrideCanvas(const Parts& p) {
    return p.canvas && p.canvas->overrideSorting();
}

void drawVisit(const ScreenView& view, Object& o, WalkState s, bool entryRoot, std::vector<WalkItem>& items,
               std::vector<const GraphicEffect*>& effects) {
    const Parts p = partsOf(o);
    // The entry's own canvas may override sorting too and must pass, hence entryRoot. Any other
    // such canvas is an entry itself and would be drawn twice.
    if (!entryRoot && hasOverrideCanvas(p)) return;
    // Groups on one object apply in turn. From 0.8 above, two groups at 0.5 give 0.2; if the
    // second ignores its parents, the result is 0.5, dropping the first as well.
    for (int i = 0; i < p.groupCount; ++i)
        s.alpha = p.groups[i]->ignoreParentGroups() ? p.groups[i]->alpha() : s.alpha * p.groups[i]->alpha();
    // A group at zero hides everything below it: nothing there can show.
    if (s.alpha <= 0) return;
    if (p.graphic) {
        WalkItem item;
        item.graphic = p.graphic;
        item.alpha = s.alpha * p.graphic->crossFadeValue();
        item.clipped = s.clipped;
        item.clip = s.clip;
        // A mask with a hidden graphic still cuts its children; only its own picture is left out.
        item.drawn = !(p.mask && !p.mask->showMaskGraphic());
        if (item.drawn && item.alpha > 0 && p.graphic->alpha() > 0) {
            // An index rather than a pointer, because `effects` may move its storage as it grows.
            item.firstEffect = static_cast<std::uint32_t>(effects.size());
            item.effectCount = static_cast<std::uint32_t>(p.effectCount);
            effects.insert(effects.end(), p.effects, p.effects + p.effectCount);
            items.push_back(item);
        }
    }
    // Comes after the graphic was queued, so a mask does not cut its own object's graphic, only
    // what lies below.
    if (p.mask) {
        clipTo(s, view.box(o.transform()));
        if (s.clip.w <= 0 || s.clip.h <= 0) return;
    }
    for (Object& child : o.children())
        if (child.activeSelf()) drawVisit(view, child, s, false, items, effects);
}

bool insideMask(const ScreenView& view, const Object& o, glm::vec2 screen) {
    const auto local = view.toLocal(o.transform(), screen);
    return local && o.transform().rect().contains(*local);
}

void hitVisit(const ScreenView& view, Object& o, bool blocks, bool entryRoot, glm::vec2 screen,
              std::vector<WalkItem>& items) {
    const Parts p = partsOf(o);
    if (!entryRoot && hasOverrideCanvas(p)) return;
    for (int i = 0; i < p.groupCount; ++i)
        blocks = p.groups[i]->ignoreParentGroups() ? p.groups[i]->blocksRaycasts()
                                                   : blocks && p.groups[i]->blocksRaycasts();
    // A group that lets rays through does so for everything below it.
    if (!blocks) return;
    if (p.graphic && p.graphic->raycastTarget()) {
        // Only the graphic is filled in; alpha, clip and effects keep their defaults and say
        // nothing about a hit.
        WalkItem item;
        item.graphic = p.graphic;
        items.push_back(item);
    }
    // Tested after the object's own graphic was added, just as a mask in the draw walk leaves that
    // graphic uncut.
    if (p.mask && !insideMask(view, o, screen)) return;
    for (Object& child : o.children())
        if (child.activeSelf()) hitVisit(view, child, blocks, false, screen, items);
}

}  // namespace

FrameOrder FrameOrder::Collect(World& world) {
    Collector c;
    for (std::size_t i = 0; i < world.sceneCount(); ++i)
        if (world.scene(i).isLoaded()) c.visitScene(world.scene(i));
    // Visited last, so on equal depths or sort orders its cameras and canvases come after those of
    // the loaded scenes.
    c.visitScene(world.persistentScene());

    std::stable_sort(c.cameras.begin(), c.cameras.end(),
                     [](const auto& a, const auto& b) { return a.first->depth() < b.first->depth(); });
    FrameOrder order;
    for (const auto& [camera, seq] : c.cameras) order.passes_.push_back({camera, camera->view(), {}});
    CameraPass overlay{nullptr, ScreenView::Overlay(world.screen()), {}};

    for (const CanvasEntry& e : c.entries) {
        // The root's layer decides for nested entries too; the layer of the nested canvas is not
        // looked at.
        const int layer = e.root->object().layer();
        switch (e.root->effectiveRenderMode()) {
            case RenderMode::ScreenSpaceOverlay:
                overlay.entries.push_back(e);
                break;
            case RenderMode::ScreenSpaceCamera:
            case RenderMode::WorldSpace: {
                const Camera* own = e.root->drawingCamera();
                for (CameraPass& pass : order.passes_) {
                    // With no drawing camera of its own, a canvas joins every camera whose culling
                    // mask holds its layer, and so may be drawn several times a frame.
                    if (own && pass.camera != own) continue;
                    if (!pass.camera->cullingMask().contains(layer)) continue;
                    CanvasEntry placed = e;
                    // Measured on a copy for each pass, as the same canvas lies at a different
                    // distance from each camera.
                    placed.distance = pass.view.toScreen(e.canvas->transform().worldPosition()).z;
                    pass.entries.push_back(placed);
                }
                break;
            }
        }
    }
    for (CameraPass& pass : order.passes_) {
        // With equal orders, a canvas at distance 10 goes before one at 5, so the nearer one
        // covers it. A higher order wins over any distance.
        std::stable_sort(pass.entries.begin(), pass.entries.end(),
                         [](const CanvasEntry& a, const CanvasEntry& b) {
                             if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
                             return a.distance > b.distance;
                         });
    }
    std::stable_sort(
        overlay.entries.begin(), overlay.entries.end(),
        [](const CanvasEntry& a, const CanvasEntry& b) { return a.sortingOrder < b.sortingOrder; });
    // Added even without entries, so the result has at least one pass and its last one has no
    // camera.
    order.passes_.push_back(std::move(overlay));
    return order;
}

void FrameOrder::drawItems(const CameraPass& pass, const CanvasEntry& entry, std::vector<WalkItem>& items,
                           std::vector<const GraphicEffect*>& effects) const {
    Object& o = entry.canvas->object();
    WalkState s;
    // The walk starts at the entry's canvas, so the fading and masks above it must be gathered
    // here. Otherwise a nested canvas would escape a faded group or a mask around it.
    if (Object* parent = o.parent()) {
        s.alpha = CanvasGroup::alphaAt(*parent);
        if (s.alpha <= 0) return;
        for (Object* a = parent; a; a = a->parent())
            if (partsOf(*a).mask) clipTo(s, pass.view.box(a->transform()));
    }
    drawVisit(pass.view, o, s, true, items, effects);
}

void FrameOrder::hitItems(const CameraPass& pass, const CanvasEntry& entry, glm::vec2 screen,
                          std::vector<WalkItem>& items) const {
    Object& o = entry.canvas->object();
    if (Object* parent = o.parent()) {
        // Past this test rays are known to be blocked above the canvas, which is why hitVisit()
        // starts with `blocks` true.
        if (!CanvasGroup::blocksRaycastsAt(*parent)) return;
        for (Object* a = parent; a; a = a->parent())
            if (partsOf(*a).mask && !insideMask(pass.view, *a, screen)) return;
    }
    hitVisit(pass.view, o, true, true, screen, items);
}

}  // namespace engine
