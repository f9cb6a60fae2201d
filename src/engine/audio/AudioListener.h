#pragma once
// AudioListener: marks the object that hears the scene. Effects and music are placed at its
// position; the audio system hands that position to the mixer. Every scene has one; the one
// switched on last is the one that hears.
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
  protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
