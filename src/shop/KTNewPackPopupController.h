#pragma once
// KTNewPackPopupController: the new-pack announcement popup ("New Pack Popup"). When it first
// runs it takes the announcement the shop chose (else chooses one itself from the hub's list),
// fills its header, message, picture count and the pack's name, and shows the pack's
// announcement picture, stored as "newPack.jpg" in the pack folder or fetched into it. Its pack
// button opens the pack's page; its close button, and the back key by the message
// "CrossButtonTap", close it through the popup host.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/render/Texture.h"
#include "shop/ShopRules.h"

namespace engine {
class Object;
class RawImage;
class Text;
}  // namespace engine
namespace KTDataModel {
class KTSubCategoryModel;
}

class KTNewPackPopupController : public engine::Component {
  public:
    static constexpr std::string_view kPicture = "newPack.jpg";
    static constexpr std::string_view kPictureHD = "newPack-hd.jpg";

    engine::Handle<engine::Text> header;
    engine::Handle<engine::Text> message;
    engine::Handle<engine::Text> imagesCount;
    engine::Handle<engine::Text> packName;
    engine::Handle<engine::Object> transHolder;
    engine::Handle<engine::RawImage> image;
    engine::Handle<engine::Object> indicator;
    std::shared_ptr<KTDataModel::KTSubCategoryModel> subcategory;

    std::optional<shop::Announcement> GetOfferPopup();
    void InitializePopup(const shop::Announcement& offer);
    void ShowPackInStore();
    void CrossButtonTap();

  protected:
    void awake() override;
    void start() override;

  private:
    void DownloadPackImage(const KTDataModel::KTSubCategoryModel& pack);
    void ShowPicture(engine::TexturePtr picture);
    engine::Routine FetchPicture(std::string address, std::string file);
};
