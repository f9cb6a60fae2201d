/*
 * Keeps a tree of objects in which each node is owned by one list: its parent's children or, for a
 * root, its scene's roots. Moves to another parent or scene go through detach and attach, which
 * hand that ownership over, and are reported to the World by touch(). Activity is cached per
 * object and recomputed downwards when a flag or a parent changes. Destruction is passed to the
 * World, and messages and activity changes reach components through handles, since one component's
 * code may destroy the next.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "platform/Log.h"

namespace engine {

Object::Object(World& world, Scene& scene, Object* parent, std::string name)
    : world_(&world), scene_(&scene), parent_(parent), name_(std::move(name)) {
    activeInHierarchy_ = !parent || parent->activeInHierarchy_;
    // A child made while its parent is being destroyed goes with it, unseen.
    dying_ = parent && parent->dying_;
    world.touch();
}

Object::~Object() {
    // Handles read empty before anything else goes. The World has normally told every component
    // already (destroyNow); this is the quiet path of a World being torn down.
    lifetime_.end();
    // Every component is torn down and unregistered while all of them still exist; only then are
    // they freed, ahead of the child objects.
    for (auto& c : components_) {
        c->teardown();
        world_->unregisterComponent(*c);
    }
    components_.clear();
    children_.clear();
}

void Object::setName(std::string name) {
    name_ = std::move(name);
    world_->touch();
}

void Object::setLayer(int layer) {
    if (!isValidLayer(layer)) {
        spdlog::error("Object '{}': layer {} is outside 0..{}; kept {}", path(), layer, kLayerCount - 1,
                      layer_);
        return;
    }
    layer_ = layer;
    world_->touch();
}

void Object::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_->touch();
    refreshActivity();
}

void Object::refreshActivity() {
    // First every cache below, so that each component told sees the final state of the tree.
    struct Walk {
        static void run(Object& o) {
            // The parent's cache must be right before its children read it, hence the walk from
            // the top. An object switched on under a hidden parent stays inactive until that
            // parent is shown.
            o.activeInHierarchy_ = o.activeSelf_ && (!o.parent_ || o.parent_->activeInHierarchy_);
            for (auto& c : o.children_) run(*c);
        }
    };
    Walk::run(*this);
    std::vector<Handle<Component>> all;
    collectComponents(all);
    for (auto& h : all)
        if (Component* c = h.get()) world_->refresh(*c, true);
}

void Object::collectComponents(std::vector<Handle<Component>>& out) const {
    for (auto& c : components_) out.emplace_back(c.get());
    for (auto& child : children_) child->collectComponents(out);
}

Object& Object::createChild(std::string name) {
    auto child = std::unique_ptr<Object>(new Object(*world_, *scene_, this, std::move(name)));
    Object& ref = *child;
    children_.push_back(std::move(child));
    return ref;
}

std::vector<std::unique_ptr<Object>>& Object::siblings() const {
    return parent_ ? parent_->children_ : scene_->roots_;
}

// The caller must keep the returned pointer, which is now the sole owner. Until attach runs,
// parent_ and scene_ still name the old place. The object must already stand in its sibling list.
std::unique_ptr<Object> Object::detach() {
    auto& list = siblings();
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<Object> self = std::move(*it);
    list.erase(it);
    return self;
}

void Object::attach(std::unique_ptr<Object> self, Object* parent, Scene& scene) {
    parent_ = parent;
    if (scene_ != &scene) setSceneBelow(scene);
    (parent ? parent->children_ : scene.roots_).push_back(std::move(self));
}

void Object::setSceneBelow(Scene& scene) {
    scene_ = &scene;
    for (auto& c : children_) c->setSceneBelow(scene);
}

// True at any depth, but not for the object itself, so setParent tests that case separately.
bool Object::isChildOf(const Object& ancestor) const {
    for (const Object* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

void Object::setParent(Object* parent, Keep keep) {
    if (parent == parent_) return;
    if (parent == this || (parent && parent->isChildOf(*this))) {
        spdlog::error("Object '{}' cannot move under '{}', which lies inside it", path(), parent->path());
        return;
    }
    if (dying_ || (parent && parent->dying_)) {
        spdlog::error("Object '{}' cannot move while it or its new parent is being destroyed", path());
        return;
    }
    // Read before the move, while the old parent still counts. With unrotated, unscaled parents,
    // local x 2 under a parent at 5 is world x 7; under a new parent at 4, Keep::World makes the
    // local x 3, while otherwise it stays 2 and the object lands at 6.
    glm::vec3 position = transform_.worldPosition();
    glm::quat rotation = transform_.worldRotation();
    glm::vec3 scale = transform_.worldScale();

    Scene& scene = parent ? *parent->scene_ : *scene_;
    attach(detach(), parent, scene);
    transform_.markStale();
    if (keep == Keep::World) {
        transform_.setWorldRotation(rotation);
        transform_.setWorldScale(scale);
        transform_.setWorldPosition(position);
    }
    world_->touch();
    // The cached flag still dates from before the move, so a move between two active parents tells
    // no component anything.
    if (activeInHierarchy_ != (activeSelf_ && (!parent_ || parent_->activeInHierarchy_))) refreshActivity();
}

int Object::siblingIndex() const {
    auto& list = siblings();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void Object::setSiblingIndex(int index) {
    auto& list = siblings();
    int from = siblingIndex();
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    // Shifts the objects in between by one place and keeps their order. In A B C D, moving A from
    // 0 to 2 gives B C A D; moving D from 3 to 1 gives A D B C.
    if (from < to)
        std::rotate(list.begin() + from, list.begin() + from + 1, list.begin() + to + 1);
    else
        std::rotate(list.begin() + to, list.begin() + from, list.begin() + from + 1);
    world_->touch();
}

void Object::setAsLastSibling() {
    setSiblingIndex(static_cast<int>(siblings().size()) - 1);
}

std::string Object::path() const {
    std::string p = parent_ ? parent_->path() : std::string();
    return p + "/" + name_;
}

Object* Object::find(std::string_view path) const {
    const Object* at = this;
    // Empty parts are skipped, so "/a//b/" finds the same as "a/b", and an empty path finds this
    // object itself. Among children of the same name the first wins, without trying the others if
    // the rest of the path fails there.
    while (!path.empty() && at) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty()) continue;
        const Object* next = nullptr;
        for (auto& c : at->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        at = next;
    }
    return const_cast<Object*>(at);
}

void Object::attachComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    // These must be set before refresh below, since awake() may use object() and world().
    c.object_ = this;
    c.world_ = world_;
    c.dying_ = dying_;
    components_.push_back(std::move(component));
    world_->touch();
    world_->registerComponent(c);
    world_->refresh(c, false);
}

// Flags the whole subtree, after which its components answer destroying() with true and its
// objects take no messages and refuse a new parent.
void Object::markDying() {
    dying_ = true;
    for (auto& c : components_) c->dying_ = true;
    for (auto& child : children_) child->markDying();
}

void Object::destroy() {
    world_->scheduleDestroy(*this);
}

void Object::destroyImmediate() {
    world_->destroyNow(*this);
}

void Object::dontDestroyOnLoad() {
    Scene& survivors = world_->persistentScene();
    if (scene_ == &survivors && !parent_) return;
    if (dying_) return;
    // A child first becomes a root of its present scene, keeping its world placement; attach then
    // moves it, with everything below it, to the roots of the persistent scene.
    if (parent_) setParent(nullptr, Keep::World);
    attach(detach(), nullptr, survivors);
    world_->touch();
}

void Object::sendMessage(std::string_view name, const MessageArg& arg) {
    if (dying_) return;
    // Gathered before the first call, because a receiver may add or destroy components: added ones
    // miss this message, destroyed ones are skipped.
    std::vector<Handle<Component>> receivers;
    for (auto& c : components_) receivers.emplace_back(c.get());
    int misfits = 0;
    for (auto& h : receivers)
        if (Component* c = h.get()) c->receiveMessage(name, arg, misfits);
    if (misfits > 0)
        spdlog::error("Message '{}' to '{}': {} receiver(s) take another kind of argument", name, path(),
                      misfits);
}

void Object::sendMessageUpwards(std::string_view name, const MessageArg& arg) {
    // Up the chain by handles: a receiver may destroy anything on the way.
    std::vector<Handle<Object>> chain;
    // Starts with this object and is fixed before any receiver runs, so a change of parent on the
    // way does not alter who is asked.
    for (Object* o = this; o; o = o->parent_) chain.emplace_back(o);
    for (auto& h : chain)
        if (Object* o = h.get()) o->sendMessage(name, arg);
}

}  // namespace engine
