/*
 * Simulates and draws short-lived sprites. Each frame update() passes the game's delta time to
 * simulate(), which moves the living particles, removes the expired and then spawns what the rate
 * owes; play() and emit() add particles directly. Births on either path stop at maxParticles, and
 * draw() derives size and opacity from each particle's age without changing the simulation.
 */
#include "engine/draw/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Affine2D.h"
#include "engine/render/Shapes.h"

namespace engine {

namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;
// The default dot: big enough to stay round at the sizes particles are drawn.
constexpr int kDotPixels = 64;

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

void ParticleSystem::awake() {
    // One draw from the run's source seeds this system's own: how many particles fly never
    // shifts the chances the game itself draws later.
    random_.reseed(static_cast<std::uint64_t>(world().random().range(0, 1 << 30)));
}

void ParticleSystem::setSettings(const ParticleSettings& settings) {
    settings_ = settings;
    // A negative limit becomes zero. Lowering it only holds back new births; particles already
    // flying live out their time.
    settings_.maxParticles = std::max(settings_.maxParticles, 0);
    changed();
}

void ParticleSystem::play() {
    // Restarting resets the clock and the owed fraction but keeps the particles still in flight.
    emitting_ = true;
    emitted_ = 0;
    playing_ = 0;
    emit(settings_.burst);
}

void ParticleSystem::stop() {
    emitting_ = false;
}

void ParticleSystem::clear() {
    if (particles_.empty()) return;
    particles_.clear();
    changed();
}

void ParticleSystem::emit(int count) {
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < settings_.maxParticles; ++i) spawn();
    if (count > 0) changed();
}

void ParticleSystem::spawn() {
    const ParticleSettings& s = settings_;
    Particle p;
    p.position = {random_.range(-s.area.x / 2, s.area.x / 2), random_.range(-s.area.y / 2, s.area.y / 2)};
    const float angle = (s.direction + random_.range(-s.spread / 2, s.spread / 2)) * kDegrees;
    const float speed = std::max(0.0f, s.speed + random_.range(-s.speedSpread, s.speedSpread));
    p.velocity = speed * glm::vec2(std::cos(angle), std::sin(angle));
    // The floor keeps the division by lifetime in draw() finite, even when the spread exceeds the
    // lifetime.
    p.lifetime = std::max(0.01f, s.lifetime + random_.range(-s.lifetimeSpread, s.lifetimeSpread));
    p.angle = random_.range(0.0f, 360.0f);
    p.spin = s.spin * (random_.value() < 0.5f ? -1.0f : 1.0f);
    particles_.push_back(p);
}

void ParticleSystem::simulate(float seconds) {
    if (!(seconds > 0)) return;
    const bool had = !particles_.empty();
    for (Particle& p : particles_) {
        p.age += seconds;
        // Velocity is updated before position, so gravity already affects this step's movement.
        p.velocity += settings_.gravity * seconds;
        p.position += p.velocity * seconds;
        p.angle += p.spin * seconds;
    }
    // Removal comes before the births below, which frees room under the limit; newborns start at
    // age zero and first move in the next step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (emitting_) {
        playing_ += seconds;
        // Only the part of the step inside the duration emits: with a duration of 1, 0.9 already
        // played and a step of 0.25, active is 0.1.
        const float active =
            settings_.duration > 0
                ? std::min(seconds, std::max(0.0f, settings_.duration - (playing_ - seconds)))
                : seconds;
        emitted_ += std::max(0.0f, settings_.rate) * active;
        // Whole births are taken and the fraction carried over: a rate of 10 over 0.25 seconds
        // owes 2.5, so 2 are born and 0.5 waits. Births refused by the limit are not owed later.
        const int births = static_cast<int>(emitted_);
        emitted_ -= static_cast<float>(births);
        for (int i = 0; i < births && static_cast<int>(particles_.size()) < settings_.maxParticles; ++i)
            spawn();
        if (settings_.duration > 0 && playing_ >= settings_.duration) emitting_ = false;
    }
    // Checking had as well reports the step in which the last particle dies, so it disappears from
    // the picture.
    if (had || !particles_.empty()) changed();
}

void ParticleSystem::update() {
    simulate(world().time().deltaTime);
}

void ParticleSystem::draw(const GraphicPaint& paint) const {
    if (particles_.empty()) return;
    // Made on the first draw that needs it and then kept, which is why dot_ is mutable.
    if (!settings_.texture && !dot_) dot_ = MakeCircle(kDotPixels);
    const TexturePtr& use = settings_.texture ? settings_.texture : dot_;
    const glm::mat3 base = paint.transform();
    for (const Particle& p : particles_) {
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        const float size = lerp(settings_.startSize, settings_.endSize, t);
        const float alpha = std::clamp(lerp(settings_.startAlpha, settings_.endAlpha, t), 0.0f, 1.0f);
        const Color c = paint.paint(color(), alpha);
        if (c.a == 0 || size <= 0) continue;
        // Upright in the local plane (y up), so the texture's top is flipped to face up.
        const glm::mat3 m =
            base * Translate2D(p.position) * Rotate2D(p.angle * kDegrees) * Scale2D({1.0f, -1.0f});
        paint.list.quad(use, m, {size, size}, Paint{c, paint.blend});
    }
}

}  // namespace engine
