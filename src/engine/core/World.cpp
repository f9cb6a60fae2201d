/*
 * Runs the game frame by frame and carries out object, scene and template changes at moments when
 * no loop can trip over them. step and stepAt feed runFrame, which starts and updates components,
 * runs delayed calls, routines and tweens, then flushes queued destruction and queued scene work
 * before compacting the component list. Components move through awake, enable, disable and destroy
 * via refresh and destroyNow, which set their state flags before each callback so that re-entrant
 * calls find the state settled. Handles are taken wherever a callback may delete what the code
 * still holds. Scene and template builders run between beginConstruction and endConstruction, so
 * components wake only once the outermost build is complete.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "platform/Log.h"

namespace engine {

namespace {

// Destruction that keeps causing destruction (onDestroy destroying more) is cut off after this many
// passes in one frame; the rest waits for the next frame's end.
constexpr int kMaxDestroyPasses = 16;

}  // namespace

// The survivors' scene is kept outside scenes_, so sceneCount, scene(index) and a Single load do
// not touch it. A new world already has one empty active scene to make objects in.
World::World(std::uint64_t seed) : random_(seed) {
    persistent_.reset(new Scene(*this, kPersistentSceneName, true));
    scenes_.emplace_back(new Scene(*this, kStartSceneName, false));
    active_ = Handle<Scene>(scenes_.back().get());
}

World::~World() {
    // From here loadScene and loadSceneAsync refuse, so callbacks run by the teardown cannot bring
    // in new scenes through them.
    tearingDown_ = true;
    // Every component hears onDisable and onDestroy, as at the end of a run on a device.
    for (int pass = 0; pass < kMaxDestroyPasses; ++pass) {
        // Roots are counted before each destroyAll, so roots made by an onDestroy are seen by the
        // next pass. An ordinary run takes two passes: one that destroys and one that finds
        // nothing and ends the loop.
        bool any = persistent_->rootCount() > 0;
        for (auto& s : scenes_) {
            any = any || s->rootCount() > 0;
            s->destroyAll();
        }
        persistent_->destroyAll();
        if (!any) break;
    }
    scenes_.clear();
    persistent_.reset();
}

// ---- Clock ----

void World::setTimeScale(float scale) {
    // NaN fails the comparison too and reads as 0, so scaled time cannot run backwards or be
    // poisoned by it.
    time_.timeScale = scale > 0 ? scale : 0;
}

void World::setScreen(ScreenInfo screen) {
    // Clamped before the comparison: a 0x0 size sent twice is stored as 1x1 and then compares
    // equal, so version() moves once, not each time.
    screen.width = std::max(screen.width, 1);
    screen.height = std::max(screen.height, 1);
    if (screen == screen_) return;
    screen_ = screen;
    touch();
}

// A nested frame would run every phase again inside the loops of the outer one, so it is refused.
// Negative dt counts as 0; the frame still runs.
void World::step(float dt) {
    if (inFrame_) {
        spdlog::error("World::step called from inside a frame; ignored");
        return;
    }
    dt = std::max(0.0f, dt);
    time_.realtime += dt;
    runFrame(dt);
}

void World::stepAt(double realSeconds) {
    if (inFrame_) {
        spdlog::error("World::stepAt called from inside a frame; ignored");
        return;
    }
    double dt = std::max(0.0, realSeconds - time_.realtime);
    time_.realtime = std::max(time_.realtime, realSeconds);
    runFrame(static_cast<float>(dt));
}

void World::runFrame(float dt) {
    // While this is set, scene loads and unloads are queued instead of run, and step refuses to
    // nest.
    inFrame_ = true;
    time_.unscaledDeltaTime = dt;
    // Scaled and unscaled clocks part here: at timeScale 0.5 a dt of 0.02 adds 0.01 to time and
    // 0.02 to unscaledTime. At timeScale 0 components still get update, with a deltaTime of 0.
    time_.deltaTime = dt * time_.timeScale;
    time_.unscaledTime += dt;
    time_.time += time_.deltaTime;
    // Counted up before any callback, so a load asked for during this frame is stamped with this
    // frame's own number; runSceneOps relies on that.
    ++time_.frameCount;

    // Start phase: by index and re-reading the size, so what starts makes can start this frame too.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        // The pointer is copied out because a callback may add components and reallocate the
        // vector. A null slot is a component destroyed since the last compact.
        Component* c = components_[i];
        if (c && c->live_ && !c->started_ && !c->destroying()) {
            // Set before the call, so start is given once even if it hides and shows its own
            // component.
            c->started_ = true;
            c->start();
        }
    }
    // Update: only what was there when it began; newcomers have not started.
    std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->live_ && c->started_ && !c->destroying()) c->update();
    }
    // Timed work comes between the two updates, so lateUpdate sees what delayed calls, routines
    // and tweens did this frame.
    delayed_.runDue();
    routines_.resumeDue();
    tweens_.advance();
    n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->live_ && c->started_ && !c->destroying()) c->lateUpdate();
    }

    // Destruction goes first, so objects queued this frame are gone before scenes are unloaded or
    // built. compact comes last, when no loop is walking components_ and its slots may move.
    flushDestroys();
    runSceneOps(true);
    app_.endFrame();
    compact();
    inFrame_ = false;
}

// ---- Components ----

void World::registerComponent(Component& c) {
    c.slot_ = components_.size();
    components_.push_back(&c);
}

// The slot is emptied, not erased, because runFrame may be walking the list by index. The check
// that the slot still holds this component makes a repeated call harmless.
void World::unregisterComponent(Component& c) {
    if (c.slot_ < components_.size() && components_[c.slot_] == &c) {
        components_[c.slot_] = nullptr;
        ++freeSlots_;
    }
}

// Closes the gaps and renumbers: [A, null, B] becomes [A, B] and B's slot goes from 2 to 1.
// Creation order is kept, and with it the order of updates.
void World::compact() {
    if (freeSlots_ == 0) return;
    std::erase(components_, nullptr);
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->slot_ = i;
    freeSlots_ = 0;
}

// Brings one component into line with its object's activity and its own enabled flag. It compares
// the wanted state with live_, so calling it when nothing changed does nothing. A dying component
// is left to destroyNow.
void World::refresh(Component& c, bool objectChanged) {
    if (c.dying_) return;
    Object& o = *c.object_;
    if (!o.activeInHierarchy()) {
        // A hidden object runs nothing: its routines stop (its delayed calls do not).
        if (objectChanged && c.routineCount_ > 0) routines_.stopAll(c);
        if (c.live_) {
            // Cleared before the callback, so an onDisable that leads back here is not called a
            // second time.
            c.live_ = false;
            c.onDisable();
        }
        return;
    }
    // awake comes when the object is first active, whether or not the component is enabled; a
    // disabled one is awoken but gets no onEnable.
    if (!c.awoken_) {
        // Inside a builder the tree is still incomplete, so the component is put aside until
        // endConstruction.
        if (constructing()) {
            deferAwake(c);
            return;
        }
        // awake may delete this component. The token is held apart from it, so it can be asked
        // before any member of c is read again.
        Lifetime::Token alive = c.lifetime().token();
        c.awoken_ = true;
        c.awake();
        if (!Lifetime::alive(alive) || c.dying_) return;
    }
    // Re-read: awake may have hidden the object or disabled the component.
    bool want = c.enabled_ && o.activeInHierarchy();
    if (want && !c.live_) {
        c.live_ = true;
        c.onEnable();
    } else if (!want && c.live_) {
        c.live_ = false;
        c.onDisable();
    }
}

// Only the outermost build wakes anything: a template made inside a scene builder takes the count
// from 2 to 1 and returns, and the scene's own end takes it to 0.
void World::endConstruction() {
    if (--construction_ > 0) return;
    // Taken into a local because an awake may instantiate a template, which fills deferred_ and
    // comes back through this method. Handles skip components deleted meanwhile, and one listed
    // twice is awoken once, since awoken_ is set by then.
    auto waiting = std::move(deferred_);
    deferred_.clear();
    for (auto& h : waiting)
        if (Component* c = h.get()) refresh(*c, false);
}

// ---- Destruction ----

void World::scheduleDestroy(Object& o) {
    if (o.destroying()) return;
    // The whole subtree is marked, so that nothing in it runs again before it goes.
    struct Mark {
        static void run(Object& x) {
            x.destroyPending_ = true;
            for (auto& c : x.components_) c->destroyPending_ = true;
            for (auto& child : x.children_) run(*child);
        }
    };
    Mark::run(o);
    pendingObjects_.emplace_back(&o);
}

void World::scheduleDestroy(Component& c) {
    if (c.destroying()) return;
    c.destroyPending_ = true;
    pendingComponents_.emplace_back(&c);
}

// Both queues are moved out before any callback runs, so destruction asked for by onDisable or
// onDestroy lands in the fresh queues and is dealt with by the next pass. Components go before
// objects. A queued item that went along with something else has an empty handle and is skipped.
void World::flushDestroys() {
    for (int pass = 0; pass < kMaxDestroyPasses; ++pass) {
        if (pendingObjects_.empty() && pendingComponents_.empty()) return;
        auto components = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (auto& h : components)
            if (Component* c = h.get()) destroyNow(*c);
        auto objects = std::move(pendingObjects_);
        pendingObjects_.clear();
        for (auto& h : objects)
            if (Object* o = h.get()) destroyNow(*o);
    }
    spdlog::warn("Destruction kept causing destruction for {} passes; the rest waits a frame",
                 kMaxDestroyPasses);
}

// Works in three rounds over the collected components: all onDisable calls, then all teardowns,
// then all onDestroy calls. So no onDestroy runs while another component of the set is still live.
// Handles are read anew at each step, since any callback may delete some of them.
void World::destroyNow(Object& o) {
    if (o.dying_) return;
    Handle<Object> self(&o);
    o.markDying();
    std::vector<Handle<Component>> all;
    o.collectComponents(all);
    for (auto& h : all)
        if (Component* c = h.get(); c && c->live_) {
            c->live_ = false;
            c->onDisable();
        }
    for (auto& h : all)
        if (Component* c = h.get()) c->teardown();
    // A component that never awoke hears no onDestroy, so awake and onDestroy stay paired.
    for (auto& h : all)
        if (Component* c = h.get(); c && c->awoken_) {
            c->awoken_ = false;
            c->onDestroy();
        }
    // A callback may have destroyed an ancestor, and this object with it.
    if (!self) return;
    touch();
    // The object is taken out of the tree first and deleted after, so its destructor does not run
    // while the tree still lists it.
    std::unique_ptr<Object> owned = o.detach();
    owned.reset();
}

void World::destroyNow(Component& c) {
    if (c.dying_) return;
    Handle<Component> self(&c);
    c.dying_ = true;
    if (c.live_) {
        c.live_ = false;
        c.onDisable();
    }
    // onDisable may have destroyed the owning object and c with it; going on would read freed
    // memory. The same holds after onDestroy below.
    if (!self) return;
    c.teardown();
    if (c.awoken_) {
        c.awoken_ = false;
        c.onDestroy();
    }
    if (!self) return;
    touch();
    auto& list = c.object_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    // Ownership leaves the list before the entry is erased, so the component's destructor runs
    // when the object's list is already whole again. The search relies on c being owned by
    // c.object_.
    std::unique_ptr<Component> owned = std::move(*it);
    list.erase(it);
    owned.reset();
}

// ---- Scenes ----

void World::registerScene(std::string name, SceneBuilder builder) {
    sceneBuilders_[std::move(name)] = std::move(builder);
}

// True means the load was accepted, not that it has happened or that the builder succeeded. Inside
// a frame the old scenes stay in place until its end.
bool World::loadScene(std::string_view name, LoadMode mode) {
    if (tearingDown_) return false;
    if (!sceneBuilders_.contains(name)) {
        spdlog::error("Scene '{}' is not registered; nothing loaded", name);
        return false;
    }
    // During a frame, or asked by a scene being built or torn down: at the end of the frame.
    if (inFrame_ || loading_)
        sceneOps_.push_back({SceneOp::Kind::Load, std::string(name), mode, nullptr, {}, 0});
    else
        performLoad(std::string(name), mode, nullptr);
    return true;
}

// Queued even outside a frame, unlike loadScene. The answer is never null: a refused load comes
// back already done and failed, so polling code ends by itself.
std::shared_ptr<SceneLoad> World::loadSceneAsync(std::string_view name, LoadMode mode) {
    auto op = std::make_shared<SceneLoad>(std::string(name), mode, time_.frameCount);
    if (tearingDown_ || !sceneBuilders_.contains(name)) {
        spdlog::error("Scene '{}' is not registered; nothing loaded", name);
        op->done_ = true;
        op->failed_ = true;
        return op;
    }
    sceneOps_.push_back({SceneOp::Kind::Load, std::string(name), mode, op, {}, time_.frameCount});
    return op;
}

void World::unloadScene(Scene& scene) {
    if (scene.isPersistent()) {
        spdlog::error("The survivors' scene is never unloaded");
        return;
    }
    if (!scene.loaded_) return;
    // Cleared at once, even if the removal waits: searches and activeScene pass the scene over
    // from now on, and a second call returns above without queueing it twice.
    scene.loaded_ = false;
    if (inFrame_ || loading_)
        sceneOps_.push_back(
            {SceneOp::Kind::Unload, scene.name(), LoadMode::Additive, nullptr, Handle<Scene>(&scene), 0});
    else
        performUnload(scene);
}

// Takes effect at once even during a frame, and raises no sceneLoaded. The reference survives
// growth of scenes_, which holds pointers, and lasts until the scene is unloaded.
Scene& World::createScene(std::string name) {
    scenes_.emplace_back(new Scene(*this, std::move(name), false));
    if (!activeScene()) active_ = Handle<Scene>(scenes_.back().get());
    return *scenes_.back();
}

void World::runSceneOps(bool /*endOfFrame*/) {
    // Ops asked for by what these ops build wait for the next frame's end.
    auto ops = std::move(sceneOps_);
    sceneOps_.clear();
    std::vector<SceneOp> later;
    for (auto& op : ops) {
        if (op.kind == SceneOp::Kind::Unload) {
            // Empty if an earlier operation in this batch, such as a Single load, already removed
            // the scene.
            if (Scene* s = op.target.get()) performUnload(*s);
        } else if (op.async && op.frame >= time_.frameCount) {
            later.push_back(std::move(op));
        } else {
            performLoad(op.name, op.mode, op.async);
        }
    }
    // Loads held back go ahead of those asked for during this batch, so the order of asking is
    // kept.
    later.insert(later.end(), std::make_move_iterator(sceneOps_.begin()),
                 std::make_move_iterator(sceneOps_.end()));
    sceneOps_ = std::move(later);
}

// For a Single load the old scenes are gone before the new one is made, so their onDestroy
// callbacks do not see it. loading_ covers unloading, building and waking, so loads asked for by
// any of these are queued.
void World::performLoad(const std::string& name, LoadMode mode, const std::shared_ptr<SceneLoad>& async) {
    bool wasLoading = std::exchange(loading_, true);
    if (mode == LoadMode::Single) {
        // Handles are gathered first because performUnload erases from scenes_, which would break
        // a loop over it.
        std::vector<Handle<Scene>> old;
        for (auto& s : scenes_) old.emplace_back(s.get());
        for (auto& h : old)
            if (Scene* s = h.get()) {
                s->loaded_ = false;
                performUnload(*s);
            }
    }
    scenes_.emplace_back(new Scene(*this, name, false));
    Scene& scene = *scenes_.back();
    Handle<Scene> handle(&scene);
    // Set before the builder runs, so in a Single load objects made through the world, not the
    // scene, land in the new scene.
    if (mode == LoadMode::Single || !activeScene()) active_ = handle;
    beginConstruction();
    try {
        auto it = sceneBuilders_.find(name);
        if (it != sceneBuilders_.end()) it->second(scene);
    } catch (const std::exception& e) {
        spdlog::error("Building scene '{}' failed: {}", name, e.what());
    }
    endConstruction();
    loading_ = wasLoading;
    touch();
    if (async) {
        async->done_ = true;
        async->scene_ = handle.get();
        async->sceneAlive_ = scene.lifetime().token();
    }
    // Raised after loading_ is put back, so outside a frame a listener's own loadScene runs at
    // once. Skipped if waking the scene also removed it.
    if (handle) sceneLoaded.raise(scene, mode);
}

// Repeats because onDestroy may add new roots to the scene. After the last pass the scene is
// erased even if roots remain, and the reference is dead from then on.
void World::performUnload(Scene& scene) {
    scene.loaded_ = false;
    Handle<Scene> handle(&scene);
    bool wasLoading = std::exchange(loading_, true);
    for (int pass = 0; pass < kMaxDestroyPasses && handle && scene.rootCount() > 0; ++pass)
        scene.destroyAll();
    loading_ = wasLoading;
    if (!handle) return;
    std::erase_if(scenes_, [&](const auto& s) { return s.get() == &scene; });
    touch();
}

// If the chosen scene is gone or unloading, the oldest loaded one stands in, without being stored
// in active_. Null means no ordinary scene is loaded.
Scene* World::activeScene() const {
    Scene* s = active_.get();
    if (s && s->isLoaded()) return s;
    for (auto& other : scenes_)
        if (other->isLoaded()) return other.get();
    return nullptr;
}

bool World::setActiveScene(Scene& scene) {
    if (!scene.isLoaded()) {
        spdlog::error("Scene '{}' is not loaded and cannot be the active scene", scene.name());
        return false;
    }
    active_ = Handle<Scene>(&scene);
    return true;
}

// Makes an empty start scene if all others are unloaded, so creating an object has somewhere to
// put it.
Scene& World::ensureActiveScene() {
    if (Scene* s = activeScene()) return *s;
    return createScene(kStartSceneName);
}

// With two scenes of one name the first loaded wins. The survivors' scene is not searched.
Scene* World::findScene(std::string_view name) const {
    for (auto& s : scenes_)
        if (s->isLoaded() && s->name() == name) return s.get();
    return nullptr;
}

// ---- Templates ----

void World::registerTemplate(std::string name, TemplateBuilder builder) {
    templates_[std::move(name)] = std::move(builder);
}

bool World::hasTemplate(std::string_view name) const {
    return templates_.contains(name);
}

// Null means an unknown name or a copy destroyed by its own waking. Called from inside another
// builder, it returns a copy that has not awoken yet.
Object* World::instantiate(std::string_view name, Object* parent) {
    auto it = templates_.find(name);
    if (it == templates_.end()) {
        spdlog::error("Template '{}' is not registered; nothing made", name);
        return nullptr;
    }
    // A resource path names the copy by its last part, as a file is named by its base name.
    std::string_view base = name.substr(name.find_last_of('/') + 1);
    beginConstruction();
    Object& root =
        parent ? parent->createChild(std::string(base)) : ensureActiveScene().createObject(std::string(base));
    Handle<Object> handle(&root);
    try {
        // The iterator stays valid if the builder registers further templates, because inserting
        // into a map moves nothing.
        it->second(root);
    } catch (const std::exception& e) {
        spdlog::error("Building template '{}' failed: {}", name, e.what());
    }
    endConstruction();
    return handle.get();
}

// ---- Finding ----

Object& World::createObject(std::string name) {
    return ensureActiveScene().createObject(std::move(name));
}

namespace {

// Depth first, a parent before its children. An inactive object ends its branch, since nothing
// below it can be active in the hierarchy.
template <class Pred>
Object* findFirst(Object& o, Pred& pred) {
    if (!o.activeInHierarchy()) return nullptr;
    if (pred(o)) return &o;
    for (Object& c : o.children())
        if (Object* f = findFirst(c, pred)) return f;
    return nullptr;
}

template <class Pred>
void findEvery(Object& o, Pred& pred, std::vector<Object*>& out) {
    if (!o.activeInHierarchy()) return;
    if (pred(o)) out.push_back(&o);
    for (Object& c : o.children()) findEvery(c, pred, out);
}

}  // namespace

Object* World::find(std::string_view path) const {
    Object* found = nullptr;
    if (path.find('/') != std::string_view::npos) {
        // forEachScene stops on false, so the walk ends at the first scene that has the path.
        forEachScene([&](const Scene& s) { return !(found = s.find(path)); });
        return found;
    }
    auto named = [&](const Object& o) { return o.name() == path; };
    forEachScene([&](const Scene& s) {
        for (Object& root : s.roots())
            if ((found = findFirst(root, named))) return false;
        return true;
    });
    return found;
}

Object* World::findWithTag(std::string_view tag) const {
    Object* found = nullptr;
    auto tagged = [&](const Object& o) { return o.tag() == tag; };
    forEachScene([&](const Scene& s) {
        for (Object& root : s.roots())
            if ((found = findFirst(root, tagged))) return false;
        return true;
    });
    return found;
}

std::vector<Object*> World::findAllWithTag(std::string_view tag) const {
    std::vector<Object*> all;
    auto tagged = [&](const Object& o) { return o.tag() == tag; };
    forEachScene([&](const Scene& s) {
        for (Object& root : s.roots()) findEvery(root, tagged, all);
        return true;
    });
    return all;
}

// ---- Invariants ----

namespace {

bool check(bool ok, const char* what, const Object& o) {
    if (!ok) spdlog::error("World invariant broken at '{}': {}", o.path(), what);
    return ok;
}

}  // namespace

// After a first failure ok short-circuits the later tree checks, so they log one error, while the
// walk goes on counting components for the comparison at the end.
bool World::validate() const {
    bool ok = true;
    std::size_t components = 0;
    struct Walk {
        const World& w;
        bool& ok;
        std::size_t& components;
        void run(const Object& o, const Scene& s, const Object* parent) {
            ok = ok && check(&o.scene() == &s, "object in another scene than its root", o);
            ok = ok && check(o.parent() == parent, "parent pointer differs from the owner", o);
            // Worked out afresh from the parent, whose own flag was checked before its children
            // are visited.
            bool active = o.activeSelf() && (!parent || parent->activeInHierarchy());
            ok = ok && check(o.activeInHierarchy() == active, "stale activeInHierarchy", o);
            for (std::size_t i = 0; i < o.componentCount(); ++i) {
                const Component& c = o.component(i);
                ++components;
                ok = ok && check(&c.object() == &o, "component points at another object", o);
                ok = ok && check(c.slot_ < w.components_.size() && w.components_[c.slot_] == &c,
                                 "component missing from the frame's list", o);
                ok = ok && check(!c.live_ || (c.enabled() && o.activeInHierarchy()) || c.dying_,
                                 "component live while hidden or disabled", o);
            }
            for (const Object& child : o.children()) {
                // Staleness must reach down: a stale parent has only stale children. A stale child
                // below a fresh parent passes.
                ok = ok && check(!o.transform().stale_ || child.transform().stale_,
                                 "fresh transform cache below a stale one", child);
                run(child, s, &o);
            }
        }
    } walk{*this, ok, components};
    forEachScene([&](const Scene& s) {
        for (const Object& root : s.roots()) walk.run(root, s, nullptr);
        return true;
    });
    // Scenes waiting to be unloaded are skipped by forEachScene, but their components are still
    // listed and must be counted.
    for (auto& s : scenes_)
        if (!s->isLoaded())
            for (const Object& root : s->roots()) walk.run(root, *s, nullptr);
    // The walk proves that each component in the tree is listed; equal counts prove the other
    // direction, that no listed one lies outside the tree.
    std::size_t listed = std::count_if(components_.begin(), components_.end(), [](auto* c) { return c; });
    if (listed != components) {
        spdlog::error("World invariant broken: {} components listed, {} in the tree", listed, components);
        ok = false;
    }
    return ok;
}

}  // namespace engine
