#pragma once
// ShopPromotionUGUI: one featured banner of the carousel. It shows the promotion's label, the
// promoted pack's title and picture count (or the pack group's) over a wide picture from the
// featured banner cache "Promotion/", fetched when missing; a tap opens the pack on the
// collection screen when the player has it on the device, else on its page. A group's banner
// opens nothing. A picture that cannot be had (offline with nothing cached, a failed or
// meaningless reply) ends the spinner and shows the banner's plain face, so the player sees a
// banner without its picture rather than one that seems to load for ever; the next build of the
// row tries again.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/render/Texture.h"

class ShopViewControllerUGUI;

namespace engine {
class Image;
class Object;
class RawImage;
class Text;
}  // namespace engine
namespace KTDataModel {
class KTBundleItemModel;
class KTPromotionModel;
class KTSubCategoryModel;
}  // namespace KTDataModel

class ShopPromotionUGUI : public engine::Component {
  public:
    static constexpr float kCacheDelay = 0.01f;

    engine::Handle<engine::Text> featuredLabel;
    engine::Handle<engine::Object> featuredBg;
    engine::Handle<engine::Text> title;
    engine::Handle<engine::Text> nameCategory;
    engine::Handle<engine::Text> puzzleCount;
    engine::Handle<engine::RawImage> image;
    engine::Handle<engine::Object> indicator;
    // Shown in the spinner's place when the picture cannot be had.
    engine::Handle<engine::Object> unavailable;

    std::shared_ptr<KTDataModel::KTSubCategoryModel> _subcatModel;
    const KTDataModel::KTBundleItemModel* _bundleItemModel = nullptr;
    std::string promotionImage;
    std::string localName;
    bool isOwned = false;
    engine::Handle<ShopViewControllerUGUI> shopController;

    // `pack` is the promoted pack, none for a pack group.
    void UpdateFields(const KTDataModel::KTPromotionModel& promotion,
                      std::shared_ptr<KTDataModel::KTSubCategoryModel> pack);
    void SubcategorySelected();

  private:
    std::string CacheFile() const;
    void ShowPicture(engine::TexturePtr picture);
    void ShowUnavailable(std::string_view why);
    engine::Routine LoadLocalImage();
    engine::Routine DownloadImage(std::string address);
};
