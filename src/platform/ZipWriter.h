#pragma once
// Making a zip archive: the build tools pack pictures into the pack archives and the tests build
// archives to unpack. Entries are compressed with deflate and dated with one fixed time, so the
// same files make the same archive byte for byte. Names are checked as the extractor checks them:
// this writer never makes an archive that our own extractor would refuse.
#include <filesystem>
#include <list>
#include <string>
#include <string_view>

#include "platform/Result.h"

struct zip;

namespace platform {

class ZipWriter {
  public:
    // Nothing is written until Finish; an archive already at that path stays until then.
    static Result<ZipWriter> Create(const std::filesystem::path& archive);

    ZipWriter(ZipWriter&& other) noexcept;
    ZipWriter& operator=(ZipWriter&& other) noexcept;
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;
    ~ZipWriter();  // without Finish, the archive is abandoned

    Status AddBytes(std::string_view name, std::string data);
    Status AddFile(std::string_view name, const std::filesystem::path& source);
    Status AddFolder(std::string_view name);
    // Every file under folder (sorted, so the order is the same on every machine), named by its
    // path below folder with prefix in front ("" or for example "images/").
    Status AddTree(const std::filesystem::path& folder, std::string_view prefix = {});

    // Compresses and writes the archive, replacing the file atomically.
    Status Finish();

  private:
    ZipWriter(zip* archive, std::filesystem::path path) : archive_(archive), path_(std::move(path)) {}
    Status Added(long long index, std::string_view name, bool folder);

    zip* archive_ = nullptr;
    std::filesystem::path path_;
    std::list<std::string> buffers_;  // the bytes of AddBytes, alive until Finish reads them
};

}  // namespace platform
