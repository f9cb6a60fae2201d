#pragma once
// ParticleSystem: small sprites born at the object, flying off and fading: snow, hearts, a burst
// of celebration. It draws with its canvas like any graphic (its colour tints every particle) and
// simulates in its object's local plane, in game time, with chance from its own source seeded by
// the run's, so a run with the same seed repeats.
//
// While particles live every frame changes, so the scene is drawn anew; with none left and
// nothing emitting, frames stay unchanged.
#include <cstdint>
#include <vector>

#include "engine/core/Random.h"
#include "engine/draw/Graphic.h"
#include "engine/render/Texture.h"

namespace engine {

struct ParticleSettings {
    TexturePtr texture;        // none: a soft round dot
    float rate = 10;           // born per second while playing
    int burst = 0;             // born at once when play() is called
    float duration = 0;        // seconds of emitting at `rate`; 0 or less: until stop()
    float lifetime = 2;        // seconds
    float lifetimeSpread = 0;  // plus or minus, seconds
    float speed = 200;         // canvas units per second
    float speedSpread = 0;
    float direction = 90;     // degrees, counter-clockwise from +x: 90 is up
    float spread = 360;       // degrees of the cone around `direction`
    glm::vec2 gravity{0, 0};  // canvas units per second squared (y up)
    glm::vec2 area{0, 0};     // birth area around the centre; 0: a point
    float startSize = 24;     // canvas units, across
    float endSize = 24;
    float startAlpha = 1;
    float endAlpha = 0;
    float spin = 0;          // degrees per second, either way at random
    int maxParticles = 500;  // born beyond this are dropped
};

class ParticleSystem : public Graphic {
  public:
    struct Particle {
        glm::vec2 position;
        glm::vec2 velocity;
        float age = 0;
        float lifetime = 1;
        float angle = 0;
        float spin = 0;
    };

    // Particles are for looking at: touches pass through them.
    ParticleSystem() { setRaycastTarget(false); }

    const ParticleSettings& settings() const { return settings_; }
    void setSettings(const ParticleSettings& settings);

    // Starts emitting (with the burst); stop() ends emitting and lets the living finish, clear()
    // removes them too.
    void play();
    void stop();
    void clear();
    void emit(int count);
    bool isEmitting() const { return emitting_; }
    bool isAlive() const { return emitting_ || !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Advances by `seconds`; the frame's update does it in game time.
    void simulate(float seconds);

    void draw(const GraphicPaint& paint) const override;

  protected:
    void awake() override;
    void update() override;

  private:
    void spawn();

    ParticleSettings settings_;
    std::vector<Particle> particles_;
    Random random_{0};
    bool emitting_ = false;
    float emitted_ = 0;  // fractional births owed
    float playing_ = 0;  // seconds since play()
    mutable TexturePtr dot_;
};

}  // namespace engine
