#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/state/DateManager.h"
#include "game/state/Names.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace zantrope {

class ChallengeUI;

// One level of the challenge list: its mode picture, a lock until it is unlocked and a mark
// once passed. A press opens the level pop-up, or while locked says so.
class ItemChallenge : public engine::Component {
public:
    Specailmodeconfig config;
    int number = 0;  // its place in the chapter, shown on the face
    engine::Ref<engine::Image> imageButton;
    engine::Ref<engine::Image> pass;
    engine::Ref<engine::GameObject> imageLock;
    engine::Ref<engine::Text> label;
    std::vector<engine::SpriteRef> imageType, imagePassType;
    std::vector<engine::SpriteRef> sprites;  // bottle pictures by kind - 1
    engine::Ref<ChallengeUI> challengeUI;
    std::shared_ptr<const DateManager> date;

    static constexpr const char* ChallengeScene = Scenes::Challenge;
    static constexpr const char* LockedToast = "Level_not_unlocked";

    void Start() override;
    void Initialized();
    // The button's press: the pop-up, or the toast while the lock is shown.
    void Press();
    void StartChallenge();
    void UnLockChallenge();
    void unLock();
    static std::string SwitchDes(int type);
    // First decimal digit of the stageID.
    static int ModeDigit(int stageID);
};

}  // namespace zantrope
