/*
 * Records a classic run, keeps it when it beats the best score, and plays it back on request.
 * SceneWatch passes on scene loads and frame starts: loading the play scene takes the starting
 * state, and frame lengths and input are then gathered until the next load. A score above the old
 * best makes Keep store a copy in memory and on disk. Watch puts an in-memory copy of the saves in
 * place and loads the play scene, where SceneLoading restores the recorded state and feeds back
 * clock and input. PutBack undoes all this and must run however the replay ends.
 */
#include "game/state/BestRun.h"

#include "engine/audio/AudioMix.h"
#include "engine/base/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/DataError.h"
#include "engine/data/Resources.h"
#include "engine/data/WholeFile.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/app/App.h"
#include "engine/base/Log.h"
#include "engine/app/RunReport.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/bridge/PlexaCallAndroid.h"
#include "game/state/GameEvents.h"
#include "game/state/GameInstance.h"
#include "game/state/GameOption.h"
#include "game/state/Localisation.h"
#include "game/state/PlayerSaver.h"
#include "game/state/SavesFile.h"
#include "game/ui/Pause.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <system_error>

namespace zantrope {

namespace fs = std::filesystem;
using nlohmann::json;

// The keeper in charge: the first to wake takes the place, and only its own destructor clears it.
BestRun* BestRun::instance = nullptr;

namespace {

// GameInstance's fields a classic run is made of; the rest (the tables, the challenge pick,
// the program's tallies) is not the run's.
struct IntField {
    const char* name;
    int GameInstance::*field;
};
// RunFields, SetRunFields and RunRecording::Parse all walk this table and the next one, so a field
// added here is written, checked and restored together. The names are the members of the
// recording's "game" object; renaming one makes older recordings lose that value.
constexpr IntField kIntFields[] = {
    {"Level", &GameInstance::Level},
    {"Secord", &GameInstance::Secord},
    {"ContinuouNum", &GameInstance::ContinuouNum},
    {"BullNum", &GameInstance::BullNum},
    {"infiniteTime", &GameInstance::infiniteTime},
    {"SpecialGunTimes", &GameInstance::SpecialGunTimes},
    {"CanGetInfiniteBullNum", &GameInstance::CanGetInfiniteBullNum},
    {"CanGetBoomNum", &GameInstance::CanGetBoomNum},
    {"CanGetLaserNum", &GameInstance::CanGetLaserNum},
    {"bonusBull", &GameInstance::bonusBull},
    {"canGetBullTime", &GameInstance::canGetBullTime},
    {"getBullTimes", &GameInstance::getBullTimes},
    {"canGetGunTime", &GameInstance::canGetGunTime},
    {"getGunTimes", &GameInstance::getGunTimes},
    {"showGetBullNum", &GameInstance::showGetBullNum},
    {"useHandGunTimes", &GameInstance::useHandGunTimes},
    {"keepContinueNum", &GameInstance::keepContinueNum},
    {"LastContinueNum", &GameInstance::LastContinueNum},
    {"CanContinueNum", &GameInstance::CanContinueNum},
};
struct BoolField {
    const char* name;
    bool GameInstance::*field;
};
constexpr BoolField kBoolFields[] = {
    {"isInfinite", &GameInstance::isInfinite},
    {"isSpecialGun", &GameInstance::isSpecialGun},
    {"canRelive", &GameInstance::canRelive},
    {"isDoubleGunGame", &GameInstance::isDoubleGunGame},
};
constexpr const char* kGunFolder = "Prefab/gun/";

// Stored values a level reads as it plays, kept as the run began: the prop stock, and the
// settings that change what a tap meets: the relaxed wheels' pace and the left hand's HUD.
const std::string* const kRunKeys[] = {&PlayerSaver::BOOMNUM,        &PlayerSaver::LASERNUM,
                                       &PlayerSaver::INFINTEBULLNUM, &GameOption::DeveloperKey,
                                       &GameOption::RelaxedKey,      &GameOption::LeftHandedKey};

// Pieces of one recording file, checked as they are read.
struct Reader {
    // Both are references to the caller's strings, so a Reader must not outlive the Parse call
    // that made it.
    const std::string& file;
    std::string& error;

    // Returns false so that a check can report and fail in one statement.
    bool Fail(const std::string& place, const std::string& what) {
        error = fmt::format("{}: {}: {}", file, place, what);
        return false;
    }
    bool Whole(const json& v, const std::string& place, long long min, long long max, long long& out) {
        // A number written with a fraction, such as 8.0, is not an integer to the JSON reader and
        // is refused. `out` keeps its old value on failure.
        if (!v.is_number_integer() || v.get<long long>() < min || v.get<long long>() > max)
            return Fail(place, fmt::format("should be a whole number from {} to {}", min, max));
        out = v.get<long long>();
        return true;
    }
    bool Number(const json& v, const std::string& place, double min, double max, double& out) {
        // A NaN would pass both range comparisons, since each is false for it, so finiteness is
        // tested as well.
        if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < min ||
            v.get<double>() > max)
            return Fail(place, fmt::format("should be a number from {} to {}", min, max));
        out = v.get<double>();
        return true;
    }
};

// "12 tap ..." with the frame moved on by `offset`.
std::string Shifted(const std::string& line, long long offset) {
    long long frame = 0;
    auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), frame);
    if (ec != std::errc()) return line;  // the script's reader names the fault
    // from_chars stops at the first character after the digits, and the rest is copied as it is:
    // "12 tap" with offset 500 becomes "512 tap".
    return std::to_string(frame + offset) + line.substr(static_cast<size_t>(end - line.data()));
}

// Null when there is no current world or it has no input system; callers then go on without input.
engine::InputSystem* Input() {
    return engine::World::HasCurrent() ? engine::World::Current().GetSystem<engine::InputSystem>() : nullptr;
}

// Forwards the world's moments to the keeper while it lives.
class SceneWatch : public engine::WorldSystem {
public:
    // Looked up again at each call and tested for null, as this system belongs to the world and
    // may outlast the keeper.
    engine::Ref<BestRun> keeper;
    // The frame's length is taken, and a finished replay ends, before the frame's input is built.
    int Order() const override { return engine::SystemOrder::HostMessages + 50; }
    void BeginFrame() override {
        if (BestRun* k = keeper.Get()) k->FrameBegins();
    }
    void OnSceneLoading(const std::string& name) override {
        if (BestRun* k = keeper.Get()) k->SceneLoading(name);
    }
    void OnSceneLoaded(const std::string& name) override {
        if (BestRun* k = keeper.Get()) k->SceneLoaded(name);
    }
};

}  // namespace

// Takes the run's fields from the live game state, both for a recording's start and for the state
// Watch must bring back later.
json RunRecording::RunFields(const GameInstance& game) {
    json fields = json::object();
    for (const IntField& f : kIntFields) fields[f.name] = game.*f.field;
    for (const BoolField& f : kBoolFields) fields[f.name] = game.*f.field;
    fields["gunPath"] = game.gunPath;
    return fields;
}

// A field that is absent or of the wrong type leaves the game's present value alone, so a
// recording without a newer field still plays.
void RunRecording::SetRunFields(GameInstance& game, const json& fields) {
    for (const IntField& f : kIntFields)
        if (auto v = fields.find(f.name); v != fields.end() && v->is_number_integer())
            game.*f.field = v->get<int>();
    for (const BoolField& f : kBoolFields)
        if (auto v = fields.find(f.name); v != fields.end() && v->is_boolean())
            game.*f.field = v->get<bool>();
    if (auto v = fields.find("gunPath"); v != fields.end() && v->is_string())
        game.gunPath = v->get<std::string>();
}

std::string RunRecording::Text() const {
    // Frame lengths run-length coded: a paced window repeats them, a headless run never varies.
    json frames = json::array();
    for (size_t i = 0; i < frameSeconds.size();) {
        // Lengths 0.02, 0.02, 0.02, 0.05 become [0.02, 3], [0.05, 1]. They are compared exactly,
        // so folding them changes none; a rounded length would let the replay drift from the run.
        size_t j = i;
        while (j < frameSeconds.size() && frameSeconds[j] == frameSeconds[i]) ++j;
        frames.push_back({frameSeconds[i], j - i});
        i = j;
    }
    json lines = input;
    // The ordered kind keeps the members as listed, so format and version stand first in the file.
    const nlohmann::ordered_json doc = {
        {"format", Format},
        {"version", Version},
        {"score", score},
        {"random", random},
        {"accumulator", accumulator},
        {"timeScale", timeScale},
        {"game", game},
        {"stored", stored},
        {"frames", std::move(frames)},
        {"input", std::move(lines)},
    };
    return doc.dump() + "\n";
}

// Checks everything before a recording is handed back and stops at the first fault, with `error`
// naming the file and the place. Only known members are copied into the result, so anything else
// in the file is dropped.
std::optional<RunRecording> RunRecording::Parse(const std::string& text, const std::string& fileName,
                                                std::string& error) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        error = fmt::format("{}: byte {}: not a readable recording (damaged or cut short)", fileName, e.byte);
        return std::nullopt;
    }
    // value() throws on anything but an object, so that is tested first. Here and below a missing
    // member reads as null, which the type checks refuse like any wrong type.
    if (!doc.is_object() || doc.value("format", json()) != Format) {
        error = fmt::format("{}: not a recorded run (\"format\" is not \"{}\")", fileName, Format);
        return std::nullopt;
    }
    Reader r{fileName, error};
    RunRecording run;
    long long whole = 0;
    double number = 0;
    if (!r.Whole(doc.value("version", json()), "\"version\"", 1, Version, whole)) return std::nullopt;
    if (!r.Whole(doc.value("score", json()), "\"score\"", 0, 2000000000, whole)) return std::nullopt;
    run.score = static_cast<int>(whole);
    const json& random = doc.value("random", json());
    if (!random.is_array() || random.size() != 4) {
        r.Fail("\"random\"", "should be four whole numbers");
        return std::nullopt;
    }
    bool anySet = false;
    for (size_t i = 0; i < 4; ++i) {
        // The state words use all 64 bits, and the upper half of that range does not fit the long
        // long that Whole works with.
        if (!random[i].is_number_unsigned()) {
            r.Fail(fmt::format("\"random\" / {}", i), "should be a whole number");
            return std::nullopt;
        }
        run.random[i] = random[i].get<uint64_t>();
        anySet = anySet || run.random[i] != 0;
    }
    if (!anySet) {  // the generator would only ever draw 0
        r.Fail("\"random\"", "cannot all be 0");
        return std::nullopt;
    }
    if (!r.Number(doc.value("accumulator", json()), "\"accumulator\"", 0, 1, number)) return std::nullopt;
    run.accumulator = number;
    if (!r.Number(doc.value("timeScale", json()), "\"timeScale\"", 0, 100, number)) return std::nullopt;
    run.timeScale = static_cast<float>(number);

    const json& game = doc.value("game", json());
    if (!game.is_object()) {
        r.Fail("\"game\"", "should be an object of the run's fields");
        return std::nullopt;
    }
    for (const IntField& f : kIntFields) {
        // A missing field is allowed; SetRunFields then leaves that field of the game as it is.
        if (!game.contains(f.name)) continue;
        if (!r.Whole(game[f.name], fmt::format("\"game\" / \"{}\"", f.name), -1000000, 2000000000, whole))
            return std::nullopt;
        // The limit of 2000000000 lies below the largest int, 2147483647, so the cast loses
        // nothing.
        run.game[f.name] = static_cast<int>(whole);
    }
    for (const BoolField& f : kBoolFields) {
        if (!game.contains(f.name)) continue;
        if (!game[f.name].is_boolean()) {
            r.Fail(fmt::format("\"game\" / \"{}\"", f.name), "should be true or false");
            return std::nullopt;
        }
        run.game[f.name] = game[f.name];
    }
    if (game.contains("gunPath")) {
        // Only a gun's template: the path is loaded when the level makes its gun.
        const json& gun = game["gunPath"];
        // rfind from position 0 is a test for the beginning: "Prefab/gun/Shotgun" passes and
        // "Prefab/DoubleGun/x" does not. A ".." could lead out of the folder again, so it is
        // refused too.
        if (!gun.is_string() || gun.get<std::string>().rfind(kGunFolder, 0) != 0 ||
            gun.get<std::string>().find("..") != std::string::npos) {
            r.Fail("\"game\" / \"gunPath\"", fmt::format("should be a gun under {}", kGunFolder));
            return std::nullopt;
        }
        run.game["gunPath"] = gun;
    }
    const json& stored = doc.value("stored", json());
    if (!stored.is_object()) {
        r.Fail("\"stored\"", "should be an object of the stored values the run began with");
        return std::nullopt;
    }
    // Walks the known keys, not the file's, so a recording can set no other stored value when it
    // is replayed.
    for (const std::string* key : kRunKeys) {
        if (!stored.contains(*key)) continue;
        if (!r.Whole(stored[*key], fmt::format("\"stored\" / \"{}\"", *key), 0, 1000000, whole))
            return std::nullopt;
        run.stored[*key] = static_cast<int>(whole);
    }

    const json& frames = doc.value("frames", json());
    if (!frames.is_array()) {
        r.Fail("\"frames\"", "should be a list of [seconds, count]");
        return std::nullopt;
    }
    for (size_t i = 0; i < frames.size(); ++i) {
        const std::string place = fmt::format("\"frames\" / {}", i);
        if (!frames[i].is_array() || frames[i].size() != 2) {
            r.Fail(place, "should be [seconds, count]");
            return std::nullopt;
        }
        if (!r.Number(frames[i][0], place, 0, 1, number)) return std::nullopt;
        if (!r.Whole(frames[i][1], place, 1, static_cast<long long>(MaxFrames), whole)) return std::nullopt;
        // Tested before the insert, so a short file with huge counts cannot fill the memory. Each
        // count is at most MaxFrames, so the sum does not overflow.
        if (run.frameSeconds.size() + static_cast<size_t>(whole) > MaxFrames) {
            r.Fail(place, fmt::format("more than {} frames in all", MaxFrames));
            return std::nullopt;
        }
        run.frameSeconds.insert(run.frameSeconds.end(), static_cast<size_t>(whole),
                                static_cast<float>(number));
    }

    const json& input = doc.value("input", json());
    if (!input.is_array() || input.size() > engine::InputScript::kMaxEntries) {
        r.Fail("\"input\"", "should be a list of input lines");
        return std::nullopt;
    }
    std::string script;
    for (size_t i = 0; i < input.size(); ++i) {
        if (!input[i].is_string()) {
            r.Fail(fmt::format("\"input\" / {}", i), "should be one input line");
            return std::nullopt;
        }
        script += input[i].get<std::string>();
        script += '\n';
    }
    // The script's own reader checks every line (fingers, frames, numbers); line N is entry N.
    try {
        // Parsed for its errors only and the result dropped: the frames are still relative to the
        // run's start, and SceneLoading parses the lines again once they are shifted.
        engine::InputScript::Parse(script, fileName + " \"input\" line");
    } catch (const engine::DataError& e) {
        error = e.what();
        return std::nullopt;
    }
    run.input = input.get<std::vector<std::string>>();
    return run;
}

BestRun::~BestRun() {
    // A second keeper that was turned away in Awake must not clear the place of the one in charge.
    if (instance == this) instance = nullptr;
    Listen(false);
    // A run closed while watching leaves the real saves in place, not the copy.
    if (realPrefs) engine::Prefs::Exchange(std::move(realPrefs));
}

void BestRun::Awake() {
    if (instance && instance != this) {
        engine::Log::Warning("BestRun on \"{}\": another one keeps the best run", gameObject().name);
        // Leaves before subscribing or taking over the watch, so the second keeper gets no scene,
        // frame or score calls.
        return;
    }
    instance = this;
    engine::World& world = engine::World::Current();
    SceneWatch* watch = world.GetSystem<SceneWatch>();
    // One watch serves the world; a later keeper finds it and takes it over, so frames are not
    // counted twice.
    if (!watch) watch = static_cast<SceneWatch*>(&world.AddSystem(std::make_unique<SceneWatch>()));
    watch->keeper = this;
    Listen(true);
    // Quitting while a run is watched: what the program saves on its way out (the window's
    // place) goes to the real saves, not the copy.
    static bool quitHandled = false;
    // Each further Awake would add another handler. The one handler reads `instance` when the
    // program quits, so it serves whichever keeper lives then.
    if (!quitHandled) {
        quitHandled = true;
        engine::App::AtQuit([] {
            if (instance && instance->Watching()) instance->PutBack();
        });
    }
}

void BestRun::OnDestroy() {
    Listen(false);
}

void BestRun::Listen(bool on) {
    if (on == listening) return;
    listening = on;
    GameEvents::Subscribe<Events::ProgressEvent>(on, this, &BestRun::OnProgress);
}

fs::path BestRun::File() {
    const fs::path& saves = engine::Prefs::Current().File();
    // The recording lies beside the saves file. With saves that have no file the path is empty,
    // and the best run is kept in memory only.
    return saves.empty() ? fs::path() : saves.parent_path() / FileName;
}

bool BestRun::HasRecording() {
    if (instance && instance->kept) return true;
    // The error_code form reports a file system failure as false instead of throwing. Only the
    // file's presence is tested; whether it can be read shows in Watch.
    std::error_code ec;
    const fs::path file = File();
    return !file.empty() && fs::is_regular_file(file, ec);
}

// Ends any recording, then takes one of three ways: start the pending replay, leave a running one
// alone, or begin to record a fresh classic run. Replay and recording both set out from this same
// moment of the load, so random numbers drawn while the scene is built come out the same.
void BestRun::SceneLoading(const std::string& name) {
    // Any load ends the run being recorded: its scene is gone.
    recording.reset();
    if (pending && name != PlayScene) {
        // Something else loaded first: the replay is off, and the real saves come back.
        engine::Log::Warning("best run: \"{}\" loaded before the replay could start", name);
        PutBack();
        return;
    }
    if (pending) {
        pending = false;
        watching = true;
        if (PlexaCallAndroid* bridge = PlexaCallAndroid::instance) bridge->replaying = true;
        // Watch fills `watched` before it sets pending, and PutBack clears both, so it holds a run
        // here.
        RunRecording& run = *watched;
        engine::Random::Restore(run.random);
        engine::World::Current().SetFixedAccumulator(run.accumulator);
        engine::Time::timeScale = run.timeScale;
        Pause::isPause = false;
        // Watch has already swapped the saves, so these writes land in the copy and the player's
        // own stock and settings stay untouched.
        for (const auto& [key, count] : run.stored.items())
            engine::Prefs::Current().SetInt(key, count.get<int>());
        // The scene that loads now sees this frame's count; its first frame is the recording's first.
        const long long offset = engine::Time::frameCount;
        std::string script;
        for (const std::string& line : run.input) script += Shifted(line, offset) + "\n";
        watchedFrame = 0;
        pastEnd = false;
        // Gives each frame its recorded length in place of the real one. The world keeps this
        // function and may call it after the keeper is gone, so life->alive is tested before any
        // member is touched. When the lengths run out it returns real time and raises pastEnd for
        // FrameBegins to act on.
        engine::World::Current().SetFrameClock([life = Token(), this](float real) {
            if (!life->alive || !watching || !watched) return real;
            if (watchedFrame >= watched->frameSeconds.size()) {
                pastEnd = true;
                return real;
            }
            return watched->frameSeconds[watchedFrame++];
        });
        engine::InputScript replay;
        try {
            // A line whose frame number Shifted could not read fails here; the real saves then
            // come back and no replay starts.
            replay = engine::InputScript::Parse(script, FileName);
        } catch (const engine::DataError& e) {
            engine::Log::Error("best run: {}", e.what());
            PutBack();
            return;
        }
        if (engine::InputSystem* input = Input())
            input->StartReplay(std::move(replay), [life = Token(), this](const engine::InputEvent& e) {
                using T = engine::InputEventType;
                // Only a press counts, not a move or a lift. It raises a flag and FrameBegins ends
                // the replay, so the input system is not stopped from inside its own callback.
                if (life->alive && (e.type == T::Down || e.type == T::Back || e.type == T::SubmitDown))
                    stopAsked = true;
            });
        return;
    }
    // A replay is not recorded, so watching a run cannot replace the kept one.
    if (watching) return;
    GameInstance* game = GameInstance::instance;
    // Resumed, daily and challenge runs are left out: only a classic run played from its beginning
    // is recorded.
    if (name != PlayScene || !game || game->resumedRun || game->isDaily || game->isChallenge) return;
    RunRecording run;
    run.random = engine::Random::CurrentState();
    run.accumulator = engine::World::Current().FixedAccumulator();
    run.timeScale = engine::Time::timeScale;
    run.game = RunRecording::RunFields(*game);
    for (const std::string* key : kRunKeys)
        if (engine::Prefs::Current().HasKey(*key)) run.stored[*key] = PlayerSaver::GetInt(*key);
    // The observer and FrameBegins test `recording`, so both start gathering from here on.
    recording = std::move(run);
    startFrame = engine::Time::frameCount;
    // Read at the start, before this run can raise the stored best; later scores are compared with
    // it.
    bestBefore = PlayerSaver::GetInt(PlayerSaver::BESTSCORD);
    fingersDown = 0;
    if (engine::InputSystem* input = Input()) {
        input->SetObserver([life = Token(), this](long long frame, const engine::InputEvent& e) {
            // Frames are stored relative to the start: with startFrame 500, an event in frame 512
            // is written as 12, and the replay adds its own offset. Begun comes last because it
            // changes fingersDown, which must follow only events that belong to the recording.
            if (life->alive && recording && frame > startFrame && Begun(e))
                recording->input.push_back(engine::InputRecorder::Format(frame - startFrame, e));
        });
    }
}

bool BestRun::Begun(const engine::InputEvent& e) {
    // A finger put down before the run began is not the run's: its moves and lift would
    // have no touch to belong to when the run is played again.
    using T = engine::InputEventType;
    // fingersDown has one bit per finger, 0 to 31, and a shift by more would be undefined; events
    // outside that range are let through untracked.
    if (e.finger < 0 || e.finger >= 32) return true;
    // Finger 2 uses the bit of value 4.
    const unsigned bit = 1u << e.finger;
    switch (e.type) {
        case T::Down:
            fingersDown |= bit;
            return true;
        case T::Move:
            return (fingersDown & bit) != 0;
        case T::Up:
        case T::Cancel: {
            // Read before the bit is cleared, so the lift of a recorded touch is still recorded,
            // while a second lift of that finger is not.
            const bool ours = (fingersDown & bit) != 0;
            fingersDown &= ~bit;
            return ours;
        }
        default:
            return true;
    }
}

void BestRun::SceneLoaded(const std::string& name) {
    if (watching && name == PlayScene) ShowBanner(Localisation::GetString("Best_Run_Playing"));
}

// Runs once per frame, before its input is built: adds the frame's length to a recording, or
// decides whether a replay is over.
void BestRun::FrameBegins() {
    if (recording) {
        if (recording->frameSeconds.size() >= RunRecording::MaxFrames) {
            engine::Log::Warning("best run: a run past {} frames is not recorded", RunRecording::MaxFrames);
            // The whole recording is dropped, not cut off, as a shortened one would end before its
            // score.
            recording.reset();
        } else {
            // The length before timeScale is applied; the scale in force at the start is stored
            // separately.
            recording->frameSeconds.push_back(engine::Time::unscaledDeltaTime);
        }
    }
    if (!watching) return;
    if (stopAsked) {
        Finish();
        // Finish has cleared `watched`, which the lines below read.
        return;
    }
    // lingering is -1 while the run still plays; from 0 on it counts the frames the last picture
    // stays. If the score was reached, the count is already running and the recording's end does
    // not restart it.
    if (lingering < 0 && pastEnd) {
        // Played to its end without meeting its score: it went its own way.
        if (!reached)
            engine::Log::Warning("best run: the replay ended without reaching its score {}", watched->score);
        lingering = 0;
    }
    // The count goes up before it is compared: were LingerFrames 3, the fourth call would end the
    // replay.
    if (lingering >= 0 && ++lingering > LingerFrames) Finish();
}

void BestRun::OnProgress(const Events::ProgressEvent& e) {
    if (e.stat != Events::ProgressEvent::Score) return;
    if (watching) {
        // Once the recorded score has been met it stays met, whatever scores follow. Equality is
        // asked for because a faithful replay has to report that very number.
        reached = reached || e.value == watched->score;
        engine::RunReport::Set("bestRun",
                               {{"score", watched->score}, {"replayed", e.value}, {"reached", reached}});
        if (reached) {
            ShowBanner(Localisation::GetString("Best_Run_Reached") + " " + std::to_string(e.value));
            if (lingering < 0) lingering = 0;
        }
        return;
    }
    if (!recording) return;
    // With 300 as the old best, 250 is passed over, 340 is kept, and a later 360 in the same run
    // is kept again with the longer recording.
    if (e.value > bestBefore) Keep(e.value);
    // Raised even when Keep could not write the file, so only a still higher score tries again.
    bestBefore = std::max(bestBefore, e.value);
}

void BestRun::Keep(int score) {
    // Works on a copy, since the run goes on and its recording keeps growing.
    RunRecording run = *recording;
    run.score = score;
    const fs::path file = File();
    if (!file.empty()) {
        std::string error;
        if (!engine::WholeFile::Write(file, run.Text(), error)) {
            engine::Log::Error("best run: {}", error);
            // Leaves `kept` as it was, so after a failed write the earlier run can still be
            // watched.
            return;
        }
    }
    engine::Log::Info("best run: kept the run of {} points ({} frames)", score, run.frameSeconds.size());
    kept = std::move(run);
}

// Starts the replay of the best run. Every check comes before the first change, so a false return
// leaves saves and game state as they were, with the reason in `error`.
bool BestRun::Watch(std::string& error) {
    if (watching || pending) {
        error = "a run is being watched already";
        return false;
    }
    // The run in memory goes before the file. It is copied, so `kept` can be watched again after
    // PutBack drops `watched`.
    std::optional<RunRecording> run = kept;
    const fs::path file = File();
    if (!run) {
        std::error_code ec;
        if (file.empty() || !fs::is_regular_file(file, ec)) {
            error = "no best run is kept yet";
            return false;
        }
        std::optional<std::string> text = engine::WholeFile::Read(file, RunRecording::MaxBytes, error);
        if (!text) return false;
        run = RunRecording::Parse(*text, file.string(), error);
        if (!run) return false;
    }
    GameInstance* game = GameInstance::instance;
    if (!game) {
        error = "no game state to play the run in";
        return false;
    }
    // The replay plays on a copy of the saves: its game over, snapshots and props stay in it.
    engine::Prefs& real = engine::Prefs::Current();
    // Saves what is still unsaved before the real saves are put aside for the length of the
    // replay.
    real.Save();
    auto copy = engine::Prefs::InMemory();
    SavesFile::Apply(*copy, SavesFile::Values(real));
    // From here the whole game reads and writes the copy; realPrefs owns the real saves until
    // PutBack or the destructor returns them.
    realPrefs = engine::Prefs::Exchange(std::move(copy));

    // Must come before SetRunFields, or PutBack would restore the recording's values instead of
    // the player's.
    gameBefore = RunRecording::RunFields(*game);
    RunRecording::SetRunFields(*game, run->game);
    // These flags are not in the field tables, so they are cleared by hand to have the level play
    // as a fresh classic run.
    game->resumedRun = false;
    game->isDaily = false;
    game->isChallenge = false;
    watched = std::move(run);
    // Set before the load below, because SceneLoading takes this flag as the sign to start the
    // replay.
    pending = true;
    stopAsked = reached = false;
    lingering = -1;
    // Here -1 stands for no score replayed yet; OnProgress overwrites it.
    engine::RunReport::Set("bestRun", {{"score", watched->score}, {"replayed", -1}, {"reached", false}});
    engine::SceneManager::LoadScene(PlayScene);
    return true;
}

void BestRun::Finish() {
    // Comes before the load, so the menu opens on the real saves and SceneLoading sees no replay
    // under way.
    PutBack();
    engine::SceneManager::LoadScene(MenuScene);
}

// Ends a pending or running replay from any state: Finish, a foreign scene load, an unreadable
// script or quitting. It loads no scene itself, so SceneLoading can call it in the middle of a
// load.
void BestRun::PutBack() {
    watching = pending = false;
    if (PlexaCallAndroid* bridge = PlexaCallAndroid::instance) bridge->replaying = false;
    if (engine::InputSystem* input = Input()) input->StopReplay();
    engine::World::Current().SetFrameClock(nullptr);
    if (realPrefs) engine::Prefs::Exchange(std::move(realPrefs));
    // Has to follow the exchange, so that the sound settings come from the real saves and not from
    // the copy.
    engine::AudioMix::Load(engine::Prefs::Current());
    if (GameInstance* game = GameInstance::instance) RunRecording::SetRunFields(*game, gameBefore);
    watched.reset();
    // The run may have ended paused or slowed, and the next scene would inherit that.
    engine::Time::timeScale = 1;
    Pause::isPause = false;
}

void BestRun::ShowBanner(const std::string& text) {
    // Created at the first text and reused for the next, so the reached message replaces the
    // playing one. Without its template the replay goes on with no banner.
    if (!banner) {
        const engine::GameObject* prototype = engine::Resources::Load(BannerTemplate);
        if (!prototype) return;
        banner = engine::Instantiate(prototype);
    }
    if (engine::GameObject* b = banner.Get())
        if (auto* label = b->GetComponentInChildren<engine::Text>(true)) label->SetText(text);
}

ZAN_REGISTER_COMPONENT(BestRun) {}

}  // namespace zantrope
