#pragma once
// What the tests of the desktop's native side share: waiting for the replies that background
// threads post, and stand-in programs put first on the search path, which write down the
// arguments they were started with and do nothing else.
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/desktop/NativeReplyQueue.h"

namespace platform::desktop::testing {

using namespace std::chrono_literals;

// Long: it only guards against a hang.
inline constexpr auto kPatience = 30s;

// Takes replies into `seen` until one with the method has come (answered) or the patience ends.
inline bool WaitForReply(NativeReplyQueue& queue, std::string_view method, std::vector<NativeReply>& seen,
                         std::chrono::milliseconds patience = kPatience) {
    const auto end = std::chrono::steady_clock::now() + patience;
    while (true) {
        for (auto& reply : queue.TakeAll()) seen.push_back(std::move(reply));
        for (const auto& reply : seen)
            if (reply.method == method) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(5ms);
    }
}

inline std::vector<std::string> Methods(const std::vector<NativeReply>& replies) {
    std::vector<std::string> methods;
    for (const auto& r : replies) methods.push_back(r.method);
    return methods;
}

// A program named `name` in `folder` that writes its arguments, each ended by a NUL byte, to
// `name`.args beside itself.
inline void WriteStubProgram(const std::filesystem::path& folder, const std::string& name) {
    std::filesystem::create_directories(folder);
    const auto path = folder / name;
    std::ofstream(path) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > \""
                        << (folder / name).string() << ".args\"\n";
    ::chmod(path.c_str(), 0755);
}

// The arguments the stub was last started with; none while it has not run.
inline std::vector<std::string> StubArguments(const std::filesystem::path& folder, const std::string& name) {
    std::ifstream in(folder / (name + ".args"), std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    std::vector<std::string> args;
    std::string text = all.str(), arg;
    for (char c : text) {
        if (c == '\0') {
            args.push_back(arg);
            arg.clear();
        } else {
            arg += c;
        }
    }
    return args;
}

}  // namespace platform::desktop::testing
