#pragma once
// ClearOfDownloadBar: a scrolling view whose bottom edge stays above the download bar while the bar
// is up. The bar stands over every screen along the bottom once a pack is got, and stays with
// "Download Complete" until it is put away; without this the last row of the shop would lie under
// it, its buttons out of reach, since a list shorter than its view does not scroll.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Object;
}

namespace scenes {

class ClearOfDownloadBar : public engine::Component {
  public:
    // The view's own top inset from its parent, which stays.
    float topInset = 0;

  protected:
    // The bar lives for the whole run, made before any screen: found once.
    void start() override;
    void lateUpdate() override;

  private:
    engine::Handle<engine::Object> bar_;
    float bottomInset_ = 0;
};

}  // namespace scenes
