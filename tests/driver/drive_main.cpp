// tessora-drive: the game behind standard input, for looking at screens and for scripts. One
// command a line, one line of JSON out; the log goes to standard error. The end of the input
// closes the game as closing its window would.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "DriveCommands.h"
#include "Driver.h"
#include "platform/Log.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    driver::DriverOptions options;
    std::string time;
    auto more = [&](CLI::App& cli) {
        cli.add_option("--seed", options.seed, "The run's random seed")->capture_default_str();
        cli.add_option("--time", time, "The device's clock at start, as 2031-03-05T12:00:00Z");
        cli.add_flag("--offline", options.offline, "Start with the network off");
    };
    int exitCode = 0;
    auto game = app::ParseOptions(args, exitCode, more, "tessora-drive");
    if (!game) return exitCode;
    options.game = *game;
    if (!time.empty()) {
        auto start = platform::DateTime::ParseIso8601(time);
        if (!start) {
            std::fprintf(stderr,
                         "tessora-drive: --time '%s' is no date and time such as 2031-03-05T12:00:00Z\n",
                         time.c_str());
            return 2;
        }
        options.start = *start;
    }
    platform::InitLog(false);
    const auto settings = app::LoadSettings(options.game, app::SystemEnvironment);
    if (!settings.settings) {
        std::fprintf(stderr, "tessora-drive: %s\n", settings.error.c_str());
        return 2;
    }

    std::string error;
    auto driver = driver::Driver::Start(options, error);
    if (!driver) {
        std::fprintf(stderr, "tessora-drive: %s\n", error.c_str());
        return 1;
    }
    driver::DriveCommands commands(*driver);
    std::string line;
    while (!commands.done() && std::getline(std::cin, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::cout << commands.run(line) << '\n' << std::flush;
    }
    if (!commands.done()) driver->quit();
    return 0;
}
