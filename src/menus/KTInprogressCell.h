#pragma once
// KTInprogressCell: one row of the continue popup: its number, piece count, rotation and clock
// marks and progress, in a selected and an unselected look.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "play/KTPuzzleType.h"

namespace engine {
class Object;
class Slider;
class Text;
}  // namespace engine

class KTInprogressCell : public engine::Component {
  public:
    static constexpr const char* kRotateOn = "Rotate ON";
    static constexpr const char* kTimerOn = "Timer ON";

    engine::Handle<engine::Text> rotation;
    engine::Handle<engine::Text> timer;
    engine::Handle<engine::Object> activeState;
    engine::Handle<engine::Object> deactiveState;
    engine::Handle<engine::Slider> slider;
    engine::Handle<engine::Text> acNumber;
    engine::Handle<engine::Text> dcNumber;
    // One mark per piece count in each look: ac42 .. ac550, dc42 .. dc550.
    std::array<engine::Handle<engine::Object>, play::NUMBER_OF_PUZZLE_TYPES> acCounts;
    std::array<engine::Handle<engine::Object>, play::NUMBER_OF_PUZZLE_TYPES> dcCounts;
    engine::Handle<engine::Object> acRotationON;
    engine::Handle<engine::Object> acRotationOFF;
    engine::Handle<engine::Object> dcRotationON;
    engine::Handle<engine::Object> dcRotationOFF;

    void UpdateFields(int number, play::KTPuzzleType type, bool isRotate, bool isTimer, float progress);
};
