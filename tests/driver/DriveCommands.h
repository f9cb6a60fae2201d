#pragma once
// The driver's command language: one command a line, one line of JSON in answer,
// {"ok": true, ...} or {"ok": false, "error": "..."}. Coordinates are device pixels from the top
// left. tessora-drive reads the commands from standard input; tests run them here directly.
#include <string>

#include "Driver.h"

namespace driver {

class DriveCommands {
  public:
    explicit DriveCommands(Driver& driver) : driver_(driver) {}

    // Runs one line and answers the JSON reply (without a line end).
    std::string run(const std::string& line);
    // True once `quit` has run: the game has paused and quit.
    bool done() const { return driver_.ended(); }

  private:
    Driver& driver_;
};

}  // namespace driver
