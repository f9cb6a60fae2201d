#include <string>
#include <vector>

#include "app/Options.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    int exitCode = 0;
    auto options = app::ParseOptions(args, exitCode);
    if (!options) return exitCode;
    return 0;
}
