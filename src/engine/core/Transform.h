#pragma once

#include "engine/base/Math.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// Position, rotation (degrees about z) and scale of one object, local to its parent.
// The tree itself is kept by GameObject; Transform is its view of it.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner(&owner) {}

    GameObject& gameObject() const { return *owner; }

    Vec3 localPosition{};
    float localRotation = 0;  // degrees, counter-clockwise
    Vec3 localScale{1, 1, 1};

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    float Rotation() const;
    void SetRotation(float worldDegrees);
    Vec3 LossyScale() const;

    // Local point of this transform to world space, and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    // Local direction (rotation and scale, no translation) to world space.
    Vec2 TransformDirection(Vec2 local) const;
    Vec2 Up() const { return TransformDirection({0, 1}).Normalized(); }
    Vec2 Right() const { return TransformDirection({1, 0}).Normalized(); }

    void Translate(Vec3 delta) { SetPosition(Position() + delta); }
    void Rotate(float degrees) { localRotation += degrees; }

    Transform* Parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    Transform* Root() const;
    bool IsChildOf(const Transform* ancestor) const;
    // A descendant by slash-separated name path ("body/muzzle"); inactive ones too.
    Transform* Find(std::string_view path) const;

private:
    std::vector<std::unique_ptr<GameObject>>* SiblingList() const;
    GameObject* owner;
};

}  // namespace engine
