#pragma once
// The shop's search bar: narrow at rest, wide while it has the focus and while text stays in it.
// It is responsible for the bar's width and for blocking the shop's other buttons while the bar
// is being typed in. The scene wires the input field's focus and end-of-edit events to the three
// handlers, each with the field's text, and sets the public fields.
#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

// What the search bar asks of the shop screen.
class SearchFieldShop {
  public:
    virtual ~SearchFieldShop() = default;
    virtual void BlockButtonsOnSearch() = 0;
    virtual void UnBlockButtonsOnSearchClear() = 0;
};

class KTSearchField : public engine::Component {
  public:
    static constexpr float kNarrowWidth = 240;
    static constexpr float kWideWidth = 440;
    static constexpr float kBarHeight = 70;
    static constexpr float kWidthSeconds = 0.7f;
    // The buttons come back a moment after the focus goes, so that the tap that took the focus
    // away does not also press the button under it.
    static constexpr float kEnableButtonsDelay = 0.01f;

    // The bar whose width is animated.
    engine::Handle<engine::Object> searchFieldObject;
    // The shop screen's component, which implements SearchFieldShop.
    engine::Handle<engine::Component> shop;
    // The click sound of every button.
    std::function<void()> playClickSound;

    void OnFocusGained();
    void OnFocusLost(std::string_view text);
    // Editing ended; with no text left the bar narrows.
    void OnEndEdit(std::string_view text);

    void EnableButtons();
    void tweenOnUpdateCallBack(float value);

  private:
    SearchFieldShop* Shop() const;
    void Widen();
    void Narrow();
    void TweenWidthTo(float width);
};
