#pragma once
// KTSubcategoryCellScript: the cell of a pack in a list of the player's packs on the collection
// screen: its name, its collection thumbnail (fetched when the pack is the player's and the
// thumbnail is not on the device) and a lock mark. A tap selects it and tells the collection
// screen whether the pack has pictures in progress, so that its tabs are right.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/events/Handlers.h"

class KTMyCollectionMenu;

namespace engine {
class Object;
class RawImage;
class Text;
}  // namespace engine
namespace KTDataModel {
class KTSubCategoryModel;
}

class KTSubcategoryCellScript : public engine::Component, public engine::PressHandler {
  public:
    static constexpr float kSelectedScale = 1.1f;

    std::shared_ptr<KTDataModel::KTSubCategoryModel> _subcategoryModel;
    engine::Handle<KTMyCollectionMenu> collectionMenuRef;
    engine::Handle<engine::Text> text;
    engine::Handle<engine::RawImage> image;
    engine::Handle<engine::Object> indicator;
    engine::Handle<engine::Object> lock1;
    engine::Handle<engine::Object> _statusBG;
    engine::Handle<engine::Object> _statusLabel;
    engine::Handle<engine::Object> _freeBG;
    engine::Handle<engine::Object> _freeLabel;
    bool _isDownloaded = false;
    bool isDownload = false;
    bool isLocked = false;
    bool isSelected = false;

    void Updatefields(std::shared_ptr<KTDataModel::KTSubCategoryModel> subcategoryModel);
    void OnSubcategorySelected();
    void CheckInPrgoressImages();

    void onPointerClick(engine::PointerEvent& event) override;

  private:
    engine::Routine LoadThumbnail(std::string subcategoryName);
    engine::Routine DownloadImage(std::string imageURL);
};
