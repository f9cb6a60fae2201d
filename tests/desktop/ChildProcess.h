#pragma once
// A program started by the test by argument list (no shell), with its own environment and its
// output in files, waited for with a deadline so that a hung child fails the test instead of
// hanging it. Killed at the end of the test if still running.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace desktoptest {

using namespace std::chrono_literals;

// How long a child may take for any one thing: long, since it only guards against a hang.
inline constexpr auto kPatience = 60s;
inline constexpr auto kPoll = 50ms;

class ChildProcess {
  public:
    struct Options {
        std::map<std::string, std::string> env;  // set or replaced over the test's own
        std::filesystem::path out;               // standard output; none: /dev/null
        std::filesystem::path err;               // standard error; none: /dev/null
    };

    ChildProcess(const std::vector<std::string>& args, const Options& options) {
        std::map<std::string, std::string> env;
        for (char** e = environ; *e; ++e) {
            std::string kv(*e);
            const auto eq = kv.find('=');
            if (eq != std::string::npos) env[kv.substr(0, eq)] = kv.substr(eq + 1);
        }
        for (const auto& [k, v] : options.env) env[k] = v;
        std::vector<std::string> envText;
        for (const auto& [k, v] : env) envText.push_back(k + "=" + v);
        std::vector<char*> envp;
        for (auto& s : envText) envp.push_back(s.data());
        envp.push_back(nullptr);
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        const std::string out = options.out.empty() ? "/dev/null" : options.out.string();
        const std::string err = options.err.empty() ? "/dev/null" : options.err.string();
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ChildProcess() {
        if (running()) {
            kill(pid_, SIGKILL);
            wait(kPatience);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    bool running() const { return started() && !status_; }
    void signal(int sig) {
        if (running()) kill(pid_, sig);
    }
    // The exit code once it has ended within the time; none while it still runs.
    std::optional<int> wait(std::chrono::milliseconds within) {
        const auto end = std::chrono::steady_clock::now() + within;
        while (running()) {
            int status = 0;
            const pid_t r = waitpid(pid_, &status, WNOHANG);
            if (r == pid_) {
                status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                break;
            }
            if (r < 0 || std::chrono::steady_clock::now() > end) break;
            std::this_thread::sleep_for(kPoll);
        }
        return status_;
    }

  private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Whether a program of that name is on the PATH, as posix_spawnp would find it.
inline bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (!folder.empty() && access((std::filesystem::path(folder) / program).c_str(), X_OK) == 0)
            return true;
    }
    return false;
}

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// Waits until the file holds `text`; answers whether it came in time.
inline bool WaitForText(const std::filesystem::path& file, const std::string& text,
                        std::chrono::milliseconds within = kPatience) {
    const auto end = std::chrono::steady_clock::now() + within;
    while (std::chrono::steady_clock::now() < end) {
        if (ReadFile(file).find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(kPoll);
    }
    return false;
}

}  // namespace desktoptest
