#include "kestrix/features/InvariantText.h"

#include <cctype>
#include <cstdio>

namespace Kestrix {

std::string InvariantText::DateToText(DateTime value) {
    // Floor rounds towards the past, so the remainder is never negative: one second before 1970
    // gives 1969-12-31 and 23:59:59.
    auto days = std::chrono::floor<std::chrono::days>(value);
    std::chrono::year_month_day ymd{days};
    std::chrono::hh_mm_ss hms{value - days};
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                  static_cast<int>(hms.seconds().count()));
    return buffer;
}

DateTime InvariantText::DateFromText(std::string_view text) {
    int y = 0, h = 0, mi = 0, s = 0;
    unsigned mo = 0, d = 0;
    int consumed = 0;
    std::string copy(text);
    if (std::sscanf(copy.c_str(), "%d-%u-%u %d:%d:%d%n", &y, &mo, &d, &h, &mi, &s, &consumed) != 6 ||
        consumed != static_cast<int>(copy.size()))
        Fail(text, "date");
    // Checked before the calendar types, which keep only the low bits of what they are given.
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || y < -32767 || y > 32767) Fail(text, "date");
    std::chrono::year_month_day ymd{std::chrono::year(y), std::chrono::month(mo), std::chrono::day(d)};
    if (!ymd.ok() || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) Fail(text, "date");
    return std::chrono::sys_days(ymd) + std::chrono::hours(h) + std::chrono::minutes(mi) +
           std::chrono::seconds(s);
}

bool InvariantText::EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

void InvariantText::Fail(std::string_view text, const char* type) {
    throw ConversionError("cannot read \"" + std::string(text) + "\" as " + type);
}

}  // namespace Kestrix
