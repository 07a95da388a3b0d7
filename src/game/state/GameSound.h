#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <map>
#include <memory>
#include <string>

namespace engine {
class AudioClip;
}

namespace zantrope {

// The game's one sound player: background music on its object's audio source and
// effects played over it, each clip loaded by resource path on first use and kept.
class GameSound : public engine::Component {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    // The registered player; null when there is none.
    static GameSound* Instance;

    engine::Ref<engine::AudioSource> audioSource;
    std::map<std::string, Clip> sounds;
    bool canPlayOnShot = true;      // the effects switch, "SOUND"
    bool canPlayBackGround = true;  // the music switch, "MUSIC"

    GameSound() = default;
    GameSound(const GameSound& other) : Component(other) {}
    ~GameSound() override;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Starts, keeps or stops the looping music; asking again for what plays keeps it.
    void PlayBacksound(const std::string& name, bool canPlay);
    void StopBackGround();
    void PlayOneShot(const std::string& name);
    void PlayAtPoint(const std::string& name, engine::Vec3 position);
    void PlayAtPoint(Clip clip, engine::Vec3 position);
    // The cached clip, loaded on first use; a path with no clip is not cached.
    Clip LoadAudioClip(const std::string& path);
    Clip Get(const std::string& key) const;
    // Stores only a clip, and only under a key that has none yet.
    void Add(const std::string& key, Clip value);

private:
    // Music asked for while its file was still arriving (engine::Resources::Arriving).
    std::string arrivingMusic;
};

}  // namespace zantrope
