#pragma once
// TipsController: the line of advice shown while something loads. It holds the game's seven tips
// and shows one of them, each as likely as the others, on its tip text.
#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Text;
}

class TipsController : public engine::Component {
  public:
    static constexpr int totalTips = 7;
    static constexpr std::array<std::string_view, totalTips> tips = {
        "Free puzzle of the day will only be playable until day end. Make sure to complete it quickly",
        "When rotation is enabled, tap to rotate the puzzle piece",
        "You can pinch on playable area to zoom in and zoom out",
        "All your packs can be found under 'My Packs' tab in the store menu",
        "You can toggle puzzle board movement on and off with PAN button on top right corner of game screen",
        "Hint: Start by completing corner pieces first",
        "To access In Progress puzzles, you can open your puzzle pack from 'My Packs' and then tap In "
        "Progress "
        "button",
    };

    // The text the tip is shown in; the tip object is this component's object.
    engine::Handle<engine::Text> TipText;

    // Shows the tip object with one of the tips; answers which.
    int ShowTip();
};
