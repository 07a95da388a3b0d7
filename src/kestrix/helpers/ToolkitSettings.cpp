/*
 * Gives the toolkit's two changeable settings their built-in values, and puts both back on Reset.
 */
#include "kestrix/helpers/ToolkitSettings.h"

namespace Kestrix {

uint64_t ToolkitSettings::scrambleSeed = ToolkitSettings::kDefaultScrambleSeed;
std::string ToolkitSettings::cheatCode = ToolkitSettings::kDefaultCheatCode;

void ToolkitSettings::Reset() {
    scrambleSeed = kDefaultScrambleSeed;
    cheatCode = kDefaultCheatCode;
}

}  // namespace Kestrix
