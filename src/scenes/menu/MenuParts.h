#pragma once
// The pieces the menu's layouts share beyond the house helpers: a picture that keeps its
// proportions, a bar that shows a value (a non-interactive slider), a small badge, an on/off
// switch, a clear area that takes touches, a gradient that quiets a photo under text, and the
// tiles of the play popups' choices. All of them take their look from the theme.
#include <string>
#include <string_view>

#include "engine/render/Texture.h"
#include "scenes/ui/Layout.h"

class CustomToggle;
class CustomToggleGroup;
class ToggleSpriteSwapUGUI;

namespace engine {
class Slider;
}

namespace scenes::menu {

// A raw image for pictures; taps pass through it.
ui::Node Picture(engine::Object& parent, std::string name, glm::vec2 size);
// A theme bar driven by a slider from 0 to 1, which the player cannot move.
ui::Node SliderBar(engine::Object& parent, std::string name, float width);
engine::Slider* SliderOf(const ui::Node& bar);
// A rounded badge with a caption, optionally with an icon before it.
ui::Node Badge(engine::Object& parent, std::string name, std::string_view text, engine::Color fill,
               engine::Color ink, char32_t icon = 0);
// A clear rectangle filling the parent that takes every touch.
ui::Node TouchArea(engine::Object& parent, std::string name);
// Darkens toward one edge: `fromBottom` true darkens the bottom.
ui::Node Fade(engine::Object& parent, std::string name, float height, engine::Color color, bool fromBottom);
// The on/off switch of the settings: "Toggle - <label>" with a caption to its left.
ToggleSpriteSwapUGUI& Switch(engine::Object& parent, std::string_view label, float y, float width);
// A choice of a play popup, in a group: a tile with a plain and a chosen look.
struct ChoiceTile {
    ui::Node node;
    CustomToggle* toggle = nullptr;
};
ChoiceTile Choice(engine::Object& parent, std::string name, glm::vec2 size, CustomToggleGroup& group,
                  std::string value);
// A caption in the chosen and the plain look of a choice (the texts differ in colour only).
void ChoiceCaption(const ChoiceTile& tile, std::string name, std::string_view text, theme::TextRole role,
                   float y, float height);
void ChoiceIcon(const ChoiceTile& tile, char32_t icon, float y, float size);

}  // namespace scenes::menu
