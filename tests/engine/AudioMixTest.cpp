/*
 * Checks how group volumes, mute and the music pause reach the sounds being played, using a
 * backend that records requests in place of a real device. A test changes AudioMix, plays through
 * an AudioSource, steps the world so that the change is passed on, and reads the requests of a
 * voice. The mix settings are static and outlive a test, so the fixture puts them back and removes
 * the recording backend at the end.
 */
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMix.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/private/RecordingAudioBackend.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

class AudioMixTest : public ::testing::Test {
protected:
    void SetUp() override { rec = &Audio::UseRecording(); }
    void TearDown() override {
        AudioMix::SetVolume(AudioGroup::Music, 1);
        AudioMix::SetVolume(AudioGroup::Effects, 1);
        AudioMix::SetMuted(false);
        AudioMix::SetMusicPaused(false);
        Audio::SetBackend(nullptr);
    }
    // The volume each voice was last set to (or started at).
    float LastVolume(AudioVoice voice) {
        // -1 is no volume a test expects, so a voice without any request cannot pass by chance.
        // The loop runs to the end and lets the latest request win; a Stop does not count as
        // setting a volume.
        float v = -1;
        for (const AudioRequest& r : rec->Requests())
            if (r.voice == voice && r.kind != AudioRequest::Kind::Stop) v = r.volume;
        return v;
    }

    World world;
    RecordingAudioBackend* rec = nullptr;
};

TEST_F(AudioMixTest, MusicAndEffectsFollowTheirOwnVolumesAndMuteSilencesBoth) {
    auto clip = AudioClip::Load("Sound/Bgm");
    ASSERT_TRUE(clip);
    auto* source = GameObject::Create("Player")->AddComponent<AudioSource>();
    source->mainGroup = AudioGroup::Music;
    source->loop = true;
    source->volume = 0.8f;
    source->SetClip(clip);
    AudioMix::SetVolume(AudioGroup::Music, 0.5f);
    source->Play();
    source->PlayOneShot(clip);
    ASSERT_EQ(rec->Requests().size(), 2u);
    AudioVoice music = rec->Requests()[0].voice, effect = rec->Requests()[1].voice;
    // The source's volume times its group's: 0.8 * 0.5 = 0.4 for the music. The one-shot belongs
    // to the effects although the source's main group is Music, so it stays at 0.8 * 1.
    EXPECT_FLOAT_EQ(LastVolume(music), 0.4f);
    EXPECT_FLOAT_EQ(LastVolume(effect), 0.8f);

    // A change reaches sounds already playing on the next frame.
    AudioMix::SetVolume(AudioGroup::Effects, 0.25f);
    world.Step(1.0f / 120);
    EXPECT_FLOAT_EQ(LastVolume(music), 0.4f);
    // 0.8 * 0.25 = 0.2, while the music keeps its 0.4.
    EXPECT_FLOAT_EQ(LastVolume(effect), 0.2f);
    AudioMix::SetMuted(true);
    world.Step(1.0f / 120);
    EXPECT_FLOAT_EQ(LastVolume(music), 0.0f);
    EXPECT_FLOAT_EQ(LastVolume(effect), 0.0f);
    AudioMix::SetMuted(false);
    world.Step(1.0f / 120);
    // Muting leaves the group volumes as they were, so the old level returns without being set
    // again.
    EXPECT_FLOAT_EQ(LastVolume(music), 0.4f);
}

TEST_F(AudioMixTest, TheSettingsAreSavedAndBadStoredValuesAreTamed) {
    auto prefs = Prefs::InMemory();
    AudioMix::SetVolume(AudioGroup::Music, 0.3f);
    AudioMix::SetVolume(AudioGroup::Effects, 0.6f);
    AudioMix::SetMuted(true);
    AudioMix::Save(*prefs);
    // Moved away from the saved values, so that the checks after Load show what was read back.
    AudioMix::SetVolume(AudioGroup::Music, 1);
    AudioMix::SetMuted(false);
    AudioMix::Load(*prefs);
    EXPECT_FLOAT_EQ(AudioMix::Volume(AudioGroup::Music), 0.3f);
    EXPECT_FLOAT_EQ(AudioMix::Volume(AudioGroup::Effects), 0.6f);
    EXPECT_TRUE(AudioMix::Muted());

    // Too large a value is brought down to 1. NaN needs its own handling, since comparisons with
    // it are false and a plain range check lets it through; it also ends up as 1.
    prefs->SetFloat("musicvolume", 7);
    prefs->SetFloat("effectsvolume", std::numeric_limits<float>::quiet_NaN());
    AudioMix::Load(*prefs);
    EXPECT_FLOAT_EQ(AudioMix::Volume(AudioGroup::Music), 1.0f);
    EXPECT_FLOAT_EQ(AudioMix::Volume(AudioGroup::Effects), 1.0f);
    // Mute is still on from the earlier loads, so an empty store must switch it off and not just
    // leave it alone.
    AudioMix::Load(*Prefs::InMemory());  // nothing stored: full and not muted
    EXPECT_FALSE(AudioMix::Muted());
}

TEST_F(AudioMixTest, AwayFromTheWindowTheMusicHoldsAndTheEffectsGoOn) {
    auto clip = AudioClip::Load("Sound/Bgm");
    ASSERT_TRUE(clip);
    auto* source = GameObject::Create("Player")->AddComponent<AudioSource>();
    source->mainGroup = AudioGroup::Music;
    source->loop = true;
    source->SetClip(clip);
    source->Play();
    source->PlayOneShot(clip);
    AudioVoice music = rec->Requests()[0].voice;
    // Keeps the pause and resume requests in order with their voices, so one touching the effect's
    // voice would show up as an extra entry.
    auto kinds = [&] {
        std::vector<std::pair<AudioVoice, AudioRequest::Kind>> out;
        for (const AudioRequest& r : rec->Requests())
            if (r.kind == AudioRequest::Kind::Pause || r.kind == AudioRequest::Kind::Resume)
                out.emplace_back(r.voice, r.kind);
        return out;
    };
    AudioMix::SetMusicPaused(true);
    world.Step(1.0f / 120);
    world.Step(1.0f / 120);  // held once, not every frame
    source->PlayOneShot(clip);
    AudioMix::SetMusicPaused(false);
    world.Step(1.0f / 120);
    using K = AudioRequest::Kind;
    EXPECT_EQ(kinds(), (std::vector<std::pair<AudioVoice, K>>{{music, K::Pause}, {music, K::Resume}}));
    // One Play and two one-shots, the second of them started during the pause.
    EXPECT_EQ(rec->Played().size(), 3u);  // the effect still played while away

    // Music started while away starts held.
    AudioMix::SetMusicPaused(true);
    source->Play();
    // No step is needed: the pause directly follows the start, so the new music is not heard for a
    // frame first.
    EXPECT_EQ(rec->Requests().back().kind, K::Pause);
    AudioMix::SetMusicPaused(false);
}

}  // namespace
}  // namespace engine
