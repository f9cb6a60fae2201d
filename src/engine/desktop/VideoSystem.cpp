#include "engine/desktop/VideoSystem.h"

#include <SDL2/SDL.h>

#include <mutex>

#include "platform/Log.h"

namespace engine {

using platform::ErrorKind;
using platform::MakeError;
using platform::Result;
using platform::Status;

Status StartVideo(bool preferOffscreen) {
    static std::once_flag once;
    static Status outcome;
    std::call_once(once, [preferOffscreen] {
        // A hint of normal priority: the environment variable, when set, still wins.
        if (preferOffscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        // SDL would keep the display awake for the whole run; the system's timeout applies
        // instead, except while the game asks otherwise (engine::KeepScreenAwake).
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            outcome = MakeError(ErrorKind::Io, std::string("cannot start video: ") + SDL_GetError());
            return;
        }
        // Without OpenGL (a software-only driver) the renderer falls back to software; no harm.
        if (SDL_GL_LoadLibrary(nullptr) != 0) spdlog::debug("no OpenGL library: {}", SDL_GetError());
        spdlog::info("video driver {}", SDL_GetCurrentVideoDriver());
    });
    return outcome;
}

}  // namespace engine
