#pragma once
// The completion screen's share menu, in the card's bottom right corner: a menu button that
// unfolds the mail and gallery icons upwards, in the card's margin beside the finished picture.
namespace engine {
class CanvasGroup;
class Object;
}  // namespace engine

namespace scenes {

// `card`: the completion card; `screenButtons`: the group of every button of the screen.
void ShareMenu(engine::Object& card, engine::CanvasGroup& screenButtons);

}  // namespace scenes
