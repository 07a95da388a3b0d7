#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Kestrix {

// Hides saved text from a casual look: the UTF-8 bytes are combined with a fixed
// pseudo-random byte stream and written as Base64. This is obfuscation, not
// encryption: the seed ships with the program.
class Scrambler {
public:
    static std::string Scramble(std::string_view text, uint64_t seed);
    // Throws ScrambleError when the text is not Base64.
    static std::string Unscramble(std::string_view base64, uint64_t seed);

    static std::string ToBase64(std::string_view bytes);
    static std::string FromBase64(std::string_view text);
};

class ScrambleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Kestrix
