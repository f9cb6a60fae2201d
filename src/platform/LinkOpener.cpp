/*
 * Checks a link against the allowed schemes, then starts the handler program as a separate process
 * and returns without waiting for it. A refused link or a failed start comes back as an error; the
 * exit status of the program is collected and dropped.
 */
#include "platform/LinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>
#include <vector>

#include "platform/HttpClient.h"
#include "platform/Log.h"

extern char** environ;

namespace platform {

namespace {

constexpr std::string_view kMailto = "mailto:";

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // Only the text is folded, and only A to Z, so the prefix has to be passed in lower case.
        char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool IsOpenableLink(std::string_view link) {
    // The program receives a C string, which ends at the first NUL, so it would see less than what
    // was checked here.
    if (link.find('\0') != std::string_view::npos) return false;
    return IsWebAddress(link) || (StartsWithIgnoringCase(link, kMailto) && link.size() > kMailto.size());
}

Status DesktopLinkOpener::Open(std::string_view link) {
    std::string text(link);
    if (!IsOpenableLink(link)) {
        spdlog::warn("Refused to open the link '{}': only http, https and mailto links are opened", text);
        return MakeError(ErrorKind::Refused,
                         "refused to open '" + text + "': not an http, https or mailto link");
    }
    // The spawn call wants writable, NUL-terminated strings and a null pointer at the end of the
    // list, hence the copy of the link in text.
    std::vector<char*> argv{program_.data(), text.data(), nullptr};
    pid_t pid = 0;
    // The error number is the return value, not errno; the "p" variant looks the program up in
    // PATH.
    int error = ::posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        spdlog::error("Could not run {} to open {}: {}", program_, text, std::strerror(error));
        return MakeError(error == ENOENT ? ErrorKind::NotFound : ErrorKind::Io,
                         "could not run " + program_ + ": " + std::strerror(error));
    }
    // The handler may stay up as long as the browser does; someone has to collect it when it
    // ends, and it must not be the main thread.
    std::thread([pid] {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }).detach();
    return {};
}

}  // namespace platform
