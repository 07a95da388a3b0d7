/*
 * Gives the toolkit one SourceLocation type: the standard one where the library has it, otherwise
 * a small class with the same accessors.
 */
#pragma once

#include <cstdint>
#include <version>

#if defined(__cpp_lib_source_location)
#include <source_location>
#endif

namespace Kestrix {

#if defined(__cpp_lib_source_location)
using SourceLocation = std::source_location;
#else
// Some standard libraries (libstdc++ under clang 14) lack std::source_location; the
// compiler's own builtins give the file and line just the same.
class SourceLocation {
public:
    static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                            const char* function = __builtin_FUNCTION(),
                                            uint_least32_t line = __builtin_LINE()) noexcept {
        SourceLocation here;
        here.fileName = file;
        here.functionName = function;
        here.lineNumber = line;
        return here;
    }
    constexpr const char* file_name() const noexcept { return fileName; }
    constexpr const char* function_name() const noexcept { return functionName; }
    constexpr uint_least32_t line() const noexcept { return lineNumber; }
    // No column is recorded here, so code must not tell two calls on one line apart by it.
    constexpr uint_least32_t column() const noexcept { return 0; }

private:
    const char* fileName = "";
    const char* functionName = "";
    uint_least32_t lineNumber = 0;
};
#endif

}  // namespace Kestrix
