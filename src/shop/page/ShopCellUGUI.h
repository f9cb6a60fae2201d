#pragma once
// ShopCellUGUI: one preview cell of the pack page's strip. It shows one picture of the pack as a
// small thumbnail, from the pack's preview cache or, when the cache lacks it or the page says the
// cache is stale, from the content delivery network, keeping what it fetched. A free pack's cells
// show the free-pack art instead and fetch nothing. A cell lives and dies with its column; its
// load ends with it.
//
// KTLoadFreePackImage, on the free-pack art object, gives that art the pack page's two pictures
// whenever it shows.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/render/Texture.h"

namespace engine {
class Image;
class Object;
class RawImage;
}  // namespace engine
namespace KTDataModel {
class KTSubCategoryModel;
}
class ShopImageCellUGUI;

class ShopCellUGUI : public engine::Component {
  public:
    using Pack = std::shared_ptr<KTDataModel::KTSubCategoryModel>;

    // Cached previews are decoded after a random wait in this range, so that a strip of many
    // cells does not decode all of them in one frame.
    static constexpr float kMinDecodeDelay = 0.4f;
    static constexpr float kMaxDecodeDelay = 1.2f;

    engine::Handle<engine::Object> activityIndicator;
    engine::Handle<engine::RawImage> texure;  // the thumbnail
    engine::Handle<engine::Object> freePack;  // the free-pack art
    int ImageId = 0;                          // the picture's place in the pack, from 0

    // Shows the free-pack art, or starts showing the preview at `index`: cached unless `force`.
    void LoadImage(int index, Pack pack, bool force);
    // Whether the thumbnail shows.
    bool HasThumbnail() const;

  private:
    engine::Routine DownloadImage(Pack pack);
    engine::Routine UpdateImage(Pack pack);
    void Show(const engine::TexturePtr& picture);
};

class KTLoadFreePackImage : public engine::Component {
  public:
    engine::Handle<ShopImageCellUGUI> shopImageCell;
    engine::Handle<engine::Image> textureBG;
    engine::Handle<engine::Image> gift;

  protected:
    void onEnable() override;
};
