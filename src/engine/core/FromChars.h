#pragma once

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

namespace engine {

namespace detail {
// Floating-point from_chars over strtof/strtod, under from_chars' own rules: no leading space
// or '+', no hex, the value untouched on failure.
template <typename T>
std::from_chars_result StrtodFromChars(const char* first, const char* last, T& value) {
    const char* digits = first != last && *first == '-' ? first + 1 : first;
    if (digits == last || *digits == '+' || std::isspace(static_cast<unsigned char>(*digits)))
        return {first, std::errc::invalid_argument};
    // from_chars reads "0x1" as 0 followed by other text; strtod would read hex.
    bool hex = last - digits >= 2 && digits[0] == '0' && (digits[1] | 0x20) == 'x';
    std::string text(first, hex ? digits + 1 : last);
    char* end = nullptr;
    errno = 0;
    T parsed;
    if constexpr (std::is_same_v<T, float>)
        parsed = std::strtof(text.c_str(), &end);
    else if constexpr (std::is_same_v<T, double>)
        parsed = std::strtod(text.c_str(), &end);
    else
        parsed = std::strtold(text.c_str(), &end);
    const char* stop = first + (end - text.c_str());
    if (stop == first) return {first, std::errc::invalid_argument};
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc()};
}
}  // namespace detail

// std::from_chars for every arithmetic type: the web build's standard library (libc++ 13) has it
// for integers only.
template <typename T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    if constexpr (std::is_floating_point_v<T>)
        return detail::StrtodFromChars(first, last, value);
    else
        return std::from_chars(first, last, value);
#endif
}

}  // namespace engine
