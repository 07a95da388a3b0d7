#pragma once

#include "engine/base/Math.h"

#include <string>
#include <vector>

namespace zantrope {

// What the autoplay bot knows of the game's screens and how quick its finger is,
// read from "DataAssets/Autoplay".
struct AutoplayConfig {
    struct Range {
        float min = 0, max = 0;
    };
    // A prop button and when the bot reaches for it.
    struct PropRule {
        enum class When { LevelStart, FewBullets, LastBullets };
        std::string button;
        When when = When::FewBullets;
        float chance = 0;  // each time the moment comes
    };

    static constexpr const char* ResourcePath = "DataAssets/Autoplay";

    float defaultSkill = 0.9f;
    // Pressed whenever shown, the first shown in this order first.
    std::vector<std::string> buttons;
    std::vector<PropRule> props;
    // Where a finger fires from, in reference pixels; the first one free of controls is used.
    std::vector<engine::Vec2> firePoints;
    // Real seconds a newly shown (and still) button is looked at before the press.
    Range buttonDelay{0.4f, 0.9f};
    // Frames a finger stays down on a tap.
    Range holdFrames{2, 5};
    // Seconds between two shots at the quickest.
    float shotGap = 0.15f;
    // The aim must meet a piece this far to either side of the ray, in metres.
    float aimMargin = 0.1f;
    // At skill s, a chance of (1 - s) times these that a good moment is let go or mistimed.
    float declineChance = 0.6f;
    float mistimeChance = 0.8f;
    // A mistimed shot goes this many frames late.
    Range mistimeFrames{8, 30};
    // A button pressed this often in a row without the screen moving on is given up on for a while.
    int stuckPresses = 6;

    // Reads the file; throws engine::DataError naming the file and the place.
    static AutoplayConfig Load(const std::string& path = ResourcePath);
};

}  // namespace zantrope
