#pragma once
// AudioListener: marks the object that hears the scene. Effects and music are placed at its
// position; the audio system hands that position to the mixer. Every scene has one.
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {};

}  // namespace engine
