/*
 * Fades a box and its optional label in and out as one sequence, so that the two stay in step.
 */
#include "game/ui/Toast.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

#include <utility>

namespace zantrope {

void PlayToast(engine::Image& box, std::string text, float hold, float fade) {
    engine::Text* label = box.gameObject().GetComponentInChildren<engine::Text>(true);
    // An older toast ends by hiding the box, so it is completed before the box is activated.
    engine::Tweens::Complete(&box);
    if (label) engine::Tweens::Complete(label);
    box.gameObject().SetActive(true);
    if (label) label->SetText(std::move(text));

    engine::Sequence& toast = engine::Tweens::NewSequence();
    toast.SetTarget(&box);
    toast.Append(engine::UiTweens::Fade(box, 1, fade));
    if (label) toast.Join(engine::UiTweens::Fade(*label, 1, fade));
    if (hold > 0) toast.AppendInterval(hold);
    toast.Append(engine::UiTweens::Fade(box, 0, fade));
    if (label) toast.Join(engine::UiTweens::Fade(*label, 0, fade));
    // The box may be destroyed before the sequence ends; the token is tested before the raw
    // pointer is used.
    toast.AppendCallback([life = box.Token(), b = &box] {
        if (life->alive) b->gameObject().SetActive(false);
    });
}

}  // namespace zantrope
