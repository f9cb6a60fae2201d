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
    if (queue && queue->IsOverlayShown() && queue->GetDownloadedSubcatModel().get() == &pack)
        queue->ResetProgressBar();
}
