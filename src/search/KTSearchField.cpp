/*
 * Animates the search bar's width and blocks the shop's other buttons, driven by the input field's
 * events. Gaining focus blocks and widens; losing it unblocks, and narrows only when no text is
 * left.
 */
#include "search/KTSearchField.h"

#include "engine/Ease.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"

SearchFieldShop* KTSearchField::Shop() const {
    // The cast gives null for a component that does not implement SearchFieldShop, so callers test
    // the result.
    return dynamic_cast<SearchFieldShop*>(shop.get());
}

void KTSearchField::OnFocusGained() {
    if (playClickSound) playClickSound();
    if (auto* s = Shop()) s->BlockButtonsOnSearch();
    Widen();
}

void KTSearchField::OnFocusLost(std::string_view text) {
    if (!text.empty()) {
        invoke(&KTSearchField::EnableButtons, kEnableButtonsDelay);
        return;
    }
    Narrow();
    EnableButtons();
}

void KTSearchField::OnEndEdit(std::string_view text) {
    if (text.empty()) Narrow();
}

void KTSearchField::EnableButtons() {
    if (auto* s = Shop()) s->UnBlockButtonsOnSearchClear();
}

void KTSearchField::tweenOnUpdateCallBack(float value) {
    if (searchFieldObject) searchFieldObject->transform().setSize({value, kBarHeight});
}

void KTSearchField::Widen() {
    TweenWidthTo(kWideWidth);
}

void KTSearchField::Narrow() {
    TweenWidthTo(kNarrowWidth);
}

void KTSearchField::TweenWidthTo(float width) {
    if (!searchFieldObject) return;
    // Starting from the present width lets a tween begin wherever the bar stands, even partly
    // widened.
    const float from = searchFieldObject->transform().size().x;
    engine::tween(object())
        .value(from, width, kWidthSeconds)
        .ease(engine::Ease::OutBack)
        .onValue(this, &KTSearchField::tweenOnUpdateCallBack);
}
