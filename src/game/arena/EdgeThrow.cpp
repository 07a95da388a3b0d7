/*
 * Places a piece at one side edge at height zero, gives it a new rigid body and kicks it inwards
 * with one impulse.
 */
#include "game/arena/EdgeThrow.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"

namespace zantrope {

void LaunchFromEdge(engine::GameObject& piece, int side, float rotation, float fx, float fy, float fromX,
                    float spin) {
    if (side == 1) {
        piece.transform().SetPosition({fromX, 0, 0});
        // Starting on the right, a push of 3 becomes -3 and still points inwards.
        fx = -fx;
    } else {
        piece.transform().SetPosition({-fromX, 0, 0});
    }
    auto* body = piece.AddComponent<engine::Rigidbody2D>();
    piece.transform().SetRotation(rotation);
    body->AddForce({fx, fy}, engine::ForceMode2D::Impulse);
    body->SetAngularVelocity(spin);
}

}  // namespace zantrope
