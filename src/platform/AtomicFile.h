#pragma once
// Whole-file writes that a kill, a power cut or a full disk cannot tear: the new content goes to a
// temporary file beside the target, is flushed, and replaces the target by a rename, so a reader
// sees the old content or the new and never a mix. Shared by the app data folder, the zip
// extractor and downloads.
#include <sys/types.h>

#include <filesystem>
#include <string_view>

#include "platform/DiskIo.h"
#include "platform/Result.h"

namespace platform {

struct AtomicWriteOptions {
    mode_t mode = 0644;  // exact permission bits of the new file (umask does not apply)
    // Flush the file and then its folder. Unpacking hundreds of pictures skips this: a lost
    // picture is unpacked again, while a lost saved game is gone.
    bool durable = true;
    DiskIo* io = nullptr;  // null: the real system calls
};

Status WriteFileAtomically(const std::filesystem::path& path, std::string_view data,
                           const AtomicWriteOptions& options = {});

// Temporary files are hidden and carry this marker, so listings skip them and a sweep after a
// crash can find them.
bool IsTemporaryName(std::string_view fileName);

// The temporary name used for a target; exposed for the sweep and for tests.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& target);

// An Error for a failed system call on a path: ENOSPC and EDQUOT become DiskFull, ENOENT NotFound.
Error ErrorFromErrno(int err, std::string_view what, const std::filesystem::path& path);

}  // namespace platform
