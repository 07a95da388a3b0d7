#pragma once

#if __has_include(<source_location>)
#include <source_location>
#endif

namespace Kestrix {

#if __has_include(<source_location>)
using SourceLocation = std::source_location;
#else
// libc++ 13 (the web build's) has no <source_location>: the same from the compiler's builtins,
// which in a default argument name the caller's file and line.
class SourceLocation {
public:
    static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                            unsigned line = __builtin_LINE()) noexcept {
        SourceLocation here;
        here.file = file;
        here.number = line;
        return here;
    }
    constexpr const char* file_name() const noexcept { return file; }
    constexpr unsigned line() const noexcept { return number; }

private:
    const char* file = "";
    unsigned number = 0;
};
#endif

}  // namespace Kestrix
