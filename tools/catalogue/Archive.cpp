/*
 * Packs bytes into the catalogue's containers. MakeZip builds an archive through libzip in a
 * scratch file, reads it back and deletes it, while Utf16le and LzmaAlone work in memory, the
 * first preparing text for the second. Failures they detect are thrown as std::runtime_error.
 */
#include "Archive.h"

#include <filesystem>
#include <set>
#include <stdexcept>

#include <zip.h>

#include "Files.h"
#include "platform/Lzma.h"
#include "platform/Utf16.h"

namespace catalogue {

namespace {

constexpr time_t kZipTime = 1704067200;  // 2024-01-01: a fixed time, so archives repeat byte for byte

}  // namespace

std::vector<unsigned char> MakeZip(const std::vector<ZipEntry>& entries, const std::string& scratchPath) {
    std::filesystem::create_directories(std::filesystem::path(scratchPath).parent_path());
    int error = 0;
    zip_t* zip = zip_open(scratchPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip) throw std::runtime_error("cannot make the archive " + scratchPath);
    // The message is built before zip_discard, because zip_strerror reads from the handle that the
    // discard frees.
    auto fail = [&](const std::string& what) {
        const std::string message = scratchPath + ": " + what + ": " + zip_strerror(zip);
        zip_discard(zip);
        throw std::runtime_error(message);
    };
    std::set<std::string> folders;
    for (const auto& entry : entries) {
        for (size_t slash = entry.name.find('/'); slash != std::string::npos;
             slash = entry.name.find('/', slash + 1)) {
            const std::string folder = entry.name.substr(0, slash);
            // "a/b/c.jpg" yields "a" and then "a/b", parents first; a folder that an earlier entry
            // added is skipped.
            if (!folders.insert(folder).second) continue;
            const zip_int64_t index = zip_dir_add(zip, folder.c_str(), ZIP_FL_ENC_UTF_8);
            if (index < 0 || zip_file_set_mtime(zip, zip_uint64_t(index), kZipTime, 0) < 0)
                fail("folder " + folder);
        }
        // The final 0 leaves the buffer with the caller. libzip reads it only in zip_close, so the
        // entries must stay alive and unchanged until then.
        zip_source_t* source = zip_source_buffer(zip, entry.bytes.data(), entry.bytes.size(), 0);
        if (!source) fail("entry " + entry.name);
        const zip_int64_t index =
            zip_file_add(zip, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            // zip_file_add takes over the source only when it succeeds, so a failed one is still
            // ours to free.
            zip_source_free(source);
            fail("entry " + entry.name);
        }
        if (zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_STORE, 0) < 0 ||
            zip_file_set_mtime(zip, zip_uint64_t(index), kZipTime, 0) < 0)
            fail("entry " + entry.name);
    }
    // The archive is written here, and a failed close leaves the handle open, so fail can still
    // report and discard it.
    if (zip_close(zip) < 0) fail("writing");
    auto bytes = ReadBytes(scratchPath);
    std::filesystem::remove(scratchPath);
    return bytes;
}

std::vector<unsigned char> Utf16le(const std::string& utf8) {
    // The game replaces a bad sequence when it reads; the publisher refuses to write one.
    std::u16string units = platform::text::ToUtf16(utf8);
    // A bad sequence does not survive the trip to UTF-16 and back, so any difference means invalid
    // input.
    if (platform::text::FromUtf16(units) != utf8)
        throw std::runtime_error("the catalogue document is not valid UTF-8");
    return platform::text::EncodeUtf16Le(utf8);
}

std::vector<unsigned char> LzmaAlone(const std::vector<unsigned char>& data) {
    auto packed = platform::EncodeLzmaAlone(data);
    if (!packed) throw std::runtime_error("cannot compress the catalogue: " + packed.message());
    return std::move(*packed);
}

}  // namespace catalogue
