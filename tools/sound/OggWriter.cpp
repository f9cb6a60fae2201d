/*
 * Encodes a whole wave in memory as an Ogg Vorbis stream. EncodeVorbis sets up the encoder, writes
 * the three header packets, then feeds the samples in small blocks; each block passes from
 * analysis through bitrate management to packets, and from packets to pages that Append copies to
 * the result. An empty write tells the encoder the sound has ended, after which the remaining
 * packets are drained.
 */
#include "OggWriter.h"

#include <algorithm>
#include <stdexcept>

#include <vorbis/vorbisenc.h>

namespace sound {

namespace {

constexpr int kBlockFrames = 1024;

// Copies the page at once, because its header and body point into memory the stream reuses for
// later pages.
void Append(std::vector<uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<uint8_t> EncodeVorbis(const Wave& wave, float quality, const std::string& name) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, wave.channels, wave.rate, quality) != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error(name + ": the Vorbis encoder refused the format");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "TITLE", name.c_str());
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);

    // A 32-bit FNV-1a hash of the name; the mask below drops the top bit so the serial is not
    // negative as an int.
    uint32_t serial = 2166136261u;
    for (unsigned char c : name) serial = (serial ^ c) * 16777619u;
    ogg_stream_state stream;
    ogg_stream_init(&stream, int(serial & 0x7FFFFFFF));

    std::vector<uint8_t> out;
    ogg_packet header, commentPacket, codebook;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebook);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentPacket);
    ogg_stream_packetin(&stream, &codebook);
    // Flushing, rather than waiting for full pages, closes the header pages here so that audio
    // starts on a fresh page, as Vorbis in Ogg requires.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page)) Append(out, page);

    const size_t frames = wave.frames();
    size_t done = 0;
    bool finished = false;
    while (!finished) {
        const size_t count = std::min<size_t>(kBlockFrames, frames - done);
        if (count == 0) {
            vorbis_analysis_wrote(&dsp, 0);  // end of stream
        } else {
            // The encoder wants one array per channel, while the wave holds its samples
            // interleaved by frame.
            float** buffer = vorbis_analysis_buffer(&dsp, int(count));
            for (size_t f = 0; f < count; ++f)
                for (int c = 0; c < wave.channels; ++c)
                    buffer[c][f] = wave.samples[(done + f) * wave.channels + c];
            vorbis_analysis_wrote(&dsp, int(count));
            done += count;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) {
                    Append(out, page);
                    if (ogg_page_eos(&page)) finished = true;
                }
            }
        }
        // Ends the loop even if no end-of-stream page came out above, after writing whatever the
        // stream still holds.
        if (count == 0 && !finished) {
            while (ogg_stream_flush(&stream, &page)) Append(out, page);
            finished = true;
        }
    }

    // The block and the analysis state go before the info, which the analysis state refers to.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace sound
