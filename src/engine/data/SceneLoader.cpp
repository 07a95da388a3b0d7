/*
 * Turns the JSON of templates and scenes into detached GameObject trees and keeps them as
 * prototypes. ReadObject walks the JSON recursively, handing transforms and components to their
 * own readers, while a FileContext per file tracks the JSON path for errors, the depth reached and
 * the references still to resolve. A nested template goes back through LoadTemplatePrototype, so
 * the caches, the heights and the loading stack are shared by all files being read. References are
 * resolved once the file's whole tree stands, and only then is the result cached, so a read that
 * throws leaves no half-built prototype behind.
 */
#include "engine/data/SceneLoader.h"

#include "engine/base/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/DataError.h"
#include "engine/data/Resources.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>

namespace engine {
namespace {

using nlohmann::json;

// Keyed by the path as written, so "X" and "X.json" make two prototypes of one file. References
// handed out point into these entries and stay valid until ClearPrototypeCache.
std::map<std::string, std::unique_ptr<GameObject>>& TemplateCache() {
    static std::map<std::string, std::unique_ptr<GameObject>> cache;
    return cache;
}

// Shared ownership lets a caller keep a scene after the cache is cleared.
std::map<std::string, std::shared_ptr<const ScenePrototype>>& SceneCache() {
    static std::map<std::string, std::shared_ptr<const ScenePrototype>> cache;
    return cache;
}

// Levels of objects in each cached template, for the depth it adds where it is nested.
std::map<std::string, int>& TemplateHeights() {
    static std::map<std::string, int> heights;
    return heights;
}

// Templates being read right now, to catch a template that contains itself.
std::vector<std::string>& LoadingStack() {
    static std::vector<std::string> stack;
    return stack;
}

// The state of reading one file. A nested template gets a context of its own, so its errors name
// its own file and path.
class FileContext : public ReadContext {
public:
    explicit FileContext(std::string file) : fileName(std::move(file)) {}

    [[noreturn]] void Fail(std::string_view message) const override { Throw(message); }
    [[noreturn]] void Throw(std::string_view message) const {
        throw DataError(fmt::format("{}: {}: {}", fileName, JsonPath(), message));
    }

    // The JSON path is stored now because `segments` will have moved on by the time ResolveRefs
    // reports a failure.
    void DeferRef(std::string path, std::function<std::string(GameObject*)> resolve) override {
        refs.push_back({std::move(path), JsonPath(), std::move(resolve)});
    }

    void Push(std::string_view key) override { segments.emplace_back(key); }
    void Pop() override { segments.pop_back(); }

    const GameObject* LoadTemplate(std::string_view path) override {
        try {
            return &LoadTemplatePrototype(path);
        } catch (const DataError& e) {
            // Puts the outer file and path before the inner message, so an error in a nested
            // template shows the whole chain that led to it.
            Throw(e.what());
        }
    }

    // Makes sure a template that is only named, not nested, can be loaded. One on the loading
    // stack is not loaded again, since that would throw "contains itself"; so a template may name
    // itself, or two may name each other, without being a cycle.
    void CheckTemplate(std::string_view path) override {
        auto& stack = LoadingStack();
        if (std::find(stack.begin(), stack.end(), path) == stack.end()) {
            LoadTemplate(path);
            return;
        }
        // Being read now (further up): its own faults surface there; the file must exist.
        try {
            Resources::Resolve(path);
        } catch (const DataError& e) {
            Throw(e.what());
        }
    }

    // Notes that the tree reaches `depth` levels; refuses deeper ones.
    void Reach(int depth) {
        if (depth > MaxObjectDepth)
            Throw(fmt::format("objects nested deeper than {} levels", MaxObjectDepth));
        // The maximum becomes the template's entry in TemplateHeights.
        height = std::max(height, depth);
    }
    int Height() const { return height; }

    std::string JsonPath() const {
        if (segments.empty()) return "/";
        std::string out;
        for (auto& s : segments) out += "/" + s;
        return out;
    }

    // Resolves every reference of the file. A scene's paths begin with a root's name.
    void ResolveRefs(const std::vector<GameObject*>& roots, bool sceneMode) {
        // In a scene "Door/Handle" splits into the root "Door" and the rest "Handle", which is
        // looked up below that root; in a template the whole path is looked up from the single
        // root.
        for (auto& ref : refs) {
            GameObject* target = nullptr;
            std::string_view path = ref.path;
            if (sceneMode) {
                size_t slash = path.find('/');
                std::string_view rootName = path.substr(0, slash);
                std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
                for (GameObject* r : roots)
                    if (r->name == rootName) {
                        Transform* t = r->transform().Find(rest);
                        target = t ? &t->gameObject() : nullptr;
                        // The first root of that name decides: a later root with the same name is
                        // not tried, even if the lookup in the first one failed.
                        break;
                    }
            } else if (!roots.empty()) {
                Transform* t = roots.front()->transform().Find(path);
                target = t ? &t->gameObject() : nullptr;
            }
            if (!target)
                throw DataError(fmt::format("{}: {}: no object at \"{}\"", fileName, ref.jsonPath, ref.path));
            // The callback returns an error text; an empty one means the reference was accepted.
            if (std::string error = ref.resolve(target); !error.empty())
                throw DataError(fmt::format("{}: {}: {}", fileName, ref.jsonPath, error));
        }
        refs.clear();
    }

private:
    struct PendingRef {
        std::string path;
        std::string jsonPath;
        std::function<std::string(GameObject*)> resolve;
    };
    std::string fileName;
    std::vector<std::string> segments;
    std::vector<PendingRef> refs;
    int height = 0;
};

// Members that are absent keep what `t` already holds, which for an object made from a template is
// the template's value.
void ReadTransform(const json& j, Transform& t, ReadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        PathScope scope(ctx, it.key());
        if (it.key() == "position")
            FieldCodec<Vec3>::Read(*it, t.localPosition, ctx);
        else if (it.key() == "rotation")
            FieldCodec<float>::Read(*it, t.localRotation, ctx);
        else if (it.key() == "scale") {
            // With the correction below, [2, 3] gives (2, 3, 1), while [2, 3, 0] keeps its
            // explicit 0.
            Vec3 s{1, 1, 1};
            FieldCodec<Vec3>::Read(*it, s, ctx);
            // A vector reads a missing z as 0; for a scale it means 1.
            if (it->is_array() ? it->size() == 2 : !it->contains("z")) s.z = 1;
            t.localScale = s;
        } else
            ctx.Fail("unknown member of a transform");
    }
}

// Builds a new component each time; it does not alter one that came with a template's copy.
void ReadComponent(const json& j, GameObject& go, ReadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected a component object {\"type\": ...}");
    // Looked up ahead of the loop because the type decides which fields exist, wherever "type"
    // stands among the members.
    auto typeIt = j.find("type");
    if (typeIt == j.end() || !typeIt->is_string()) ctx.Fail("a component needs \"type\"");
    std::string typeName = typeIt->get<std::string>();
    const TypeInfo* type = TypeRegistry::Get().Find(typeName);
    if (!type) {
        PathScope scope(ctx, "type");
        ctx.Fail("unknown component type \"" + typeName + "\"");
    }
    if (!type->create) {
        PathScope scope(ctx, "type");
        ctx.Fail("component type \"" + typeName + "\" cannot be created from data");
    }
    std::unique_ptr<Component> component = type->create();
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "type") continue;
        PathScope scope(ctx, it.key());
        // Handled before FindField, so a registered field called "enabled" would not be reached
        // from data.
        if (it.key() == "enabled") {
            bool enabled = true;
            FieldCodec<bool>::Read(*it, enabled, ctx);
            component->SetEnabled(enabled);
            continue;
        }
        const FieldInfo* field = type->FindField(it.key());
        if (!field) ctx.Fail(typeName + " has no field \"" + it.key() + "\"");
        field->read(*component, *it, ctx);
    }
    // Attached only once every member has been read; if one fails, the unique_ptr frees the
    // component and the object never holds it.
    go.AttachComponent(std::move(component));
}

// `depth` counts levels of objects from the file's root, which is 1.
std::unique_ptr<GameObject> ReadObject(const json& j, FileContext& ctx, int depth) {
    // Checked on entry, so an object on level 101 is refused before its children are recursed
    // into.
    ctx.Reach(depth);
    if (!j.is_object()) ctx.Fail("expected an object");
    std::unique_ptr<GameObject> go;
    // The template comes first, wherever it stands in the JSON, because the other members are
    // applied on top of its copy.
    if (auto t = j.find("template"); t != j.end()) {
        PathScope scope(ctx, "template");
        if (!t->is_string()) ctx.Fail("expected a template path");
        const std::string path = t->get<std::string>();
        // A copy, so that the changes below do not reach the cached prototype.
        go = World::CopyDetached(*ctx.LoadTemplate(path));
        // The nested template's root takes this object's place.
        auto height = TemplateHeights().find(path);
        // A template 3 levels high nested at depth 5 fills levels 5 to 7, hence 5 - 1 + 3 = 7.
        ctx.Reach(depth - 1 + (height == TemplateHeights().end() ? 1 : height->second));
    } else {
        go = std::make_unique<GameObject>();
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key == "template") continue;
        PathScope scope(ctx, key);
        if (key == "name")
            FieldCodec<std::string>::Read(*it, go->name, ctx);
        else if (key == "tag")
            FieldCodec<std::string>::Read(*it, go->tag, ctx);
        else if (key == "layer")
            FieldCodec<int>::Read(*it, go->layer, ctx);
        else if (key == "active") {
            bool active = true;
            FieldCodec<bool>::Read(*it, active, ctx);
            go->SetActive(active);
        } else if (key == "transform")
            ReadTransform(*it, go->transform(), ctx);
        else if (key == "components") {
            if (!it->is_array()) ctx.Fail("expected a list of components");
            for (size_t i = 0; i < it->size(); ++i) {
                PathScope item(ctx, std::to_string(i));
                ReadComponent((*it)[i], *go, ctx);
            }
        } else if (key == "children") {
            if (!it->is_array()) ctx.Fail("expected a list of objects");
            for (size_t i = 0; i < it->size(); ++i) {
                PathScope item(ctx, std::to_string(i));
                // The child is complete before it joins its parent, and is added to any children
                // the template's copy brought.
                World::AppendDetachedChild(*go, ReadObject((*it)[i], ctx, depth + 1));
            }
        } else
            ctx.Fail("unknown member of an object");
    }
    return go;
}

// The name of the file actually found, with its extension, for messages.
std::string FileName(std::string_view path) {
    return Resources::DisplayName(Resources::Resolve(path));
}

}  // namespace

const GameObject& LoadTemplatePrototype(std::string_view path) {
    std::string key(path);
    auto& cache = TemplateCache();
    // Asked before the stack: a finished template may be nested any number of times, and only
    // unfinished ones can form a cycle. If A nests B and B nests A, A is on the stack but not yet
    // cached when it is asked for again.
    if (auto it = cache.find(key); it != cache.end()) return *it->second;

    auto& stack = LoadingStack();
    if (std::find(stack.begin(), stack.end(), key) != stack.end())
        throw DataError(fmt::format("template \"{}\" contains itself", key));
    // Each file read nests the reader deeper, even where the tree does not grow.
    if (stack.size() >= static_cast<std::size_t>(MaxObjectDepth))
        throw DataError(fmt::format("templates nested deeper than {} files", MaxObjectDepth));
    stack.push_back(key);
    // Pops on a throw as well; otherwise a template that failed once would be reported as
    // containing itself at the next attempt.
    struct Pop {
        std::vector<std::string>& s;
        ~Pop() { s.pop_back(); }
    } pop{stack};

    std::shared_ptr<const json> j = Resources::LoadJson(path);
    FileContext ctx(FileName(path));
    std::unique_ptr<GameObject> root = ReadObject(*j, ctx, 1);
    // A failure here leaves the template uncached, so the next request builds it again, though
    // from the JSON that Resources still holds.
    ctx.ResolveRefs({root.get()}, false);
    TemplateHeights()[key] = ctx.Height();
    return *(cache[key] = std::move(root));
}

// Needs no loading stack of its own, as a scene can nest templates but not scenes. A file without
// "objects" gives a scene with no roots.
std::shared_ptr<const ScenePrototype> LoadScenePrototype(const std::string& name) {
    auto& cache = SceneCache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;

    std::string path = "Scenes/" + name;
    std::shared_ptr<const json> j = Resources::LoadJson(path);
    FileContext ctx(FileName(path));
    auto scene = std::make_shared<ScenePrototype>();
    scene->name = name;
    if (!j->is_object()) ctx.Fail("expected a scene object {\"objects\": [...]}");
    for (auto it = j->begin(); it != j->end(); ++it) {
        PathScope scope(ctx, it.key());
        if (it.key() == "name") {
            // The member is optional, but when present it must equal the requested name.
            if (!it->is_string() || it->get<std::string>() != name)
                ctx.Fail("expected the scene's name \"" + name + "\"");
        } else if (it.key() == "objects") {
            if (!it->is_array()) ctx.Fail("expected a list of objects");
            for (size_t i = 0; i < it->size(); ++i) {
                PathScope item(ctx, std::to_string(i));
                scene->roots.push_back(ReadObject((*it)[i], ctx, 1));
            }
        } else
            ctx.Fail("unknown member of a scene");
    }
    // Collected after all roots are read, so a reference in the first root may name an object in
    // the last.
    std::vector<GameObject*> roots;
    for (auto& r : scene->roots) roots.push_back(r.get());
    ctx.ResolveRefs(roots, true);
    cache[name] = scene;
    return scene;
}

// Frees the template trees: references from LoadTemplatePrototype and pointers from
// Resources::Load must not be used afterwards.
void ClearPrototypeCache() {
    SceneCache().clear();
    TemplateCache().clear();
    TemplateHeights().clear();
}

// Failures are not remembered, so each further call tries again and logs again.
const GameObject* Resources::Load(std::string_view path) {
    try {
        return &LoadTemplatePrototype(path);
    } catch (const DataError& e) {
        Log::Error("{}", e.what());
    } catch (const std::exception& e) {
        // A component's constructor may throw too; the caller only learns "no template".
        Log::Error("template \"{}\" not loaded: {}", path, e.what());
    }
    return nullptr;
}

// Both layers go together; with the file cache left in place, new prototypes would be built from
// the old JSON.
void Resources::ClearCache() {
    ClearFileCache();
    ClearPrototypeCache();
}

namespace {
// The world reads scenes through this loader; the core itself knows no files.
[[maybe_unused]] const bool sceneSourceSet = (World::SetSceneSource(&LoadScenePrototype), true);
}  // namespace

}  // namespace engine
