#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/AtomicFile.h"
#include "platform/Log.h"

namespace platform {

Result<InstanceLock> InstanceLock::Acquire(const DataDir& folder) {
    auto path = folder.Resolve(kFileName);
    if (!path) return path.error();
    int fd = ::open(path->c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        // A folder that cannot be written can still be shared safely: the lock is the flock,
        // which a file opened for reading takes as well. Without a lock file to open, the game
        // says plainly what is wrong.
        const int err = errno;
        fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) {
            return MakeError(ErrorKind::Io, "the app data folder " + folder.Root().string() +
                                                " cannot be written (" + std::strerror(err) +
                                                "): the game keeps its saves there and needs to write to it");
        }
        spdlog::warn("The app data folder {} cannot be written ({}): nothing will be saved",
                     folder.Root().string(), std::strerror(err));
    }
    if (fd < 0) return ErrorFromErrno(errno, "open the lock", *path);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            spdlog::error("Another game is already running with the app data folder {}",
                          folder.Root().string());
            return MakeError(
                ErrorKind::AlreadyRunning,
                "already running: another game uses the app data folder " + folder.Root().string());
        }
        return ErrorFromErrno(err, "lock", *path);
    }
    // Who holds it, for whoever looks; the lock itself is the flock, not this text.
    std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0 || ::write(fd, pid.data(), pid.size()) < 0) {
        spdlog::warn("Could not note the process in {}", path->string());
    }
    return InstanceLock(fd);
}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace platform
