/*
 * Drives the settings scene through pushed input events and checks what a change does to the words
 * on the panel, the running settings, the stored preferences and a fake window. SetUp swaps in an
 * empty in-memory store and boots the scene; a test may then plant stored values before Load,
 * which finds the panel that the helpers search. Tap and Push run frames themselves, so results
 * can be read as soon as they return. Audio, language, frame rate and the saves file's place are
 * shared by the whole process and are put back at the end.
 */
#include "engine/audio/AudioMix.h"
#include "engine/base/Log.h"
#include "engine/base/SystemLanguage.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/Accessibility.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/DisplaySettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/state/Boot.h"
#include "game/state/GameOption.h"
#include "game/state/Localisation.h"
#include "game/state/PlayerSaver.h"
#include "game/state/SavesFile.h"
#include "game/ui/SettingsPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace zantrope;
using engine::AudioGroup;
using engine::AudioMix;

namespace {

// Stands in for the window: keeps what the settings asked of it.
class FakeWindow : public engine::DisplayWindow {
public:
    void SetVsync(bool on, int cap) override {
        calls.push_back("vsync " + std::to_string(on) + " " + std::to_string(cap));
    }
    void SetFullscreen(bool on) override {
        full = on;
        calls.push_back("fullscreen " + std::to_string(on));
    }
    bool IsFullscreen() const override { return full; }
    // Tests also write this directly, as a window changing by itself would; that leaves no entry
    // in calls.
    bool full = false;
    std::vector<std::string> calls;
};

// Counts back presses that reach the screens under the panel.
int backsSeen = 0;
class BackProbe : public engine::Component {
public:
    void Update() override {
        if (engine::Input::GetBackKeyDown()) ++backsSeen;
    }
};

// The settings scene, driven by taps through the real input path.
class SettingsPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        backsSeen = 0;
        // The target rate belongs to the process, so TearDown needs the old one to put back.
        savedRate = engine::Time::TargetFrameRate();
        // In place before AudioMix::Load reads it, so that each test begins with nothing stored.
        engine::Prefs::SetCurrent(engine::Prefs::InMemory());
        engine::SetSystemLanguageOverride(engine::SystemLanguage::English);
        Localisation::Unload();
        AudioMix::Load(engine::Prefs::Current());
        engine::DisplaySettings::Attach(&window);
        // Input first, as the app has it: the UI reads each frame's fingers after it.
        input = static_cast<engine::InputSystem*>(&world.AddSystem(std::make_unique<engine::InputSystem>()));
        ASSERT_TRUE(Boot("SettingsDemo")) << log.Text();
        engine::Time::SetTargetFrameRate(60);  // the cap shown for "the game's own rate"
    }
    // Kept apart from SetUp so that a test can plant stored values first. The frame at the end
    // runs before the first tap.
    void Load() {
        ASSERT_TRUE(world.LoadSceneNow("SettingsDemo")) << log.Text();
        panel = engine::FindObjectOfType<SettingsPanel>();
        ASSERT_NE(panel, nullptr);
        Frame();
    }
    void TearDown() override {
        engine::DisplaySettings::Detach(&window);
        engine::Time::SetTargetFrameRate(savedRate);
        // Loading from an empty store brings volumes and mute back to their defaults for the tests
        // that follow.
        AudioMix::Load(*engine::Prefs::InMemory());
        Localisation::SetRunLanguage(std::nullopt);
        Localisation::Unload();
    }
    void Frame() { world.Step(1.0f / 60); }
    // Paths start below the panel's root, so Load must have run. Null when nothing has that path.
    engine::GameObject* Find(const std::string& path) {
        engine::Transform* t = panel->gameObject().transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    // A finger's tap on the middle of an element (a path below the panel's root, or "Open").
    void Tap(const std::string& path) {
        engine::GameObject* go =
            path == "Open" ? engine::GameObject::Find("Canvas/MoreSettingsButton") : Find(path);
        ASSERT_NE(go, nullptr) << path;
        engine::UiRect r = go->GetComponent<engine::RectTransform>()->CanvasRect();
        engine::Canvas* canvas = go->GetComponent<engine::RectTransform>()->GetCanvas();
        // Three spaces meet here: the canvas's own units, screen pixels, and the reference size
        // that input events use. A point halfway across the screen comes out at kReferenceWidth /
        // 2 whatever the screen's width.
        engine::Vec2 px = canvas->CanvasToScreen(r.Center());
        engine::Vec2 screen = engine::UiSystem::Current()->ScreenSize();
        engine::Vec2 at{px.x * engine::kReferenceWidth / screen.x,
                        px.y * engine::kReferenceHeight / screen.y};
        input->Push({engine::InputEventType::Down, 0, at, {}});
        Frame();
        // Released in a frame of its own, so that the UI sees the finger down before it sees it
        // lifted.
        input->Push({engine::InputEventType::Up, 0, at, {}});
        Frame();
    }
    // The row must exist and hold a Value text, as the result of Find is used directly.
    std::string Shown(const std::string& row) {
        return Find("Backdrop/Panel/" + row + "/Value")->GetComponent<engine::Text>()->text;
    }
    std::string Words(const std::string& path) {
        return Find("Backdrop/Panel/" + path)->GetComponent<engine::Text>()->text;
    }
    void Push(engine::InputEventType type, int code = 0) {
        input->Push({type, code, {}, {}});
        Frame();
    }

    engine::LogCapture log;
    int savedRate = 0;
    // Members go in reverse order, so the world is destroyed while the window still exists.
    FakeWindow window;
    engine::World world;
    engine::InputSystem* input = nullptr;
    SettingsPanel* panel = nullptr;
};

TEST_F(SettingsPanelTest, EachChangeAppliesAtOnceAndIsStored) {
    Load();
    EXPECT_FALSE(panel->IsOpen());
    Tap("Open");
    ASSERT_TRUE(panel->IsOpen());
    EXPECT_EQ(Shown("MusicRow"), "100");
    EXPECT_EQ(Shown("FrameCapRow"), "60");
    engine::Prefs& prefs = engine::Prefs::Current();

    Tap("Backdrop/Panel/MusicRow/Down");
    Tap("Backdrop/Panel/MusicRow/Down");
    Tap("Backdrop/Panel/EffectsRow/Down");
    Tap("Backdrop/Panel/EffectsRow/Up");
    Tap("Backdrop/Panel/EffectsRow/Up");  // already full
    // Two steps of 0.1 down from 1. The effects go to 0.9, back to 1, and stay there on the third
    // tap.
    EXPECT_FLOAT_EQ(AudioMix::Volume(AudioGroup::Music), 0.8f);
    // The default of -1 is no valid volume, so it would show up a key that was never written.
    EXPECT_FLOAT_EQ(prefs.GetFloat("musicvolume", -1), 0.8f);
    EXPECT_FLOAT_EQ(prefs.GetFloat("effectsvolume", -1), 1.0f);
    EXPECT_EQ(Shown("MusicRow"), "80");

    Tap("Backdrop/Panel/MuteRow/Box");
    EXPECT_TRUE(AudioMix::Muted());
    EXPECT_EQ(prefs.GetInt("mute", -1), 1);

    // The frame cap only counts without vsync: locked until vsync goes off.
    Tap("Backdrop/Panel/FrameCapRow/Up");
    // Still locked: the tap must not leave even an unchanged value behind.
    EXPECT_FALSE(prefs.HasKey("framecap"));
    Tap("Backdrop/Panel/VsyncRow/Box");
    EXPECT_EQ(prefs.GetInt("vsync", -1), 0);
    Tap("Backdrop/Panel/FrameCapRow/Up");
    // The cap steps from the 60 on show, although nothing was stored, to 90.
    EXPECT_EQ(prefs.GetInt("framecap", -1), 90);
    EXPECT_EQ(Shown("FrameCapRow"), "90");

    Tap("Backdrop/Panel/FullscreenRow/Box");
    EXPECT_EQ(prefs.GetInt("window.fullscreen", -1), 1);
    window.full = false;  // F11 on the window
    Frame();
    // No tap here: the toggle takes its state from the window within a frame.
    EXPECT_FALSE(panel->fullscreenToggle->isOn);
    window.full = true;
    Tap("Backdrop/Panel/ReduceMotionRow/Box");
    EXPECT_TRUE(engine::Accessibility::ReduceMotion());
    // The whole list in order. The tap on the locked cap and the two direct changes of full added
    // nothing, and vsync went off with cap 0 before 90 was chosen.
    EXPECT_EQ(window.calls, (std::vector<std::string>{"vsync 0 0", "vsync 0 90", "fullscreen 1"}));

    // Opened again, it shows what is stored.
    Tap("Backdrop/Panel/CloseButton");
    EXPECT_FALSE(panel->IsOpen());
    Tap("Open");
    EXPECT_EQ(Shown("MusicRow"), "80");
    EXPECT_EQ(Shown("FrameCapRow"), "90");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
}

TEST_F(SettingsPanelTest, DamagedStoredValuesFallBackAndSaySo) {
    engine::Prefs& prefs = engine::Prefs::Current();
    prefs.SetString("musicvolume", "loud");
    prefs.SetFloat("effectsvolume", 4.5f);
    prefs.SetInt("vsync", 7);
    prefs.SetInt("framecap", -30);
    prefs.SetString("reducemotion", "yes");
    // SetUp already loaded the mix from the empty store, so it has to read the damaged values now.
    AudioMix::Load(prefs);
    Load();
    Tap("Open");
    EXPECT_EQ(Shown("MusicRow"), "100");
    EXPECT_EQ(Shown("EffectsRow"), "100");
    // The fallback 0 stands for the game's own rate, which SetUp made 60.
    EXPECT_EQ(Shown("FrameCapRow"), "60");
    EXPECT_TRUE(panel->vsyncToggle->isOn);
    EXPECT_FALSE(panel->reduceMotionToggle->isOn);
    for (const char* message : {
             "setting \"musicvolume\" holds the text \"loud\", not a number from 0 to 1; using 1",
             "setting \"effectsvolume\" holds 4.5, beyond 0 to 1; using 1",
             "setting \"vsync\" holds 7, not 0 or 1; using 1",
             "setting \"framecap\" holds -30, not a whole number from 0 to 1000; using 0",
             "setting \"reducemotion\" holds the text \"yes\", not 0 or 1; using 0",
         })
        EXPECT_TRUE(log.Contains(message)) << message << "\n" << log.Text();
    // A step from a damaged value starts from what is shown.
    Tap("Backdrop/Panel/MusicRow/Down");
    // Shown as 100, so one step down stores 0.9.
    EXPECT_FLOAT_EQ(prefs.GetFloat("musicvolume", -1), 0.9f);
}

TEST_F(SettingsPanelTest, TheAssistAndTheHandApplyAtOnceAndAreStored) {
    Load();
    Tap("Open");
    engine::Prefs& prefs = engine::Prefs::Current();
    EXPECT_FALSE(panel->relaxedToggle->isOn);
    EXPECT_FALSE(panel->leftHandedToggle->isOn);
    Tap("Backdrop/Panel/RelaxedRow/Box");
    Tap("Backdrop/Panel/LeftHandedRow/Box");
    EXPECT_TRUE(GameOption::Relaxed());
    EXPECT_TRUE(GameOption::LeftHanded());
    EXPECT_EQ(prefs.GetInt("relaxed", -1), 1);
    EXPECT_EQ(prefs.GetInt("lefthanded", -1), 1);
    Tap("Backdrop/Panel/RelaxedRow/Box");
    EXPECT_FALSE(GameOption::Relaxed());
    // Switching off stores a 0; it does not remove the key, or -1 would come back.
    EXPECT_EQ(prefs.GetInt("relaxed", -1), 0);

    // Opened again, it shows what is stored.
    Tap("Backdrop/Panel/CloseButton");
    Tap("Open");
    EXPECT_FALSE(panel->relaxedToggle->isOn);
    EXPECT_TRUE(panel->leftHandedToggle->isOn);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
}

// The language steps through the device's and then each shipped one, round again; the
// panel's own words change with it, and the pick is stored by its file's name.
TEST_F(SettingsPanelTest, TheLanguagePickChangesThePanelsWordsAtOnceAndIsStored) {
    Load();
    Tap("Open");
    engine::Prefs& prefs = engine::Prefs::Current();
    EXPECT_EQ(Shown("LanguageRow"), "Device");
    struct Step {
        const char* button;
        const char* shown;
        const char* stored;  // empty: no pick, the device's language
        const char* title;
        const char* closeWord;
    };
    // Each row goes on from where the one before ended. Starting at Device: up to English and
    // French, down through English to Device, down past the start to the last language, then up
    // past the end to Device again.
    const Step steps[] = {
        {"Up", "English", "English", "SETTINGS", "Close"},
        {"Up", "Français", "French", "RÉGLAGES", "Fermer"},
        {"Down", "English", "English", "SETTINGS", "Close"},
        {"Down", "Device", "", "SETTINGS", "Close"},
        {"Down", "简体中文", "ChineseSimplified", "设置", "关闭"},
        {"Up", "Device", "", "SETTINGS", "Close"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.shown);
        Tap(std::string("Backdrop/Panel/LanguageRow/") + step.button);
        EXPECT_EQ(Shown("LanguageRow"), step.shown);
        // The default is empty too, so a missing key and a stored empty string both count as no
        // pick.
        EXPECT_EQ(prefs.GetString("language", ""), step.stored);
        EXPECT_EQ(Words("Title"), step.title);
        EXPECT_EQ(Words("CloseButton/Label"), step.closeWord);
    }
    // The words of a language the device does not speak, in that language.
    Tap("Backdrop/Panel/LanguageRow/Up");
    Tap("Backdrop/Panel/LanguageRow/Up");
    // Device, English, French: two steps on, and the row's own label has changed as well.
    EXPECT_EQ(Words("LanguageRow/Label"), "Langue");
    Tap("Backdrop/Panel/LanguageRow/Down");
    Tap("Backdrop/Panel/LanguageRow/Down");
    EXPECT_EQ(Words("LanguageRow/Value"), "Device");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
}

// --lang decides the run's language over a stored pick; a pick in the panel takes over.
TEST_F(SettingsPanelTest, TheRunsLanguageFlagWinsUntilThePlayerPicks) {
    engine::Prefs::Current().SetString("language", "French");
    Localisation::SetRunLanguage(engine::SystemLanguage::German);
    Load();
    Tap("Open");
    EXPECT_EQ(Shown("LanguageRow"), "Deutsch");
    EXPECT_EQ(Words("Title"), "EINSTELLUNGEN");
    Tap("Backdrop/Panel/LanguageRow/Up");
    // The step starts from the run's German, not from the stored French, and lands on the next
    // language.
    EXPECT_EQ(Shown("LanguageRow"), "Español");
    EXPECT_EQ(Words("Title"), "AJUSTES");
    EXPECT_EQ(engine::Prefs::Current().GetString("language", ""), "Spanish");
    // Without the flag the next start speaks the pick.
    Localisation::Unload();
    // Unload dropped the words, so this call has to choose a language again and finds the stored
    // Spanish.
    EXPECT_EQ(Localisation::GetString("Settings"), "AJUSTES");
}

TEST_F(SettingsPanelTest, AStoredLanguageTheGameLacksFollowsTheDeviceAndSaysSo) {
    engine::Prefs::Current().SetString("language", "Klingon");
    Load();
    Tap("Open");
    EXPECT_EQ(Shown("LanguageRow"), "Device");
    EXPECT_EQ(Words("Title"), "SETTINGS");
    EXPECT_TRUE(
        log.Contains("setting \"language\" holds \"Klingon\", not a language the game has words for; "
                     "following the device's language"))
        << log.Text();
    // A step starts from the device's language.
    Tap("Backdrop/Panel/LanguageRow/Up");
    // Device is followed by English, which replaces the unusable name in the store.
    EXPECT_EQ(engine::Prefs::Current().GetString("language", ""), "English");
}

// Keys and a controller reach the new rows as they reach the others: down the panel,
// a press toggles or steps.
TEST_F(SettingsPanelTest, TheNewRowsAreReachedByFocusMoves) {
    Load();
    Tap("Open");
    engine::UiSystem* ui = engine::UiSystem::Current();
    ASSERT_NE(ui, nullptr);
    std::vector<std::string> rows;
    // Gives the parent's name and the element's own, as in "RelaxedRow/Box", or an empty string
    // with nothing in focus.
    auto focusedRow = [&]() -> std::string {
        engine::Selectable* focused = ui->Focused();
        if (!focused) return "";
        engine::Transform* row = focused->gameObject().transform().Parent();
        return row ? row->gameObject().name + "/" + focused->gameObject().name : focused->gameObject().name;
    };
    // Sixteen moves at most, so a row that cannot be reached fails the test instead of looping for
    // ever. The rows passed are kept for the failure message.
    for (int i = 0; i < 16; ++i) {
        Push(engine::InputEventType::Navigate, static_cast<int>(engine::NavDirection::Down));
        if (rows.empty() || rows.back() != focusedRow()) rows.push_back(focusedRow());
        if (rows.back() == "RelaxedRow/Box") break;
    }
    ASSERT_FALSE(rows.empty());
    ASSERT_EQ(rows.back(), "RelaxedRow/Box") << ::testing::PrintToString(rows);
    Push(engine::InputEventType::SubmitDown);
    Push(engine::InputEventType::SubmitUp);
    EXPECT_TRUE(GameOption::Relaxed());
    Push(engine::InputEventType::Navigate, static_cast<int>(engine::NavDirection::Down));
    EXPECT_EQ(focusedRow(), "LeftHandedRow/Box");
    Push(engine::InputEventType::Navigate, static_cast<int>(engine::NavDirection::Down));
    // rfind with position 0 tests for a prefix: whichever button of the row takes the focus will
    // do.
    EXPECT_EQ(focusedRow().rfind("LanguageRow/", 0), 0u) << focusedRow();
    Push(engine::InputEventType::Navigate, static_cast<int>(engine::NavDirection::Right));
    EXPECT_EQ(focusedRow(), "LanguageRow/Up");
    Push(engine::InputEventType::SubmitDown);
    Push(engine::InputEventType::SubmitUp);
    EXPECT_EQ(Shown("LanguageRow"), "English");
    // Below the language, the saves' row, then Close.
    Push(engine::InputEventType::Navigate, static_cast<int>(engine::NavDirection::Down));
    EXPECT_EQ(focusedRow().rfind("SavesRow/", 0), 0u) << focusedRow();
    Push(engine::InputEventType::Navigate, static_cast<int>(engine::NavDirection::Down));
    EXPECT_EQ(focusedRow(), "Panel/CloseButton");
}

TEST_F(SettingsPanelTest, BackClosesThePanelAndTheScreensUnderItNeverSeeThatPress) {
    Load();
    engine::GameObject::Create("Screen")->AddComponent<BackProbe>();
    Tap("Open");
    input->Push({engine::InputEventType::Back, 0, {}, {}});
    Frame();
    EXPECT_FALSE(panel->IsOpen());
    // Closing and hiding the key happen in the same frame, so the probe counts nothing.
    EXPECT_EQ(backsSeen, 0);
    input->Push({engine::InputEventType::Back, 0, {}, {}});
    Frame();
    EXPECT_EQ(backsSeen, 1);  // closed, it lets the key through again
}

TEST_F(SettingsPanelTest, SavesGoOutToOneFileAndComeBackWholeOrNotAtAll) {
    namespace fs = std::filesystem;
    // The random number keeps runs at the same time out of each other's folder.
    const fs::path folder =
        fs::temp_directory_path() / ("zan-carry-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder);
    const fs::path file = folder / SavesFile::FileName;
    SavesFile::SetPlace(file);
    // Empty while the toast is absent or hidden, so a message that never appeared fails the
    // comparison.
    auto toast = [&] {
        engine::GameObject* box = Find("SavesToast");
        return box && box->activeSelf() ? box->GetComponentInChildren<engine::Text>(true)->text
                                        : std::string();
    };
    Load();
    Tap("Open");
    engine::Prefs& prefs = engine::Prefs::Current();
    prefs.SetInt(PlayerSaver::BESTSCORD, 500);

    Tap("Backdrop/Panel/SavesRow/Export");
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(toast(), "Saves written to:\n" + file.string());

    // Beside a level in play the screen stays; the menu's own import is tested with the menu.
    prefs.SetInt(PlayerSaver::BESTSCORD, 1);
    Tap("Backdrop/Panel/SavesRow/Import");
    // The 1 written after the export is gone, so the 500 can come from the file alone.
    EXPECT_EQ(prefs.GetInt(PlayerSaver::BESTSCORD), 500);
    EXPECT_EQ(toast(), "Saves imported from:\n" + file.string());

    // The text breaks off after the 9, without its closing braces. The stream is a temporary,
    // closed at the end of the statement, so all of it is written before the tap.
    std::ofstream(file) << R"({"format": "zantrope-saves", "version": 1, "values": {"BESTSCORD": 9)";
    Tap("Backdrop/Panel/SavesRow/Import");
    // The 9 stands before the break, yet nothing of a damaged file may be taken over.
    EXPECT_EQ(prefs.GetInt(PlayerSaver::BESTSCORD), 500);
    EXPECT_EQ(toast(),
              "Not a saves file, or a damaged one. Nothing was changed:\n" + file.filename().string());
    EXPECT_TRUE(log.Contains(file.string() + ": line 1, column")) << log.Text();

    fs::remove(file);
    Tap("Backdrop/Panel/SavesRow/Import");
    EXPECT_EQ(toast(), "No saves file at:\n" + file.string());

    // Both buttons are on the keys' round of the panel.
    std::vector<std::string> focused;
    // Order and repeats do not matter over these forty moves, just that both names turn up.
    for (int i = 0; i < 40; ++i) {
        input->Push({engine::InputEventType::Navigate, static_cast<int>(engine::NavDirection::Next), {}, {}});
        Frame();
        if (const engine::Selectable* at = engine::UiSystem::Current()->Focused())
            focused.push_back(at->gameObject().name);
    }
    EXPECT_NE(std::find(focused.begin(), focused.end(), "Export"), focused.end());
    EXPECT_NE(std::find(focused.begin(), focused.end(), "Import"), focused.end());

    // The place is shared by the process, so it is cleared before the folder goes.
    SavesFile::SetPlace({});
    fs::remove_all(folder);
}

}  // namespace
