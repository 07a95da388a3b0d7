/*
 * Holds one process-wide test function, set by Install and called by IsOver, which returns false
 * while that function is empty.
 */
#include "engine/ui/PointerOverControl.h"

#include <utility>

namespace engine {
namespace {

PointerOverControl::Test& Installed() {
    static PointerOverControl::Test test;
    return test;
}

}  // namespace

bool PointerOverControl::IsOver(int fingerId, Vec2 screenPosition) {
    const Test& test = Installed();
    return test && test(fingerId, screenPosition);
}

void PointerOverControl::Install(Test test) {
    Installed() = std::move(test);
}

}  // namespace engine
