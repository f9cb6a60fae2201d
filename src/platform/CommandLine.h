#pragma once
// The one way the game and its tools read their command lines.
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace platform {

// Parses argv (the program's name first) with the flags set up on `cli`. On --help or --version it
// prints and sets exitCode to 0; on a wrong flag it prints "<program>: <what is wrong> (see --help)"
// to stderr and sets exitCode to `usageExit`. True when the program should go on.
bool ParseCommandLine(CLI::App& cli, const std::vector<std::string>& args, const std::string& program,
                      int usageExit, int& exitCode);

}  // namespace platform
