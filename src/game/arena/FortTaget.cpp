#include "game/arena/FortTaget.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"

#include <algorithm>

namespace zantrope {

void FortTaget::Crack() {
    const int pictures = static_cast<int>(Breakbottles.size());
    // Fewer hits than pictures: no step, the picture never changes.
    const int step = pictures > 0 ? hitCount / pictures : 0;
    if (step > 0 && TargetType != 0 && TargetType % step == 0) {
        const int index = TargetType / step - 1;
        if (TargetType > hitCount) {
            if (!reportedBadPicture) {
                // More hits left than it was given: the data asks for a picture it does not have.
                reportedBadPicture = true;
                engine::Log::Error("fort bottle '{}': {} hits left of {} asks for cracked picture {} of {}",
                                   gameObject().name, TargetType, hitCount, index, pictures);
            }
        } else {
            // Hits that do not share out evenly (five over three pictures) ask past the list on
            // the first hits: those keep the least cracked picture.
            ShowCracked(static_cast<size_t>(std::min(index, pictures - 1)));
        }
    }
    if (TargetType >= 2) TargetType -= 1;
}

ZAN_REGISTER_COMPONENT(FortTaget) {
    type.template Base<Target>();
    type.Field("hitCount", &FortTaget::hitCount);
}

}  // namespace zantrope
