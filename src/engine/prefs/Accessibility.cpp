/*
 * Reads the reduce-motion choice from the current preferences and writes it to the ones passed in;
 * a stored value other than 1 reads as off.
 */
#include "engine/prefs/Accessibility.h"

#include "engine/prefs/Prefs.h"

namespace engine {

bool Accessibility::ReduceMotion() {
    return Prefs::Current().GetInt(kReduceMotionKey, 0) == 1;
}

void Accessibility::SetReduceMotion(Prefs& prefs, bool on) {
    prefs.SetInt(kReduceMotionKey, on ? 1 : 0);
}

}  // namespace engine
