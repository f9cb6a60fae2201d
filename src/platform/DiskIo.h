#pragma once
// The few system calls that make a file durable. They are virtual so that a test can fail the
// disk at any of them (a full disk half way through a write, a kill before the rename) and check
// that the old content survives; the game uses this base class as it is.
#include <sys/types.h>

#include <cstddef>

namespace platform {

class DiskIo {
  public:
    virtual ~DiskIo() = default;

    // Each returns what the system call returns and leaves errno set on failure.
    virtual ssize_t Write(int fd, const void* data, std::size_t size);
    virtual int Fsync(int fd);
    virtual int Rename(const char* from, const char* to);
};

// The real calls.
DiskIo& RealDiskIo();

// The calls used by everything that has not been handed others: the real ones, unless other calls
// were put in place for the whole process, as a test does in a child it means to kill at one of
// its disk calls. Null puts the real calls back.
DiskIo& DefaultDiskIo();
void SetDefaultDiskIo(DiskIo* io);

}  // namespace platform
