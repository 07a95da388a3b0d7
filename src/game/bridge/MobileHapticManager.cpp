/*
 * Plays a feedback kind as one vibration whose length in milliseconds comes from a table filled by
 * the constructor. A call by name arrives as a number in VibrateKind, becomes an enum value and
 * ends in Vibrate, which looks the length up and passes it to AndroidVibration. Instance keeps the
 * component it found or made in a shared reference for later callers.
 */
#include "game/bridge/MobileHapticManager.h"

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "game/bridge/AndroidVibration.h"

namespace zantrope {

MobileHapticManager::MobileHapticManager()
    : androidForces{{E_FeedBackType::SelectionChange, 75}, {E_FeedBackType::ImpactLight, 50},
                    {E_FeedBackType::ImpactMedium, 150},   {E_FeedBackType::ImpactHeavy, 300},
                    {E_FeedBackType::Success, 200},        {E_FeedBackType::Warning, 200},
                    {E_FeedBackType::Failure, 400},        {E_FeedBackType::None, 0}} {}

MobileHapticManager* MobileHapticManager::Instance() {
    if (MobileHapticManager* live = _instance.Get(); live && !live->IsDestroying()) return live;
    MobileHapticManager* found = engine::FindObjectOfType<MobileHapticManager>();
    if (!found) {
        engine::GameObject* go = engine::GameObject::Create("_MobileHapticManager");
        engine::DontDestroyOnLoad(go);
        found = go->AddComponent<MobileHapticManager>();
    }
    _instance.Reset(found);
    return found;
}

void MobileHapticManager::Vibrate(E_FeedBackType type) {
    auto force = androidForces.find(type);
    if (force == androidForces.end()) {
        engine::Log::Error("MobileHapticManager on \"{}\": no vibration length for feedback kind {}",
                           gameObject().name, static_cast<int>(type));
        return;
    }
    AndroidVibration::Vibrate(force->second);
}

void MobileHapticManager::VibrateKind(int type) {
    // The cast checks no range: 9 becomes an enum value without a table entry, so Vibrate logs it,
    // while 7 (None) is found and passes on length 0.
    Vibrate(static_cast<E_FeedBackType>(type));
}

ZAN_REGISTER_COMPONENT(MobileHapticManager) {
    type.Method("Vibrate", &MobileHapticManager::VibrateKind);
}

}  // namespace zantrope
