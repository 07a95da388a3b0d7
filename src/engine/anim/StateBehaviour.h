#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {

class Animator;

// Hooks a controller's data attaches to a state by type name. Each animator gets its
// own instances, held by the animator and never attached to an object: reach the
// scene through the animator passed in.
class StateBehaviour : public Component {
public:
    virtual void OnStateEnter(Animator& /*animator*/, const std::string& /*state*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const std::string& /*state*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const std::string& /*state*/) {}
};

}  // namespace engine
