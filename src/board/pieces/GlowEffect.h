#pragma once
// GlowEffect: one glow pulse on a piece, added for the pulse and gone after it. It is responsible
// for brightening the piece's picture from its normal level to the top and back: the level is
// the tint of the original glow material (0.5 leaves the picture as it is), shown as added light
// of (level - normal) / (1 - normal), so the join's top of 0.65 brightens a piece by 30% and the
// win's top of 1 by the full amount. A piece may carry several pulses at once; their light adds.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/draw/Glow.h"

namespace engine {
class Object;
}

class GlowEffect : public engine::Component {
  public:
    static constexpr float kGlowMax = 0.65f;
    static constexpr float kGlowNormalValue = 0.5f;
    static constexpr float kGlowTime = 0.15f;
    static constexpr float kGlowResetTime = 0.2f;

    float glowMax = kGlowMax;
    float glowNormalValue = kGlowNormalValue;
    float glowTime = kGlowTime;
    float glowResetTime = kGlowResetTime;

    // Adds a pulse to the piece and starts it.
    static GlowEffect& Pulse(engine::Object& piece, float glowTime = kGlowTime,
                             float resetTime = kGlowResetTime, float top = kGlowMax,
                             float normal = kGlowNormalValue);

    // Starts the pulse on its piece.
    void Glow();
    float Level() const { return level_; }

    // The steps: the level as it moves, the top reached, back at the normal level.
    void changeGlow(float value);
    void OnGlowComplete();
    void OnGlowReset();

  protected:
    void onDestroy() override;

  private:
    float LightFor(float level) const;

    engine::Handle<engine::Glow> light_;
    float level_ = kGlowNormalValue;
};
