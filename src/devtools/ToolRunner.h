#pragma once
// Runs one developer scene without a window: a fresh World with the scene, an object carrying the
// tool with the request's values, and frames stepped until the tool's job has ended. The backend
// client is moved on every frame, as the game moves it.
#include <cstdint>

#include "devtools/ToolCommandLine.h"
#include "devtools/ToolServices.h"

namespace devtools {

struct ToolPacing {
    // Frames follow the wall clock with a short sleep between them, so that a wait on the network
    // costs no processor; otherwise frames of kFrameSeconds follow each other at once.
    bool realTime = true;
    // 0: no limit. Tests set one, so that a tool that never ends fails instead of hanging.
    std::uint64_t maxFrames = 0;
};

inline constexpr float kFrameSeconds = 1.0f / 60.0f;

// kExitDone when the whole job was done, kExitStopped when it stopped (its reason is logged last),
// kExitUsage for a name that is no developer scene.
int RunTool(const ToolRequest& request, const ToolServices& services, const ToolPacing& pacing = {});

}  // namespace devtools
