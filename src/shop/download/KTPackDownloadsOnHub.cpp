#include "shop/download/KTPackDownloadsOnHub.h"

#include "catalogue/KTSubCategoryModel.h"
#include "shop/download/KTStoreKitHandler.h"

void KTPackDownloadsOnHub::RewardFreePack(std::shared_ptr<KTDataModel::KTSubCategoryModel> pack,
                                          bool fromTile) {
    KTStoreKitHandler* queue = KTStoreKitHandler::Instance(world());
    if (!queue) return;
    queue->SetIsDownloadButton(fromTile);
    queue->RewardFreePack(std::move(pack));
}

void KTPackDownloadsOnHub::SubcategorySelected(const KTDataModel::KTSubCategoryModel& pack) {
    KTStoreKitHandler* queue = KTStoreKitHandler::Instance(world());
    // Only the very record that completed last: the queue compares records, not ids.
    if (queue && queue->GetDownloadedSubcatModel().get() == &pack)
        queue->SubcategorySelected(queue->GetDownloadedSubcatModel());
}

void KTPackDownloadsOnHub::HideProgressBarOnSceneChange() {
    if (KTStoreKitHandler* queue = KTStoreKitHandler::Instance(world()))
        queue->HideProgressBarOnSceneChange();
}

void KTPackDownloadsOnHub::ResetIfShowing(const KTDataModel::KTSubCategoryModel& pack) {
    KTStoreKitHandler* queue = KTStoreKitHandler::Instance(world());
    if (!queue || !queue->IsOverlayShown()) return;
    // By folder name: a pack deleted from its tile in another category is still the pack the
    // overlay offers to play.
    const auto& last = queue->GetDownloadedSubcatModel();
    if (last && last->SubCatName() == pack.SubCatName()) queue->ResetProgressBar();
}
