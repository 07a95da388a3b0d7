#pragma once

namespace engine {
class GameObject;
}

namespace zantrope {

// Sends a thrown piece across the screen from one edge, as throw levels and the Accurate
// challenge do: `side` 1 starts it at +fromX pushed leftwards, 0 at -fromX pushed rightwards,
// with an upward push `fy`, the tilt `rotation` (degrees) and a spin. The callers draw the
// random values, each in its own order, and activate the piece first (it may draw too).
void LaunchFromEdge(engine::GameObject& piece, int side, float rotation, float fx, float fy, float fromX,
                    float spin);

}  // namespace zantrope
