#pragma once
// KTSubcategoryProgress: a slider that follows one pack's download. Bound to a pack, it shows the
// pack's Progress every 0.01 s and, once the download has ended (Progress 100, or 0 or less),
// sets itself to 0 and tells its delegate once how it ended. Hidden, it stops following; a new
// StartProgress binds another pack. The overlay, the pack tiles and the pack page each have one.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Slider;
}
namespace KTDataModel {
class KTSubCategoryModel;
}
class SubcategoryDownloadProgressDelegate;

class KTSubcategoryProgress : public engine::Component {
  public:
    static constexpr float kRefreshSeconds = 0.01f;

    // The slider it drives; when none is set, the one on its own object when it is enabled.
    engine::Handle<engine::Slider> slider;

    // Binds the pack and the delegate and starts following. A delegate that is a component is
    // held by handle and is not told once it is gone; any other must outlive this component.
    void StartProgress(std::shared_ptr<KTDataModel::KTSubCategoryModel> pack,
                       SubcategoryDownloadProgressDelegate* delegate);
    const std::shared_ptr<KTDataModel::KTSubCategoryModel>& Pack() const { return subcatModel_; }
    bool IsFollowing() const;

  protected:
    void onEnable() override;

  private:
    engine::Routine Refresh();
    void Tell(int isDownloadSuccess);

    std::shared_ptr<KTDataModel::KTSubCategoryModel> subcatModel_;
    SubcategoryDownloadProgressDelegate* delegate_ = nullptr;
    engine::Handle<engine::Component> delegateOwner_;
    bool delegateIsComponent_ = false;
    engine::RoutineId refresh_;
};
