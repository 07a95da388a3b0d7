/*
 * Defines the option enums for timing, interpolation and coordinate space, with name tables that
 * pair each value with its text form.
 */
#pragma once

#include "engine/core/TypeRegistry.h"

#include <array>
#include <string_view>
#include <utility>

namespace Kestrix {

enum class TimeMode { ScaledTime = 0, UnscaledTime = 1 };
// Simple treats the step as a fraction of the remaining gap, Towards as a greatest distance.
enum class LerpType { Simple = 0, Towards = 1 };
// The frame a position or rotation is read and written in.
enum class Space { World = 0, Self = 1 };

}  // namespace Kestrix

namespace engine {
template <>
struct EnumNames<Kestrix::TimeMode> {
    // The length is written out, so a new enumerator needs both another pair and a larger count.
    static constexpr std::array<std::pair<std::string_view, Kestrix::TimeMode>, 2> values{
        {{"ScaledTime", Kestrix::TimeMode::ScaledTime}, {"UnscaledTime", Kestrix::TimeMode::UnscaledTime}}};
};
template <>
struct EnumNames<Kestrix::LerpType> {
    static constexpr std::array<std::pair<std::string_view, Kestrix::LerpType>, 2> values{
        {{"Simple", Kestrix::LerpType::Simple}, {"Towards", Kestrix::LerpType::Towards}}};
};
template <>
struct EnumNames<Kestrix::Space> {
    static constexpr std::array<std::pair<std::string_view, Kestrix::Space>, 2> values{
        {{"World", Kestrix::Space::World}, {"Self", Kestrix::Space::Self}}};
};
}  // namespace engine
