#pragma once
// KTRateusBannerScript: the rate-us banner of the collection screen. It shows the banner picture
// the collection screen loaded, opens the store page on the rate button and the feedback mail on
// the other.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Texture.h"

namespace engine {
class RawImage;
}

// What the collection screen (on the object tagged "Canvas - Collection") offers the banner.
class IKTRateUsPictureSource {
  public:
    virtual ~IKTRateUsPictureSource() = default;
    virtual engine::TexturePtr RateUsTexture() const = 0;
};

class KTRateusBannerScript : public engine::Component {
  public:
    static constexpr const char* kCollectionTag = "Canvas - Collection";

    engine::Handle<engine::RawImage> img;

    void RateusButtonTap();
    void FeedbackButtonTap();
    void OnFacebookLikePressed() {}

  protected:
    void start() override;
};
