/*
 * Shows the tip object and sets its text to an entry of the tips table picked by the world's
 * random source.
 */
#include "menus/TipsController.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/draw/Text.h"

void TipsController::ShowTip() {
    if (engine::Object* tip = tipObject.get()) tip->setActive(true);
    const int pick = world().random().range(0, totalTips);
    if (engine::Text* text = TipText.get()) text->setText(std::string(tips[static_cast<std::size_t>(pick)]));
}
