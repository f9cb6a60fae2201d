/*
 * Builds tweens as shared state records and steps them once a frame until they finish. Tweener
 * fills in a record and hands it to the world's runner, which owns it, while the caller's TweenRef
 * holds only a weak pointer for setting options. Each advance() adds the frame's time, reads the
 * start value through begin() once the delay is over, and writes the eased value through apply().
 * Ending, by time or by a stop with a jump, goes through finish(). Stopping only marks a record
 * finished; the sweep at the end of advance() removes it, so callbacks may stop or add tweens
 * while the list is being walked.
 */
#include "engine/core/Tween.h"

#include <cmath>

#include "engine/core/TweenRunner.h"
#include "engine/core/World.h"
#include "platform/Log.h"

namespace engine {

using detail::TweenState;

// ---- TweenRef ----

TweenRef& TweenRef::ease(Ease curve) {
    if (auto s = state_.lock()) s->ease = curve;
    return *this;
}

TweenRef& TweenRef::delay(float seconds) {
    if (auto s = state_.lock()) s->delay = std::max(0.0f, seconds);
    return *this;
}

TweenRef& TweenRef::loops(int count, LoopType type) {
    if (auto s = state_.lock()) {
        // Any negative count means forever, and 0 is raised to 1, so a tween plays at least once.
        s->loops = count < 0 ? kLoopForever : std::max(1, count);
        s->loopType = type;
    }
    return *this;
}

TweenRef& TweenRef::ignoreTimeScale(bool ignore) {
    if (auto s = state_.lock()) s->unscaled = ignore;
    return *this;
}

TweenRef& TweenRef::then(const Lifetime& owner, std::function<void()> call) {
    // There is one slot for this callback, so a second call replaces the first. The token is what
    // lets the runner skip the call once the owner is gone.
    if (auto s = state_.lock()) s->onComplete = {owner.token(), std::move(call)};
    return *this;
}

TweenRef& TweenRef::setUpdate(const Lifetime& owner, std::function<void()> call) {
    if (auto s = state_.lock()) s->onUpdate = {owner.token(), std::move(call)};
    return *this;
}

TweenRef& TweenRef::setValue(const Lifetime& owner, std::function<void(float)> call) {
    if (auto s = state_.lock()) {
        s->valueAlive = owner.token();
        s->onValue = std::move(call);
    }
    return *this;
}

bool TweenRef::isPlaying() const {
    auto s = state_.lock();
    // True during the delay as well, and already false inside the `then` callback, because
    // finish() sets the flag before calling it.
    return s && !s->finished;
}

void TweenRef::stop(bool jumpToEnd) {
    if (auto s = state_.lock())
        if (Object* o = s->target.get()) o->world().tweens_.stop(*s, jumpToEnd);
}

// ---- Tweener ----

namespace {

std::shared_ptr<TweenState> state(TweenState::Kind kind, glm::vec4 to, float seconds) {
    auto s = std::make_shared<TweenState>();
    s->kind = kind;
    s->to = to;
    // Negative times become 0, which advance() treats as finishing on the first step after the
    // delay.
    s->duration = std::max(0.0f, seconds);
    return s;
}

}  // namespace

// Stamps the record with its object and the current frame, which advance() uses to skip the frame
// of creation. The weak pointer must be taken before the record is moved into the runner.
TweenRef Tweener::make(std::shared_ptr<TweenState> s) {
    s->target = object_.handle();
    s->madeInFrame = object_.world().time().frameCount;
    std::weak_ptr<TweenState> weak = s;
    object_.world().tweens_.add(std::move(s));
    return TweenRef(weak);
}

TweenRef Tweener::moveLocal(glm::vec3 to, float seconds) {
    return make(state(TweenState::Kind::LocalPosition, glm::vec4(to, 0), seconds));
}

TweenRef Tweener::moveLocalX(float to, float seconds) {
    // The target sits in the component that matches the axis, because apply() reads v[axis];
    // moveLocalY puts its own in y for the same reason.
    auto s = state(TweenState::Kind::LocalPosition, glm::vec4(to, 0, 0, 0), seconds);
    s->axis = 0;
    return make(std::move(s));
}

TweenRef Tweener::moveLocalY(float to, float seconds) {
    auto s = state(TweenState::Kind::LocalPosition, glm::vec4(0, to, 0, 0), seconds);
    s->axis = 1;
    return make(std::move(s));
}

TweenRef Tweener::move(glm::vec3 to, float seconds) {
    return make(state(TweenState::Kind::WorldPosition, glm::vec4(to, 0), seconds));
}

TweenRef Tweener::moveAnchored(glm::vec2 to, float seconds) {
    return make(state(TweenState::Kind::AnchoredPosition, glm::vec4(to, 0, 0), seconds));
}

TweenRef Tweener::rotateLocal(glm::vec3 eulerDegrees, float seconds) {
    auto s = state(TweenState::Kind::LocalRotation, glm::vec4(0), seconds);
    s->qTo = glm::quat(glm::radians(eulerDegrees));
    return make(std::move(s));
}

TweenRef Tweener::rotateZ(float degrees, float seconds) {
    // Only the requested angle is stored here; begin() turns it into the nearest equivalent once
    // the starting angle is known.
    return make(state(TweenState::Kind::RotationZ, glm::vec4(degrees, 0, 0, 0), seconds));
}

TweenRef Tweener::rotateZBy(float degrees, float seconds) {
    auto s = state(TweenState::Kind::RotationZ, glm::vec4(degrees, 0, 0, 0), seconds);
    s->relative = true;
    return make(std::move(s));
}

TweenRef Tweener::scale(glm::vec3 to, float seconds) {
    return make(state(TweenState::Kind::Scale, glm::vec4(to, 0), seconds));
}

TweenRef Tweener::fade(float to, float seconds) {
    Fadable* f = object_.get<Fadable>();
    if (!f) {
        spdlog::error("fade: '{}' has nothing fadable", object_.path());
        // An empty TweenRef locks to null, so options chained onto it do nothing.
        return {};
    }
    return fade(*f, to, seconds);
}

TweenRef Tweener::fade(Fadable& target, float to, float seconds) {
    // The record keeps a raw Fadable pointer, so it also needs a component handle to tell when
    // that pointer has died. A fadable that is no component cannot give one and is refused.
    auto* owner = dynamic_cast<Component*>(&target);
    if (!owner) {
        spdlog::error("fade on '{}': the fadable is not a component", object_.path());
        return {};
    }
    auto s = state(TweenState::Kind::Alpha, glm::vec4(to, 0, 0, 0), seconds);
    s->fadable = &target;
    s->fadeOwner = Handle<Component>(owner);
    return make(std::move(s));
}

TweenRef Tweener::volume(float to, float seconds) {
    VolumeControl* v = object_.get<VolumeControl>();
    // dynamic_cast of a null pointer gives null, so a missing control reaches the error below too.
    auto* owner = dynamic_cast<Component*>(v);
    if (!v || !owner) {
        spdlog::error("volume: '{}' has no volume to fade", object_.path());
        return {};
    }
    auto s = state(TweenState::Kind::Volume, glm::vec4(to, 0, 0, 0), seconds);
    s->volume = v;
    s->fadeOwner = Handle<Component>(owner);
    return make(std::move(s));
}

TweenRef Tweener::value(float from, float to, float seconds) {
    auto s = state(TweenState::Kind::Value, glm::vec4(to, 0, 0, 0), seconds);
    // The start is written now because begin() reads nothing for a Value tween.
    s->from = glm::vec4(from, 0, 0, 0);
    s->fromGiven = true;
    return make(std::move(s));
}

void stopTweens(Object& object, bool jumpToEnd) {
    object.world().tweens_.stop(object, jumpToEnd);
}

bool isTweening(const Object& object) {
    return object.world().tweens_.has(object);
}

// ---- TweenRunner ----

namespace detail {

void TweenRunner::add(std::shared_ptr<TweenState> state) {
    tweens_.push_back(std::move(state));
}

// Reads the start from the object as it stands now, so changes made during the delay count. It
// must run once per tween: for RotationZ it rewrites `to`, and a second run would add a relative
// amount again. The target must be alive.
void TweenRunner::begin(TweenState& s) {
    s.started = true;
    Object& o = *s.target;
    Transform& t = o.transform();
    switch (s.kind) {
        case TweenState::Kind::LocalPosition:
            s.from = glm::vec4(t.localPosition(), 0);
            break;
        case TweenState::Kind::WorldPosition:
            s.from = glm::vec4(t.worldPosition(), 0);
            break;
        case TweenState::Kind::AnchoredPosition:
            s.from = glm::vec4(t.anchoredPosition(), 0, 0);
            break;
        case TweenState::Kind::LocalRotation:
            s.qFrom = t.localRotation();
            break;
        case TweenState::Kind::RotationZ: {
            glm::vec3 e = t.localEulerAngles();
            // x and y stay as they are; z goes the short way, or by the amount asked for.
            s.from = glm::vec4(e.z, e.x, e.y, 0);
            // std::remainder gives the signed shortest difference: from 350 to 10 it is 20, so the
            // target becomes 370 and the turn runs forward through 0. A relative turn skips this,
            // so 720 stays two full turns.
            float target = s.relative ? e.z + s.to.x : e.z + std::remainder(s.to.x - e.z, 360.0f);
            s.to = glm::vec4(target, e.x, e.y, 0);
            break;
        }
        case TweenState::Kind::Scale:
            s.from = glm::vec4(t.localScale(), 0);
            break;
        case TweenState::Kind::Alpha:
            s.from.x = s.fadable->alpha();
            break;
        case TweenState::Kind::Volume:
            s.from.x = s.volume->volume();
            break;
        case TweenState::Kind::Value:
            break;
    }
}

void TweenRunner::apply(TweenState& s, float e) {
    // The ends are set exactly; in between the curve may overshoot.
    glm::vec4 v = e == 1 ? s.to : e == 0 ? s.from : s.from + (s.to - s.from) * e;
    Transform& t = s.target->transform();
    switch (s.kind) {
        case TweenState::Kind::LocalPosition:
            if (s.axis < 0) {
                t.setLocalPosition(glm::vec3(v));
            } else {
                // Reads the position afresh at each step and replaces one component, so movement
                // on the other axes by other code survives.
                glm::vec3 p = t.localPosition();
                p[s.axis] = v[s.axis];
                t.setLocalPosition(p);
            }
            break;
        case TweenState::Kind::WorldPosition:
            t.setWorldPosition(glm::vec3(v));
            break;
        case TweenState::Kind::AnchoredPosition:
            t.setAnchoredPosition(glm::vec2(v));
            break;
        case TweenState::Kind::LocalRotation:
            t.setLocalRotation(e == 1 ? s.qTo : e == 0 ? s.qFrom : glm::slerp(s.qFrom, s.qTo, e));
            break;
        case TweenState::Kind::RotationZ:
            // begin() packed the angles as (z, x, y), so from.y and from.z are the untouched x and
            // y.
            t.setLocalEulerAngles({s.from.y, s.from.z, v.x});
            break;
        case TweenState::Kind::Scale:
            t.setLocalScale(glm::vec3(v));
            break;
        case TweenState::Kind::Alpha:
            s.fadable->setAlpha(v.x);
            break;
        case TweenState::Kind::Volume:
            s.volume->setVolume(v.x);
            break;
        case TweenState::Kind::Value:
            if (s.onValue && Lifetime::alive(s.valueAlive)) s.onValue(v.x);
            break;
    }
    // Copies: a callback may stop this tween or make others.
    if (auto update = s.onUpdate; update.call && Lifetime::alive(update.alive)) update.call();
}

void TweenRunner::finish(TweenState& s) {
    // An even number of ping-pong loops ends where it began: 2 loops finish at `from`, 3 at `to`.
    // An endless tween has a negative count and so finishes at `to`.
    bool backAtStart = s.loopType == LoopType::PingPong && s.loops > 0 && s.loops % 2 == 0;
    apply(s, backAtStart ? 0.0f : 1.0f);
    // Set before the callback, so a stop() made from inside it returns at once and cannot finish
    // the tween twice.
    s.finished = true;
    if (auto done = s.onComplete; done.call && Lifetime::alive(done.alive)) done.call();
}

void TweenRunner::stop(TweenState& s, bool jumpToEnd) {
    if (s.finished) return;
    bool fades = s.kind == TweenState::Kind::Alpha || s.kind == TweenState::Kind::Volume;
    if (jumpToEnd && s.target && (!fades || s.fadeOwner)) {
        // A tween still in its delay has no start value yet, and a RotationZ target is not yet
        // resolved; finish() needs both.
        if (!s.started) begin(s);
        finish(s);
    }
    s.finished = true;
}

void TweenRunner::stop(const Object& object, bool jumpToEnd) {
    // A copy: jumping to the end runs callbacks, which may make new tweens.
    auto all = tweens_;
    for (auto& s : all)
        if (!s->finished && s->target.get() == &object) stop(*s, jumpToEnd);
}

bool TweenRunner::has(const Object& object) const {
    for (auto& s : tweens_)
        if (!s->finished && s->target.get() == &object) return true;
    return false;
}

void TweenRunner::advance() {
    // The count is fixed up front, so tweens added by callbacks wait for a later frame. Nothing is
    // erased inside the loop, which keeps the indexes valid even if the vector grows.
    std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::shared_ptr<TweenState> s = tweens_[i];  // kept alive through its callbacks
        if (s->finished) continue;
        bool fades = s->kind == TweenState::Kind::Alpha || s->kind == TweenState::Kind::Volume;
        // Checked before any time is added, since begin() and apply() use the target and the raw
        // fadable or volume pointer without testing them.
        if (!s->target || (fades && !s->fadeOwner)) {
            s->finished = true;  // its object went: no callbacks
            continue;
        }
        if (s->madeInFrame == time_.frameCount) continue;
        s->elapsed += s->unscaled ? time_.unscaledDeltaTime : time_.deltaTime;
        if (s->elapsed < s->delay) continue;
        if (!s->started) begin(*s);
        // Time past the delay is kept: with a delay of 0.5 and 0.6 elapsed, the tween is already
        // 0.1 in.
        double t = s->elapsed - s->delay;
        // The zero-duration test also ends endless tweens and guards the divisions below. With
        // duration 2 and 3 loops the end comes at t = 6.
        if (s->duration <= 0 || (s->loops > 0 && t >= static_cast<double>(s->duration) * s->loops)) {
            finish(*s);
            continue;
        }
        double loop = std::floor(t / s->duration);
        float p = static_cast<float>((t - loop * s->duration) / s->duration);
        // Odd loops run backwards: with duration 2 and t = 2.5, loop is 1 and p goes from 0.25 to
        // 0.75. Mirroring before the easing makes the way back retrace the same curve.
        if (s->loopType == LoopType::PingPong && static_cast<long long>(loop) % 2 == 1) p = 1 - p;
        apply(*s, Evaluate(s->ease, p));
    }
    std::erase_if(tweens_, [](const auto& s) { return s->finished; });
}

}  // namespace detail

}  // namespace engine
