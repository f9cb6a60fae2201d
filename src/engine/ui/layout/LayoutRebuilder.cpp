/*
 * Measures a tree bottom-up, sets it top-down, and repeats a pass only when a hash of the tree has
 * changed. A controller's frame check enters through maintain, which goes on to ensure for the
 * root alone; ensure compares signatures and calls rebuild if they differ. The size queries are
 * what a group uses during the pass to read its children, so they depend on calculate having
 * visited those children first. The remembered signature lives in the root's first active
 * controller.
 */
#include "engine/ui/layout/LayoutRebuilder.h"

#include <algorithm>

#include "engine/draw/Image.h"
#include "engine/draw/Text.h"
#include "engine/ui/layout/LayoutElement.h"

namespace engine {
namespace {

// A source that is not a Component has no enabled state and counts as live.
bool live(const LayoutSource* s) {
    auto* c = dynamic_cast<const Component*>(s);
    return !c || c->isActiveAndEnabled();
}

bool live(const LayoutController* s) {
    auto* c = dynamic_cast<const Component*>(s);
    return !c || c->isActiveAndEnabled();
}

enum class Kind { Min, Preferred, Flexible };

// Texts and pictures offer their own size at the lowest priority, as a source would: a text its
// words (unwrapped for its width, wrapped at its width for its height), a picture that is shown
// whole its texture's size. Stretched pictures (sliced, tiled) and plain rectangles have no say.
float graphicOpinion(const Component& c, Axis axis, Kind kind) {
    // -1 is no opinion, while the 0 returned for a min size below is an opinion that takes part in
    // the comparison in property.
    if (kind == Kind::Flexible || !c.isActiveAndEnabled()) return -1;
    if (auto* text = dynamic_cast<const Text*>(&c)) {
        if (kind == Kind::Min) return 0;
        return axis == Axis::Horizontal ? text->preferredSize(0).x : text->preferredSize().y;
    }
    if (auto* image = dynamic_cast<const Image*>(&c)) {
        if (!image->texture() || (image->type() != ImageType::Simple && image->type() != ImageType::Filled))
            return -1;
        if (kind == Kind::Min) return 0;
        return image->preferredSize()[static_cast<int>(axis)];
    }
    return -1;
}

// Folds in what graphicOpinion depends on, so that a changed text or picture makes a pass due.
// Texture addresses and std::hash values hold only within one run, so a signature must not be
// stored beyond it.
void foldGraphic(Signature& sig, const Component& c) {
    if (auto* text = dynamic_cast<const Text*>(&c)) {
        const TextStyle& st = text->style();
        sig.add(static_cast<std::uint64_t>(std::hash<std::string>()(text->text())));
        sig.add(static_cast<int>(st.face)).add(st.size).add(st.minSize).add(st.lineSpacing).add(st.wrap);
        sig.add(st.maxLines).add(static_cast<int>(st.overflow)).add(c.isActiveAndEnabled());
    } else if (auto* image = dynamic_cast<const Image*>(&c)) {
        const Texture* t = image->texture().get();
        sig.add(static_cast<const void*>(t)).add(t ? t->width() : 0).add(t ? t->height() : 0);
        sig.add(image->pixelsPerUnit()).add(static_cast<int>(image->type())).add(c.isActiveAndEnabled());
    }
}

// The value of the highest-priority source with an opinion; among equals, the largest.
template <class Get>
float property(const Object& object, Axis axis, Kind kind, Get get) {
    // A source of priority 1 offering 50 beats a text's 120, because priority is compared before
    // size; two of priority 0 offering 50 and 120 give 120. With no opinion at all the result
    // stays 0.
    float result = 0;
    int best = -1;
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        const Component& c = object.component(i);
        auto* s = dynamic_cast<const LayoutSource*>(&c);
        if (s && !live(s)) continue;
        float v = s ? get(*s) : graphicOpinion(c, axis, kind);
        if (v < 0) continue;
        int p = s ? s->layoutPriority() : 0;
        if (p > best) {
            best = p;
            result = v;
        } else if (p == best && v > result) {
            result = v;
        }
    }
    return result;
}

void calculate(Object& object, Axis axis) {
    if (!object.activeInHierarchy()) return;
    // Children come first because a group's calculateLayout reads their sizes, and a nested group
    // has those only once its own totals are calculated.
    for (Object& child : object.children()) calculate(child, axis);
    for (std::size_t i = 0; i < object.componentCount(); ++i)
        if (auto* s = dynamic_cast<LayoutSource*>(&object.component(i)); s && live(s))
            s->calculateLayout(axis);
}

void set(Object& object, Axis axis) {
    if (!object.activeInHierarchy()) return;
    // Controllers of their own rectangle first: a fitter gives the size a group then fills.
    for (bool self : {true, false})
        for (std::size_t i = 0; i < object.componentCount(); ++i)
            if (auto* c = dynamic_cast<LayoutController*>(&object.component(i));
                c && live(c) && c->controlsSelf() == self)
                c->setLayout(axis);
    // Children follow their parent, since a nested group divides up the size it was just given.
    for (Object& child : object.children()) set(child, axis);
}

// Walks the subtree in order, so adding, removing, reordering or switching off a child changes the
// result. The anchored position is not folded in here: moving a rectangle, as scrolling does, is
// not by itself a reason for a pass.
void fold(Signature& sig, const Object& object) {
    sig.add(static_cast<const void*>(&object)).add(object.activeSelf());
    // An inactive object adds just its address and its own flag, as calculate and set skip it too;
    // changes inside it count once it is active again.
    if (!object.activeInHierarchy()) return;
    const Transform& t = object.transform();
    sig.add(t.isRect()).add(t.sizeDelta()).add(t.anchorMin()).add(t.anchorMax()).add(t.pivot());
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        const Component& c = object.component(i);
        auto* s = dynamic_cast<const LayoutSource*>(&c);
        auto* k = dynamic_cast<const LayoutController*>(&c);
        if (!s && !k) {
            foldGraphic(sig, c);
            continue;
        }
        sig.add(static_cast<const void*>(&c)).add(c.isActiveAndEnabled());
        if (s) sig.add(s->layoutSignature());
        if (k) sig.add(k->settingsSignature());
    }
    sig.add(static_cast<std::uint64_t>(object.childCount()));
    for (const Object& child : object.children()) fold(sig, child);
}

}  // namespace

float LayoutRebuilder::minSize(const Object& object, Axis axis) {
    return property(object, axis, Kind::Min, [axis](const LayoutSource& s) { return s.minSize(axis); });
}

float LayoutRebuilder::preferredSize(const Object& object, Axis axis) {
    // A min of 80 with a preferred size of 50 gives 80, so callers can interpolate from min to
    // preferred without checking their order.
    float min = minSize(object, axis);
    return std::max(min, property(object, axis, Kind::Preferred,
                                  [axis](const LayoutSource& s) { return s.preferredSize(axis); }));
}

float LayoutRebuilder::flexibleSize(const Object& object, Axis axis) {
    return property(object, axis, Kind::Flexible,
                    [axis](const LayoutSource& s) { return s.flexibleSize(axis); });
}

bool LayoutRebuilder::ignoresLayout(const Object& object) {
    for (const LayoutElement* e : object.getAll<LayoutElement>())
        if (e->isActiveAndEnabled() && e->ignoreLayout()) return true;
    return false;
}

LayoutController* LayoutRebuilder::firstController(const Object& object) {
    for (std::size_t i = 0; i < object.componentCount(); ++i)
        if (auto* c = dynamic_cast<LayoutController*>(&object.component(i)); c && live(c)) return c;
    return nullptr;
}

// Climbs to the top without stopping at gaps: for a row inside a plain panel inside a page group,
// the page is the root although the panel has no controller.
Object* LayoutRebuilder::rootOf(Object& object) {
    Object* root = nullptr;
    for (Object* o = &object; o; o = o->parent())
        if (firstController(*o)) root = o;
    return root;
}

std::uint64_t LayoutRebuilder::signature(const Object& root) {
    Signature sig;
    // The root's own size follows its parent (the screen, a panel), which lies outside the walk.
    sig.add(root.transform().size());
    fold(sig, root);
    return sig.value();
}

void LayoutRebuilder::rebuild(Object& root) {
    if (!root.activeInHierarchy()) return;
    // The horizontal axis is both calculated and set before the vertical one is calculated, so a
    // wrapped text is asked for its height at its new width. Merging the two calculations into one
    // walk would give heights for the old widths.
    for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        calculate(root, axis);
        set(root, axis);
    }
    // Taken after the pass, because the pass itself writes sizes and anchors that are part of the
    // signature; a value taken before would differ at the next check and cause another pass.
    if (LayoutController* c = firstController(root)) c->laidOutSignature_ = signature(root);
}

void LayoutRebuilder::ensure(Object& object) {
    Object* root = rootOf(object);
    if (!root) return;
    LayoutController* c = firstController(*root);
    // If the root's first controller is switched off, the next active one takes over with its own
    // remembered value, which is 0 if it never led a pass.
    if (c->laidOutSignature_ == 0 || c->laidOutSignature_ != signature(*root)) rebuild(*root);
}

void LayoutRebuilder::maintain(const LayoutController& controller, Object& object) {
    // Only the first controller of a root checks; controllers below a root are laid out by it.
    if (firstController(object) != &controller) return;
    // Stopping at any controller above leaves one signature walk per root and frame, instead of
    // one for each nested group.
    for (Object* o = object.parent(); o; o = o->parent())
        if (firstController(*o)) return;
    ensure(object);
}

}  // namespace engine
