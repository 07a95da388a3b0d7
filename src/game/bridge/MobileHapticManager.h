#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

#include <array>
#include <map>
#include <string_view>
#include <utility>

namespace zantrope {

// Named feedback kinds played as vibrations of set lengths. Nothing in the game triggers
// them; Vibrate is registered so a control in a scene can.
class MobileHapticManager : public engine::Component {
public:
    enum class E_FeedBackType {
        SelectionChange = 0,
        ImpactLight = 1,
        ImpactMedium = 2,
        ImpactHeavy = 3,
        Success = 4,
        Warning = 5,
        Failure = 6,
        None = 7,
    };

    // Milliseconds of vibration for each kind.
    std::map<E_FeedBackType, long long> androidForces;

    MobileHapticManager();

    // One in the loaded scenes, else a new persistent object "_MobileHapticManager".
    static MobileHapticManager* Instance();

    void Vibrate(E_FeedBackType type);
    // By number, for controls and calls by name; an unknown kind is logged.
    void VibrateKind(int type);

private:
    static inline engine::Ref<MobileHapticManager> _instance;
};

}  // namespace zantrope

template <>
struct engine::EnumNames<zantrope::MobileHapticManager::E_FeedBackType> {
    using K = zantrope::MobileHapticManager::E_FeedBackType;
    static constexpr std::array<std::pair<std::string_view, K>, 8> values{{
        {"SelectionChange", K::SelectionChange},
        {"ImpactLight", K::ImpactLight},
        {"ImpactMedium", K::ImpactMedium},
        {"ImpactHeavy", K::ImpactHeavy},
        {"Success", K::Success},
        {"Warning", K::Warning},
        {"Failure", K::Failure},
        {"None", K::None},
    }};
};
