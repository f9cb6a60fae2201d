#pragma once
// MenuShellView: the welcome card's line, from the run's player and catalogue.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Text;
}

namespace scenes {

class MenuShellView : public engine::Component {
  public:
    engine::Handle<engine::Text> welcome;

  protected:
    void start() override;
};

}  // namespace scenes
