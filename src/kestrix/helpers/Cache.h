/*
 * Keeps values of one type in a list shared by the whole process and finds them by comparing keys
 * one after another. Each T has its own list, so the same key can exist in several caches. Entries
 * stay until code removes them through cache().
 */
#pragma once

#include "kestrix/helpers/AnyKey.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace Kestrix {

// A process-wide store of T under any key.
template <typename T>
class Cache {
public:
    // On a miss the caller's value is overwritten with T{}, not left as it was.
    static bool TryGetValue(const AnyKey& key, T& value) {
        if (auto* e = Find(key)) {
            value = e->second;
            return true;
        }
        value = T{};
        return false;
    }
    static bool HasKey(const AnyKey& key) { return Find(key) != nullptr; }
    // The reference points into the vector, so it must not be kept across an Add or SetValue that
    // may insert.
    static const T& GetValue(const AnyKey& key) {
        if (auto* e = Find(key)) return e->second;
        throw std::out_of_range("Cache: no such key");
    }
    static T GetValueOrDefault(const AnyKey& key) {
        auto* e = Find(key);
        return e ? e->second : T{};
    }
    // Refuses an existing key; use SetValue to overwrite.
    static void Add(const AnyKey& key, T value) {
        if (Find(key)) throw std::invalid_argument("Cache: the key is already present");
        cache().emplace_back(key, std::move(value));
    }
    static void SetValue(const AnyKey& key, T value) {
        if (auto* e = Find(key))
            e->second = std::move(value);
        else
            cache().emplace_back(key, std::move(value));
    }

    // Keys compare by value, so they are searched in order rather than hashed.
    static std::vector<std::pair<AnyKey, T>>& cache() {
        static std::vector<std::pair<AnyKey, T>> entries;
        return entries;
    }

private:
    static std::pair<AnyKey, T>* Find(const AnyKey& key) {
        for (auto& e : cache())
            if (e.first == key) return &e;
        return nullptr;
    }
};

}  // namespace Kestrix
