#include "engine/ui/layout/LayoutRebuilder.h"

#include <algorithm>

#include "engine/ui/layout/LayoutElement.h"

namespace engine {
namespace {

bool live(const LayoutSource* s) {
    auto* c = dynamic_cast<const Component*>(s);
    return !c || c->isActiveAndEnabled();
}

bool live(const LayoutController* s) {
    auto* c = dynamic_cast<const Component*>(s);
    return !c || c->isActiveAndEnabled();
}

// The value of the highest-priority source with an opinion; among equals, the largest.
template <class Get>
float property(const Object& object, Get get) {
    float result = 0;
    int best = -1;
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        auto* s = dynamic_cast<const LayoutSource*>(&object.component(i));
        if (!s || !live(s)) continue;
        float v = get(*s);
        if (v < 0) continue;
        int p = s->layoutPriority();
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
    for (Object& child : object.children()) set(child, axis);
}

void fold(Signature& sig, const Object& object) {
    sig.add(static_cast<const void*>(&object)).add(object.activeSelf());
    if (!object.activeInHierarchy()) return;
    const Transform& t = object.transform();
    sig.add(t.isRect()).add(t.sizeDelta()).add(t.anchorMin()).add(t.anchorMax()).add(t.pivot());
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        const Component& c = object.component(i);
        auto* s = dynamic_cast<const LayoutSource*>(&c);
        auto* k = dynamic_cast<const LayoutController*>(&c);
        if (!s && !k) continue;
        sig.add(static_cast<const void*>(&c)).add(c.isActiveAndEnabled());
        if (s) sig.add(s->layoutSignature());
        if (k) sig.add(k->settingsSignature());
    }
    sig.add(static_cast<std::uint64_t>(object.childCount()));
    for (const Object& child : object.children()) fold(sig, child);
}

}  // namespace

float LayoutRebuilder::minSize(const Object& object, Axis axis) {
    return property(object, [axis](const LayoutSource& s) { return s.minSize(axis); });
}

float LayoutRebuilder::preferredSize(const Object& object, Axis axis) {
    float min = minSize(object, axis);
    return std::max(min, property(object, [axis](const LayoutSource& s) { return s.preferredSize(axis); }));
}

float LayoutRebuilder::flexibleSize(const Object& object, Axis axis) {
    return property(object, [axis](const LayoutSource& s) { return s.flexibleSize(axis); });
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
    for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        calculate(root, axis);
        set(root, axis);
    }
    if (LayoutController* c = firstController(root)) c->laidOutSignature_ = signature(root);
}

void LayoutRebuilder::ensure(Object& object) {
    Object* root = rootOf(object);
    if (!root) return;
    LayoutController* c = firstController(*root);
    if (c->laidOutSignature_ == 0 || c->laidOutSignature_ != signature(*root)) rebuild(*root);
}

void LayoutRebuilder::maintain(const LayoutController& controller, Object& object) {
    // Only the first controller of a root checks; controllers below a root are laid out by it.
    if (firstController(object) != &controller) return;
    for (Object* o = object.parent(); o; o = o->parent())
        if (firstController(*o)) return;
    ensure(object);
}

}  // namespace engine
