/*
 * The pointer states the hover effects store, along with a table that pairs each state with its
 * text for the engine's enum lookup.
 */
#pragma once

#include "engine/core/TypeRegistry.h"

#include <array>
#include <string_view>
#include <utility>

namespace Kestrix {

enum class PointerType { None = 0, Down, Up, Enter, Exit, Click, DragBegin, Drag, DragEnd };

}  // namespace Kestrix

namespace engine {
template <>
struct EnumNames<Kestrix::PointerType> {
    // The size must follow the enum: with fewer than 9 pairs listed, the rest would be filled with
    // an empty name and None.
    static constexpr std::array<std::pair<std::string_view, Kestrix::PointerType>, 9> values{{
        {"None", Kestrix::PointerType::None},
        {"Down", Kestrix::PointerType::Down},
        {"Up", Kestrix::PointerType::Up},
        {"Enter", Kestrix::PointerType::Enter},
        {"Exit", Kestrix::PointerType::Exit},
        {"Click", Kestrix::PointerType::Click},
        {"DragBegin", Kestrix::PointerType::DragBegin},
        {"Drag", Kestrix::PointerType::Drag},
        {"DragEnd", Kestrix::PointerType::DragEnd},
    }};
};
}  // namespace engine
