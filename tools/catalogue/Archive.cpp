#include "Archive.h"

#include <filesystem>
#include <set>
#include <stdexcept>

#include <lzma.h>
#include <utf8proc.h>
#include <zip.h>

#include "Files.h"

namespace catalogue {

namespace {

constexpr time_t kZipTime = 1704067200;  // 2024-01-01: a fixed time, so archives repeat byte for byte
constexpr uint32_t kDictionarySize = 4u << 20;
constexpr uint32_t kFastBytes = 32;
constexpr int kLiteralContextBits = 3, kLiteralPositionBits = 0, kPositionBits = 2;
constexpr size_t kHeaderSize = 13;

}  // namespace

std::vector<unsigned char> MakeZip(const std::vector<ZipEntry>& entries, const std::string& scratchPath) {
    std::filesystem::create_directories(std::filesystem::path(scratchPath).parent_path());
    int error = 0;
    zip_t* zip = zip_open(scratchPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip) throw std::runtime_error("cannot make the archive " + scratchPath);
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
            if (!folders.insert(folder).second) continue;
            const zip_int64_t index = zip_dir_add(zip, folder.c_str(), ZIP_FL_ENC_UTF_8);
            if (index < 0 || zip_file_set_mtime(zip, zip_uint64_t(index), kZipTime, 0) < 0)
                fail("folder " + folder);
        }
        zip_source_t* source = zip_source_buffer(zip, entry.bytes.data(), entry.bytes.size(), 0);
        if (!source) fail("entry " + entry.name);
        const zip_int64_t index =
            zip_file_add(zip, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            zip_source_free(source);
            fail("entry " + entry.name);
        }
        if (zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_STORE, 0) < 0 ||
            zip_file_set_mtime(zip, zip_uint64_t(index), kZipTime, 0) < 0)
            fail("entry " + entry.name);
    }
    if (zip_close(zip) < 0) fail("writing");
    auto bytes = ReadBytes(scratchPath);
    std::filesystem::remove(scratchPath);
    return bytes;
}

std::vector<unsigned char> Utf16le(const std::string& utf8) {
    std::vector<unsigned char> out;
    out.reserve(utf8.size() * 2);
    const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(utf8.data());
    utf8proc_ssize_t left = utf8proc_ssize_t(utf8.size());
    while (left > 0) {
        utf8proc_int32_t cp = 0;
        const utf8proc_ssize_t used = utf8proc_iterate(p, left, &cp);
        if (used <= 0) throw std::runtime_error("the catalogue document is not valid UTF-8");
        auto unit = [&](uint32_t u) {
            out.push_back(uint8_t(u));
            out.push_back(uint8_t(u >> 8));
        };
        if (cp >= 0x10000) {
            const uint32_t v = uint32_t(cp) - 0x10000;
            unit(0xD800 + (v >> 10));
            unit(0xDC00 + (v & 0x3FF));
        } else {
            unit(uint32_t(cp));
        }
        p += used;
        left -= used;
    }
    return out;
}

std::vector<unsigned char> LzmaAlone(const std::vector<unsigned char>& data) {
    lzma_options_lzma options{};
    if (lzma_lzma_preset(&options, 6)) throw std::runtime_error("liblzma refused its preset");
    options.dict_size = kDictionarySize;
    options.lc = kLiteralContextBits;
    options.lp = kLiteralPositionBits;
    options.pb = kPositionBits;
    options.nice_len = kFastBytes;
    options.mf = LZMA_MF_BT4;
    options.mode = LZMA_MODE_NORMAL;
    // With the size known, the LZMA1EXT encoder ends the stream without an end marker.
    options.ext_flags = 0;
    options.ext_size_low = uint32_t(data.size());
    options.ext_size_high = uint32_t(uint64_t(data.size()) >> 32);
    lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};

    std::vector<unsigned char> out(kHeaderSize);
    out[0] = uint8_t((kPositionBits * 5 + kLiteralPositionBits) * 9 + kLiteralContextBits);
    for (int i = 0; i < 4; ++i) out[size_t(1 + i)] = uint8_t(kDictionarySize >> (8 * i));
    for (int i = 0; i < 8; ++i) out[size_t(5 + i)] = uint8_t(uint64_t(data.size()) >> (8 * i));

    lzma_stream stream = LZMA_STREAM_INIT;
    if (lzma_raw_encoder(&stream, filters) != LZMA_OK)
        throw std::runtime_error("liblzma refused the settings");
    stream.next_in = data.data();
    stream.avail_in = data.size();
    std::vector<unsigned char> buffer(1 << 16);
    lzma_ret ret = LZMA_OK;
    do {
        stream.next_out = buffer.data();
        stream.avail_out = buffer.size();
        ret = lzma_code(&stream, LZMA_FINISH);
        out.insert(out.end(), buffer.data(), buffer.data() + (buffer.size() - stream.avail_out));
    } while (ret == LZMA_OK);
    lzma_end(&stream);
    if (ret != LZMA_STREAM_END) throw std::runtime_error("liblzma failed to compress the catalogue");
    return out;
}

}  // namespace catalogue
