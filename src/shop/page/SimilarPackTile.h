#pragma once
// SimilarPackTile: one similar pack in the end panel of the pack page's strip: the pack's tile
// picture, fetched from the content delivery network, and its name. A tap opens that pack on the
// page, which remembers the pack it leaves.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {
class Object;
class RawImage;
class Text;
}  // namespace engine
namespace KTDataModel {
class KTSubCategoryModel;
}
class ShopImagesControllerUGUI;

class SimilarPackTile : public engine::Component {
  public:
    engine::Handle<engine::RawImage> picture;
    engine::Handle<engine::Text> title;
    engine::Handle<engine::Object> spinner;

    void UpdateFields(std::shared_ptr<KTDataModel::KTSubCategoryModel> pack,
                      engine::Handle<ShopImagesControllerUGUI> page);
    void OnTap();
    const std::shared_ptr<KTDataModel::KTSubCategoryModel>& Pack() const { return pack_; }

  private:
    engine::Routine FetchPicture();

    std::shared_ptr<KTDataModel::KTSubCategoryModel> pack_;
    engine::Handle<ShopImagesControllerUGUI> page_;
};
