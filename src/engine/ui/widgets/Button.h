#pragma once
// Button: raises onClick when the player taps it while it is interactable. A drag that begins on
// it (a list scrolled through it) lets it go without a click.
#include "engine/core/Event.h"
#include "engine/ui/widgets/Selectable.h"

namespace engine {

class Button : public Selectable {
  public:
    Event<> onClick;

    // As a tap would: raises onClick when interactable (the driver's "press", keyboard shortcuts).
    void press();

    void onPointerClick(PointerEvent& event) override;
};

}  // namespace engine
