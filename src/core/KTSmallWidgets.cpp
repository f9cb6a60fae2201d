/*
 * Runs three independent widgets. A routine turns the indicator frame by frame while it is
 * enabled, the text box is resized only when AdjustWidth is called, and the timed object moves
 * from start to ShowMe to DestroySelf through delayed calls.
 */
#include "core/KTSmallWidgets.h"

#include <algorithm>

#include "core/KTExtensions.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/draw/Text.h"

void ActivityIndicatorAnimation::onEnable() {
    if (!_image) _image = object().handle();
    startRoutine(&ActivityIndicatorAnimation::Spin);
}

void ActivityIndicatorAnimation::onDisable() {
    // Spin loops without an exit of its own, so this is what ends it.
    stopRoutine(&ActivityIndicatorAnimation::Spin);
}

void ActivityIndicatorAnimation::EnableText() {
    KTExtensions::SetActiveSafe(_text.get(), true);
}

engine::Routine ActivityIndicatorAnimation::Spin() {
    while (true) {
        if (engine::Object* image = _image.get()) {
            engine::Transform& t = image->transform();
            float current = t.localEulerAngles().z;
            // At 60 frames a second the fraction is about 0.034, a step of about -1 degree for an
            // angle of -30. The cap at 1 limits a long frame to one whole indicatorRotationAngle.
            float fraction = std::min(world().time().deltaTime * kBlendPerSecond, 1.0f);
            t.setLocalRotationZ(current + indicatorRotationAngle * fraction);
        }
        // Stands outside the check so that the loop still yields when the image is gone; otherwise
        // it would never leave the frame.
        co_await nextFrame();
    }
}

void AdjustWidthWithText::awake() {
    if (!tv) tv = engine::Handle<engine::Text>(object().get<engine::Text>());
}

void AdjustWidthWithText::AdjustWidth() {
    engine::Text* text = tv.get();
    if (!text) return;
    engine::Transform& t = text->object().transform();
    // Characters, not bytes: a name with accents is as wide as its letters.
    const std::string& value = text->text();
    // In UTF-8 the continuation bytes have the form 10xxxxxx; leaving them out counts a two-byte
    // "é" once.
    auto characters = std::count_if(value.begin(), value.end(), [](char c) { return (c & 0xC0) != 0x80; });
    // With charWidth 10, "José" has 4 characters and gives 10 x 5 + 6 = 56.
    float width = static_cast<float>(charWidth) * (static_cast<float>(characters) + 1) + 6;
    t.setSize({width, t.size().y});
}

void SM_destroyThisTimed::start() {
    object().setActive(false);
    invoke(&SM_destroyThisTimed::ShowMe, delayTime);
}

void SM_destroyThisTimed::ShowMe() {
    object().setActive(true);
    if (destroyTime > 0) invoke(&SM_destroyThisTimed::DestroySelf, destroyTime);
}

void SM_destroyThisTimed::DestroySelf() {
    object().destroy();
}
