#pragma once
// The log: one logger for the whole process, to standard error. Debug lines the game writes
// begin with "~~~" by its own convention; nothing here adds or strips that.
#include <spdlog/spdlog.h>

namespace platform {

// Sets up the process-wide logger. Safe to call again (a restart in tests does).
void InitLog(bool verbose);

}  // namespace platform
