#include "../engine/TestAssets.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMix.h"
#include "engine/audio/private/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/prefs/Prefs.h"
#include "game/state/GameInstance.h"
#include "game/state/GameOption.h"
#include "game/state/GameSound.h"
#include "game/state/PlayerSaver.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

using namespace zantrope;
using engine::AudioRequest;

namespace {

class GameSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::SetCurrent(engine::Prefs::InMemory());
        recorder = &engine::Audio::UseRecording();
    }
    GameSound* MakePlayer() {
        engine::GameObject* go = engine::Instantiate(engine::Resources::Load("Prefab/GameSound"));
        return go ? go->GetComponent<GameSound>() : nullptr;
    }
    void MakeGameInstance() { engine::GameObject::Create("GameInstance")->AddComponent<GameInstance>(); }
    std::vector<std::string> Stops() const {
        std::vector<std::string> out;
        for (auto& r : recorder->Requests())
            if (r.kind == AudioRequest::Kind::Stop) out.push_back(r.clip);
        return out;
    }

    // Declared before the world, so it is destroyed after it and still captures what the world
    // logs while closing.
    engine::LogCapture log;
    engine::World world;
    // Belongs to engine::Audio, so it has to be taken again after each call of UseRecording.
    engine::RecordingAudioBackend* recorder = nullptr;
};

TEST_F(GameSoundTest, EffectsFollowBothSwitches) {
    struct Case {
        const char* name;
        // The audio setting counts in any case, while the sound switch counts only when a
        // GameInstance exists. That is why the third case plays although its switch is off.
        bool audioOption, soundSwitch, gameInstance, plays;
    } cases[] = {
        {"all on", true, true, true, true},
        {"sound switch off", true, false, true, false},
        {"sound switch off, no game state", true, false, false, true},
        {"audio setting off", false, true, true, false},
        {"audio setting off, no game state", false, true, false, false},
    };
    for (auto& c : cases) {
        // A world for each case takes its player away at the end of the pass. With the old player
        // still registered, the next one would remove itself as a second.
        engine::World caseWorld;
        engine::Prefs::SetCurrent(engine::Prefs::InMemory());
        recorder = &engine::Audio::UseRecording();
        GameOption::SetAudio(c.audioOption);
        PlayerSaver::SaveBool(PlayerSaver::SOUND, c.soundSwitch);
        if (c.gameInstance) MakeGameInstance();
        GameSound* player = MakePlayer();
        ASSERT_NE(player, nullptr) << log.Text();
        // The switch is read the same way with or without a GameInstance; the difference shows
        // only when something is played.
        EXPECT_EQ(player->canPlayOnShot, c.soundSwitch) << c.name;
        player->PlayOneShot("Sound/handgun");
        player->PlayOneShot("Sound/handgun");  // effects overlap
        EXPECT_EQ(recorder->Played().size(), c.plays ? 2u : 0u) << c.name;
    }
}

TEST_F(GameSoundTest, BackgroundMusicStartsKeepsAndStops) {
    MakeGameInstance();
    GameSound* player = MakePlayer();
    ASSERT_NE(player, nullptr);
    player->PlayBacksound("Sound/Bgm", true);
    ASSERT_EQ(recorder->Played(), std::vector<std::string>{"Sound/Bgm"});
    EXPECT_TRUE(recorder->Requests()[0].loop);

    // Asking again for the music that plays neither restarts nor stops it.
    player->PlayBacksound("Sound/Bgm", true);
    // The list still holds just the first play request, so the repeated call sent nothing to the
    // backend.
    EXPECT_EQ(recorder->Requests().size(), 1u);
    EXPECT_TRUE(player->audioSource->IsPlaying());

    // Switching music starts the new tune in place of the old.
    player->PlayBacksound("Sound/Challenge", true);
    EXPECT_EQ(recorder->Played(), (std::vector<std::string>{"Sound/Bgm", "Sound/Challenge"}));
    // Both tunes were started, but one is left playing, so the old one was replaced and not mixed
    // with the new.
    ASSERT_EQ(recorder->Playing().size(), 1u);
    EXPECT_EQ(recorder->Playing()[0].clip, "Sound/Challenge");

    // The game-over panel: another name with canPlay false stops the music.
    player->PlayBacksound("Sound/GameOver", false);
    EXPECT_TRUE(recorder->Playing().empty());
    EXPECT_EQ(player->audioSource->Clip(), nullptr);
    // Stopping the music does not play the named clip; the game-over sound is a separate effect.
    player->PlayOneShot("Sound/GameOver");
    EXPECT_EQ(recorder->Played().back(), "Sound/GameOver");
}

TEST_F(GameSoundTest, MusicSwitchAndSettingGateTheMusic) {
    MakeGameInstance();
    GameSound* player = MakePlayer();
    player->PlayBacksound("Sound/Bgm", true);

    // The switch turned off, then another tune asked for: the music stops.
    player->canPlayBackGround = false;
    player->PlayBacksound("Sound/Challenge", true);
    EXPECT_TRUE(recorder->Playing().empty());
    EXPECT_EQ(Stops(), std::vector<std::string>{"Sound/Bgm"});
    // With the switch off even the earlier tune is not started again, so the number of plays stays
    // at one.
    player->PlayBacksound("Sound/Bgm", true);
    EXPECT_EQ(recorder->Played().size(), 1u);

    // The same name with canPlay false stops what plays (the menus' toggle).
    player->canPlayBackGround = true;
    player->PlayBacksound("Sound/Bgm", true);
    player->PlayBacksound("Sound/Bgm", false);
    EXPECT_TRUE(recorder->Playing().empty());

    // With the music setting off, nothing is touched at all.
    player->PlayBacksound("Sound/Bgm", true);
    GameOption::SetMusic(false);
    size_t before = recorder->Requests().size();
    player->PlayBacksound("Sound/Challenge", true);
    player->PlayBacksound("Sound/GameOver", false);
    EXPECT_EQ(recorder->Requests().size(), before);
    // The tune started before the setting went off keeps playing, since both calls return without
    // a request.
    EXPECT_EQ(recorder->Playing().size(), 1u);

    // A direct stop is not held back by the music setting and also clears the clip.
    player->StopBackGround();
    EXPECT_TRUE(recorder->Playing().empty());
    EXPECT_EQ(player->audioSource->Clip(), nullptr);
}

// Four switches reach the music. "music" (GameOption) off: the game's music calls do
// nothing. "MUSIC" (the menus' button) off: they stop the music. The mixer's "mute" and
// "musicvolume" (the settings panel) leave it playing and set what is heard.
TEST_F(GameSoundTest, WhichMusicSwitchWins) {
    struct Case {
        const char* name;
        bool music, MUSIC, mute;
        float musicvolume;
        bool plays;
        float heard;
    } cases[] = {
        {"all on", true, true, false, 1, true, 1},
        {"half volume", true, true, false, 0.5f, true, 0.5f},
        {"muted: plays unheard", true, true, true, 1, true, 0},
        {"volume 0: plays unheard", true, true, false, 0, true, 0},
        {"button off", true, false, false, 1, false, 0},
        {"setting off", false, true, false, 1, false, 0},
        {"setting and button off, muted", false, false, true, 0.5f, false, 0},
    };
    MakeGameInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Prefs& prefs = engine::Prefs::Current();
        GameOption::SetMusic(c.music);
        PlayerSaver::SaveBool(PlayerSaver::MUSIC, c.MUSIC);
        prefs.SetInt("mute", c.mute ? 1 : 0);
        prefs.SetFloat("musicvolume", c.musicvolume);
        engine::AudioMix::Load(prefs);
        recorder->Clear();
        GameSound* player = MakePlayer();
        player->PlayBacksound("Sound/Bgm", true);
        world.Step(1.0f / 120);
        const std::vector<AudioRequest> playing = recorder->Playing();
        ASSERT_EQ(playing.size(), c.plays ? 1u : 0u);
        if (c.plays) {
            float heard = playing[0].volume;
            for (const AudioRequest& r : recorder->Requests())
                if (r.kind == AudioRequest::Kind::Volume && r.voice == playing[0].voice) heard = r.volume;
            EXPECT_FLOAT_EQ(heard, c.heard);
        }
        engine::Destroy(&player->gameObject());
        world.Step(1.0f / 120);
    }
    engine::AudioMix::SetMuted(false);
    engine::AudioMix::SetVolume(engine::AudioGroup::Music, 1);
}

TEST_F(GameSoundTest, NoMusicWithoutTheGameState) {
    // No GameInstance is made here, and without one a request for music sends nothing to the
    // backend.
    GameSound* player = MakePlayer();
    player->PlayBacksound("Sound/Bgm", true);
    EXPECT_TRUE(recorder->Requests().empty());
}

TEST_F(GameSoundTest, SwitchesAreReadFromTheSavedKeysOnCreation) {
    PlayerSaver::SaveBool(PlayerSaver::MUSIC, false);
    PlayerSaver::SaveInt(PlayerSaver::SOUND, 2);  // any non-zero is on
    GameSound* player = MakePlayer();
    EXPECT_FALSE(player->canPlayBackGround);
    EXPECT_TRUE(player->canPlayOnShot);
}

TEST_F(GameSoundTest, SecondPlayerRemovesItsWholeObject) {
    GameSound* first = MakePlayer();
    GameSound* second = MakePlayer();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GameSound::Instance, first);
    // The second player is still there to be inspected, because its object is only marked and goes
    // away with the next step.
    ASSERT_NE(second, nullptr);
    // The reference turns empty once the object is gone, where a plain pointer would be left
    // dangling.
    engine::Ref<engine::GameObject> secondObject(&second->gameObject());
    EXPECT_TRUE(secondObject->IsDestroying());
    world.Step(1.0f / 60);
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(GameSound::Instance, first);

    // Once the first is gone, the next one registers.
    engine::Destroy(&first->gameObject());
    world.Step(1.0f / 60);
    // Destroying the registered player clears Instance, which makes room for the third.
    EXPECT_EQ(GameSound::Instance, nullptr);
    GameSound* third = MakePlayer();
    EXPECT_EQ(GameSound::Instance, third);
}

TEST_F(GameSoundTest, ClipsAreCachedAndMissingOnesRetried) {
    // The player now loads from a temporary asset folder, so the prefab has to be copied there too
    // before MakePlayer can work.
    TestAssets assets;
    std::filesystem::create_directories(assets.root / "Sound");
    std::filesystem::copy_file(std::string(ZAN_SOURCE_DIR) + "/assets/Sound/button.ogg",
                               assets.root / "Sound/click.ogg");
    std::filesystem::create_directories(assets.root / "Prefab");
    std::filesystem::copy_file(std::string(ZAN_SOURCE_DIR) + "/assets/Prefab/GameSound.json",
                               assets.root / "Prefab/GameSound.json");
    GameSound* player = MakePlayer();
    ASSERT_NE(player, nullptr) << log.Text();

    auto clip = player->LoadAudioClip("Sound/click");
    ASSERT_NE(clip, nullptr);
    // The second call does not go to the file: it is gone, and the clip still comes.
    std::filesystem::remove(assets.root / "Sound/click.ogg");
    // The same pointer comes back, so this is the stored clip and not a second load.
    EXPECT_EQ(player->LoadAudioClip("Sound/click"), clip);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();

    // A missing clip: one line each time, nothing played, nothing cached.
    player->PlayOneShot("Sound/nothing");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << log.Text();
    EXPECT_TRUE(log.Contains("Sound/nothing"));
    EXPECT_TRUE(recorder->Requests().empty());
    // Get looks only among the clips already held, while LoadAudioClip also goes to the file.
    EXPECT_EQ(player->Get("Sound/nothing"), nullptr);
    EXPECT_EQ(player->sounds.count("Sound/nothing"), 0u);
    std::filesystem::copy_file(std::string(ZAN_SOURCE_DIR) + "/assets/Sound/button.ogg",
                               assets.root / "Sound/nothing.ogg");
    // The failed attempt was not remembered, so the clip loads once its file exists.
    EXPECT_NE(player->LoadAudioClip("Sound/nothing"), nullptr);

    // Add keeps the first clip under a key and ignores an empty one.
    player->Add("Sound/click", player->Get("Sound/nothing"));
    player->Add("Sound/empty", nullptr);
    EXPECT_EQ(player->Get("Sound/click"), clip);
    EXPECT_EQ(player->sounds.count("Sound/empty"), 0u);
}

TEST_F(GameSoundTest, PlayAtPointIsGatedByTheAudioSettingOnly) {
    MakeGameInstance();
    GameSound* player = MakePlayer();
    // Effects through PlayOneShot obey this switch, but sounds at a point ignore it and follow the
    // audio setting.
    player->canPlayOnShot = false;
    player->PlayAtPoint("Sound/useBoom", engine::Vec3{5.4f, 0, 0});
    player->PlayAtPoint(player->LoadAudioClip("Sound/BowiExpole"), engine::Vec3{-2.7f, 1, 0});
    ASSERT_EQ(recorder->Played(), (std::vector<std::string>{"Sound/useBoom", "Sound/BowiExpole"}));
    // The pan follows x with 5.4 as the full right: 5.4 / 5.4 = 1 and -2.7 / 5.4 = -0.5.
    EXPECT_FLOAT_EQ(recorder->Requests()[0].pan, 1.0f);
    EXPECT_FLOAT_EQ(recorder->Requests()[1].pan, -0.5f);

    GameOption::SetAudio(false);
    player->PlayAtPoint("Sound/useBoom", engine::Vec3{});
    EXPECT_EQ(recorder->Played().size(), 2u);
}

// Every clip the game asks for by path: present, decodable, audible, below clipping,
// starting at once, and (but for the music, whose ends are its loop point) opening and
// closing on a fade rather than a click.
TEST(GameSoundClips, EveryPathOfTheGameIsAGoodClip) {
    engine::LogCapture log;
    struct Case {
        const char* path;
        bool music;
    } cases[] = {
        {"Sound/Bgm", true},
        {"Sound/Challenge", true},
        {"Sound/GameOver", false},
        {"Sound/ScoreTally", false},
        {"Sound/button", false},
        {"Sound/handgun", false},
        {"Sound/ShotGun", false},
        {"Sound/Awm", false},
        {"Sound/Kar98", false},
        {"Sound/win94", false},
        {"Sound/M16", false},
        {"Sound/Thomsonsubmachinegun", false},
        {"Sound/GatlingGun", false},
        {"Sound/BullDown", false},
        {"Sound/OpenBox", false},
        {"Sound/changeGun", false},
        {"Sound/UseLaser", false},
        {"Sound/useBoom", false},
        {"Sound/usBull", false},
        {"Sound/endSmash_new", false},
        {"Sound/wornhit", false},
        {"Sound/BowiExpole", false},
        {"Sound/TargetBurst", false},
        {"Sound/Cool", false},
        {"Sound/Good", false},
        {"Sound/Great", false},
        {"Sound/Godlike", false},
        {"Sound/Unbelievable", false},
    };
    const float kCeiling = std::pow(10.0f, -1.0f / 20);  // -1 dBFS
    for (auto& c : cases) {
        auto clip = engine::AudioClip::Load(c.path);
        ASSERT_NE(clip, nullptr) << c.path << "\n" << log.Text();
        float peak = clip->Peak();
        EXPECT_LE(peak, kCeiling) << c.path;
        EXPECT_GT(peak, 0.1f) << c.path;  // louder than -20 dBFS somewhere
        if (c.music) {
            EXPECT_GE(clip->length(), 32.0) << c.path;
            // The loop point joins without a jump.
            auto& s = clip->samples();
            for (size_t ch = 0; ch < 2; ++ch)
                EXPECT_LT(std::abs(s[ch] - s[s.size() - 2 + ch]), 0.02 * 32768) << c.path;
        } else {
            EXPECT_GE(clip->length(), 0.05) << c.path;
            EXPECT_LE(clip->length(), 1.0) << c.path;
            auto& s = clip->samples();
            for (size_t ch = 0; ch < 2; ++ch) {
                EXPECT_LT(std::abs(s[ch]), 0.02 * 32768) << c.path << " starts with a click";
                EXPECT_LT(std::abs(s[s.size() - 2 + ch]), 0.02 * 32768) << c.path << " ends with a click";
            }
        }
        // Heard within 10 ms: something at least 40 dB under the peak by then.
        auto& s = clip->samples();
        size_t first = 0;
        while (first < s.size() && std::abs(s[first] / 32768.0f) < peak / 100) ++first;
        EXPECT_LT(first / 2, engine::AudioClip::kRate / 100u) << c.path;
    }
}

// Where the game-over sting changes note, a step in its pitch or loudness clicks: a
// burst far above the notes (they end by 2.5 kHz). Above 6 kHz every 10 ms of it stays
// near the encoder's floor (about -99 dBFS); the clicks rose to -84.
TEST(GameSoundClips, TheGameOverStingChangesNoteWithoutAClick) {
    auto clip = engine::AudioClip::Load("Sound/GameOver");
    ASSERT_NE(clip, nullptr);
    // Four RBJ high-passes at 6 kHz (Q 0.707), on the left channel.
    const double w = 2 * 3.14159265358979 * 6000 / engine::AudioClip::kRate,
                 alpha = std::sin(w) / (2 * 0.7071);
    const double a0 = 1 + alpha, b0 = (1 + std::cos(w)) / 2 / a0, b1 = -(1 + std::cos(w)) / a0, b2 = b0,
                 a1 = -2 * std::cos(w) / a0, a2 = (1 - alpha) / a0;
    std::vector<double> x;
    for (size_t i = 0; i < clip->samples().size(); i += 2) x.push_back(clip->samples()[i] / 32768.0);
    for (int pass = 0; pass < 4; ++pass) {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (double& v : x) {
            const double y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1, x1 = v, y2 = y1, y1 = y, v = y;
        }
    }
    const size_t window = engine::AudioClip::kRate / 100;
    double loudest = 0;
    for (size_t at = 0; at + window <= x.size(); at += window / 2) {
        double sum = 0;
        for (size_t i = at; i < at + window; ++i) sum += x[i] * x[i];
        loudest = std::max(loudest, std::sqrt(sum / window));
    }
    EXPECT_LT(20 * std::log10(loudest + 1e-12), -92.0) << "dBFS above 6 kHz in the loudest 10 ms";
}

}  // namespace
