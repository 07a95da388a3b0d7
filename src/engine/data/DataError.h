#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A data file (template, scene, table, text asset) that cannot be used.
// The message names the file and, where there is one, the JSON path.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
