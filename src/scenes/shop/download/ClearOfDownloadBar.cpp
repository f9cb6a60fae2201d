#include "scenes/shop/download/ClearOfDownloadBar.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "shop/download/KTStoreKitHandler.h"

namespace scenes {

void ClearOfDownloadBar::start() {
    if (KTStoreKitHandler* queue = KTStoreKitHandler::Instance(world())) bar_ = queue->anchor;
}

void ClearOfDownloadBar::lateUpdate() {
    // How far the bar reaches up from the bottom: all of it when shown, nothing once it has slid
    // out, and the part in sight while it slides.
    float inset = 0;
    if (const engine::Object* bar = bar_.get(); bar && bar->activeInHierarchy())
        inset = std::max(0.0f, bar->transform().sizeDelta().y + bar->transform().anchoredPosition().y);
    if (inset == bottomInset_) return;
    bottomInset_ = inset;
    engine::Transform& view = object().transform();
    view.setSizeDelta({view.sizeDelta().x, -topInset - inset});
}

}  // namespace scenes
