#pragma once
// The completion screen's share menu, in the card's bottom right corner: a menu button that
// unfolds the mail and gallery icons upwards, in the card's margin beside the finished picture.
namespace engine {
class CanvasGroup;
class Object;
}  // namespace engine

namespace scenes {

// The height of the completion card's foot row, Done and the share menu's button, from the card's
// centre: a card's padding above its bottom edge.
inline constexpr float kCompletionFootY = -510;

// `card`: the completion card; `screenButtons`: the group of every button of the screen.
void ShareMenu(engine::Object& card, engine::CanvasGroup& screenButtons);

}  // namespace scenes
