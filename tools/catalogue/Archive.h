#pragma once
// The two containers of the catalogue: zip archives of a pack's pictures (stored, not deflated:
// JPEGs do not shrink, and the device unpacks them faster), and the LZMA-alone file of the catalogue
// document as the backend serves it.
#include <string>
#include <utility>
#include <vector>

namespace catalogue {

struct ZipEntry {
    std::string name;  // "images/3.jpg"; folders are added for every parent
    std::vector<unsigned char> bytes;
};

// The same entries always give the same archive: fixed times, entries in the order given.
std::vector<unsigned char> MakeZip(const std::vector<ZipEntry>& entries, const std::string& scratchPath);

// The document as the game's catalogue file: UTF-16 little-endian without a byte-order mark, in the
// LZMA-alone layout with the size in its header and no end marker (literal context bits 3, literal
// position bits 0, position bits 2, a 4 MiB dictionary, 32 fast bytes, the BT4 match finder).
std::vector<unsigned char> Utf16le(const std::string& utf8);
std::vector<unsigned char> LzmaAlone(const std::vector<unsigned char>& data);

}  // namespace catalogue
