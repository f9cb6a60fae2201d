#pragma once
// KTPackDownloadsOnHub: the download queue as the shop front finds it, on the hub's object. The
// queue itself stands on an object of its own (the native downloader's replies are sent to it by
// name); this hands the shop's requests on to it.
#include "engine/core/Component.h"
#include "shop/IKTPackDownloads.h"

class KTPackDownloadsOnHub : public engine::Component, public IKTPackDownloads {
  public:
    void RewardFreePack(std::shared_ptr<KTDataModel::KTSubCategoryModel> pack, bool fromTile) override;
    void SubcategorySelected(const KTDataModel::KTSubCategoryModel& pack) override;
    void HideProgressBarOnSceneChange() override;
    void ResetIfShowing(const KTDataModel::KTSubCategoryModel& pack) override;
};
