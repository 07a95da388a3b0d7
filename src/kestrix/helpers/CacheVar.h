#pragma once

#include "kestrix/helpers/SourceLocation.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_map>

namespace Kestrix {

// Where a call-site variable lives: the asking object and the file and line of the call.
struct CallSiteKey {
    const void* sender = nullptr;
    std::string_view file;
    uint_least32_t line = 0;

    bool operator==(const CallSiteKey&) const = default;
};

struct CallSiteKeyHash {
    size_t operator()(const CallSiteKey& k) const {
        size_t h = std::hash<const void*>()(k.sender);
        h ^= std::hash<std::string_view>()(k.file) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h ^= std::hash<uint_least32_t>()(k.line) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        return h;
    }
};

// A value remembered per (asking object, call site), so that a per-frame check needs
// no field of its own. Entries live for the whole run.
template <typename T>
class CacheVar {
public:
    CacheVar(const void* sender, const SourceLocation& location = SourceLocation::current())
        : key{sender, location.file_name(), location.line()} {
        auto& table = cacheDictionary();
        auto it = table.find(key);
        hasValue = it != table.end();
        if (hasValue) m_Value = it->second;
    }

    static std::unordered_map<CallSiteKey, T, CallSiteKeyHash>& cacheDictionary() {
        static std::unordered_map<CallSiteKey, T, CallSiteKeyHash> table;
        return table;
    }

    const T& value() const { return m_Value; }
    void SetValue(T v) {
        cacheDictionary()[key] = v;
        m_Value = std::move(v);
        hasValue = true;
    }
    bool TryGetValue(T& result) const {
        result = hasValue ? m_Value : T{};
        return hasValue;
    }
    operator const T&() const { return m_Value; }

    CallSiteKey key;
    bool hasValue = false;

private:
    T m_Value{};
};

}  // namespace Kestrix
