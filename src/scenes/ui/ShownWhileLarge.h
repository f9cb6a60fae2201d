#pragma once
// ShownWhileLarge: fine print that shows only while the thing it belongs to is drawn near its full
// size. A card that shrinks as it moves away (a picture of the collection's strip) would shrink
// its words with it, below the size anyone can read; they fade out instead and come back as the
// card grows again.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class CanvasGroup;
class Object;
}  // namespace engine

namespace ui {

class ShownWhileLarge : public engine::Component {
  public:
    engine::Handle<engine::Object> watched;  // whose local scale counts
    float minimumScale = 1;

  protected:
    void awake() override;
    void lateUpdate() override;

  private:
    engine::CanvasGroup* group_ = nullptr;
};

}  // namespace ui
