#pragma once
// MusicPanelButton: one track's row of the music panel. A tap flips the row's check state and
// hands it to the panel; the row shows the state the panel's player holds, coloured as the current
// track, a ticked one or an unticked one.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "services/MusicPlayer.h"

namespace engine {
class Graphic;
class Text;
}  // namespace engine

class MusicPanelController;

class MusicPanelButton : public engine::Component {
  public:
    // --- Scene data. ---
    engine::Handle<engine::Text> Caption;
    engine::Handle<engine::Graphic> CheckBoxBackground;
    engine::Handle<engine::Graphic> CheckBoxCheck;
    engine::Handle<MusicPanelController> musicPanelController;
    MusicTrackId Id = MusicTrackId::None;

    MusicPanelButtonState State = MusicPanelButtonState::on;

    // The row's tap.
    void Switch();
    // Takes the state from the panel's player and shows it.
    void UpdateVisualState();

  protected:
    void start() override { UpdateVisualState(); }
};
