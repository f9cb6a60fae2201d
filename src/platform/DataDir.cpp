/*
 * Gives access to files under one root folder by relative name. The named operations first pass
 * through Resolve, which refuses names that leave the root and returns the real path; the work is
 * then done on that path. Open makes the root canonical, and both the containment test and the
 * comparisons with root_ depend on that. Writes go through the atomic writer, whose leftover
 * temporaries List hides and SweepTemporaries deletes.
 */
#include "platform/DataDir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/AtomicFile.h"
#include "platform/Log.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

Error FromErrorCode(const std::error_code& ec, std::string_view what, const fs::path& path) {
    return ErrorFromErrno(ec.value(), what, path);
}

}  // namespace

// Compares whole path elements, not characters, so /data/app2 is not inside /data/app. The folder
// counts as inside itself. Links and ".." are not resolved here, so both paths must already be
// canonical.
bool IsInsideFolder(const fs::path& path, const fs::path& folder) {
    auto [f, p] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    // A trailing separator on the folder shows up as one empty last element.
    return f == folder.end() || (std::next(f) == folder.end() && f->empty());
}

// Reads up to the size reported by fstat, then keeps probing until end of file, so a file that
// grows or shrinks meanwhile is still read to its end. maxBytes bounds both stages.
Result<Bytes> ReadWholeFile(const fs::path& path, std::size_t maxBytes) {
    // Non-blocking, so that a pipe put where a file should be is refused instead of waited on.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return ErrorFromErrno(errno, "open", path);
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};

    struct stat st {};
    // Asks about the open descriptor rather than the path, so the file checked is the one read
    // even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) return ErrorFromErrno(errno, "stat", path);
    if (!S_ISREG(st.st_mode)) return MakeError(ErrorKind::Io, "not a file: " + path.string());
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        return MakeError(ErrorKind::TooLarge, path.string() + " holds " + std::to_string(st.st_size) +
                                                  " bytes, more than the " + std::to_string(maxBytes) +
                                                  " allowed");
    }
    Bytes bytes(static_cast<std::size_t>(st.st_size));
    std::size_t filled = 0;
    for (;;) {
        // Also the way in for a file whose reported size is 0, and the usual way out: a full
        // buffer needs one more read to see the end.
        if (filled == bytes.size()) {
            // The file may have grown since the stat; take what is there, up to the bound.
            std::uint8_t more[4096];
            ssize_t n = ::read(fd, more, sizeof more);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return ErrorFromErrno(errno, "read", path);
            if (n == 0) break;
            // Checked before the insert, so the buffer does not pass the bound: with 10 bytes
            // held, 3 more read and a limit of 12, 13 is refused.
            if (filled + static_cast<std::size_t>(n) > maxBytes) {
                return MakeError(ErrorKind::TooLarge, path.string() + " grew past the bound");
            }
            bytes.insert(bytes.end(), more, more + n);
            filled += static_cast<std::size_t>(n);
            continue;
        }
        ssize_t n = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (n < 0) {
            if (errno == EINTR) continue;
            return ErrorFromErrno(errno, "read", path);
        }
        // The file ended before its reported size; the resize below cuts off the unread zero
        // bytes.
        if (n == 0) break;
        filled += static_cast<std::size_t>(n);
    }
    bytes.resize(filled);
    return bytes;
}

Result<DataDir> DataDir::Open(const fs::path& root, DiskIo* io) {
    std::error_code ec;
    fs::create_directories(root, ec);
    if (ec) return FromErrorCode(ec, "create the app data folder", root);
    // Resolve compares real paths with this one, so a root reached through a link must be resolved
    // here or its own files would seem to lie outside.
    fs::path canonical = fs::canonical(root, ec);
    if (ec) return FromErrorCode(ec, "open the app data folder", root);
    if (!fs::is_directory(canonical, ec)) return MakeError(ErrorKind::Io, "not a folder: " + root.string());
    return DataDir(std::move(canonical), io);
}

Error DataDir::Refuse(std::string_view name, std::string_view why) const {
    std::string message = "refused the name '" + std::string(name) + "': " + std::string(why);
    spdlog::warn("{} (app data folder {})", message, root_.string());
    return MakeError(ErrorKind::Refused, std::move(message));
}

Result<fs::path> DataDir::Resolve(std::string_view name) const {
    // System calls stop at a NUL, so the path opened would differ from the one checked. The "?"
    // keeps the NUL out of the message.
    if (name.find('\0') != std::string_view::npos) return Refuse("?", "it holds a NUL character");
    fs::path relative(name);
    // Appending an absolute part with /= would discard the root.
    if (relative.has_root_path()) return Refuse(name, "it is absolute");
    fs::path full = root_;
    for (const auto& part : relative) {
        // Refused even where the result would stay inside, as in "a/../b".
        if (part == "..") return Refuse(name, "it climbs out with ..");
        // Skips the empty element of a trailing slash. A name with nothing else, such as ".",
        // therefore yields the root itself, which the writing and removing methods must refuse on
        // their own.
        if (part.empty() || part == ".") continue;
        full /= part;
    }
    // A link on the way may lead elsewhere: what counts is where the existing part of the path
    // really is.
    std::error_code ec;
    // Resolves links in the part that exists and appends the rest as it stands, so names of files
    // not yet created work too.
    fs::path real = fs::weakly_canonical(full, ec);
    if (ec) return FromErrorCode(ec, "resolve", full);
    if (!IsInsideFolder(real, root_)) return Refuse(name, "a link leads outside the folder");
    // A dangling link could be written through to wherever it points once that exists.
    auto linkStatus = fs::symlink_status(full, ec);
    if (!ec && fs::is_symlink(linkStatus) && !fs::exists(fs::status(full, ec))) {
        return Refuse(name, "it is a link to nothing");
    }
    // Callers get the resolved path, so they act on the place that was checked rather than walking
    // the links of the name again.
    return real;
}

Result<Bytes> DataDir::ReadBytes(std::string_view name, std::size_t maxBytes) const {
    auto path = Resolve(name);
    if (!path) return path.error();
    return ReadWholeFile(*path, maxBytes);
}

Result<std::string> DataDir::ReadText(std::string_view name, std::size_t maxBytes) const {
    auto bytes = ReadBytes(name, maxBytes);
    if (!bytes) return bytes.error();
    return std::string(AsText(*bytes));
}

Status DataDir::WriteFile(std::string_view name, std::string_view data, mode_t mode) const {
    auto path = Resolve(name);
    if (!path) return path.error();
    if (*path == root_) return Refuse(name, "it names the folder itself");
    // Parent folders are not created: a missing one ends in NotFound, so MakeFolders has to run
    // first.
    return WriteFileAtomically(*path, data, {.mode = mode, .durable = true, .io = io_});
}

Status DataDir::WriteFile(std::string_view name, std::span<const std::uint8_t> data, mode_t mode) const {
    return WriteFile(name, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), mode);
}

Status DataDir::EnsureFile(std::string_view name) const {
    auto path = Resolve(name);
    if (!path) return path.error();
    // There is no O_TRUNC, so an existing file keeps its content. O_NOFOLLOW fails if a link has
    // taken the final name since Resolve.
    int fd = ::open(path->c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, kDefaultMode);
    if (fd < 0) {
        // An existing folder of that name is not a file, but the name is taken: say so.
        return ErrorFromErrno(errno, "create", *path);
    }
    ::close(fd);
    return {};
}

Status DataDir::MakeFolders(std::string_view name) const {
    auto path = Resolve(name);
    if (!path) return path.error();
    std::error_code ec;
    // A folder that is already there is not an error, and missing parents are created too.
    fs::create_directories(*path, ec);
    if (ec) return FromErrorCode(ec, "create the folder", *path);
    return {};
}

bool DataDir::FileExists(std::string_view name) const {
    auto path = Resolve(name);
    std::error_code ec;
    // A refused name answers false, just like a missing file; the reason appears only in the log.
    return path && fs::is_regular_file(*path, ec);
}

bool DataDir::FolderExists(std::string_view name) const {
    auto path = Resolve(name);
    std::error_code ec;
    return path && fs::is_directory(*path, ec);
}

Result<bool> DataDir::Remove(std::string_view name) const {
    auto path = Resolve(name);
    if (!path) return path.error();
    if (*path == root_) return Refuse(name, "it names the folder itself");
    std::error_code ec;
    // A missing entry gives false without an error, while a folder that still has content is an
    // error.
    bool removed = fs::remove(*path, ec);
    if (ec) return FromErrorCode(ec, "remove", *path);
    return removed;
}

Result<std::uintmax_t> DataDir::RemoveTree(std::string_view name) const {
    auto path = Resolve(name);
    if (!path) return path.error();
    // Without this check a name like "." would delete the whole data folder.
    if (*path == root_) return Refuse(name, "it names the folder itself");
    std::error_code ec;
    // The count includes the folder itself: one holding two files gives 3, a missing one 0.
    std::uintmax_t count = fs::remove_all(*path, ec);
    if (ec) return FromErrorCode(ec, "remove", *path);
    return count;
}

Result<std::vector<DirEntry>> DataDir::List(std::string_view name) const {
    auto path = Resolve(name);
    if (!path) return path.error();
    std::error_code ec;
    fs::directory_iterator it(*path, ec);
    if (ec) return FromErrorCode(ec, "list", *path);
    std::vector<DirEntry> entries;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        std::string entryName = it->path().filename().string();
        if (IsTemporaryName(entryName)) continue;
        DirEntry entry{entryName, EntryKind::Other, 0};
        // Looks at the entry without following links, so a link is listed as Other with size 0.
        auto status = it->symlink_status(ec);
        if (fs::is_regular_file(status)) {
            entry.kind = EntryKind::File;
            entry.size = it->file_size(ec);
        } else if (fs::is_directory(status)) {
            entry.kind = EntryKind::Folder;
        }
        entries.push_back(std::move(entry));
    }
    if (ec) return FromErrorCode(ec, "list", *path);
    // Directory order is unspecified; sorting by name makes the result repeatable.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return entries;
}

Status DataDir::Move(std::string_view from, std::string_view to) const {
    auto source = Resolve(from);
    if (!source) return source.error();
    auto target = Resolve(to);
    if (!target) return target.error();
    // Both ends are checked, since either could resolve to the root. The message quotes the name
    // at fault, the source if both are.
    if (*source == root_ || *target == root_)
        return Refuse(*source == root_ ? from : to, "it names the folder");
    DiskIo& io = io_ ? *io_ : DefaultDiskIo();
    if (io.Rename(source->c_str(), target->c_str()) != 0) return ErrorFromErrno(errno, "move", *source);
    return {};
}

// Goes by name alone, and the temporary of a running write looks the same as a leftover, so call
// this while no write is in progress.
std::size_t DataDir::SweepTemporaries() const {
    std::size_t removed = 0;
    std::error_code ec;
    // Linked folders are not entered by default, which keeps the walk within the root.
    fs::recursive_directory_iterator it(root_, fs::directory_options::skip_permission_denied, ec);
    // An iteration error ends the sweep early, and the count so far is still returned.
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!IsTemporaryName(it->path().filename().string())) continue;
        std::error_code removeError;
        // A file that cannot be removed is passed over and not counted.
        if (it->is_regular_file(removeError) && fs::remove(it->path(), removeError)) {
            spdlog::info("Removed {}, left by an unfinished write", it->path().string());
            ++removed;
        }
    }
    return removed;
}

}  // namespace platform
