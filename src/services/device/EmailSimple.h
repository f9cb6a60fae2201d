#pragma once
// EmailSimple: composes the feedback mail (subject, a body with the operating system, the
// player's id and the platform word, the support mailbox) once, 0.01 s after it is made, and
// hands it to the other platform's mail entry, which does nothing here: the settings' feedback
// mail goes by a "mailto:" link instead.
#include "engine/core/Component.h"

class EmailSimple : public engine::Component {
  public:
    static constexpr float kDelaySeconds = 0.01f;

  protected:
    void start() override;

  private:
    void Compose();
};
