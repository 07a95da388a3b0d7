#pragma once

#include "engine/ui/Image.h"

namespace zantrope {

// A settings toggle's look: its icon's on or off face, and the switch beside it
// (an image named "Switch" under the toggle's button) whose knob side shows the
// state by shape as well as colour. A toggle without a switch shows the icon only.
void ShowToggle(engine::Image* icon, const engine::SpriteRef& on, const engine::SpriteRef& off, bool isOn);

}  // namespace zantrope
