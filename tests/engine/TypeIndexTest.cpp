// Searches by type answer from the world's index: they must agree, member for member and in
// order, with a plain walk over the live components, whatever comes and goes.
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace engine;

namespace {

// Not a Component, but polymorphic, so dynamic_cast can cross over to it from a Component pointer.
// Reading 7 from the marker shows that the pointer was moved to the right part of the object.
struct Pointable {
    virtual ~Pointable() = default;
    int marker = 7;
};
// A search for Base must also find Derived and WithInterface, while Other must never turn up in
// it.
class Base : public Component {};
class Derived : public Base {};
// The interface part sits after the Component part: a cast must move the pointer.
class WithInterface : public Derived, public Pointable {};
class Other : public Component {};

// The reference answer, built without the index: it casts each live component and keeps those that
// are active, enabled and not being destroyed, in the order of the live list.
template <typename T>
std::vector<T*> Walk() {
    std::vector<T*> out;
    for (Component* c : World::Current().LiveComponents())
        if (auto* t = dynamic_cast<T*>(c); t && c->IsActiveAndEnabled() && !c->IsDestroying())
            out.push_back(t);
    return out;
}

template <typename T>
T* WalkFirst() {
    auto all = Walk<T>();
    return all.empty() ? nullptr : all.front();
}

TEST(TypeIndex, SearchesAgreeWithAWalkThroughRandomChanges) {
    World world;
    // The fixed seed repeats the same run, so a reported step number can be reached again.
    std::mt19937 rng(11);
    std::vector<GameObject*> objects;
    for (int step = 0; step < 600; ++step) {
        // Actions 0 and 1 create, 2 destroys, 3 toggles the object, 4 steps the world and 5
        // toggles its first component. An empty list also creates, which keeps the modulo by its
        // size away from zero.
        int action = static_cast<int>(rng() % 6);
        if (action <= 1 || objects.empty()) {
            GameObject* o = world.CreateObject("o");
            switch (rng() % 4) {
                case 0: o->AddComponent<Base>(); break;
                case 1: o->AddComponent<Derived>(); break;
                case 2: o->AddComponent<WithInterface>(); break;
                default: o->AddComponent<Other>(); break;
            }
            objects.push_back(o);
        } else {
            size_t i = rng() % objects.size();
            if (action == 2) {
                Destroy(objects[i]);
                // The pointer is dropped at once, since the object may be gone after a later step.
                objects.erase(objects.begin() + static_cast<long>(i));
            } else if (action == 3) {
                objects[i]->SetActive(!objects[i]->activeSelf());
            } else if (action == 4) {
                world.Step(1.0f / 60);
            } else {
                auto& comps = objects[i]->Components();
                if (!comps.empty()) comps.front()->SetEnabled(!comps.front()->enabled());
            }
        }
        // Compared after every action, so also between a Destroy and the next step, when the
        // search must already leave out the dying components.
        ASSERT_EQ(FindObjectsOfType<Base>(), Walk<Base>()) << "step " << step;
        ASSERT_EQ(FindObjectsOfType<Derived>(), Walk<Derived>()) << "step " << step;
        ASSERT_EQ(FindObjectsOfType<Pointable>(), Walk<Pointable>()) << "step " << step;
        ASSERT_EQ(FindObjectOfType<Base>(), WalkFirst<Base>()) << "step " << step;
        ASSERT_EQ(FindObjectOfType<Other>(), WalkFirst<Other>()) << "step " << step;
    }
}

TEST(TypeIndex, ComponentCastMovesToAnInterfaceAndRefusesOtherTypes) {
    World world;
    GameObject* o = world.CreateObject("o");
    auto* w = o->AddComponent<WithInterface>();
    Component* asComponent = w;
    for (int again = 0; again < 2; ++again) {  // the second answer comes from the kept offset
        Pointable* p = ComponentCast<Pointable>(asComponent);
        ASSERT_EQ(p, static_cast<Pointable*>(w));
        EXPECT_EQ(p->marker, 7);
        // A refusal between two successful casts of the same object shows that an answer kept for
        // one target type is not reused for another.
        EXPECT_EQ(ComponentCast<Other>(asComponent), nullptr);
        EXPECT_EQ(ComponentCast<Base>(asComponent), static_cast<Base*>(w));
    }
    EXPECT_EQ(ComponentCast<Base>(nullptr), nullptr);
}

}  // namespace
