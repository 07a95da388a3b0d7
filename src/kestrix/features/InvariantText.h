#pragma once

#include "engine/core/FromChars.h"

#include <charconv>
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace Kestrix {

// Dates are kept to the second, in UTC.
using DateTime = std::chrono::sys_seconds;

// A stored text that does not read as the requested type.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Gate for both templates. The match is exact: a const char* or a time point of another precision
// is refused, so convert to std::string or DateTime first.
template <typename T>
struct IsCommonType : std::bool_constant<std::is_arithmetic_v<T> || std::is_same_v<T, std::string> ||
                                         std::is_same_v<T, DateTime>> {};

// Common values as text that reads the same everywhere: a point for decimals, no
// grouping, "True"/"False", dates as "yyyy-MM-dd HH:mm:ss".
class InvariantText {
public:
    template <typename T>
    static std::string ToText(const T& value) {
        static_assert(IsCommonType<T>::value);
        // bool and char count as arithmetic too, so they are tested before the general number
        // branch; after it, they would be written as numbers.
        if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::is_same_v<T, char>) {
            return std::string(1, value);
        } else if constexpr (std::is_arithmetic_v<T>) {
            char buffer[64];
            // to_chars gives floating-point values the shortest digits that read back the same, so
            // 0.1f becomes "0.1". It adds no terminator, hence the cut at result.ptr.
            auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
            return std::string(buffer, result.ptr);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return value;
        } else {
            return DateToText(value);
        }
    }

    template <typename T>
    static T FromText(std::string_view text) {
        static_assert(IsCommonType<T>::value);
        if constexpr (std::is_same_v<T, bool>) {
            if (EqualsNoCase(text, "true")) return true;
            if (EqualsNoCase(text, "false")) return false;
            Fail(text, "bool");
        } else if constexpr (std::is_same_v<T, char>) {
            if (text.size() != 1) Fail(text, "char");
            return text[0];
        } else if constexpr (std::is_arithmetic_v<T>) {
            T value{};
            auto result = engine::FromChars(text.data(), text.data() + text.size(), value);
            // The whole text must be the number: "1.5" is no int.
            if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
                Fail(text, NameOf<T>());
            return value;
        } else if constexpr (std::is_same_v<T, std::string>) {
            return std::string(text);
        } else {
            return DateFromText(text);
        }
    }

    template <typename T>
    static const char* NameOf() {
        if constexpr (std::is_same_v<T, bool>) return "bool";
        if constexpr (std::is_same_v<T, char>) return "char";
        if constexpr (std::is_same_v<T, int8_t>) return "int8";
        if constexpr (std::is_same_v<T, uint8_t>) return "uint8";
        if constexpr (std::is_same_v<T, int16_t>) return "int16";
        if constexpr (std::is_same_v<T, uint16_t>) return "uint16";
        if constexpr (std::is_same_v<T, int32_t>) return "int32";
        if constexpr (std::is_same_v<T, uint32_t>) return "uint32";
        // Where int64_t is long, long long is a separate type of the same size; both get one name.
        if constexpr (std::is_same_v<T, int64_t> || std::is_same_v<T, long long>) return "int64";
        if constexpr (std::is_same_v<T, uint64_t> || std::is_same_v<T, unsigned long long>) return "uint64";
        if constexpr (std::is_same_v<T, float>) return "float";
        if constexpr (std::is_same_v<T, double>) return "double";
        if constexpr (std::is_same_v<T, long double>) return "long double";
        if constexpr (std::is_same_v<T, std::string>) return "string";
        if constexpr (std::is_same_v<T, DateTime>) return "date";
        return "number";
    }

    static std::string DateToText(DateTime value);
    static DateTime DateFromText(std::string_view text);

private:
    static bool EqualsNoCase(std::string_view a, std::string_view b);
    [[noreturn]] static void Fail(std::string_view text, const char* type);
};

}  // namespace Kestrix
