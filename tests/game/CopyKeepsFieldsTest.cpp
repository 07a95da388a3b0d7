// A copy (Instantiate) must hold every registered field the original held: a component whose
// copy constructor forgets a member, or a type that cannot be copied, loses data only in copies.
// Lives with the game's tests so that every engine, game and toolkit type is registered.
#include "engine/base/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/DataError.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::Component;
using engine::GameObject;

// Pairs each object and component of `original` with its place in `copy`, as a copy moves
// references; false (with a failure) where the copy's shape differs.
bool PairTrees(const GameObject& original, GameObject& copy, engine::RemapTable& table, const std::string& where) {
    table[&original] = &copy;
    if (original.Components().size() != copy.Components().size()) {
        ADD_FAILURE() << where << ": the copy of \"" << original.name << "\" has " << copy.Components().size()
                      << " components, the original " << original.Components().size();
        return false;
    }
    for (size_t i = 0; i < original.Components().size(); ++i)
        table[original.Components()[i].get()] = copy.Components()[i].get();
    if (original.Children().size() != copy.Children().size()) {
        ADD_FAILURE() << where << ": the copy of \"" << original.name << "\" has a different number of children";
        return false;
    }
    for (size_t i = 0; i < original.Children().size(); ++i)
        if (!PairTrees(*original.Children()[i], *copy.Children()[i], table, where)) return false;
    return true;
}

// Every field of every component in the tree, the base types' fields included.
void ExpectSameFields(const GameObject& original, const GameObject& copy, const engine::RemapTable& table,
                      const std::string& where) {
    for (size_t i = 0; i < original.Components().size(); ++i) {
        const Component& a = *original.Components()[i];
        const Component& b = *copy.Components()[i];
        ASSERT_EQ(a.Type(), b.Type()) << where;
        for (const engine::TypeInfo* t = a.Type(); t; t = t->Base())
            for (const engine::FieldInfo& f : t->fields) {
                if (!f.same) {
                    ADD_FAILURE() << t->name << "." << f.name << ": its type has no ==, so a copy cannot be checked";
                    continue;
                }
                EXPECT_TRUE(f.same(a, b, table)) << where << ": \"" << original.name << "\" " << a.TypeName()
                                                 << "." << f.name << " differs in the copy";
            }
    }
    for (size_t i = 0; i < original.Children().size(); ++i)
        ExpectSameFields(*original.Children()[i], *copy.Children()[i], table, where);
}

class CopyKeepsFieldsTest : public ::testing::Test {
protected:
    // Copies go under an inactive holder: nothing wakes, so only the copy itself is seen.
    void ExpectCopyKeepsFields(const GameObject& original, const std::string& where) {
        GameObject* copy = world.Instantiate(original, holder);
        ASSERT_NE(copy, nullptr) << where;
        engine::RemapTable table;
        if (PairTrees(original, *copy, table, where)) ExpectSameFields(original, *copy, table, where);
    }
    engine::LogCapture log;
    engine::World world;
    GameObject* holder = [this] {
        GameObject* h = world.CreateObject("Holder");
        h->SetActive(false);
        return h;
    }();
};

TEST_F(CopyKeepsFieldsTest, EveryRegisteredTypeKeepsItsDefaults) {
    int types = 0;
    for (auto& [name, info] : engine::TypeRegistry::Get().All()) {
        if (!info->create) continue;  // abstract
        GameObject* original = world.CreateObject(name, holder);
        original->AttachComponent(info->create());
        ExpectCopyKeepsFields(*original, name);
        ++types;
    }
    EXPECT_GT(types, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
}

// The shipped data sets fields away from their defaults, as a forgotten member shows.
TEST_F(CopyKeepsFieldsTest, EveryShippedTemplateAndSceneKeepsItsFields) {
    fs::path previous = engine::Resources::Root();
    fs::path root = fs::path(ZAN_SOURCE_DIR) / "assets";
    engine::Resources::SetRoot(root);
    for (auto& entry : fs::recursive_directory_iterator(root / "Prefab")) {
        if (entry.path().extension() != ".json" || entry.path().string().ends_with(".anim.json")) continue;
        std::string path = fs::relative(entry.path(), root).replace_extension().generic_string();
        ExpectCopyKeepsFields(engine::LoadTemplatePrototype(path), path);
    }
    for (auto& entry : fs::directory_iterator(root / "Scenes")) {
        if (entry.path().extension() != ".json") continue;
        auto scene = engine::LoadScenePrototype(entry.path().stem().string());
        for (auto& r : scene->roots) ExpectCopyKeepsFields(*r, "Scenes/" + scene->name + " " + r->name);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
    engine::ClearPrototypeCache();
    engine::Resources::SetRoot(previous);
}

}  // namespace
