#include "shop/download/KTSubcategoryProgress.h"

#include "catalogue/KTSubCategoryModel.h"
#include "engine/core/Object.h"
#include "engine/ui/widgets/Slider.h"
#include "shop/download/KTStoreKitHandler.h"
#include "shop/download/SubcategoryDownloadProgressDelegate.h"

void KTSubcategoryProgress::onEnable() {
    if (!slider) slider = engine::Handle<engine::Slider>(object().get<engine::Slider>());
}

void KTSubcategoryProgress::StartProgress(std::shared_ptr<KTDataModel::KTSubCategoryModel> pack,
                                          SubcategoryDownloadProgressDelegate* delegate) {
    subcatModel_ = std::move(pack);
    delegate_ = delegate;
    auto* component = dynamic_cast<engine::Component*>(delegate);
    delegateIsComponent_ = component != nullptr;
    delegateOwner_ = engine::Handle<engine::Component>(component);
    stopRoutine(refresh_);
    refresh_ = {};
    if (subcatModel_ && isActiveAndEnabled()) refresh_ = startRoutine(&KTSubcategoryProgress::Refresh);
}

bool KTSubcategoryProgress::IsFollowing() const {
    return isRoutineRunning(refresh_);
}

engine::Routine KTSubcategoryProgress::Refresh() {
    for (;;) {
        const float progress = subcatModel_ ? subcatModel_->Progress() : 0;
        engine::Slider* bar = slider.get();
        if (bar) bar->setValue(progress);
        if (progress <= KTStoreKitHandler::kClearedProgress || progress == KTStoreKitHandler::kDoneProgress) {
            if (bar) bar->setValue(0);
            Tell(static_cast<int>(progress));
            co_return;
        }
        co_await seconds(kRefreshSeconds);
    }
}

void KTSubcategoryProgress::Tell(int isDownloadSuccess) {
    // A tile that has gone hears nothing.
    if (delegateIsComponent_ && !delegateOwner_) return;
    if (delegate_) delegate_->OnDownloadComplete(isDownloadSuccess);
}
