#pragma once
// A disk that fails where a test says: after so many bytes written, at the flush or at the rename,
// with the errno the test chooses. Everything else goes to the real disk.
#include <cerrno>
#include <cstddef>
#include <optional>

#include "platform/DiskIo.h"

namespace platform::testing {

class FailingDiskIo : public DiskIo {
  public:
    std::optional<std::size_t> failWriteAfterBytes;  // bytes that still succeed before the failure
    bool failFsync = false;
    bool failRename = false;
    int error = ENOSPC;
    int writeCalls = 0;

    ssize_t Write(int fd, const void* data, std::size_t size) override {
        ++writeCalls;
        if (failWriteAfterBytes) {
            if (*failWriteAfterBytes == 0) {
                errno = error;
                return -1;
            }
            std::size_t n = size < *failWriteAfterBytes ? size : *failWriteAfterBytes;
            *failWriteAfterBytes -= n;
            return DiskIo::Write(fd, data, n);
        }
        return DiskIo::Write(fd, data, size);
    }
    int Fsync(int fd) override {
        if (failFsync) {
            errno = error;
            return -1;
        }
        return DiskIo::Fsync(fd);
    }
    int Rename(const char* from, const char* to) override {
        if (failRename) {
            errno = error;
            return -1;
        }
        return DiskIo::Rename(from, to);
    }
};

}  // namespace platform::testing
