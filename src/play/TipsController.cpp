/*
 * Activates its own object, draws a random index and puts that tip's words on the linked text.
 */
#include "play/TipsController.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/draw/Text.h"

int TipsController::ShowTip() {
    object().setActive(true);
    const int tip = world().random().range(0, totalTips);
    // Without a live text the index is still drawn and returned.
    if (engine::Text* text = TipText.get()) text->setText(std::string(tips[static_cast<std::size_t>(tip)]));
    return tip;
}
