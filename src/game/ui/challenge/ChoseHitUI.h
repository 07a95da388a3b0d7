#pragma once

#include "engine/render/Sprite.h"
#include "game/ui/challenge/BaseUI.h"

#include <functional>
#include <string>
#include <vector>

namespace zantrope {

class ChoseHitRule;

// The ChoseHit HUD: the goal kind's picture and the broken/required counter.
class ChoseHitUI : public BaseUI {
public:
    Ref<ChoseHitRule> rule;                  // not set, not read
    std::vector<engine::SpriteRef> bootles;  // bottle kind k's picture at k - 1
    ImageRef TagImage;
    TextRef tagText;
    std::string desText = "Hit_the_goal";  // not read
    // One slot per goal kind (a picture and its count on a pill), TagImage and tagText
    // being the first; a row with several goal kinds shows them all.
    std::vector<ImageRef> goalImages;
    std::vector<TextRef> goalTexts;

    struct Goal {
        int kind = 0;
        int broken = 0;
        int required = 0;
    };

    static constexpr const char* GoalKey = "Hit_the_goal";
    // The goal picture blinks: 0.3 s fades, six yoyo loops, ending visible.
    static constexpr float BlinkSeconds = 0.3f;
    static constexpr int BlinkLoops = 6;

    ChoseHitUI() = default;
    ChoseHitUI(const ChoseHitUI&) = default;

    void Start() override;

    // False (logged) for a kind with no picture: a data error of the level row.
    bool SetTagImage(int type);
    void SetTagText(int fin, int all);
    void MissAnim(std::function<void()> over);
    // Every goal kind's picture and broken/required count, in the row's order; the
    // slots beyond them are hidden. False (logged) for a kind with no picture or more
    // kinds than slots.
    bool ShowGoals(const std::vector<Goal>& goals);

private:
    // Bottle kind k's picture; null (logged) outside the list.
    const engine::SpriteRef* Picture(int type);
};

}  // namespace zantrope
