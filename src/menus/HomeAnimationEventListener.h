#pragma once
// HomeAnimationEventListener: the loader of a slideshow played by an animation clip rather than
// by tweens. It is driven only by the clip's events: each loads the next picture and drops the one
// before it, and the last event starts the loop over.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class RawImage;
}

class HomeAnimationEventListener : public engine::Component {
  public:
    static constexpr int kPictureCount = 5;

    std::array<engine::Handle<engine::RawImage>, kPictureCount> animationImageArray;
    // Pictures of the app data folder, without ".jpg".
    std::array<std::string, kPictureCount> resourceSpriteArray;
    int animationIndex = 0;

    void AnimationIndexLoadImage();
    void AnimationIndexReset();

  protected:
    void start() override;

  private:
    void Load(int index);
};
