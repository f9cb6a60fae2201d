/*
 * Passes each disk operation straight to the system and keeps one process-wide pointer that, while
 * set, stands in for the shared real object.
 */
#include "platform/DiskIo.h"

#include <unistd.h>

#include <cstdio>

namespace platform {

ssize_t DiskIo::Write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}

int DiskIo::Fsync(int fd) {
    return ::fsync(fd);
}

int DiskIo::Rename(const char* from, const char* to) {
    return std::rename(from, to);
}

DiskIo& RealDiskIo() {
    static DiskIo io;
    return io;
}

namespace {
DiskIo* processDiskIo = nullptr;
}  // namespace

DiskIo& DefaultDiskIo() {
    return processDiskIo ? *processDiskIo : RealDiskIo();
}

void SetDefaultDiskIo(DiskIo* io) {
    // The pointer is not owned, so the object must outlive its use.
    processDiskIo = io;
}

}  // namespace platform
