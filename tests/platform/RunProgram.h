#pragma once
// Runs another program (xz, zip, unzip) by argument list, no shell, optionally in a folder and
// with its standard output and input going to and from files. Gives the exit code, or -1.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace platform::testing {

struct RunOptions {
    std::filesystem::path workingFolder;
    std::filesystem::path stdinFile;
    std::filesystem::path stdoutFile;
};

inline int RunProgram(const std::vector<std::string>& args, const RunOptions& options = {}) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!options.workingFolder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, options.workingFolder.c_str());
    if (!options.stdinFile.empty()) {
        posix_spawn_file_actions_addopen(&actions, 0, options.stdinFile.c_str(), O_RDONLY, 0);
    }
    if (!options.stdoutFile.empty()) {
        posix_spawn_file_actions_addopen(&actions, 1, options.stdoutFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace platform::testing
