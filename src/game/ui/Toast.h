#pragma once

#include <string>

namespace engine {
class Image;
}

namespace zantrope {

// A toast box with a text under it: both fade in, stay `hold` seconds, fade out, and the
// box hides. A toast still showing ends at once and this one starts from the beginning.
void PlayToast(engine::Image& box, std::string text, float hold, float fade = 0.5f);

}  // namespace zantrope
