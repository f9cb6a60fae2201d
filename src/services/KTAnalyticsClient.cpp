/*
 * Builds one JSON line per event and appends it to the service's own file. LogEvent stamps the
 * time and adds whatever user id and user properties are set at that moment; Append then checks
 * the size, moves a full file aside and writes. The file is opened and closed for each line, so no
 * descriptor is held between events.
 */
#include "services/KTAnalyticsClient.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/DiskIo.h"
#include "platform/Log.h"

KTAnalyticsClient::KTAnalyticsClient(const platform::DataDir& dir, const platform::Clock& clock,
                                     std::string service, std::size_t maxBytes)
    : dir_(dir), clock_(clock), service_(std::move(service)), maxBytes_(maxBytes) {}

std::string KTAnalyticsClient::FileName() const {
    return std::string(kFolder) + "/" + service_ + ".jsonl";
}

void KTAnalyticsClient::LogEvent(std::string_view name, const platform::Json& properties) {
    platform::Json line = platform::Json::object();
    line["time"] = clock_.NowUtc().FormatIso8601();
    line["event"] = std::string(name);
    // Empty parts are left out, so a reader of the file must treat these three keys as optional.
    if (!properties.empty()) line["properties"] = properties;
    if (!userId_.empty()) line["userId"] = userId_;
    if (!userProperties_.empty()) line["userProperties"] = userProperties_;
    // Replaced rather than refused: a damaged title in one event must not lose the line.
    Append(line.dump(-1, ' ', false, platform::Json::error_handler_t::replace) + "\n");
}

void KTAnalyticsClient::Append(const std::string& line) {
    if (auto made = dir_.MakeFolders(kFolder); !made) {
        spdlog::warn("analytics {}: no folder for the events: {}", service_, made.message());
        return;
    }
    auto path = dir_.Resolve(FileName());
    if (!path) return;
    std::error_code ec;
    auto size = std::filesystem::exists(*path, ec) ? std::filesystem::file_size(*path, ec) : 0;
    // With the default bound of 262144, a file of 262000 bytes takes a line of 144 but is moved
    // aside before one of 145. The ec test matters because file_size returns a huge value on
    // failure.
    if (!ec && size > 0 && size + line.size() > maxBytes_) {
        if (auto moved = dir_.Move(FileName(), OlderFileName()); !moved) {
            spdlog::warn("analytics {}: could not set {} aside: {}", service_, path->string(),
                         moved.message());
            return;
        }
    }
    // Appended by the same disk calls as every other write, so a full disk refuses it alike.
    int fd = ::open(path->c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, kFileMode);
    if (fd < 0) {
        spdlog::warn("analytics {}: could not open {}: {}", service_, path->string(), std::strerror(errno));
        return;
    }
    platform::DiskIo& io = platform::DefaultDiskIo();
    // A write may take only part of the line: after 120 of 300 bytes the loop goes on with the
    // remaining 180.
    for (std::string_view rest = line; !rest.empty();) {
        ssize_t n = io.Write(fd, rest.data(), rest.size());
        if (n < 0 && errno == EINTR) continue;
        // A return of 0 sets no errno, so it is logged as EIO. The loop is left by break so that
        // the descriptor is still closed.
        if (n <= 0) {
            spdlog::warn("analytics {}: could not write to {}: {}", service_, path->string(),
                         std::strerror(n < 0 ? errno : EIO));
            break;
        }
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
    ::close(fd);
}
