#pragma once

#include "kestrix/helpers/CacheVar.h"
#include "kestrix/tools/TimeMode.h"

#include "engine/base/Math.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace Kestrix::Extensions {

// Per-frame checks that remember their state per (asking object, call site).
class EX_Helpers {
public:
    using Here = SourceLocation;
    struct Dummy {};

    // True at most once per interval, the first time `delay` after the first call.
    static bool CheckInterval(const void* sender, float interval, float delay, TimeMode timeMode,
                              const Here& at = Here::current());
    static bool CheckInterval(const void* sender, float interval, TimeMode timeMode,
                              const Here& at = Here::current());
    static bool CheckIntervalFrame(const void* sender, long long interval, long long delay,
                                   const Here& at = Here::current());
    static bool CheckIntervalFrame(const void* sender, long long interval, const Here& at = Here::current());
    // True once the call has been made on every frame for `interval` seconds in a row.
    static bool CheckIntervalNonstop(const void* sender, float interval, bool autoReset, TimeMode timeMode,
                                     const Here& at = Here::current());

    // True on the frame the player finishes typing `code`; `typed` is the text typed
    // this frame (only its first character counts).
    static bool CheckInputString(const void* sender, std::string_view code, std::string_view typed,
                                 const Here& at = Here::current());
    // The same, with this frame's text from typedTextSource.
    static bool CheckInputString(const void* sender, std::string_view code, const Here& at = Here::current());
    // This frame's typed text: the engine's input unless replaced.
    static std::function<std::string()> typedTextSource;

    static bool CheckTriggered(const void* sender, bool condition, const Here& at = Here::current());

    template <typename T>
    static bool CheckChange(const void* sender, const T& value, bool firstReturn,
                            const Here& at = Here::current()) {
        CacheVar<T> previous(sender, at);
        bool had = previous.hasValue;
        bool changed = had && !(previous.value() == value);
        previous.SetValue(value);
        return had ? changed : firstReturn;
    }

    template <typename T>
    static T GetPreviousValue(const void* sender, const T& value, Dummy, const Here& at = Here::current()) {
        CacheVar<T> previous(sender, at);
        T result = previous.hasValue ? previous.value() : value;
        previous.SetValue(value);
        return result;
    }
    template <typename T>
    static T GetPreviousValue(const void* sender, const T& value, const T& firstReturn, Dummy,
                              const Here& at = Here::current()) {
        CacheVar<T> previous(sender, at);
        T result = previous.hasValue ? previous.value() : firstReturn;
        previous.SetValue(value);
        return result;
    }

    // "#rrggbbaa", two lower-case hexadecimal digits per 8-bit channel.
    static std::string ColorTag(engine::Color color);
    // "<color=#rrggbbaa>word</color>".
    static std::string Colored(std::string_view word, engine::Color color);
};

}  // namespace Kestrix::Extensions
