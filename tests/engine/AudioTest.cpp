#include "TestAssets.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMix.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/private/MixerAudioBackend.h"
#include "engine/audio/private/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <SDL.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Appends the lowest `bytes` bytes of `v`, low byte first, which is the order WAV uses, whatever
// the byte order of the machine. With v = 0x1234 and 2 bytes it adds 0x34 and then 0x12.
void Put(std::string& s, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A 16-bit PCM WAV of a 440 Hz tone; `declaredExtra` claims more data than is there.
std::string Wav(int rate, int channels, double seconds, uint32_t declaredExtra = 0) {
    uint32_t frames = static_cast<uint32_t>(rate * seconds);
    // Two bytes per sample: half a second of mono at 22050 Hz is 11025 frames and 22050 bytes.
    uint32_t data = frames * static_cast<uint32_t>(channels) * 2;
    std::string s = "RIFF";
    // The RIFF size counts what follows it: 4 bytes for WAVE, 24 for the whole fmt chunk and 8 for
    // the data chunk's header make 36, and then the samples.
    Put(s, 36 + data + declaredExtra, 4);
    s += "WAVEfmt ";
    // The fmt chunk has 16 bytes, in a fixed order: format 1 (PCM), channels, frames per second,
    // bytes per second, bytes per frame and bits per sample.
    Put(s, 16, 4);
    Put(s, 1, 2);
    Put(s, static_cast<uint32_t>(channels), 2);
    Put(s, static_cast<uint32_t>(rate), 4);
    Put(s, static_cast<uint32_t>(rate * channels * 2), 4);
    Put(s, static_cast<uint32_t>(channels * 2), 2);
    Put(s, 16, 2);
    s += "data";
    // The extra is added to the sizes in the header but never written, so with 4000 the file ends
    // 4000 bytes before its header says.
    Put(s, data + declaredExtra, 4);
    // Each channel gets the same sample. The tone peaks at about 16000 of 32767, or 0.49, well
    // clear of the 0.1 the decoding test asks for.
    for (uint32_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            Put(s, static_cast<uint16_t>(static_cast<int16_t>(16000 * std::sin(2 * M_PI * 440 * f / rate))),
                2);
    return s;
}

// Reads in binary mode so that no byte is translated. A file that cannot be opened gives an empty
// string and no error, so callers have to notice that themselves.
std::string ShippedBytes(const std::string& relative) {
    std::ifstream in(std::string(ZAN_SOURCE_DIR) + "/assets/" + relative, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override { recorder = &Audio::UseRecording(); }
    // Runs before the fixture's members are destroyed, so the world is still there while the
    // backend is changed.
    void TearDown() override { Audio::SetBackend(nullptr); }
    void Frames(int n, float seconds = 1.0f / 60) { world.RunFrames(n, seconds); }

    // Declared first, so it is made before the world and the assets and destroyed after them, and
    // can catch what they log in between.
    LogCapture log;
    World world;
    TestAssets assets;
    RecordingAudioBackend* recorder = nullptr;
};

TEST_F(AudioTest, ClipsDecodeToOneFormatWhateverTheirLayout) {
    struct Case {
        const char* file;
        std::string bytes;
        // -1 means the length is not known here, and the length check is skipped.
        double seconds;
    } cases[] = {
        {"Sound/mono22k.wav", Wav(22050, 1, 0.5), 0.5},
        {"Sound/stereo48k.wav", Wav(48000, 2, 0.25), 0.25},
        {"Sound/shipped.ogg", ShippedBytes("Sound/button.ogg"), -1},
    };
    for (auto& c : cases) {
        assets.Write(c.file, c.bytes);
        std::string path = std::string(c.file).substr(0, std::string(c.file).rfind('.'));
        auto clip = AudioClip::Load(path);  // found without its extension
        ASSERT_NE(clip, nullptr) << c.file << "\n" << log.Text();
        EXPECT_EQ(clip->path(), path);
        // Samples of all channels share one list, so a remainder would mean a frame cut in the
        // middle.
        EXPECT_EQ(clip->samples().size() % AudioClip::kChannels, 0u);
        if (c.seconds > 0) {
            EXPECT_NEAR(clip->length(), c.seconds, 0.002) << c.file;
        }
        // A decoder that gave silence of the right length would pass the checks above but not this
        // one.
        EXPECT_GT(clip->Peak(), 0.1f) << c.file;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Text();
}

// Ogg's page checksum, to mend a page after changing its header.
void ResealOggPage(std::string& bytes, size_t at, size_t size) {
    for (int i = 22; i < 26; ++i) bytes[at + i] = 0;
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i) {
        crc ^= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << 24;
        for (int b = 0; b < 8; ++b) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    for (int i = 0; i < 4; ++i) bytes[at + 22 + i] = static_cast<char>(crc >> (8 * i));
}

// Many encoders never set the end-of-stream flag: a file whose pages are all whole and
// sound is complete, and decodes to the same sound as with the flag.
TEST_F(AudioTest, AnOggWithoutItsEndFlagIsStillWhole) {
    std::string ogg = ShippedBytes("Sound/button.ogg");
    std::string unflagged = ogg;
    size_t at = 0, last = 0, lastSize = 0;
    while (at + 27 <= unflagged.size()) {
        size_t segments = static_cast<uint8_t>(unflagged[at + 26]), body = 0;
        for (size_t i = 0; i < segments; ++i) body += static_cast<uint8_t>(unflagged[at + 27 + i]);
        last = at;
        lastSize = 27 + segments + body;
        at += lastSize;
    }
    ASSERT_EQ(at, unflagged.size());
    ASSERT_TRUE(unflagged[last + 5] & 0x04) << "the shipped clip closes its stream";
    unflagged[last + 5] = static_cast<char>(unflagged[last + 5] & ~0x04);
    ResealOggPage(unflagged, last, lastSize);
    assets.Write("Sound/flagged.ogg", ogg);
    assets.Write("Sound/unflagged.ogg", unflagged);
    auto flagged = AudioClip::Load("Sound/flagged");
    auto open = AudioClip::Load("Sound/unflagged");
    ASSERT_NE(flagged, nullptr);
    ASSERT_NE(open, nullptr) << log.Text();
    ASSERT_EQ(open->samples().size(), flagged->samples().size());
    // The same length; only the last page's overlap may be mixed a little differently.
    auto [a, b] =
        std::mismatch(flagged->samples().begin(), flagged->samples().end(), open->samples().begin());
    EXPECT_GE(a - flagged->samples().begin(), static_cast<long>(flagged->samples().size() / 2));
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Text();
}

TEST_F(AudioTest, BadClipLogsOneLineNamingItAndPlaysNothing) {
    std::string ogg = ShippedBytes("Sound/handgun.ogg");
    ASSERT_GT(ogg.size(), 1000u);
    std::string damaged = ogg;
    // Past the headers: the damage is in the sound data.
    for (size_t i = damaged.size() * 7 / 8; i < damaged.size() * 7 / 8 + 64; ++i)
        damaged[i] = static_cast<char>(i * 7);
    struct Case {
        const char* name;
        const char* file;  // null: no file at all
        std::string bytes;
        const char* says = "";
    } cases[] = {
        {"missing", nullptr, ""},
        {"empty", "Sound/empty.wav", ""},
        {"garbage", "Sound/garbage.ogg", std::string(500, 'x')},
        {"truncated WAV", "Sound/cut.wav", Wav(22050, 1, 0.2, 4000)},
        {"truncated OGG", "Sound/cutshort.ogg", ogg.substr(0, ogg.size() / 2)},
        {"damaged OGG", "Sound/damaged.ogg", damaged},
        {"WAV with no sound", "Sound/silent.wav", Wav(22050, 1, 0), "holds no sound"},
        {"WAV claiming gigabytes", "Sound/huge.wav", Wav(22050, 1, 0.01, 0xB6000000u), "claims"},
        {"WAV too short for one sample", "Sound/blip.wav", Wav(262145, 1, 4.5 / 262145), "holds no sound"},
    };
    for (auto& c : cases) {
        std::string path =
            c.file ? std::string(c.file).substr(0, std::string(c.file).rfind('.')) : "Sound/none";
        if (c.file) assets.Write(c.file, c.bytes);
        log.Clear();
        auto* source = world.CreateObject("speaker")->AddComponent<AudioSource>();
        source->SetClip(AudioClip::Load(path));
        source->Play();
        EXPECT_EQ(source->Clip(), nullptr) << c.name;
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.name << "\n" << log.Text();
        EXPECT_TRUE(log.Contains(path)) << c.name << "\n" << log.Text();
        EXPECT_TRUE(log.Contains(c.says)) << c.name << "\n" << log.Text();
        EXPECT_TRUE(recorder->Requests().empty()) << c.name;
    }
}

TEST_F(AudioTest, SourcePlaysLoopsOverlapsAndFallsSilentWhenDisabled) {
    assets.Write("Sound/tone.wav", Wav(44100, 1, 0.5));
    auto clip = AudioClip::Load("Sound/tone");
    ASSERT_NE(clip, nullptr);
    GameObject* go = world.CreateObject("speaker");
    auto* source = go->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->loop = true;
    source->volume = 0.5f;
    source->Play();
    source->PlayOneShot(clip, 0.5f);
    source->PlayOneShot(clip);
    auto playing = recorder->Playing();
    ASSERT_EQ(playing.size(), 3u);
    EXPECT_TRUE(playing[0].loop);
    EXPECT_FLOAT_EQ(playing[0].volume, 0.5f);
    EXPECT_FALSE(playing[1].loop);
    // The one-shot's own scale is multiplied by the source's volume: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(playing[1].volume, 0.25f);

    // One-shots end with their clip; the loop goes on.
    Frames(40);
    // 40 frames of 1/60 s are about 0.67 s, longer than the 0.5 s clip, so both one-shots are over
    // and the loop is left.
    EXPECT_EQ(recorder->Playing().size(), 1u);
    EXPECT_TRUE(source->IsPlaying());

    // Muting reaches the sound already playing.
    source->mute = true;
    // `mute` is a plain field, so the change needs a frame to reach the backend.
    Frames(1);
    EXPECT_FLOAT_EQ(recorder->Playing()[0].volume, 0.0f);

    // No frame is run after this, so switching the object off must stop its sound at once.
    go->SetActive(false);
    EXPECT_TRUE(recorder->Playing().empty());
    EXPECT_EQ(recorder->Requests().back().kind, AudioRequest::Kind::Stop);
}

// The recorder's mixdown is what the game's sound checks listen to: it has to follow
// each voice's start, end, volume, pause and stop.
TEST_F(AudioTest, MixdownFollowsEachVoiceThroughVolumePauseAndStop) {
    assets.Write("Sound/tone.wav", Wav(44100, 1, 0.5));
    auto clip = AudioClip::Load("Sound/tone");
    ASSERT_NE(clip, nullptr);
    const double t0 = Time::unscaledTime;
    AudioVoice once = recorder->Play(clip, PlayParams{false, 0.5f, 0});
    AudioVoice looped = recorder->Play(clip, PlayParams{true, 1, 0});
    Frames(60);  // 1 s
    recorder->SetPaused(looped, true);
    Frames(30);
    recorder->SetPaused(looped, false);
    recorder->SetVolume(looped, 0.25f);
    Frames(30);
    recorder->Stop(looped);
    Frames(30);
    const int rate = 8000;
    auto rms = [&](double from, double to, AudioVoice voice) {
        auto mix = recorder->Mixdown(t0 + from, t0 + to, rate,
                                     [voice](const AudioRequest& r) { return r.voice == voice; });
        double sum = 0;
        for (float v : mix) sum += double(v) * v;
        return mix.empty() ? 0.0 : std::sqrt(sum / mix.size());
    };
    const double tone = 16000.0 / 32768 / std::sqrt(2.0);
    struct Case {
        const char* what;
        AudioVoice voice;
        double from, to, level;
    } cases[] = {
        {"one-shot while its clip lasts", once, 0.05, 0.45, 0.5 * tone},
        {"one-shot after its clip", once, 0.55, 2.4, 0},
        {"loop past its clip's length", looped, 0.55, 0.95, tone},
        {"loop held", looped, 1.05, 1.45, 0},
        {"loop at its new volume", looped, 1.55, 1.95, 0.25 * tone},
        {"loop stopped", looped, 2.05, 2.45, 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(rms(c.from, c.to, c.voice), c.level, 0.01) << c.what;
    // Both voices together add up.
    auto both = recorder->Mixdown(t0 + 0.05, t0 + 0.45, rate);
    double sum = 0;
    for (float v : both) sum += double(v) * v;
    EXPECT_NEAR(std::sqrt(sum / both.size()), 1.5 * tone, 0.01);
}

TEST_F(AudioTest, PlayAtPointPansByScreenPositionAndCleansUp) {
    assets.Write("Sound/tone.wav", Wav(44100, 1, 0.1));
    auto clip = AudioClip::Load("Sound/tone");
    // The expected pans fit x / 5.4 held to -1..1: 2.7 gives 0.5, and 12 is held at 1.
    struct Case {
        float x, pan;
    } cases[] = {{-5.4f, -1}, {0, 0}, {2.7f, 0.5f}, {12, 1}};
    for (auto& c : cases) AudioSource::PlayClipAtPoint(clip, Vec3{c.x, 3, 0});
    auto& requests = recorder->Requests();
    ASSERT_EQ(requests.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_NEAR(requests[i].pan, cases[i].pan, 1e-5) << i;

    // The temporary sources go once their sound is over, even with the game frozen.
    EXPECT_NE(GameObject::Find("One shot audio"), nullptr);
    Time::timeScale = 0;
    // Ten frames of 1/60 s are about 0.17 s of real time, enough for the 0.1 s clip even though
    // game time stands still.
    Frames(10);
    // The time scale is static, so it has to go back to 1 or later tests would run frozen.
    Time::timeScale = 1;
    EXPECT_EQ(GameObject::Find("One shot audio"), nullptr);
}

TEST_F(AudioTest, SourceFieldsComeFromDataFiles) {
    assets.Write("Sound/tone.wav", Wav(44100, 1, 0.1));
    assets.Write("Prefab/jukebox.json", R"({"name": "jukebox", "components": [
        {"type": "AudioSource", "clip": "Sound/tone", "loop": true, "volume": 0.25, "playOnAwake": true}]})");
    ASSERT_NE(Instantiate(Resources::Load("Prefab/jukebox")), nullptr) << log.Text();
    // Nothing here calls Play: playOnAwake starts the sound when the copy is made. Exactly one
    // entry also shows that loading the template itself played nothing.
    ASSERT_EQ(recorder->Played(), std::vector<std::string>{"Sound/tone"});
    EXPECT_TRUE(recorder->Requests()[0].loop);
    EXPECT_FLOAT_EQ(recorder->Requests()[0].volume, 0.25f);
}

TEST_F(AudioTest, DeviceBackendPlaysAndStopsOnTheDummyDriver) {
    std::string error;
    auto device = MixerAudioBackend::Open(error, "dummy");
    // Reset before the skip below, so that the dummy driver is not forced on later tests on either
    // path.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!device) GTEST_SKIP() << "no dummy audio driver: " << error;
    assets.Write("Sound/tone.wav", Wav(44100, 1, 0.5));
    auto clip = AudioClip::Load("Sound/tone");
    AudioVoice looped = device->Play(clip, PlayParams{true, 0.5f, -0.5f});
    AudioVoice once = device->Play(clip, PlayParams{});
    ASSERT_NE(looped, 0u);
    ASSERT_NE(once, 0u);
    EXPECT_NE(looped, once);
    EXPECT_TRUE(device->IsPlaying(looped));
    device->Stop(looped);
    EXPECT_FALSE(device->IsPlaying(looped));
    EXPECT_TRUE(device->IsPlaying(once));
    device->Stop(looped);  // a second stop of an ended voice is harmless
    // Closes the device while `once` has not been stopped, so closing with a voice in use is
    // covered too.
    device.reset();
}

// Long music streams from its file through the one music stream; a second long clip while
// it plays, or a panned one, falls back to a decoded channel so nothing goes unheard.
TEST_F(AudioTest, DeviceBackendStreamsLongClipsAndFallsBackToAChannel) {
    std::string error;
    auto device = MixerAudioBackend::Open(error, "dummy");
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!device) GTEST_SKIP() << "no dummy audio driver: " << error;
    assets.Write("Sound/Bgm.ogg", ShippedBytes("Sound/Bgm.ogg"));
    assets.Write("Sound/Challenge.ogg", ShippedBytes("Sound/Challenge.ogg"));
    auto music = AudioClip::Load("Sound/Bgm");
    auto other = AudioClip::Load("Sound/Challenge");
    ASSERT_NE(music, nullptr) << log.Text();
    ASSERT_NE(other, nullptr) << log.Text();
    ASSERT_TRUE(music->Streams());
    EXPECT_NEAR(music->length(), 32.0, 1.0);

    AudioVoice streamed = device->Play(music, PlayParams{true, 0.5f, 0});
    ASSERT_NE(streamed, 0u);
    AudioVoice decoded = device->Play(other, PlayParams{});
    ASSERT_NE(decoded, 0u);
    AudioVoice panned = device->Play(music, PlayParams{false, 1, 0.5f});
    ASSERT_NE(panned, 0u);
    for (AudioVoice v : {streamed, decoded, panned}) EXPECT_TRUE(device->IsPlaying(v));
    device->SetPaused(streamed, true);
    device->SetVolume(streamed, 0.2f);
    EXPECT_TRUE(device->IsPlaying(streamed));  // held, not over
    device->Stop(decoded);
    EXPECT_TRUE(device->IsPlaying(streamed));
    device->Stop(streamed);
    EXPECT_FALSE(device->IsPlaying(streamed));
    EXPECT_TRUE(device->IsPlaying(panned));

    // The stream is free again: the next long clip takes it, and the old voice stays over.
    AudioVoice next = device->Play(other, PlayParams{});
    ASSERT_NE(next, 0u);
    EXPECT_TRUE(device->IsPlaying(next));
    EXPECT_FALSE(device->IsPlaying(streamed));
    device->Stop(streamed);  // a stale stop leaves the new stream alone
    EXPECT_TRUE(device->IsPlaying(next));
    device.reset();
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Text();
}

// The device is followed through SDL's dummy driver; `unplugged` stands for no output
// device left, which the dummy driver itself cannot be made to report.
class DeviceChangeTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        // The opener below names no driver, so this hint is what makes it open the dummy one.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        // Only installs the opener. The recorder from the base fixture stays the backend until a
        // test calls UseDeviceOrRecording.
        Audio::SetDeviceOpener([this](std::string& error) -> std::unique_ptr<AudioBackend> {
            // Counted before the check below, so failed attempts count as well.
            ++opened;
            if (unplugged) {
                error = "unplugged";
                return nullptr;
            }
            return MixerAudioBackend::Open(error);
        });
    }
    void TearDown() override {
        AudioTest::TearDown();
        // The opener holds a pointer to this fixture, so it must be cleared before the fixture is
        // destroyed.
        Audio::SetDeviceOpener(nullptr);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    // Counts matches rather than lines: text found twice in one line counts as two.
    int InfoLines(const std::string& part) const {
        int n = 0;
        for (size_t at = log.Text().find(part); at != std::string::npos; at = log.Text().find(part, at + 1))
            ++n;
        return n;
    }

    bool unplugged = false;
    int opened = 0;
};

TEST_F(DeviceChangeTest, TheMusicCarriesOnThroughADeviceGoingAndComingBack) {
    Audio::UseDeviceOrRecording();
    // A recorder here means that opening the device failed and sound fell back to it.
    if (Audio::Recording()) GTEST_SKIP() << "no dummy audio driver: " << log.Text();
    assets.Write("Sound/tone.wav", Wav(44100, 1, 0.5));
    auto clip = AudioClip::Load("Sound/tone");
    GameObject* go = world.CreateObject("jukebox");
    auto* music = go->AddComponent<AudioSource>();
    music->SetClip(clip);
    music->loop = true;
    music->mainGroup = AudioGroup::Music;
    music->Play();
    music->PlayOneShot(clip);
    Frames(1);

    // The device goes and another takes over: the loop plays on there.
    Audio::DeviceChanged(AudioDeviceChange::Removed);
    EXPECT_EQ(Audio::Recording(), nullptr);
    // One opening from UseDeviceOrRecording and one after the removal.
    EXPECT_EQ(opened, 2);
    // Checked before a frame has run: the source must already count as playing while its loop
    // moves to the new device.
    EXPECT_TRUE(music->IsPlaying());
    Frames(1);
    EXPECT_TRUE(music->IsPlaying());

    // No device left: silence, said once, and the loop moves to the recorder.
    unplugged = true;
    Audio::DeviceChanged(AudioDeviceChange::Removed);
    // Kept to compare with later, when failed retries must leave this same recorder in place
    // instead of making a fresh one.
    RecordingAudioBackend* silent = Audio::Recording();
    ASSERT_NE(silent, nullptr);
    Frames(1);
    auto playing = silent->Playing();
    ASSERT_EQ(playing.size(), 1u);  // the one-shot in flight was dropped
    EXPECT_TRUE(playing[0].loop);
    EXPECT_EQ(playing[0].clip, "Sound/tone");
    EXPECT_TRUE(music->IsPlaying());
    Audio::DeviceChanged(AudioDeviceChange::Added);  // still nothing to open
    Audio::DeviceChanged(AudioDeviceChange::Removed);
    Frames(1);
    EXPECT_EQ(Audio::Recording(), silent);
    EXPECT_EQ(silent->Played().size(), 1u);  // a failed retry does not restart the music
    // Two more device changes came in with nothing to open, and neither may report the loss again.
    EXPECT_EQ(InfoLines("no audio device (unplugged)"), 1) << log.Text();

    // A device comes back: sound moves to it and the music goes on.
    unplugged = false;
    Audio::DeviceChanged(AudioDeviceChange::Added);
    EXPECT_EQ(Audio::Recording(), nullptr);
    EXPECT_TRUE(log.Contains("audio device back"));
    Frames(1);
    EXPECT_TRUE(music->IsPlaying());
    music->Stop();
    EXPECT_FALSE(music->IsPlaying());
}

TEST_F(DeviceChangeTest, OnlyTheFollowedDeviceReactsAndAStaleVoiceNeverTouchesTheNewBackend) {
    // A recorder set on purpose (tests, headless runs) is not left for a device.
    Audio::DeviceChanged(AudioDeviceChange::Added);
    Audio::DeviceChanged(AudioDeviceChange::Removed);
    // Neither notice may even try the opener while a recorder was chosen on purpose.
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(&Audio::Backend(), recorder);

    // An extra device announced while ours plays (as SDL does when it starts) moves nothing.
    Audio::UseDeviceOrRecording();
    if (Audio::Recording()) GTEST_SKIP() << "no dummy audio driver: " << log.Text();
    Audio::DeviceChanged(AudioDeviceChange::Added);
    EXPECT_EQ(opened, 1);

    // A one-off main sound of the old backend ends with it; stopping it later must not
    // stop what the new backend plays on the same voice number.
    assets.Write("Sound/tone.wav", Wav(44100, 1, 0.5));
    auto clip = AudioClip::Load("Sound/tone");
    auto* once = world.CreateObject("once")->AddComponent<AudioSource>();
    once->SetClip(clip);
    // This source does not loop, unlike the music in the test above, so its sound is not carried
    // over to the next backend.
    once->Play();
    Audio::DeviceChanged(AudioDeviceChange::Removed);
    auto* other = world.CreateObject("other")->AddComponent<AudioSource>();
    other->SetClip(clip);
    other->Play();
    // `once` still remembers a voice from the old backend. If `other` was given the same number,
    // asking about that number alone would wrongly say that `once` is playing.
    EXPECT_FALSE(once->IsPlaying());
    once->Stop();
    EXPECT_TRUE(other->IsPlaying());
}

}  // namespace

TEST(AudioRunTest, TheBackendAndTheMixEndWithTheirWorld) {
    {
        World world;
        Audio::UseRecording().Stop(1);
        AudioMix::SetMuted(true);
        AudioMix::SetVolume(AudioGroup::Music, 0.25f);
    }
    World next;
    ASSERT_NE(Audio::Recording(), nullptr);
    EXPECT_TRUE(Audio::Recording()->Requests().empty()) << "the last world's recorder is still in use";
    EXPECT_FALSE(AudioMix::Muted());
    EXPECT_EQ(AudioMix::Volume(AudioGroup::Music), 1.0f);
}
