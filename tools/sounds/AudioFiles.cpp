/*
 * Moves sound between float buffers, one per channel, and WAV or Ogg Vorbis files. Reading walks
 * the WAV chunks, takes the format from one and splits the interleaved samples of another into
 * channels. Both writers take the frame count from the first channel, so they need at least one
 * channel and all channels of equal length. Nothing is resampled: the reader rejects other rates
 * and the writers label their output with kRate.
 */
#include "AudioFiles.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace sounds {
namespace {

// Little-endian, whatever the host. The top byte is widened before its shift because a value of
// 0x80 or more would not fit a signed int. Bytes 44 AC 00 00 give 0xAC44, which is 44100.
uint32_t U32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
void Put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void Put16(std::string& s, uint16_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}

}  // namespace

bool ReadWav(const std::string& path, std::vector<Buffer>& channels, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The size test comes first so that both compares stay inside the data. A file that can't be
    // opened reads as empty and ends here too.
    if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) || std::memcmp(d.data() + 8, "WAVE", 4)) {
        error = "not a WAV file";
        return false;
    }
    int count = 0, bits = 0;
    uint32_t rate = 0;
    for (size_t at = 12; at + 8 <= d.size();) {
        uint32_t size = U32(&d[at + 4]);
        const uint8_t* body = &d[at + 8];
        // A chunk may claim more bytes than the file holds. Limiting it to what is left lets a
        // truncated data chunk still yield the frames that are present.
        size_t avail = std::min<size_t>(size, d.size() - at - 8);
        if (!std::memcmp(&d[at], "fmt ", 4) && avail >= 16) {
            if (U16(body) != 1) {
                error = "not PCM";
                return false;
            }
            count = U16(body + 2);
            rate = U32(body + 4);
            bits = U16(body + 14);
        } else if (!std::memcmp(&d[at], "data", 4)) {
            // The format chunk has to come before the data: without it bits is still 0 and the
            // file is refused here.
            if (bits != 16 || rate != kRate || count < 1) {
                error = "wants 16-bit PCM at 44100 Hz";
                return false;
            }
            // Only whole frames count. Ten bytes of stereo make two frames of four bytes, and the
            // last two bytes are dropped.
            size_t frames = avail / (2 * static_cast<size_t>(count));
            channels.assign(static_cast<size_t>(count), Buffer(frames));
            // Samples are interleaved, so channel c of frame f is sample f * count + c. The signed
            // cast turns 0xFFFF into -1, and dividing by 32768 maps the lowest value to exactly
            // -1.0.
            for (size_t f = 0; f < frames; ++f)
                for (int c = 0; c < count; ++c)
                    channels[static_cast<size_t>(c)][f] =
                        static_cast<int16_t>(U16(body + 2 * (f * count + c))) / 32768.0f;
            return true;
        }
        // Chunks are padded to an even length that the size field leaves out: a size of 5 advances
        // 14 bytes, 8 of header, 5 of body and 1 of padding.
        at += 8 + size + (size & 1);
    }
    error = "no sound data";
    return false;
}

bool WriteWav(const std::string& path, const std::vector<Buffer>& channels) {
    auto count = static_cast<uint16_t>(channels.size());
    size_t frames = channels[0].size();
    std::string s = "RIFF";
    // The RIFF size excludes its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for
    // the data header make 36, plus the samples.
    Put32(s, static_cast<uint32_t>(36 + frames * count * 2));
    s += "WAVEfmt ";
    Put32(s, 16);
    Put16(s, 1);
    Put16(s, count);
    Put32(s, kRate);
    Put32(s, kRate * count * 2);
    Put16(s, static_cast<uint16_t>(count * 2));
    Put16(s, 16);
    s += "data";
    Put32(s, static_cast<uint32_t>(frames * count * 2));
    // Clamping comes before scaling so that a loud mix flattens at full scale instead of wrapping
    // to the opposite sign. Full scale is 32767 here but 32768 in ReadWav, so 1.0 reads back as
    // about 0.99997.
    for (size_t f = 0; f < frames; ++f)
        for (auto& ch : channels)
            Put16(s, static_cast<uint16_t>(
                         static_cast<int16_t>(std::lround(std::clamp(ch[f], -1.0f, 1.0f) * 32767))));
    std::ofstream out(path, std::ios::binary);
    out << s;
    return static_cast<bool>(out);
}

bool WriteOgg(const std::string& path, const std::vector<Buffer>& channels, float quality, int serial) {
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, static_cast<long>(channels.size()), kRate, quality) != 0) {
        std::fclose(out);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);
    ogg_packet header, comments, codes;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codes);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codes);
    ogg_page page;
    // Flushing forces the three header packets out even if they don't fill a page, so that audio
    // starts on a new page as Vorbis requires.
    while (ogg_stream_flush(&os, &page)) {
        std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), out);
        std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), out);
    }
    size_t frames = channels[0].size(), at = 0;
    bool ended = false, closed = false;
    while (!ended) {
        size_t n = std::min<size_t>(4096, frames - at);
        // Writing zero samples tells the encoder the input is over, which lets it release its last
        // blocks and mark the end of the stream. If no end page appears after that, the closed
        // flag stops the loop on the next pass.
        if (n == 0) {
            if (closed) break;
            vorbis_analysis_wrote(&vd, 0);
            closed = true;
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (size_t c = 0; c < channels.size(); ++c)
                std::memcpy(buffer[c], &channels[c][at], n * sizeof(float));
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            at += n;
        }
        // The encoder looks ahead, so one write may yield no block or several. Each pass drains
        // whatever is ready before more samples go in.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page)) {
                    std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), out);
                    std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), out);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
    }
    // Teardown runs from the dependents back to the settings: the block and the encoder state
    // refer to vi, so it is cleared last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return std::fclose(out) == 0;
}

}  // namespace sounds
