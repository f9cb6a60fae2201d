/*
 * Hides its own object at start unless testing is on.
 */
#include "devtools/FbTestButton.h"

void FbTestButton::start() {
    if (!isTesting) object().setActive(false);
}

void FbTestButton::ShowGameEnding() {
    if (engine::Object* menu = GameEndingMenu.get()) menu->setActive(true);
}
