#pragma once
// EmailWithAttachment: encodes the running puzzle's reference picture as PNG once, 0.01 s after it
// is made, and hands it to the other platform's mail entry, which does nothing here.
#include "engine/core/Component.h"

class EmailWithAttachment : public engine::Component {
  public:
    static constexpr float kDelaySeconds = 0.01f;

  protected:
    void start() override;

  private:
    void Compose();
};
