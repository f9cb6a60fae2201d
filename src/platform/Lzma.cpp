#include "platform/Lzma.h"

#include <lzma.h>

#include <algorithm>
#include <memory>
#include <string>

namespace platform {

namespace {

constexpr std::uint64_t kUnknownSize = UINT64_MAX;
constexpr unsigned kLiteralContextBits = 3;
constexpr unsigned kLiteralPositionBits = 0;
constexpr unsigned kPositionBits = 2;
constexpr unsigned kFastBytes = 32;
constexpr unsigned kMaxPropertiesByte = 9 * 5 * 5;  // lc < 9, lp < 5, pb < 5
constexpr std::size_t kGrowStep = 1u << 20;

struct StreamEnder {
    void operator()(lzma_stream* s) const { lzma_end(s); }
};

std::uint64_t ReadLittleEndian(const std::uint8_t* p, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

void WriteLittleEndian(Bytes& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

Error DecodeError(lzma_ret ret, const LzmaLimits& limits) {
    switch (ret) {
        case LZMA_MEMLIMIT_ERROR:
            return MakeError(ErrorKind::TooLarge, "the LZMA header asks for more than " +
                                                      std::to_string(limits.maxMemoryBytes) +
                                                      " bytes of memory");
        case LZMA_MEM_ERROR:
            return MakeError(ErrorKind::TooLarge, "out of memory decoding LZMA");
        case LZMA_BUF_ERROR:
            return MakeError(ErrorKind::Corrupt, "the LZMA stream is cut short");
        case LZMA_FORMAT_ERROR:
            return MakeError(ErrorKind::Corrupt, "not an LZMA-alone stream");
        case LZMA_OPTIONS_ERROR:
            return MakeError(ErrorKind::Corrupt, "the LZMA header holds impossible settings");
        default:
            return MakeError(ErrorKind::Corrupt,
                             "the LZMA stream is damaged (code " + std::to_string(ret) + ")");
    }
}

}  // namespace

Result<Bytes> DecodeLzmaAlone(std::span<const std::uint8_t> input, const LzmaLimits& limits) {
    if (input.size() < kLzmaAloneHeaderBytes) {
        return MakeError(ErrorKind::Corrupt, "LZMA data of " + std::to_string(input.size()) +
                                                 " bytes is too short for its header");
    }
    if (input[0] >= kMaxPropertiesByte)
        return MakeError(ErrorKind::Corrupt, "the LZMA properties byte is invalid");
    std::uint64_t claimed = ReadLittleEndian(input.data() + 5, 8);
    bool known = claimed != kUnknownSize;
    if (known && claimed > limits.maxOutputBytes) {
        return MakeError(ErrorKind::TooLarge, "the LZMA header claims " + std::to_string(claimed) +
                                                  " bytes, more than the " +
                                                  std::to_string(limits.maxOutputBytes) + " allowed");
    }

    lzma_stream stream = LZMA_STREAM_INIT;
    if (lzma_ret ret = lzma_alone_decoder(&stream, limits.maxMemoryBytes); ret != LZMA_OK) {
        return DecodeError(ret, limits);
    }
    std::unique_ptr<lzma_stream, StreamEnder> guard(&stream);

    // The whole bound is set aside at once as address space only, and the buffer grows into it a
    // step at a time as the output comes: a header that claims much over a stream that holds little
    // costs little, and growing never copies, so the memory in use never passes the bound (doubling
    // a buffer would hold the old one and the new one together, near twice the bound). One spare
    // byte past the bound lets the decoder say it is done.
    const std::uint64_t cap = (known ? claimed : limits.maxOutputBytes) + 1;
    Bytes out;
    out.reserve(static_cast<std::size_t>(cap));
    out.resize(static_cast<std::size_t>(std::min<std::uint64_t>(cap, std::max(input.size() * 8, kGrowStep))));
    stream.next_in = input.data();
    stream.avail_in = input.size();
    stream.next_out = out.data();
    stream.avail_out = out.size();
    for (;;) {
        lzma_ret ret = lzma_code(&stream, LZMA_FINISH);
        if (ret == LZMA_STREAM_END) break;
        if (ret != LZMA_OK) return DecodeError(ret, limits);
        if (stream.avail_out == 0) {
            if (out.size() >= cap) {
                return MakeError(ErrorKind::TooLarge, "the LZMA stream unpacks to more than " +
                                                          std::to_string(cap - 1) + " bytes");
            }
            // Within the reservation: the data stays where it is.
            std::size_t used = out.size();
            out.resize(
                static_cast<std::size_t>(std::min<std::uint64_t>(cap, used + std::max(used / 4, kGrowStep))));
            stream.next_out = out.data() + used;
            stream.avail_out = out.size() - used;
        }
    }
    if (known && stream.total_out != claimed) {
        return MakeError(ErrorKind::Corrupt, "the LZMA stream ends after " +
                                                 std::to_string(stream.total_out) + " of the " +
                                                 std::to_string(claimed) + " bytes it claims");
    }
    if (stream.total_out > limits.maxOutputBytes) {
        return MakeError(ErrorKind::TooLarge, "the LZMA stream unpacks to more than " +
                                                  std::to_string(limits.maxOutputBytes) + " bytes");
    }
    out.resize(static_cast<std::size_t>(stream.total_out));
    // A stream of unknown size leaves most of its reservation unused; a copy of the right size gives
    // it back, and while the output is under half the bound the two together stay within it.
    if (out.capacity() - out.size() > kGrowStep && out.size() <= limits.maxOutputBytes / 2)
        out.shrink_to_fit();
    return out;
}

Result<Bytes> EncodeLzmaAlone(std::span<const std::uint8_t> input) {
    lzma_options_lzma options;
    if (lzma_lzma_preset(&options, LZMA_PRESET_DEFAULT)) {
        return MakeError(ErrorKind::Io, "the LZMA encoder has no default preset");
    }
    options.dict_size = kLzmaDictionaryBytes;
    options.lc = kLiteralContextBits;
    options.lp = kLiteralPositionBits;
    options.pb = kPositionBits;
    options.nice_len = kFastBytes;
    options.mf = LZMA_MF_BT4;
    options.mode = LZMA_MODE_NORMAL;
    options.depth = 0;      // the encoder's own choice for BT4
    options.ext_flags = 0;  // no end marker: the size goes in the header
    lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};

    lzma_stream stream = LZMA_STREAM_INIT;
    if (lzma_ret ret = lzma_raw_encoder(&stream, filters); ret != LZMA_OK) {
        return MakeError(ErrorKind::Io, "cannot start the LZMA encoder (code " + std::to_string(ret) + ")");
    }
    std::unique_ptr<lzma_stream, StreamEnder> guard(&stream);

    Bytes out;
    out.reserve(kLzmaAloneHeaderBytes + input.size() / 2 + 64);
    out.push_back(
        static_cast<std::uint8_t>((kPositionBits * 5 + kLiteralPositionBits) * 9 + kLiteralContextBits));
    WriteLittleEndian(out, kLzmaDictionaryBytes, 4);
    WriteLittleEndian(out, input.size(), 8);

    // Incompressible data grows a little; the bound below covers it.
    out.resize(kLzmaAloneHeaderBytes + input.size() + input.size() / 16 + 1024);
    stream.next_in = input.data();
    stream.avail_in = input.size();
    stream.next_out = out.data() + kLzmaAloneHeaderBytes;
    stream.avail_out = out.size() - kLzmaAloneHeaderBytes;
    for (;;) {
        lzma_ret ret = lzma_code(&stream, LZMA_FINISH);
        if (ret == LZMA_STREAM_END) break;
        if (ret != LZMA_OK)
            return MakeError(ErrorKind::Io, "LZMA encoding failed (code " + std::to_string(ret) + ")");
        if (stream.avail_out == 0) {
            std::size_t used = out.size();
            out.resize(used * 2);
            stream.next_out = out.data() + used;
            stream.avail_out = out.size() - used;
        }
    }
    out.resize(kLzmaAloneHeaderBytes + static_cast<std::size_t>(stream.total_out));
    return out;
}

}  // namespace platform
