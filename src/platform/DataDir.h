#pragma once
// The app data folder: every file the game keeps lives under one root, reached by relative names
// such as "puzzleStates" or "Shop/forest.jpg". This class is responsible for keeping every name
// inside that root (absolute names, ".." and links that lead out are refused and logged), for
// reading whole files within a size bound, and for writing whole files so that a kill or a full
// disk leaves the old content in place. Errors are values; nothing here throws.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Bytes.h"
#include "platform/DiskIo.h"
#include "platform/Result.h"

namespace platform {

enum class EntryKind { File, Folder, Other };

struct DirEntry {
    std::string name;
    EntryKind kind = EntryKind::File;
    std::uintmax_t size = 0;  // bytes, for files
};

class DataDir {
  public:
    // Reads larger than this are refused unless the caller asks for more: the biggest file the
    // game keeps is the catalogue text, a few megabytes.
    static constexpr std::size_t kDefaultMaxRead = 64u << 20;
    static constexpr mode_t kDefaultMode = 0644;
    static constexpr mode_t kOwnerOnly = 0600;

    // Creates the folder when it is missing. io: null for the real disk.
    static Result<DataDir> Open(const std::filesystem::path& root, DiskIo* io = nullptr);

    const std::filesystem::path& Root() const { return root_; }

    // The full path of a relative name ("" is the root itself), or Refused when the name would
    // reach outside the folder.
    Result<std::filesystem::path> Resolve(std::string_view name) const;

    Result<Bytes> ReadBytes(std::string_view name, std::size_t maxBytes = kDefaultMaxRead) const;
    Result<std::string> ReadText(std::string_view name, std::size_t maxBytes = kDefaultMaxRead) const;

    // Replaces the whole file atomically; the folder it goes in must exist.
    Status WriteFile(std::string_view name, std::string_view data, mode_t mode = kDefaultMode) const;
    Status WriteFile(std::string_view name, std::span<const std::uint8_t> data,
                     mode_t mode = kDefaultMode) const;

    // Creates an empty file when none is there; an existing file is left as it is.
    Status EnsureFile(std::string_view name) const;
    // Creates the folder with every missing parent.
    Status MakeFolders(std::string_view name) const;

    // False for a refused name as well as for a missing one.
    bool FileExists(std::string_view name) const;
    bool FolderExists(std::string_view name) const;

    // Removes a file or an empty folder; false when nothing was there.
    Result<bool> Remove(std::string_view name) const;
    // Removes a folder with everything in it (links are removed, not followed). The root itself
    // cannot be removed. Gives the number of files and folders removed.
    Result<std::uintmax_t> RemoveTree(std::string_view name) const;
    // The entries of a folder sorted by name, without temporary files of unfinished writes.
    Result<std::vector<DirEntry>> List(std::string_view name) const;
    // Renames within the folder; an existing file at the destination is replaced.
    Status Move(std::string_view from, std::string_view to) const;

    // Deletes the temporary files that a killed write left behind; gives how many. Run once at
    // start, after the instance lock is held.
    std::size_t SweepTemporaries() const;

  private:
    DataDir(std::filesystem::path root, DiskIo* io) : root_(std::move(root)), io_(io) {}
    Error Refuse(std::string_view name, std::string_view why) const;

    std::filesystem::path root_;  // canonical
    DiskIo* io_ = nullptr;
};

// Reads a whole file by full path, refusing one larger than maxBytes before allocating.
Result<Bytes> ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes);

// Whether a path lies inside (or is) a folder, both already made canonical.
bool IsInsideFolder(const std::filesystem::path& path, const std::filesystem::path& folder);

}  // namespace platform
