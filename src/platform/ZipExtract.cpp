#include "platform/ZipExtract.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <memory>

#include "platform/AtomicFile.h"
#include "platform/DataDir.h"
#include "platform/Log.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

constexpr std::size_t kCopyBufferBytes = 64 * 1024;
constexpr mode_t kFileMode = 0644;

struct ArchiveCloser {
    void operator()(zip_t* za) const { zip_discard(za); }  // read-only: nothing to write back
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};
using Entry = std::unique_ptr<zip_file_t, EntryCloser>;

struct Planned {
    zip_uint64_t index;
    std::string name;
    std::uint64_t size;
};

Error OpenError(int code, const fs::path& archive) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string message = "cannot read the archive " + archive.string() + ": " + zip_error_strerror(&error);
    int system = zip_error_code_system(&error);
    bool missing = code == ZIP_ER_NOENT || (code == ZIP_ER_OPEN && system == ENOENT);
    zip_error_fini(&error);
    return MakeError(missing ? ErrorKind::NotFound : ErrorKind::Corrupt, message);
}

// Why an entry name cannot be unpacked, or empty when it can.
std::string NameProblem(const std::string& name) {
    if (name.empty()) return "it has no name";
    if (name.find('\0') != std::string::npos) return "its name holds a NUL";
    if (name.front() == '/') return "its name is absolute";
    for (const auto& part : fs::path(name)) {
        if (part == "..") return "its name climbs out with ..";
    }
    return {};
}

// Links, devices and pipes made on Unix carry their type in the high half of the attributes. A
// mode with no type at all (0600, as some writers put it) is an ordinary file.
bool IsSpecialEntry(zip_t* za, zip_uint64_t index) {
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(za, index, 0, &opsys, &attributes) != 0) return false;
    if (opsys != ZIP_OPSYS_UNIX) return false;
    mode_t mode = attributes >> 16;
    return (mode & S_IFMT) != 0 && !S_ISREG(mode) && !S_ISDIR(mode);
}

std::string ByteCount(std::uint64_t n) {
    return std::to_string(n) + " bytes";
}

// Streams one entry into a temporary beside its destination and renames it into place, so a
// damaged entry never leaves half a picture under the real name.
Status CopyEntry(zip_t* za, const Planned& entry, const fs::path& destination, DiskIo& io,
                 std::uint64_t& written) {
    Entry file(zip_fopen_index(za, entry.index, 0));
    if (!file) {
        return MakeError(ErrorKind::Corrupt, "cannot open the entry " + entry.name + ": " + zip_strerror(za));
    }
    std::string temp = TemporaryPathFor(destination).string();
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return ErrorFromErrno(errno, "create", destination);
    auto fail = [&](Error error) -> Status {
        ::close(fd);
        ::unlink(temp.c_str());
        return error;
    };
    std::unique_ptr<char[]> buffer(new char[kCopyBufferBytes]);
    std::uint64_t copied = 0;
    for (;;) {
        zip_int64_t n = zip_fread(file.get(), buffer.get(), kCopyBufferBytes);
        if (n < 0) {
            return fail(MakeError(ErrorKind::Corrupt, "the entry " + entry.name +
                                                          " is damaged: " + zip_file_strerror(file.get())));
        }
        if (n == 0) break;
        copied += static_cast<std::uint64_t>(n);
        if (copied > entry.size) {
            return fail(MakeError(ErrorKind::Corrupt, "the entry " + entry.name + " holds more than the " +
                                                          ByteCount(entry.size) + " it claims"));
        }
        for (zip_int64_t done = 0; done < n;) {
            ssize_t w = io.Write(fd, buffer.get() + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) return fail(ErrorFromErrno(w < 0 ? errno : EIO, "write", destination));
            done += w;
        }
    }
    if (copied != entry.size) {
        return fail(MakeError(ErrorKind::Corrupt, "the entry " + entry.name + " is cut short"));
    }
    if (::fchmod(fd, kFileMode) != 0) return fail(ErrorFromErrno(errno, "set the mode of", destination));
    if (::close(fd) != 0) {
        ::unlink(temp.c_str());
        return ErrorFromErrno(errno, "close", destination);
    }
    if (io.Rename(temp.c_str(), destination.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return ErrorFromErrno(err, "replace", destination);
    }
    written += copied;
    return {};
}

}  // namespace

Result<ZipExtractReport> ExtractZip(const fs::path& archivePath, const fs::path& targetPath,
                                    const ZipExtractOptions& options) {
    const ZipLimits& limits = options.limits;
    DiskIo& io = options.io ? *options.io : DefaultDiskIo();
    int code = 0;
    Archive za(zip_open(archivePath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!za) return OpenError(code, archivePath);
    if (!options.password.empty()) zip_set_default_password(za.get(), options.password.c_str());

    std::error_code ec;
    fs::create_directories(targetPath, ec);
    if (ec) return ErrorFromErrno(ec.value(), "create the folder", targetPath);
    fs::path target = fs::canonical(targetPath, ec);
    if (ec) return ErrorFromErrno(ec.value(), "open the folder", targetPath);

    ZipExtractReport report;
    auto skip = [&](const std::string& name, const std::string& why) {
        spdlog::warn("Skipped the entry '{}' of {}: {}", name, archivePath.string(), why);
        report.skipped.push_back(name + ": " + why);
    };

    // First every claim is checked, so a refused archive writes nothing at all.
    zip_int64_t count = zip_get_num_entries(za.get(), 0);
    if (count < 0)
        return MakeError(ErrorKind::Corrupt, "cannot count the entries of " + archivePath.string());
    if (static_cast<std::uint64_t>(count) > limits.maxEntries) {
        return MakeError(ErrorKind::TooLarge, archivePath.string() + " holds " + std::to_string(count) +
                                                  " entries, more than the " +
                                                  std::to_string(limits.maxEntries) + " allowed");
    }
    // The whole archive is held to the ratio as well as each entry: many small entries that each
    // stay under the floor add up all the same.
    const std::uint64_t archiveBytes = fs::file_size(archivePath, ec);
    if (ec) return ErrorFromErrno(ec.value(), "read the size of", archivePath);
    std::vector<Planned> plan;
    std::uint64_t total = 0;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za.get(), i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
            !(st.valid & ZIP_STAT_SIZE)) {
            return MakeError(ErrorKind::Corrupt, "cannot read entry " + std::to_string(i) + " of " +
                                                     archivePath.string() + ": " + zip_strerror(za.get()));
        }
        std::string name = st.name;
        if (!name.empty() && name.back() == '/') continue;  // a folder entry: its files make their folders
        if (auto problem = NameProblem(name); !problem.empty()) {
            skip(name, problem);
            continue;
        }
        if (IsSpecialEntry(za.get(), i)) {
            skip(name, "it is a link or a device, not a file");
            continue;
        }
        if (st.size > limits.maxEntryBytes) {
            return MakeError(ErrorKind::TooLarge, "the entry " + name + " of " + archivePath.string() +
                                                      " claims " + ByteCount(st.size) + ", more than the " +
                                                      ByteCount(limits.maxEntryBytes) + " allowed");
        }
        std::uint64_t compressed = (st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : 0;
        if (st.size > limits.ratioFloor &&
            st.size / std::max<std::uint64_t>(compressed, 1) > limits.maxRatio) {
            return MakeError(ErrorKind::TooLarge, "the entry " + name + " of " + archivePath.string() +
                                                      " unpacks " + ByteCount(compressed) + " to " +
                                                      ByteCount(st.size) + ", a ratio no picture has");
        }
        total += st.size;
        if (total > limits.maxTotalBytes) {
            return MakeError(ErrorKind::TooLarge, archivePath.string() + " unpacks to more than the " +
                                                      ByteCount(limits.maxTotalBytes) + " allowed");
        }
        plan.push_back({i, std::move(name), st.size});
    }
    if (total > limits.ratioFloor && total / std::max<std::uint64_t>(archiveBytes, 1) > limits.maxRatio) {
        return MakeError(ErrorKind::TooLarge, archivePath.string() + " of " + ByteCount(archiveBytes) +
                                                  " unpacks to " + ByteCount(total) +
                                                  ", a ratio no pack has");
    }

    for (const auto& entry : plan) {
        fs::path destination = target / fs::path(entry.name).lexically_normal();
        fs::path folder = destination.parent_path();
        // A link already in the target (left by an earlier archive or by hand) could lead out:
        // where the existing part of the folder really is decides, before anything is made.
        fs::path existing = folder;
        while (!fs::exists(fs::symlink_status(existing, ec)) && existing != target)
            existing = existing.parent_path();
        fs::path realExisting = fs::canonical(existing, ec);
        if (ec || !IsInsideFolder(realExisting, target)) {
            skip(entry.name, "its folder leads outside the target");
            continue;
        }
        fs::create_directories(folder, ec);
        if (ec) return ErrorFromErrno(ec.value(), "create the folder", folder);
        auto linkStatus = fs::symlink_status(destination, ec);
        if (fs::is_symlink(linkStatus) || fs::is_directory(linkStatus)) {
            skip(entry.name, "a link or a folder of that name is in the way");
            continue;
        }
        auto copied = CopyEntry(za.get(), entry, destination, io, report.bytes);
        if (!copied) {
            spdlog::error("Unpacking {} into {} stopped at {}: {}", archivePath.string(), target.string(),
                          entry.name, copied.message());
            return copied.error();
        }
        ++report.files;
    }
    return report;
}

}  // namespace platform
