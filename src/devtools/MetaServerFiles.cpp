/*
 * Packs the text first, then writes the plain file and after it the compressed one, returning the
 * first error met.
 */
#include "devtools/MetaServerFiles.h"

#include "platform/Lzma.h"
#include "platform/Utf16.h"

namespace devtools {

platform::Status SaveMeta(const platform::DataDir& dir, std::string_view text) {
    auto packed = platform::EncodeLzmaAlone(platform::text::EncodeUtf16Le(text));
    if (!packed) return packed.error();
    if (auto written = dir.WriteFile(kMetaServerText, text); !written) return written;
    return dir.WriteFile(kMetaServerLzma, std::span<const std::uint8_t>(packed->data(), packed->size()));
}

}  // namespace devtools
