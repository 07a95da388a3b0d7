#include "game/state/ExtendMethods.h"

namespace zantrope {
namespace {

// "#,0": the whole number with "," between groups of three digits.
std::string Grouped(int64_t num) {
    // Work on the magnitude as unsigned so the most negative value has one too.
    uint64_t magnitude = num < 0 ? 0 - static_cast<uint64_t>(num) : static_cast<uint64_t>(num);
    std::string digits = std::to_string(magnitude);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (num < 0) out += '-';
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// "0.#" of a whole number: its digits, no separators.
std::string Plain(int64_t num) {
    return std::to_string(num);
}

}  // namespace

std::string ExtendMethods::KiloFormat(int32_t num) {
    if (num >= 100000000) return Grouped(num / 1000000) + "M";
    if (num >= 10000000) return Plain(num / 1000000) + "M";
    if (num >= 100000) return Grouped(num / 1000) + "K";
    if (num >= 10000) return Plain(num / 1000) + "K";
    return Grouped(num);
}

std::string ExtendMethods::KiloFormat(int64_t num) {
    if (num >= 100000000000000) return Grouped(num / 1000000000000) + "T";
    if (num >= 10000000000000) return Plain(num / 1000000000000) + "T";
    if (num >= 100000000000) return Grouped(num / 1000000000) + "B";
    if (num >= 10000000000) return Plain(num / 1000000000) + "B";
    if (num >= 100000000) return Grouped(num / 1000000) + "M";
    if (num >= 10000000) return Plain(num / 1000000) + "M";
    if (num >= 100000) return Grouped(num / 1000) + "K";
    return Grouped(num);
}

}  // namespace zantrope
