#pragma once
// One game at a time per app data folder. Two games writing the same saved puzzles and
// preferences would undo each other's changes, so the first start holds a lock on a file in
// the folder for as long as it runs; a second start finds it held, says "already running" and
// touches nothing. The lock is the system's (flock): it goes with the process, also after a
// crash, so no stale lock ever needs clearing by hand.
#include <string_view>

#include "platform/DataDir.h"
#include "platform/Result.h"

namespace platform {

class InstanceLock {
  public:
    static constexpr std::string_view kFileName = ".tessora.lock";

    static Result<InstanceLock> Acquire(const DataDir& folder);

    InstanceLock(InstanceLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    InstanceLock& operator=(InstanceLock&& other) noexcept;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();

  private:
    explicit InstanceLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace platform
