/*
 * Replaces a file by filling a hidden temporary, then renaming it over the target. Up to and
 * including the rename, a failure unlinks the temporary and leaves the target alone; after it,
 * trouble is only logged. Building a temporary name and recognising one rest on the same two
 * constants, so they must change together.
 */
#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/Log.h"

namespace platform {

namespace {

constexpr std::string_view kTempMarker = ".tmp-";
// mkostemp requires the name to end in six X characters, which it replaces.
constexpr std::string_view kTempPattern = "XXXXXX";
// Keeps the temporary name within the 255 bytes a file name may have.
constexpr std::size_t kMaxStemInTempName = 200;

int OpenTemporary(std::string& pattern) {
    // mkostemp fills the pattern in place and creates the file 0600, exclusively.
    return ::mkostemp(pattern.data(), O_CLOEXEC);
}

Status WriteAll(DiskIo& io, int fd, std::string_view data, const std::filesystem::path& path) {
    while (!data.empty()) {
        // A write may take only part of the data: if 4 of 10 bytes go out, the next round offers
        // the remaining 6.
        ssize_t n = io.Write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return ErrorFromErrno(errno, "write", path);
        }
        // Zero bytes written for a non-empty request would repeat forever, so it counts as an I/O
        // error.
        if (n == 0) return ErrorFromErrno(EIO, "write", path);
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

void FsyncFolder(DiskIo& io, const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || io.Fsync(fd) != 0) {
        // The rename has happened: the new content is in place, only its durability across a
        // power cut is in doubt, so this is a warning and not a failed write.
        spdlog::warn("Could not flush folder {}: {}", folder.string(), std::strerror(errno));
    }
    if (fd >= 0) ::close(fd);
}

}  // namespace

bool IsTemporaryName(std::string_view name) {
    // The shortest match has 1 + 5 + 6 = 12 characters. The check also keeps the subtraction below
    // from wrapping.
    if (name.size() < 1 + kTempMarker.size() + kTempPattern.size() || name.front() != '.') return false;
    // The marker is looked for at a fixed distance from the end: in ".a.tmp-abc123", 13 long, it
    // starts at 13 - 6 - 5 = 2.
    auto marker = name.substr(name.size() - kTempPattern.size() - kTempMarker.size(), kTempMarker.size());
    return marker == kTempMarker;
}

std::filesystem::path TemporaryPathFor(const std::filesystem::path& target) {
    std::string stem = target.filename().string().substr(0, kMaxStemInTempName);
    // For "save.json" this gives ".save.json.tmp-XXXXXX". Staying in the target's folder matters
    // because a rename cannot cross file systems.
    std::string name = "." + stem + std::string(kTempMarker) + std::string(kTempPattern);
    return target.parent_path() / name;
}

Error ErrorFromErrno(int err, std::string_view what, const std::filesystem::path& path) {
    std::string message = std::string(what) + " " + path.string() + ": " + std::strerror(err);
    switch (err) {
        case ENOSPC:
        case EDQUOT:
            return MakeError(ErrorKind::DiskFull, "disk full: " + message);
        case ENOENT:
            return MakeError(ErrorKind::NotFound, message);
        default:
            return MakeError(ErrorKind::Io, message);
    }
}

Status WriteFileAtomically(const std::filesystem::path& path, std::string_view data,
                           const AtomicWriteOptions& options) {
    DiskIo& io = options.io ? *options.io : DefaultDiskIo();
    std::string temp = TemporaryPathFor(path).string();
    int fd = OpenTemporary(temp);
    if (fd < 0) return ErrorFromErrno(errno, "create a temporary file for", path);

    auto fail = [&](Error error) -> Status {
        // The callers build the error before this runs, so close and unlink cannot overwrite the
        // errno it reports.
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        spdlog::error("Writing {} failed, the old content stays: {}", path.string(), error.message);
        return error;
    };

    // Set before the rename, so the target does not appear with the temporary's 0600.
    if (::fchmod(fd, options.mode) != 0) return fail(ErrorFromErrno(errno, "set the mode of", path));
    if (auto written = WriteAll(io, fd, data, path); !written) return fail(written.error());
    if (options.durable && io.Fsync(fd) != 0) return fail(ErrorFromErrno(errno, "flush", path));
    int closed = ::close(fd);
    // The descriptor is gone even if close failed; -1 keeps fail from closing a number that
    // another thread may have been given since.
    fd = -1;
    if (closed != 0) return fail(ErrorFromErrno(errno, "close", path));
    if (io.Rename(temp.c_str(), path.c_str()) != 0) return fail(ErrorFromErrno(errno, "replace", path));
    if (options.durable) FsyncFolder(io, path.parent_path().empty() ? "." : path.parent_path());
    return {};
}

}  // namespace platform
