#pragma once
// What the shop front asks of the pack download queue, which sits on the hub's object and is
// found there by this interface. Without a queue in the run the shop offers no download.
#include <memory>

namespace KTDataModel {
class KTSubCategoryModel;
}

class IKTPackDownloads {
  public:
    virtual ~IKTPackDownloads() = default;
    // A tile's confirmed download: the pack joins the player's pack list and the queue, marked
    // queued; `fromTile` skips the pack page's packing animation for this request.
    virtual void RewardFreePack(std::shared_ptr<KTDataModel::KTSubCategoryModel> pack, bool fromTile) = 0;
    // A pack opens on the collection screen: an overlay showing it as just downloaded resets.
    virtual void SubcategorySelected(const KTDataModel::KTSubCategoryModel& pack) = 0;
    // The shop closes: the overlay's bar hides.
    virtual void HideProgressBarOnSceneChange() = 0;
    // The last finished pack is this one and its overlay shows: the overlay resets.
    virtual void ResetIfShowing(const KTDataModel::KTSubCategoryModel& pack) = 0;
};
