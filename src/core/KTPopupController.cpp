/*
 * Keeps two lists of popup handles, high and low priority, and works on the front entry of each.
 * Queue leaves a new popup active or hides it behind those already there; PopupComplete destroys
 * the front one and shows the next. A high-priority popup can cover a low one that stays active
 * beneath it, which _isLowPriorityPopupInDisplay records. Handles do not keep popups alive, so
 * Queue, PopupComplete and BackButtonPressed first prune the dead ones.
 */
#include "core/KTPopupController.h"

#include "core/KTRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "platform/Log.h"

KTPopupController* KTPopupController::Instance(engine::World& world) {
    return KTFindInstance<KTPopupController>(world);
}

void KTPopupController::awake() {
    KTClaimOnlyInstance(*this);
}

KTPopupViewController* KTPopupController::MakePopup() {
    engine::Object* popup = world().instantiate(kTemplateName);
    if (!popup) return nullptr;
    auto* view = popup->getInChildren<KTPopupViewController>(true);
    if (!view) {
        spdlog::error("popup queue: the template \"{}\" has no KTPopupViewController", kTemplateName);
        popup->destroy();
    }
    return view;
}

void KTPopupController::Prune() {
    // Popups whose scene went without ClearQueue are forgotten as if it had been called.
    std::erase_if(_highPriorityPopup, [](const auto& h) { return !h; });
    std::erase_if(_lowPriorityPopup, [](const auto& h) { return !h; });
}

void KTPopupController::Queue(engine::Object& popup, bool isHighPriority) {
    // A dead entry left in a list would make the new popup hide and wait behind one that is gone.
    Prune();
    if (isHighPriority) {
        if (!_highPriorityPopup.empty()) {
            popup.setActive(false);
        } else if (!_lowPriorityPopup.empty()) {
            // Say low A is showing when high B arrives: A stays active under B, and the flag tells
            // PopupComplete that A needs no showing when B goes.
            _isLowPriorityPopupInDisplay = true;
        }
        _highPriorityPopup.push_back(popup.handle());
    } else {
        if (!_highPriorityPopup.empty() || !_lowPriorityPopup.empty()) popup.setActive(false);
        _lowPriorityPopup.push_back(popup.handle());
    }
}

void KTPopupController::PopupComplete() {
    Prune();
    auto showHead = [](std::vector<engine::Handle<engine::Object>>& list) {
        if (!list.empty()) list.front()->setActive(true);
    };
    if (!_highPriorityPopup.empty()) {
        _highPriorityPopup.front()->destroy();
        _highPriorityPopup.erase(_highPriorityPopup.begin());
        if (!_highPriorityPopup.empty()) {
            showHead(_highPriorityPopup);
        } else if (!_lowPriorityPopup.empty() && !_isLowPriorityPopupInDisplay) {
            showHead(_lowPriorityPopup);
        }
        // The low-priority popup that a high-priority one covered shows again.
        if (_highPriorityPopup.empty()) _isLowPriorityPopupInDisplay = false;
    } else if (!_lowPriorityPopup.empty()) {
        _lowPriorityPopup.front()->destroy();
        _lowPriorityPopup.erase(_lowPriorityPopup.begin());
        showHead(_lowPriorityPopup);
    }
}

KTPopupViewController* KTPopupController::Current() const {
    // The high list comes first because a low-priority popup covered by a high one is active too.
    for (const auto* list : {&_highPriorityPopup, &_lowPriorityPopup}) {
        for (const auto& h : *list) {
            if (h && h->activeInHierarchy()) return h->getInChildren<KTPopupViewController>(true);
        }
    }
    return nullptr;
}

bool KTPopupController::BackButtonPressed() {
    Prune();
    if (_highPriorityPopup.empty()) return false;
    auto* view = _highPriorityPopup.front()->getInChildren<KTPopupViewController>(true);
    if (!view) return false;
    if (view->HasCancelButton()) {
        view->CancelButtonTap();
    } else {
        view->OKButtonTap();
    }
    // This is true even while the popup slides out: it ignores the second answer, but the key
    // still counts as taken.
    return true;
}

void KTPopupController::ClearQueue() {
    _highPriorityPopup.clear();
    _lowPriorityPopup.clear();
    // A flag left set would keep a waiting low-priority popup hidden when the last high one
    // completes.
    _isLowPriorityPopupInDisplay = false;
}
