#include "engine/core/FromChars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

namespace {

// The web build parses floats through strtof/strtod; it must agree with the standard's
// from_chars on what it reads, where it stops and what it refuses.
template <typename T>
void ExpectSameAsStandard(std::string_view text) {
    T ours = T(-7), standard = T(-7);
    auto a = engine::detail::StrtodFromChars(text.data(), text.data() + text.size(), ours);
    auto b = std::from_chars(text.data(), text.data() + text.size(), standard);
    EXPECT_EQ(a.ptr - text.data(), b.ptr - text.data()) << '"' << text << '"';
    EXPECT_EQ(a.ec, b.ec) << '"' << text << '"';
    if (std::isnan(standard))
        EXPECT_TRUE(std::isnan(ours)) << '"' << text << '"';
    else
        EXPECT_EQ(ours, standard) << '"' << text << '"';
}

TEST(FromCharsTest, FloatingPointAgreesWithTheStandard) {
    for (std::string_view text : {"1.5", "-0.25", "0", "-0", "1e3", "2.5E-3", ".5", "5.", "1e", "1e+", "1.5x",
                                  "12 34", "", "-", "+1", " 1", "\t2", "abc", "0x1A", "-0x1", "inf", "-Infinity",
                                  "nan", "1e999", "-1e999", "1e-999", "3.4028236e38", "1e-50", "0.1000000000000000055511151231257827",
                                  "123456789012345678901234567890"}) {
        ExpectSameAsStandard<float>(text);
        ExpectSameAsStandard<double>(text);
    }
}

}  // namespace
