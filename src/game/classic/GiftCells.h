#pragma once

#include <array>
#include <string_view>

namespace zantrope {

// Gift box outcome weights: 0 a prop offer, 1 and 2 a prize-gun draw.
struct BoxCell {
    std::array<float, 3> weights{};
};

// "label,weight;label,weight;label,weight": the text after each entry's first ","
// is the weight; entries past the third are not read. Throws engine::DataError.
BoxCell ParseBoxCell(std::string_view text);

constexpr int PrizeGunCount = 7;

// Prize-gun weights as fractions (the cell holds percentages), in the HUD's gun
// list order; guns without an entry weigh 0.
struct GunRateCell {
    std::array<float, PrizeGunCount> weights{};
    int entries = 0;
};

// "label,percent;..." with at most seven entries. Throws engine::DataError.
GunRateCell ParseGunRateCell(std::string_view text);

}  // namespace zantrope
