#pragma once
// SDL's video side, started once for the process. It stays up until the process ends: the game
// restarts inside one process (tests do), and the graphics drivers keep their allocations for the
// life of the process anyway, so taking them down and up again only costs time. The OpenGL library
// is held loaded for the same reason: closing the last window would otherwise unload it.
#include "platform/Result.h"

namespace engine {

// Starts the video subsystem the first time; later calls answer the first outcome. With
// `preferOffscreen` (a headless run) SDL is steered to its off-screen driver unless the
// environment's SDL_VIDEODRIVER names another: a headless run then needs no display.
platform::Status StartVideo(bool preferOffscreen = false);

}  // namespace engine
