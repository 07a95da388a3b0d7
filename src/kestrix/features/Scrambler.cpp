/*
 * Combines text with a byte stream grown from a seed and writes the result as Base64, or does the
 * reverse. Both directions share Xor, because combining a byte twice with the same stream byte
 * gives it back. The seed is not stored in the text, so the caller must pass the one used for
 * scrambling. Decoding is strict and throws at the first malformed group.
 */
#include "kestrix/features/Scrambler.h"

namespace Kestrix {

namespace {

// Its own generator, so scrambling never disturbs the game's random sequence.
class ByteStream {
public:
    explicit ByteStream(uint64_t seed) : state(seed) {}
    unsigned char Next() {
        // The state advances before it is mixed, and the top byte of the mixed value is the
        // result. Saved text depends on these exact constants and shifts: after a change, older
        // text could no longer be restored.
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<unsigned char>((z ^ (z >> 31)) >> 56);
    }

private:
    uint64_t state;
};

std::string Xor(std::string_view bytes, uint64_t seed) {
    ByteStream stream(seed);
    std::string out(bytes);
    for (char& c : out) c = static_cast<char>(static_cast<unsigned char>(c) ^ stream.Next());
    return out;
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string Scrambler::Scramble(std::string_view text, uint64_t seed) {
    return ToBase64(Xor(text, seed));
}

std::string Scrambler::Unscramble(std::string_view base64, uint64_t seed) {
    return Xor(FromBase64(base64), seed);
}

std::string Scrambler::ToBase64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Written as i + 2 because size() - 2 would wrap around for fewer than two bytes. The three
    // bytes of "Man" form 0x4D616E, which splits into 19, 22, 5 and 46: "TWFu".
    for (; i + 2 < bytes.size(); i += 3) {
        uint32_t n = static_cast<unsigned char>(bytes[i]) << 16 |
                     static_cast<unsigned char>(bytes[i + 1]) << 8 | static_cast<unsigned char>(bytes[i + 2]);
        for (int s = 18; s >= 0; s -= 6) out += kAlphabet[(n >> s) & 63];
    }
    size_t rest = bytes.size() - i;
    if (rest > 0) {
        // Missing bytes count as zero bits: a lone "M" becomes 0x4D0000, giving 19 and 16, so
        // "TQ==".
        uint32_t n = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string Scrambler::FromBase64(std::string_view text) {
    if (text.size() % 4 != 0) throw ScrambleError("not Base64: the length is not a multiple of 4");
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        int padding = 0;
        uint32_t n = 0;
        for (size_t k = 0; k < 4; ++k) {
            char c = text[i + k];
            int v = Sextet(c);
            bool last = i + 4 == text.size();
            // Padding may fill only the last one or two places of the final group: "TQ==" passes,
            // while "T===" throws at position 1.
            if (c == '=' && last && k >= 2 && (k == 3 || text[i + 3] == '=')) {
                ++padding;
                v = 0;
            } else if (v < 0 || padding > 0) {
                throw ScrambleError("not Base64: unexpected character at " + std::to_string(i + k));
            }
            n = n << 6 | static_cast<uint32_t>(v);
        }
        // The bits under the padding belong to no byte: a text with them set was not ours.
        if ((padding == 1 && (n & 0xFF) != 0) || (padding == 2 && (n & 0xFFFF) != 0))
            throw ScrambleError("not Base64: the bits before the padding at " + std::to_string(i) +
                                " are not zero");
        // A padded group still fills 24 bits, so the bytes keep their places: "TQ==" gives
        // 0x4D0000 and only the "M" is written.
        out += static_cast<char>((n >> 16) & 255);
        if (padding < 2) out += static_cast<char>((n >> 8) & 255);
        if (padding < 1) out += static_cast<char>(n & 255);
    }
    return out;
}

}  // namespace Kestrix
