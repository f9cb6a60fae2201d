/*
 * Runs a pulse as two chained tweens on the piece, turning the moving level into added light. The
 * end of the first tween starts the second. The end of the second destroys the component, whose
 * onDestroy takes its light with it.
 */
#include "board/pieces/GlowEffect.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Tween.h"

GlowEffect& GlowEffect::Pulse(engine::Object& piece, float glowTime, float resetTime, float top,
                              float normal) {
    auto& pulse = piece.add<GlowEffect>();
    // The values go in before Glow, which hands them to the first tween as it starts.
    pulse.glowTime = glowTime;
    pulse.glowResetTime = resetTime;
    pulse.glowMax = top;
    pulse.glowNormalValue = normal;
    pulse.Glow();
    return pulse;
}

float GlowEffect::LightFor(float level) const {
    const float span = 1.0f - glowNormalValue;
    // A normal level of 1 or more leaves no room to brighten and would divide by zero or flip the
    // sign, so it gives no light.
    if (span <= 0) return 0;
    return std::clamp((level - glowNormalValue) / span, 0.0f, 1.0f);
}

void GlowEffect::Glow() {
    if (!light_) {
        light_ = &object().add<engine::Glow>();
        light_->setIntensity(0);
    }
    level_ = glowNormalValue;
    engine::tween(object())
        .value(glowNormalValue, glowMax, glowTime)
        .onValue(this, &GlowEffect::changeGlow)
        .then(this, &GlowEffect::OnGlowComplete);
}

void GlowEffect::changeGlow(float value) {
    level_ = value;
    if (engine::Glow* light = light_.get()) light->setIntensity(LightFor(value));
}

void GlowEffect::OnGlowComplete() {
    engine::tween(object())
        .value(glowMax, glowNormalValue, glowResetTime)
        .onValue(this, &GlowEffect::changeGlow)
        .then(this, &GlowEffect::OnGlowReset);
}

void GlowEffect::OnGlowReset() {
    changeGlow(glowNormalValue);
    destroy();
}

void GlowEffect::onDestroy() {
    if (engine::Glow* light = light_.get()) light->destroy();
}
