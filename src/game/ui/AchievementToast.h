#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <deque>
#include <string>

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace zantrope {

struct AchievementDef;

// The banner that announces a new achievement over any scene. One lives for the whole
// app (made from its template on the first unlock); unlocks that come together queue.
// It never covers live play: an unlock in a running level waits for the next pause (the
// level card, a score card, a win, loss or game-over panel, the pause panel, the menu),
// and one still up when play resumes goes at once, to come back if it was barely seen.
// It runs on real time, so a frozen pop-up does not hold it up.
class AchievementToast : public engine::Component {
public:
    static constexpr const char* TemplatePath = "Prefab/UI/AchievementToast";
    static AchievementToast* instance;

    engine::Ref<engine::GameObject> box;
    engine::Ref<engine::CanvasGroup> fade;
    engine::Ref<engine::Text> nameText;
    float fadeSeconds = 0.25f;
    float holdSeconds = 2.2f;
    // Up for less than this when play resumes, a banner counts as unread.
    float readSeconds = 0.6f;
    // Where the banner's top hangs on the menu (anchored height on the reference screen):
    // above the title, where the template's place would lie across it.
    float menuTop = 920;

    ~AchievementToast() override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Queues the banner of `def`, making the toast object first when there is none.
    static void Announce(const AchievementDef& def);
    void Queue(std::string name);

    // A level is being played: a rule is running, nothing has paused or frozen it.
    static bool PlayIsLive();

private:
    void Hide();
    void Place();

    std::deque<std::string> waiting;
    std::string shown;    // the name on the banner that is up
    float shownFor = -1;  // seconds the current banner has been up; -1 when none is
    float playTop = 0;    // the template's place, under the play scenes' top rows
};

}  // namespace zantrope
