// The template and scene loader, and what the world does with the result: the input
// is written as both a template and a scene under a copy of the shipped assets,
// loaded, copied into a world and run for a few frames.
#include "engine/base/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/DataError.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"

#include <nlohmann/json.hpp>

#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

enum class Mood { Calm, Wild };

struct NoiseAsset {
    static constexpr const char* key = "sound";
};

// One field of every kind the data files can set, and a little behaviour that
// follows the references, so copies, remapping and teardown all get exercised.
class FuzzProbe : public engine::Component {
public:
    int count = 0;
    float speed = 0;
    bool loud = false;
    std::string label;
    Mood mood = Mood::Calm;
    engine::Vec2 offset;
    engine::Vec3 point;
    engine::Color tint;
    std::vector<int> counts;
    engine::Ref<engine::GameObject> target;
    engine::Ref<FuzzProbe> peer;
    std::vector<engine::Ref<engine::GameObject>> spots;
    engine::AssetRef<NoiseAsset> noise;
    engine::TemplateRef spawn;

    void Update() override {
        if (engine::GameObject* t = target.Get()) {
            if (loud)
                engine::Destroy(t);
            else
                t->SetActive(!t->activeSelf());
        }
        if (peer && count % 3 == 1) engine::Destroy(peer.Get());
        if (!spawn.Empty() && count-- > 0) {
            // Loaded from the files, so a bad one is logged and gives null.
            engine::Instantiate(engine::Resources::Load(spawn.path), &gameObject());
        }
        for (auto& spot : spots)
            if (spot && spot.Get() != &gameObject()) spot->transform().SetParent(&transform());
    }

    void Blink() { StartCoroutine(Wait()); }
    engine::Routine Wait() {
        co_await engine::WaitForSeconds(speed);
        if (target) target->SetActive(true);
    }
};

}  // namespace

template <>
struct engine::EnumNames<Mood> {
    static constexpr std::array<std::pair<std::string_view, Mood>, 2> values{
        {{"Calm", Mood::Calm}, {"Wild", Mood::Wild}}};
};

ZAN_REGISTER_COMPONENT(FuzzProbe) {
    type.Field("count", &FuzzProbe::count)
        .Field("speed", &FuzzProbe::speed)
        .Field("loud", &FuzzProbe::loud)
        .Field("label", &FuzzProbe::label)
        .Field("mood", &FuzzProbe::mood)
        .Field("offset", &FuzzProbe::offset)
        .Field("point", &FuzzProbe::point)
        .Field("tint", &FuzzProbe::tint)
        .Field("counts", &FuzzProbe::counts)
        .Field("target", &FuzzProbe::target)
        .Field("peer", &FuzzProbe::peer)
        .Field("spots", &FuzzProbe::spots)
        .Field("noise", &FuzzProbe::noise)
        .Field("spawn", &FuzzProbe::spawn)
        .Method("Blink", &FuzzProbe::Blink);
}

namespace {

fs::path& Root() {
    static fs::path root;
    return root;
}

void Write(const fs::path& file, std::string_view text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Root() = fs::temp_directory_path() / ("zan-fuzz-scene-" + std::to_string(getpid()));
    fs::remove_all(Root());
    fs::copy(ZAN_DEFAULT_ASSETS, Root(), fs::copy_options::recursive);
    engine::Resources::SetRoot(Root());
    // Refused files are the common case here; their messages would drown the fuzzer's.
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(Root(), ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Write(Root() / "Prefab" / "Fuzz.json", text);
    Write(Root() / "Scenes" / "Fuzz.json", text);
    engine::Resources::ClearCache();
    {
        engine::World world;
        try {
            world.Instantiate(engine::LoadTemplatePrototype("Prefab/Fuzz"));
        } catch (const engine::DataError&) {
        }
        world.LoadSceneNow("Fuzz");  // logs and keeps the current scene when refused
        for (int frame = 0; frame < 4; ++frame) world.Step(1.0f / 60);
    }
    return 0;
}
