/*
 * Splits table cells and reads numbers from them strictly, throwing DataError with the quoted text
 * when a piece does not fit. The number parsers trim blanks first and then demand that the whole
 * remainder is used up. ParseCount builds on ParseInt and adds a range.
 */
#include "game/arena/CellText.h"

#include "engine/data/DataError.h"

#include <fmt/format.h>

#include <charconv>

namespace zantrope::CellText {
namespace {

// Removes spaces and tabs only; a line break stays and makes the number parsers refuse the text.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// The pieces are views into the given text, so its storage has to outlive them. Empty text gives
// one empty piece, not none.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::vector<std::string_view> SplitNonEmpty(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (std::string_view piece : Split(text, separator)) {
        if (!piece.empty()) pieces.push_back(piece);
    }
    return pieces;
}

int ParseInt(std::string_view text, std::string_view what) {
    std::string_view t = Trim(text);
    // from_chars does not accept a leading plus, so it is dropped here. Requiring a digit after it
    // keeps "+-5" refused.
    if (t.size() > 1 && t.front() == '+' && IsDigit(t[1])) t.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // Comparing the end catches leftovers such as "12x". A number that is too large is still read
    // to its last digit, so it passes this check and gets the range message below.
    if (t.empty() || ec == std::errc::invalid_argument || end != t.data() + t.size()) {
        throw engine::DataError(fmt::format("{} {} is not an integer", what, Quote(text)));
    }
    if (ec == std::errc::result_out_of_range) {
        throw engine::DataError(fmt::format("{} {} is out of range", what, Quote(text)));
    }
    return value;
}

int ParseCount(std::string_view text, std::string_view what) {
    const int value = ParseInt(text, what);
    if (value < 0 || value > MaxCount) {
        throw engine::DataError(fmt::format("{} {} is out of range (0 to {})", what, Quote(text), MaxCount));
    }
    return value;
}

float ParseDecimal(std::string_view text, std::string_view what) {
    const std::string_view t = Trim(text);
    // Read by hand: locale-free, and no exponents or inf/nan slip through.
    std::size_t i = 0;
    bool negative = false;
    // Steps over either sign, but only a minus sets the flag.
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    int digits = 0;
    double value = 0;
    while (i < t.size() && IsDigit(t[i])) value = value * 10 + (t[i++] - '0'), ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        // Each digit after the point weighs a tenth of the one before: ".25" adds 2 * 0.1 and then
        // 5 * 0.01.
        double scale = 0.1;
        while (i < t.size() && IsDigit(t[i])) value += (t[i++] - '0') * scale, scale /= 10, ++digits;
    }
    // The digit count refuses "", "-" and ".", while "5." passes. The position check refuses "1e5"
    // and "1,5".
    if (digits == 0 || i != t.size()) {
        throw engine::DataError(
            fmt::format("{} {} is not a number (\".\" is the decimal point)", what, Quote(text)));
    }
    return static_cast<float>(negative ? -value : value);
}

std::string Quote(std::string_view text) {
    return fmt::format("\"{}\"", text);
}

}  // namespace zantrope::CellText
