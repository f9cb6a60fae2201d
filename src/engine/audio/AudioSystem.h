#pragma once
// AudioSystem: one run's link to the mixer. The frame loop puts it on the engine's own object, a
// root of the scene that survives loads, and hands it the process's mixer. Once a frame it moves
// the mixer's voices on with the World's clock and tells the mixer where the scene's listener
// stands; while the game is in the background it holds every voice. Without a mixer (a plain test
// World) sources still keep their time, and nobody hears them.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

class AudioListener;
class Mixer;
class World;

class AudioSystem : public Component {
  public:
    // The mixer must outlive this component; null for a silent run.
    explicit AudioSystem(Mixer* mixer) : mixer_(mixer) {}

    Mixer* mixer() const { return mixer_; }

    // The listener that hears the scene from now on, and the end of its listening.
    void listen(AudioListener* listener);
    void stopListening(const AudioListener* listener);

    // The run's audio system, looked for on the roots of the scene that survives loads; null when
    // the run has none.
    static AudioSystem* of(World& world);

  protected:
    void lateUpdate() override;
    void onPause(bool paused) override;
    void onDestroy() override;

  private:
    Mixer* mixer_;
    Handle<AudioListener> listener_;
};

}  // namespace engine
