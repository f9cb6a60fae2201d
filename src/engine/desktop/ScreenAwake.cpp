/*
 * Switches SDL's screen saver off or on, once SDL's video subsystem has been started.
 */
#include "engine/desktop/ScreenAwake.h"

#include <SDL2/SDL.h>

namespace engine {

void KeepScreenAwake(bool awake) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (awake) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

}  // namespace engine
