/*
 * Stores typed values as text under string keys in the current preference store. SetObject and
 * GetObject pick the text form from the type at compile time and pass arrays and lists to their
 * own methods. All parsing goes through Read, which adds the key to conversion errors. The setters
 * do not call Save; that is left to the caller.
 */
#pragma once

#include "kestrix/features/ArrayWrapper.h"
#include "kestrix/features/InvariantText.h"

#include "engine/prefs/Prefs.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace Kestrix {

// Typed values on the preference store: common values as invariant text, arrays of
// any rank and lists through ArrayWrapper, anything else as its JSON text.
// Reading a stored text as a type it does not fit throws.
class GamePrefs {
public:
    // The order of the tests decides the form: arrays and lists are taken first, then common
    // types, and JSON is the fallback. GetObject must route each type to the matching reader, or
    // stored values stop being readable.
    template <typename T>
    static void SetObject(std::string_view key, const T& value) {
        if constexpr (IsMultiArray<T>::value)
            SetArray(key, value);
        else if constexpr (IsList<T>::value)
            SetList(key, value);
        else if constexpr (IsCommonType<T>::value)
            Store().SetString(key, InvariantText::ToText(value));
        else
            Store().SetString(key, nlohmann::json(value).dump());
    }

    template <typename T>
    static T GetObject(std::string_view key, T defaultValue) {
        // The default stands in only for a missing key. A stored text that does not parse raises
        // an error instead of falling back.
        if (!HasKey(key)) return defaultValue;
        if constexpr (IsMultiArray<T>::value)
            return GetArray(key, std::move(defaultValue));
        else if constexpr (IsList<T>::value)
            return GetList(key, std::move(defaultValue));
        else
            return Read<T>(key,
                           [&](const std::string& text) { return ArrayWrapper::ElementFromText<T>(text); });
    }

    template <typename T>
    static void SetArray(std::string_view key, const MultiArray<T>& value) {
        Store().SetString(key, nlohmann::json(ArrayWrapper::From(value)).dump());
    }
    template <typename T>
    static MultiArray<T> GetArray(std::string_view key, MultiArray<T> defaultValue) {
        if (!HasKey(key)) return defaultValue;
        return Read<MultiArray<T>>(
            key, [](const std::string& text) { return ArrayWrapper::ElementFromText<MultiArray<T>>(text); });
    }

    template <typename L>
    static void SetList(std::string_view key, const L& list) {
        static_assert(IsList<L>::value);
        using E = typename L::value_type;
        // A list is saved as an array of rank one: three elements give the dimensions {3}, an
        // empty list {0}. The elements are copied in iteration order.
        MultiArray<E> array({static_cast<int>(list.size())});
        std::copy(list.begin(), list.end(), array.data.begin());
        SetArray(key, array);
    }
    template <typename L>
    static L GetList(std::string_view key, L defaultValue) {
        static_assert(IsList<L>::value);
        if (!HasKey(key)) return defaultValue;
        return Read<L>(key, [](const std::string& text) { return ArrayWrapper::ElementFromText<L>(text); });
    }

    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    static bool Save() { return Store().Save(); }

private:
    // The store is looked up on each call rather than kept, so a change of the current store takes
    // effect at once.
    static engine::Prefs& Store() { return engine::Prefs::Current(); }
    // A failure names the key it was reading.
    template <typename T, typename F>
    static T Read(std::string_view key, F&& parse) {
        // Each error is thrown again as its own type, so callers can still tell the two apart.
        // Other exceptions pass through without the key.
        try {
            return parse(Store().GetString(key));
        } catch (const ConversionError& e) {
            throw ConversionError("GamePrefs key \"" + std::string(key) + "\": " + e.what());
        } catch (const JsonShapeError& e) {
            throw JsonShapeError("GamePrefs key \"" + std::string(key) + "\": " + e.what());
        }
    }
};

}  // namespace Kestrix
