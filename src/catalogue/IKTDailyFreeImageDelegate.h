#pragma once
// The results of a single picture download from the content delivery network: the daily free,
// random and premium pictures of the collection screen.
#include "engine/render/Texture.h"

class IKTDailyFreeImageDelegate {
  public:
    virtual ~IKTDailyFreeImageDelegate() = default;
    virtual void ImageDownloadSuccess(engine::TexturePtr texture) = 0;
    virtual void ImageDownloadFailed() = 0;
    // A fraction from 0 to 1.
    virtual void UpdateDownloadProgress(float progress) = 0;
};
