#pragma once

namespace engine {

// The portrait screen every layout, camera and input position is measured on.
constexpr float kReferenceWidth = 1080;
constexpr float kReferenceHeight = 1920;

}  // namespace engine
