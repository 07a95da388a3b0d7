/*
 * Derives world position, rotation and scale from local values by walking up the parents on every
 * call, and edits the tree through reparenting and sibling order. A point is scaled, rotated, then
 * offset on its way to world space; the setters undo the parent's part to find the local value.
 * Rotation is one angle in the xy plane, so z is only scaled and offset.
 */
#include "engine/core/Transform.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

Transform* Transform::Parent() const {
    return owner->parent ? &owner->parent->transform() : nullptr;
}

// With origin (10, 0, 0), scale 2 and rotation 180, local (1, 0, 0) scales to (2, 0), turns to
// (-2, 0) and lands at (8, 0, 0).
Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 scale = LossyScale();
    Vec2 p = Vec2{local.x * scale.x, local.y * scale.y}.Rotated(Rotation());
    Vec3 origin = Position();
    return {origin.x + p.x, origin.y + p.y, origin.z + local.z * scale.z};
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 scale = LossyScale();
    Vec3 origin = Position();
    Vec2 d = Vec2{world.x - origin.x, world.y - origin.y}.Rotated(-Rotation());
    // Keeps the division finite: a scale of 0 counts as 1e-8, so an offset of 1 comes out near
    // 1e8.
    auto safe = [](float v) { return std::fabs(v) < 1e-8f ? 1e-8f : v; };
    return {d.x / safe(scale.x), d.y / safe(scale.y), (world.z - origin.z) / safe(scale.z)};
}

// Leaves out the origin but keeps the scale, so the result is not of unit length in general.
Vec2 Transform::TransformDirection(Vec2 local) const {
    Vec3 scale = LossyScale();
    return Vec2{local.x * scale.x, local.y * scale.y}.Rotated(Rotation());
}

Vec3 Transform::Position() const {
    Transform* p = Parent();
    return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 world) {
    Transform* p = Parent();
    localPosition = p ? p->InverseTransformPoint(world) : world;
}

// Angles are summed without wrapping: 270 under 180 gives 450.
float Transform::Rotation() const {
    Transform* p = Parent();
    return p ? p->Rotation() + localRotation : localRotation;
}

void Transform::SetRotation(float worldDegrees) {
    Transform* p = Parent();
    localRotation = p ? worldDegrees - p->Rotation() : worldDegrees;
}

Vec3 Transform::LossyScale() const {
    Transform* p = Parent();
    return p ? Vec3::Scale(p->LossyScale(), localScale) : localScale;
}

void Transform::SetParent(Transform* newParentTransform, bool worldPositionStays) {
    GameObject* self = owner;
    GameObject* newParent = newParentTransform ? newParentTransform->owner : nullptr;
    if (newParent == self->parent) return;
    // IsChildOf also holds for the object itself, so this refuses self-parenting as well as a
    // cycle of ownership.
    if (newParent && newParentTransform->IsChildOf(this)) {
        Log::Error("cannot parent \"{}\" under its own descendant \"{}\"", self->name, newParent->name);
        return;
    }
    World* world = self->world;
    if (!world || (newParent && newParent->world != world)) {
        Log::Error("SetParent of \"{}\": both objects must be live in the same world", self->name);
        return;
    }
    // Read before the move, since these values come from the old parent chain.
    Vec3 worldPos = Position();
    float worldRot = Rotation();
    Vec3 worldScale = LossyScale();

    // The holder owns the whole subtree between the two calls. With no new parent, the object
    // becomes a root of its present scene.
    std::unique_ptr<GameObject> holder = world->Detach(*self);
    Scene* scene = newParent ? newParent->scene : self->scene;
    world->Adopt(std::move(holder), newParent, scene);

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 ps = newParent ? newParentTransform->LossyScale() : Vec3{1, 1, 1};
        // World scale 2 under a parent scale of 4 gives local 0.5; a parent scale near 0 leaves
        // the world value as it is.
        auto div = [](float a, float b) { return std::fabs(b) < 1e-8f ? a : a / b; };
        localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    // Comes last, so that activation callbacks find the new parent and the final transform.
    self->RefreshActive(newParent ? newParent->activeInHierarchy() : true);
}

int Transform::ChildCount() const {
    return static_cast<int>(owner->children.size());
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return &owner->children[static_cast<size_t>(index)]->transform();
}

// Null for an object with neither parent nor scene. Root lists are compacted first because callers
// index them and dereference the entries.
std::vector<std::unique_ptr<GameObject>>* Transform::SiblingList() const {
    if (owner->parent) return &owner->parent->children;
    if (owner->scene) {
        owner->scene->Compact();
        return &owner->scene->roots;
    }
    return nullptr;
}

// Also 0 when there is no sibling list, so 0 alone does not prove a place.
int Transform::GetSiblingIndex() const {
    auto* list = SiblingList();
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == owner) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto* list = SiblingList();
    if (!list) return;
    int from = GetSiblingIndex();
    // The index is the final place, counted after removal: moving A to 2 in A B C D gives B C D,
    // then B C A D.
    int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    auto item = std::move((*list)[static_cast<size_t>(from)]);
    list->erase(list->begin() + from);
    list->insert(list->begin() + to, std::move(item));
    // The move shifts the entries between the two places, so the slots are renumbered.
    for (size_t i = 0; i < list->size(); ++i) (*list)[i]->rootSlot = i;
}

void Transform::SetAsLastSibling() {
    // Larger than any real list; the clamp brings it down to the last place.
    SetSiblingIndex(1 << 30);
}

Transform* Transform::Root() const {
    GameObject* o = owner;
    while (o->parent) o = o->parent;
    return &o->transform();
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const GameObject* o = owner; o; o = o->parent)
        if (&o->transform() == ancestor) return true;
    return false;
}

// Empty parts and "." are skipped, so "a//b" equals "a/b" and an empty path returns this
// transform. The first child with a matching name is taken without backtracking, and inactive
// children match too.
Transform* Transform::Find(std::string_view path) const {
    GameObject* current = owner;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        GameObject* next = nullptr;
        for (auto& child : current->children)
            if (child->name == part && !child->pendingDestroy) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return &current->transform();
}

}  // namespace engine
