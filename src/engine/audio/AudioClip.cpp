/*
 * Turns WAV and Ogg Vorbis bytes into clips of one format, interleaved 16-bit stereo at 44.1 kHz.
 * Load resolves and reads a file, and Decode picks the route by the leading bytes. WAV data is
 * converted at once and the clip holds the samples; Ogg data is only checked and measured, and the
 * clip keeps its bytes until samples() first needs them decoded. Both routes convert through
 * ConvertToClipFormat. The helpers return false with a reason in `error`, which Load and samples()
 * log.
 */
#include "engine/audio/AudioClip.h"

#include "engine/base/Log.h"
#include "engine/data/DataError.h"
#include "engine/data/Resources.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

// Owns the buffer SDL_LoadWAV_RW allocates, so it is freed on whichever return DecodeWav takes.
// SDL_FreeWAV accepts null, which covers a load that failed before allocating.
struct SdlBuffer {
    Uint8* data = nullptr;
    ~SdlBuffer() { SDL_FreeWAV(data); }
};

// Brings any PCM layout SDL knows to the clip format.
bool ConvertToClipFormat(SDL_AudioFormat format, int channels, int rate, const uint8_t* data, size_t bytes,
                         std::vector<int16_t>& out, std::string& error) {
    // At least one whole frame is needed: for 16-bit stereo that is 2 * 16 / 8 = 4 bytes. The max
    // keeps a zero or negative channel count from becoming a zero or huge size here; the layout
    // check below then rejects it.
    if (bytes < static_cast<size_t>(std::max(channels, 1)) * SDL_AUDIO_BITSIZE(format) / 8 || !data) {
        error = "holds no sound";
        return false;
    }
    // Must come before the channel count is narrowed to Uint8. ProbeOgg applies the same limits,
    // so an Ogg clip is refused for its layout at load and not at its first use.
    if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000) {
        error = fmt::format("unsupported layout ({} channels at {} Hz)", channels, rate);
        return false;
    }
    SDL_AudioCVT cvt;
    int built = SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate, AUDIO_S16SYS,
                                  AudioClip::kChannels, AudioClip::kRate);
    if (built < 0) {
        error = fmt::format("cannot convert its sound format: {}", SDL_GetError());
        return false;
    }
    // Zero means the source already has the clip format. The division drops an odd last byte: 4801
    // bytes give 2400 samples.
    if (built == 0) {
        out.resize(bytes / sizeof(int16_t));
        std::memcpy(out.data(), data, out.size() * sizeof(int16_t));
        return true;
    }
    // cvt.len is an int, and the buffer of length times len_mult is kept within that range too.
    // With a len_mult of 4 the input may be at most 536870911 bytes.
    if (bytes > static_cast<size_t>(INT32_MAX / std::max(cvt.len_mult, 1))) {
        error = "too long to convert";
        return false;
    }
    // SDL converts in place and needs room for its largest intermediate stage, so the source goes
    // at the front of a buffer len_mult times its size.
    std::vector<uint8_t> work(bytes * static_cast<size_t>(cvt.len_mult));
    std::memcpy(work.data(), data, bytes);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(bytes);
    if (SDL_ConvertAudio(&cvt) < 0) {
        error = fmt::format("cannot convert its sound format: {}", SDL_GetError());
        return false;
    }
    // len_cvt is the length of the result in bytes and can be well below the size of the work
    // buffer.
    out.resize(static_cast<size_t>(cvt.len_cvt) / sizeof(int16_t));
    if (out.empty()) {
        error = "holds no sound";  // too short to make one sample at the clip's rate
        return false;
    }
    std::memcpy(out.data(), work.data(), out.size() * sizeof(int16_t));
    return true;
}

// The chunks SDL reads whole must fit in the file: it allocates what their headers claim
// before it finds the bytes missing, so a few hundred bytes could ask for gigabytes.
bool WavChunksFit(const std::vector<uint8_t>& bytes, std::string& error) {
    // Reads a little-endian size. The top byte is made unsigned before its shift, because as an
    // int a value of 0x80 or more would be shifted into the sign bit.
    auto u32 = [&](size_t at) {
        return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
               (static_cast<uint32_t>(bytes[at + 3]) << 24);
    };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0) return true;  // SDL names the problem
    // The first chunk follows the 12-byte RIFF header, and each chunk has an 8-byte header of id
    // and size. The condition guarantees those 8 bytes, so the subtraction from the file size
    // below cannot wrap.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        uint64_t size = u32(at + 4);
        bool read = std::memcmp(&bytes[at], "fmt ", 4) == 0 || std::memcmp(&bytes[at], "data", 4) == 0 ||
                    std::memcmp(&bytes[at], "fact", 4) == 0;
        if (read && size > bytes.size() - at - 8) {
            error = fmt::format("truncated WAV file: the \"{}\" chunk at byte {} claims {} bytes, {} follow",
                                std::string(reinterpret_cast<const char*>(&bytes[at]), 4), at, size,
                                bytes.size() - at - 8);
            return false;
        }
        // Chunk bodies are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    return true;
}

bool DecodeWav(const std::vector<uint8_t>& bytes, std::vector<int16_t>& out, std::string& error) {
    if (!WavChunksFit(bytes, error)) return false;
    // A cut-off data chunk is an error, not a shorter sound.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    // The stream reads `bytes` in place. The 1 passed to SDL_LoadWAV_RW makes it close the stream,
    // on failure too, so nothing here has to.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec wavFormat;
    SdlBuffer buffer;
    Uint32 length = 0;
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &wavFormat, &buffer.data, &length)) {
        error = fmt::format("not a readable WAV file: {}", SDL_GetError());
        return false;
    }
    return ConvertToClipFormat(wavFormat.format, wavFormat.channels, wavFormat.freq, buffer.data, length, out,
                               error);
}

// Ogg's page checksum: CRC-32, polynomial 0x04C11DB7, not reflected, with the
// checksum field itself read as zero.
uint32_t PageCrc(const uint8_t* page, size_t size) {
    // Entry i is the result of shifting byte i through all eight bits, top bit first; entry 1 is
    // 0x04C11DB7. The table is built on the first call only.
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int b = 0; b < 8; ++b) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    // Starts at zero and is returned without a final inversion, so it does not match the CRC-32
    // used by zip.
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i) {
        uint8_t byte = (i >= 22 && i < 26) ? 0 : page[i];
        crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xFF];
    }
    return crc;
}

// Walks the Ogg pages: each must be whole with a good checksum. The decoder would skip
// a bad page silently, giving a shorter sound instead of an error. The end-of-stream
// flag is not required: many encoders leave it off a complete file.
bool OggComplete(const std::vector<uint8_t>& bytes, std::string& error) {
    if (bytes.empty()) {
        error = "truncated Ogg stream: it has no pages";
        return false;
    }
    size_t at = 0;
    while (at < bytes.size()) {
        // 27 bytes is the fixed part of a page header. A page must begin exactly where the last
        // one ended, so stray bytes between or after pages count as damage.
        if (bytes.size() - at < 27 || std::memcmp(&bytes[at], "OggS", 4) != 0) {
            error = fmt::format("damaged Ogg stream at byte {}", at);
            return false;
        }
        // Byte 26 counts the entries of the segment table that follows, and those entries add up
        // to the body length. Two segments of 255 and 40 make a page of 27 + 2 + 295 = 324 bytes.
        size_t segments = bytes[at + 26];
        size_t body = 0;
        // The sum stops at the end of the data. If the table itself is cut off, pageSize still
        // counts all its entries, so the test below reports the page as truncated.
        for (size_t i = 0; i < segments && at + 27 + i < bytes.size(); ++i) body += bytes[at + 27 + i];
        size_t pageSize = 27 + segments + body;
        if (bytes.size() - at < pageSize) {
            error = fmt::format("truncated Ogg stream: the page at byte {} is cut off", at);
            return false;
        }
        uint32_t stored = bytes[at + 22] | (bytes[at + 23] << 8) | (bytes[at + 24] << 16) |
                          (static_cast<uint32_t>(bytes[at + 25]) << 24);
        if (PageCrc(&bytes[at], pageSize) != stored) {
            error = fmt::format("damaged Ogg stream: bad checksum in the page at byte {}", at);
            return false;
        }
        at += pageSize;
    }
    return true;
}

// The cursor shared by the vorbisfile callbacks below. It borrows the bytes, which must outlive
// it. `at` stays within 0 and the size: ReadMemory takes no more than is left and SeekMemory
// refuses targets outside.
struct MemoryStream {
    const std::vector<uint8_t>* bytes;
    size_t at = 0;
};

// Works like fread and returns whole items: asked for 8192 items of size 1 with 100 bytes left, it
// copies and returns 100. At the end it returns 0, which vorbisfile takes as the end of the file.
size_t ReadMemory(void* dst, size_t size, size_t count, void* source) {
    auto* s = static_cast<MemoryStream*>(source);
    size_t want = size * count;
    size_t have = s->bytes->size() - s->at;
    size_t n = std::min(want, have);
    std::memcpy(dst, s->bytes->data() + s->at, n);
    s->at += n;
    return size ? n / size : 0;
}

// Works like fseek: 0 on success, -1 with the cursor unmoved if the target is outside the data. A
// target equal to the size is allowed, because vorbisfile finds the length by seeking to the end
// and calling TellMemory.
int SeekMemory(void* source, ogg_int64_t offset, int whence) {
    auto* s = static_cast<MemoryStream*>(source);
    ogg_int64_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? static_cast<ogg_int64_t>(s->at)
                                            : static_cast<ogg_int64_t>(s->bytes->size());
    ogg_int64_t target = base + offset;
    if (target < 0 || target > static_cast<ogg_int64_t>(s->bytes->size())) return -1;
    s->at = static_cast<size_t>(target);
    return 0;
}

long TellMemory(void* source) {
    return static_cast<long>(static_cast<MemoryStream*>(source)->at);
}

// An open Vorbis file over bytes in memory; every link must share one layout.
struct OggReader {
    // vorbisfile keeps the address of `stream` from Open on, so a reader must not be copied or
    // moved after that.
    MemoryStream stream;
    OggVorbis_File file{};
    bool open = false;
    int channels = 0;
    long rate = 0;

    explicit OggReader(const std::vector<uint8_t>& bytes) : stream{&bytes} {}
    ~OggReader() {
        if (open) ov_clear(&file);
    }
    bool Open(std::string& error) {
        // The null entry is the close callback: ov_clear then leaves the bytes to their owner.
        ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
        if (int rc = ov_open_callbacks(&stream, &file, nullptr, 0, callbacks); rc < 0) {
            error = fmt::format("not a readable Ogg Vorbis file (code {})", rc);
            return false;
        }
        open = true;
        const vorbis_info* info = ov_info(&file, -1);
        channels = info->channels;
        rate = info->rate;
        // A chained file has several links, each with its own header. DecodeOgg converts all of
        // them in one go with a single layout, so a 48000 Hz link after a 44100 Hz one would play
        // at the wrong speed.
        for (long link = 1; link < ov_streams(&file); ++link) {
            const vorbis_info* next = ov_info(&file, static_cast<int>(link));
            if (next->channels != channels || next->rate != rate) {
                error = "its parts change the channel count or rate";
                return false;
            }
        }
        return true;
    }
};

// Checks the pages and the headers and reads the length, without decoding any sound.
bool ProbeOgg(const std::vector<uint8_t>& bytes, size_t& frames, std::string& error) {
    if (!OggComplete(bytes, error)) return false;
    OggReader reader(bytes);
    if (!reader.Open(error)) return false;
    // -1 asks for the frames of all links together, at the source rate. An error is negative and
    // ends up with the empty streams below.
    ogg_int64_t total = ov_pcm_total(&reader.file, -1);
    if (reader.channels < 1 || reader.channels > 8 || reader.rate < 1000 || reader.rate > 384000) {
        error = fmt::format("unsupported layout ({} channels at {} Hz)", reader.channels, reader.rate);
        return false;
    }
    if (total <= 0) {
        error = "holds no sound";
        return false;
    }
    // Rescales to the clip's rate and rounds to the nearest frame: 1000 frames at 22050 Hz become
    // 2000. The converter's own count may differ slightly; frames() keeps this one.
    frames = static_cast<size_t>((static_cast<double>(total) * AudioClip::kRate) / reader.rate + 0.5);
    return true;
}

// Runs on the first samples() call. The pages are not checked again, since Decode has already
// probed the same bytes.
bool DecodeOgg(const std::vector<uint8_t>& bytes, std::vector<int16_t>& out, std::string& error) {
    OggReader reader(bytes);
    if (!reader.Open(error)) return false;
    std::vector<uint8_t> raw;
    char chunk[8192];
    for (;;) {
        int section = 0;
        // Asks for signed 16-bit samples in the machine's byte order, which is what AUDIO_S16SYS
        // tells the converter below. A call may fill only part of the chunk; 0 marks the end.
        long n = ov_read(&reader.file, chunk, sizeof chunk, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
        if (n == 0) break;
        if (n < 0) {
            error = fmt::format("damaged Ogg Vorbis data (code {})", n);
            return false;
        }
        raw.insert(raw.end(), chunk, chunk + n);
    }
    if (raw.empty()) {
        error = "holds no sound";
        return false;
    }
    return ConvertToClipFormat(AUDIO_S16SYS, reader.channels, static_cast<int>(reader.rate), raw.data(),
                               raw.size(), out, error);
}

// "Sound/handgun.ogg" gives "handgun". Only the last dot counts, so "a.b.ogg" gives "a.b", and a
// name whose only dot comes first is kept whole.
std::string LastPart(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

}  // namespace

// Relies on the declaration order in the class: the name is cut from the stored path, since `path`
// has been moved from, and the frames are counted before `pcm` takes the samples.
AudioClip::AudioClip(std::string path, std::vector<int16_t> samples)
    : pathText(std::move(path)),
      nameText(LastPart(pathText)),
      frameCount(samples.size() / kChannels),
      pcm(std::move(samples)) {}

// Non-empty oggBytes mark a clip that decodes late; pcm stays empty until samples() fills it.
AudioClip::AudioClip(std::string path, std::vector<uint8_t> ogg, size_t frames)
    : pathText(std::move(path)), nameText(LastPart(pathText)), oggBytes(std::move(ogg)), frameCount(frames) {}

// Threads asking at the same moment wait for one decode and share it; after a failure later calls
// get the same empty vector. The vector does not change once decoded, so a backend may point into
// it for as long as it holds the clip.
const std::vector<int16_t>& AudioClip::samples() const {
    if (!oggBytes.empty()) {
        std::call_once(decodeOnce, [this] {
            std::string error;
            if (!DecodeOgg(oggBytes, pcm, error)) {
                pcm.clear();
                Log::Error("audio clip \"{}\" cannot be played: {}", pathText, error);
            }
            // Keeps whole left/right pairs: 2401 samples become 2400.
            pcm.resize(pcm.size() / kChannels * kChannels);
        });
    }
    return pcm;
}

// Works in int because the absolute value of -32768 does not fit int16_t. That sample gives 1.0,
// 16384 gives 0.5 and an empty clip 0. The call decodes an Ogg clip that has not been used yet.
float AudioClip::Peak() const {
    int peak = 0;
    for (int16_t s : samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return static_cast<float>(peak) / 32768.0f;
}

std::shared_ptr<const AudioClip> AudioClip::Decode(const std::vector<uint8_t>& bytes, std::string path,
                                                   std::string& error) {
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        size_t frames = 0;
        if (!ProbeOgg(bytes, frames, error)) return nullptr;
        // The clip takes a copy of the bytes, so the caller's vector need not outlive it. Plain
        // new is used because make_shared cannot reach a private constructor.
        return std::shared_ptr<const AudioClip>(new AudioClip(std::move(path), bytes, frames));
    }
    std::vector<int16_t> samples;
    bool ok = false;
    // RIFF is a container for other kinds of data too, so the form name at byte 8 must match as
    // well.
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
        std::memcmp(bytes.data() + 8, "WAVE", 4) == 0)
        ok = DecodeWav(bytes, samples, error);
    else
        error = bytes.empty() ? "empty file" : "neither a WAV nor an Ogg Vorbis file";
    if (!ok) return nullptr;
    if (samples.size() < kChannels) {
        error = "holds no sound";
        return nullptr;
    }
    samples.resize(samples.size() / kChannels * kChannels);
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(path), std::move(samples)));
}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view path) {
    std::filesystem::path file;
    try {
        file = Resources::Resolve(path);
    } catch (const DataError& e) {
        Log::Error("audio clip not loaded: {}", e.what());
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened has its fail bit set without the end bit, which is what this
    // test picks out; without it, the file would be reported as empty.
    if (!in.good() && !in.eof()) {
        Log::Error("audio clip \"{}\" not loaded: {} cannot be read", path, Resources::DisplayName(file));
        return nullptr;
    }
    std::string error;
    auto clip = Decode(bytes, std::string(path), error);
    if (!clip) Log::Error("audio clip \"{}\" not loaded: {}: {}", path, Resources::DisplayName(file), error);
    return clip;
}

}  // namespace engine
