#pragma once

#include "engine/core/Ref.h"

#include <memory>
#include <unordered_map>

namespace engine {

// Base of everything a Ref can point at. A copy is a new object with its own life.
class Object {
public:
    Object() : token(std::make_shared<LifeToken>()) {}
    Object(const Object&) : token(std::make_shared<LifeToken>()) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { Kill(); }

    const std::shared_ptr<LifeToken>& Token() const { return token; }
    bool IsAlive() const { return token->alive; }

protected:
    // Every Ref to this object reads null from now on.
    void Kill() { token->alive = false; }

private:
    std::shared_ptr<LifeToken> token;
};

// Old object -> its copy, for references inside a copied tree.
using RemapTable = std::unordered_map<const Object*, Object*>;

}  // namespace engine
