/*
 * Runs CLI11 and turns its exceptions into a go-on flag and an exit code, which stays untouched on
 * success.
 */
#include "platform/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cstdio>

namespace platform {

bool ParseCommandLine(CLI::App& cli, const std::vector<std::string>& args, const std::string& program,
                      int usageExit, int& exitCode) {
    // CLI11 takes the arguments without the program name, last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    // For {"game", "--x", "1"} the reversed list ends in "game", which is dropped here.
    if (!reversed.empty()) reversed.pop_back();
    try {
        cli.parse(reversed);
    } catch (const CLI::Success& e) {
        // Success derives from ParseError, so it must be caught first.
        exitCode = cli.exit(e);
        return false;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "%s: %s (see --help)\n", program.c_str(), e.what());
        exitCode = usageExit;
        return false;
    }
    return true;
}

}  // namespace platform
