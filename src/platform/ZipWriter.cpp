#include "platform/ZipWriter.h"

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/Log.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

// 2020-01-01 00:00:00 UTC: any fixed date will do, it only has to be the same on every build.
constexpr time_t kEntryTime = 1577836800;
constexpr zip_int64_t kWholeFile = -1;  // libzip reads a source file to its end
constexpr zip_uint32_t kFileAttributes = (S_IFREG | 0644u) << 16;
constexpr zip_uint32_t kFolderAttributes = (S_IFDIR | 0755u) << 16;

Status CheckName(std::string_view name) {
    std::string why;
    if (name.empty())
        why = "it is empty";
    else if (name.front() == '/')
        why = "it is absolute";
    else if (name.find('\0') != std::string_view::npos)
        why = "it holds a NUL";
    else {
        for (const auto& part : fs::path(name)) {
            if (part == "..") why = "it climbs out with ..";
        }
    }
    if (why.empty()) return {};
    return MakeError(ErrorKind::Refused, "refused the zip entry name '" + std::string(name) + "': " + why);
}

Error ZipError(zip_error_t* error, std::string_view what, const fs::path& path) {
    if (zip_error_system_type(error) == ZIP_ET_SYS && zip_error_code_system(error) != 0) {
        Error e = ErrorFromErrno(zip_error_code_system(error), what, path);
        e.message += std::string(" (") + zip_error_strerror(error) + ")";
        return e;
    }
    return MakeError(ErrorKind::Io,
                     std::string(what) + " " + path.string() + ": " + zip_error_strerror(error));
}

}  // namespace

Result<ZipWriter> ZipWriter::Create(const fs::path& archive) {
    int code = 0;
    zip_t* za = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!za) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        Error e = ZipError(&error, "create the archive", archive);
        zip_error_fini(&error);
        return e;
    }
    return ZipWriter(za, archive);
}

ZipWriter::ZipWriter(ZipWriter&& other) noexcept
    : archive_(std::exchange(other.archive_, nullptr)),
      path_(std::move(other.path_)),
      buffers_(std::move(other.buffers_)) {}

ZipWriter& ZipWriter::operator=(ZipWriter&& other) noexcept {
    if (this != &other) {
        if (archive_) zip_discard(archive_);
        archive_ = std::exchange(other.archive_, nullptr);
        path_ = std::move(other.path_);
        buffers_ = std::move(other.buffers_);
    }
    return *this;
}

ZipWriter::~ZipWriter() {
    if (archive_) zip_discard(archive_);
}

Status ZipWriter::Added(long long index, std::string_view name, bool folder) {
    if (index < 0) {
        return MakeError(ErrorKind::Io, "cannot add '" + std::string(name) + "' to " + path_.string() + ": " +
                                            zip_strerror(archive_));
    }
    auto i = static_cast<zip_uint64_t>(index);
    zip_file_set_mtime(archive_, i, kEntryTime, 0);
    zip_file_set_external_attributes(archive_, i, 0, ZIP_OPSYS_UNIX,
                                     folder ? kFolderAttributes : kFileAttributes);
    return {};
}

Status ZipWriter::AddBytes(std::string_view name, std::string data) {
    if (!archive_) return MakeError(ErrorKind::Io, "the archive " + path_.string() + " is finished");
    if (auto bad = CheckName(name); !bad) return bad;
    const std::string& kept = buffers_.emplace_back(std::move(data));
    zip_source_t* source = zip_source_buffer(archive_, kept.data(), kept.size(), 0);
    if (!source) return Added(-1, name, false);
    zip_int64_t index =
        zip_file_add(archive_, std::string(name).c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) zip_source_free(source);
    return Added(index, name, false);
}

Status ZipWriter::AddFile(std::string_view name, const fs::path& sourcePath) {
    if (!archive_) return MakeError(ErrorKind::Io, "the archive " + path_.string() + " is finished");
    if (auto bad = CheckName(name); !bad) return bad;
    std::error_code ec;
    if (!fs::is_regular_file(sourcePath, ec)) {
        return MakeError(ErrorKind::NotFound,
                         "no file " + sourcePath.string() + " to add to " + path_.string());
    }
    zip_source_t* source = zip_source_file(archive_, sourcePath.c_str(), 0, kWholeFile);
    if (!source) return Added(-1, name, false);
    zip_int64_t index =
        zip_file_add(archive_, std::string(name).c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) zip_source_free(source);
    return Added(index, name, false);
}

Status ZipWriter::AddFolder(std::string_view name) {
    if (!archive_) return MakeError(ErrorKind::Io, "the archive " + path_.string() + " is finished");
    if (auto bad = CheckName(name); !bad) return bad;
    return Added(zip_dir_add(archive_, std::string(name).c_str(), ZIP_FL_ENC_UTF_8), name, true);
}

Status ZipWriter::AddTree(const fs::path& folder, std::string_view prefix) {
    std::error_code ec;
    std::vector<fs::path> files;
    fs::recursive_directory_iterator it(folder, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec)) files.push_back(it->path());
    }
    if (ec) return ErrorFromErrno(ec.value(), "list", folder);
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::string name = std::string(prefix) + file.lexically_relative(folder).generic_string();
        if (auto added = AddFile(name, file); !added) return added;
    }
    return {};
}

Status ZipWriter::Finish() {
    if (!archive_) return MakeError(ErrorKind::Io, "the archive " + path_.string() + " is finished");
    // libzip writes a temporary beside the archive and renames it over the old one.
    if (zip_close(archive_) != 0) {
        Error e = ZipError(zip_get_error(archive_), "write the archive", path_);
        zip_discard(archive_);
        archive_ = nullptr;
        buffers_.clear();
        spdlog::error("{}", e.message);
        return e;
    }
    archive_ = nullptr;
    buffers_.clear();
    return {};
}

}  // namespace platform
