/*
 * Finds a program on a colon-separated search path, spawns it and collects it when it ends. Start
 * checks the arguments, resolves the name through Find, hands the child its arguments and
 * environment, then leaves a detached thread to wait for that one process. Those threads and
 * WaitForAll share a count under a mutex, held by shared pointer so that it outlives the
 * SpawnedPrograms object when a program runs longer.
 */
#include "platform/desktop/Programs.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>
#include <thread>

#include "platform/Log.h"

extern char** environ;

namespace platform::desktop {

namespace {

constexpr std::string_view kDefaultSearchPath = "/usr/local/bin:/usr/bin:/bin";

bool IsExecutableFile(const std::string& path) {
    struct stat info {};
    // Folders carry the execute bit as well, so the regular-file test is what keeps them out.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The process's environment with PATH replaced, so the program finds its own helpers where we
// found it.
std::vector<std::string> EnvironmentWith(const std::string& searchPath) {
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e) {
        // The "=" belongs to the comparison, so a variable such as PATHEXT is kept. Dropping the
        // old entry leaves just the one added below.
        if (std::strncmp(*e, "PATH=", 5) != 0) env.emplace_back(*e);
    }
    env.push_back("PATH=" + searchPath);
    return env;
}

}  // namespace

struct SpawnedPrograms::Children {
    std::mutex mutex;
    std::condition_variable ended;
    int running = 0;
};

std::string UserSearchPath() {
    const char* path = std::getenv("PATH");
    return path && *path ? std::string(path) : std::string(kDefaultSearchPath);
}

SpawnedPrograms::SpawnedPrograms(std::string searchPath)
    : searchPath_(std::move(searchPath)), children_(std::make_shared<Children>()) {}

Result<std::string> SpawnedPrograms::Find(const std::string& program) const {
    if (program.empty()) return MakeError(ErrorKind::Refused, "no program named");
    // A name with a slash is taken as a path as it stands, and the search path is not consulted.
    if (program.find('/') != std::string::npos) {
        if (IsExecutableFile(program)) return program;
        return MakeError(ErrorKind::NotFound, "no program " + program);
    }
    std::string_view rest = searchPath_;
    while (true) {
        // "/a::/b" gives "/a", "" and "/b". On the last round colon is npos, so substr takes all
        // that is left.
        const auto colon = rest.find(':');
        std::string folder(rest.substr(0, colon));
        // An empty entry means the current folder to a shell; we do not look there.
        if (!folder.empty()) {
            std::string candidate = folder + "/" + program;
            if (IsExecutableFile(candidate)) return candidate;
        }
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
    return MakeError(ErrorKind::NotFound, "no program " + program + " on the search path " + searchPath_);
}

Status SpawnedPrograms::Start(const std::vector<std::string>& argv) {
    if (argv.empty()) return MakeError(ErrorKind::Refused, "no program named");
    for (const auto& arg : argv) {
        // The program receives C strings, which end at the first NUL, so it would see the argument
        // cut short.
        if (arg.find('\0') != std::string::npos)
            return MakeError(ErrorKind::Refused, "an argument for " + argv[0] + " holds a NUL byte");
    }
    auto path = Find(argv[0]);
    if (!path) return path.error();

    // The pointer arrays below point into env and args, so neither may change or go before
    // posix_spawn has returned. Both arrays must end with a null pointer.
    std::vector<std::string> env = EnvironmentWith(searchPath_);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = argv;
    std::vector<char*> argp;
    for (auto& a : args) argp.push_back(a.data());
    argp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Nothing the game reads from: the program must not take the terminal's input.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    // posix_spawn returns the error number itself and does not report through errno. The program
    // still sees argv[0] as the caller wrote it, not the path found.
    const int error = ::posix_spawn(&pid, path->c_str(), &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        return MakeError(error == ENOENT ? ErrorKind::NotFound : ErrorKind::Io,
                         "could not start " + *path + ": " + std::strerror(error));
    }
    {
        std::lock_guard lock(children_->mutex);
        // Counted before the thread exists, so its decrement cannot come first and a WaitForAll
        // right after Start sees the program.
        ++children_->running;
    }
    // A mail composer may stay up for as long as the player writes; someone has to collect it
    // when it ends, and it must not be the main thread.
    std::thread([children = children_, pid, name = argv[0]] {
        int status = 0;
        pid_t r;
        do {
            // Waits for this process alone, which leaves the other children to their own threads.
            r = ::waitpid(pid, &status, 0);
        } while (r < 0 && errno == EINTR);
        if (r == pid && WIFEXITED(status) && WEXITSTATUS(status) != 0) {
            spdlog::warn("{} ended with status {}", name, WEXITSTATUS(status));
        } else if (r == pid && WIFSIGNALED(status)) {
            spdlog::warn("{} was ended by signal {}", name, WTERMSIG(status));
        }
        std::lock_guard lock(children->mutex);
        --children->running;
        children->ended.notify_all();
    }).detach();
    return {};
}

bool SpawnedPrograms::WaitForAll(std::chrono::milliseconds within) {
    std::unique_lock lock(children_->mutex);
    // The count is read under the lock, so programs started by another thread during the wait are
    // waited for too.
    return children_->ended.wait_for(lock, within, [&] { return children_->running == 0; });
}

}  // namespace platform::desktop
