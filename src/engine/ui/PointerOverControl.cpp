#include "engine/ui/PointerOverControl.h"

#include "engine/ui/UiSystem.h"

#include <utility>

namespace engine {
namespace {

PointerOverControl::Test& Installed() {
    static PointerOverControl::Test test;
    return test;
}

}  // namespace

bool PointerOverControl::IsOver(int fingerId, Vec2 screenPosition) {
    if (const Test& test = Installed()) return test(fingerId, screenPosition);
    // The UI's event system already follows every finger this frame.
    UiSystem* ui = UiSystem::Current();
    return ui && ui->IsPointerOverControl(fingerId);
}

void PointerOverControl::Install(Test test) {
    Installed() = std::move(test);
}

}  // namespace engine
