/*
 * Plays the looping music and the one-shot effects through one registered object. Awake settles
 * which object that is and finds or adds its audio source. PlayBacksound starts music at once or,
 * if its file is still arriving, leaves the name for Update to retry. Clips requested by path go
 * through the cache in LoadAudioClip.
 */
#include "game/state/GameSound.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/RunState.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "game/state/GameInstance.h"
#include "game/state/GameOption.h"
#include "game/state/PlayerSaver.h"

namespace zantrope {

GameSound* GameSound::Instance = nullptr;
[[maybe_unused]] const bool kSoundEndsWithTheWorld =
    (engine::AddRunResetHook([] { GameSound::Instance = nullptr; }), true);

GameSound::~GameSound() {
    if (Instance == this) Instance = nullptr;
}

void GameSound::Awake() {
    // A second player removes its whole object, unless the registered one is already being
    // destroyed; then the new one takes over. The old one's OnDestroy finds another pointer and
    // leaves it alone.
    if (Instance && Instance != this && !Instance->IsDestroying()) {
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
    auto* source = GetComponent<engine::AudioSource>();
    if (!source) source = gameObject().AddComponent<engine::AudioSource>();
    audioSource.Reset(source);
    // Its main sound is only ever the music, so the player's music volume governs it.
    source->mainGroup = engine::AudioGroup::Music;
    canPlayBackGround = PlayerSaver::GetBool(PlayerSaver::MUSIC, true);
    canPlayOnShot = PlayerSaver::GetBool(PlayerSaver::SOUND, true);
}

void GameSound::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GameSound::Update() {
    if (arrivingMusic.empty() || engine::Resources::Arriving(arrivingMusic)) return;
    // The name is moved out because PlayBacksound takes a reference and clears arrivingMusic
    // first; passing the member itself would hand it an emptied name.
    std::string name = std::move(arrivingMusic);
    arrivingMusic.clear();
    PlayBacksound(name, true);
}

void GameSound::PlayBacksound(const std::string& name, bool canPlay) {
    // A new request, even one to stop, cancels music still waiting to start.
    arrivingMusic.clear();
    if (!GameOption::Music()) return;
    engine::AudioSource* source = audioSource.Get();
    if (!source) return;
    // The request is a path, so the test is containment: "Sound/Bgm" matches a clip named "Bgm". A
    // match keeps playing, without a restart, or stops if canPlay is false.
    if (const Clip& current = source->Clip(); current && name.find(current->name()) != std::string::npos) {
        if (canPlay) return;
        source->Stop();
        source->SetClip(nullptr);
        return;
    }
    if (canPlay && GameInstance::instance && canPlayBackGround) {
        // Music still downloading starts once it is there; until then the previous stops.
        if (engine::Resources::Arriving(name)) {
            source->Stop();
            source->SetClip(nullptr);
            arrivingMusic = name;
            return;
        }
        source->loop = true;
        source->SetClip(LoadAudioClip(name));
        source->Play();
        return;
    }
    source->Stop();
    source->SetClip(nullptr);
}

void GameSound::StopBackGround() {
    if (engine::AudioSource* source = audioSource.Get()) {
        source->Stop();
        source->SetClip(nullptr);
    }
}

void GameSound::PlayOneShot(const std::string& name) {
    if (!GameOption::Audio()) return;
    // The effects switch counts only while a GameInstance is registered; the user's audio option
    // above counts regardless.
    if (GameInstance::instance && !canPlayOnShot) return;
    if (engine::AudioSource* source = audioSource.Get()) source->PlayOneShot(LoadAudioClip(name));
}

void GameSound::PlayAtPoint(const std::string& name, engine::Vec3 position) {
    Clip clip = LoadAudioClip(name);
    PlayAtPoint(clip, position);
}

void GameSound::PlayAtPoint(Clip clip, engine::Vec3 position) {
    if (!GameOption::Audio()) return;
    engine::AudioSource::PlayClipAtPoint(std::move(clip), position);
}

GameSound::Clip GameSound::LoadAudioClip(const std::string& path) {
    // A failed load gives null, which Add does not store, so the next request for that path tries
    // again.
    if (Clip cached = Get(path)) return cached;
    Clip clip = engine::AudioClip::Load(path);
    Add(path, clip);
    return clip;
}

GameSound::Clip GameSound::Get(const std::string& key) const {
    auto it = sounds.find(key);
    return it == sounds.end() ? nullptr : it->second;
}

void GameSound::Add(const std::string& key, Clip value) {
    if (value && !sounds.contains(key)) sounds.emplace(key, std::move(value));
}

ZAN_REGISTER_COMPONENT(GameSound) {
    type.Method("PlayOneShot", &GameSound::PlayOneShot).Method("StopBackGround", &GameSound::StopBackGround);
}

}  // namespace zantrope
