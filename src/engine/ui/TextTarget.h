#pragma once

#include <string>

namespace engine {

// Where a text is drawn: on a screen-space canvas, or as a mesh in the world.
enum class TextSpace { Screen, World };

// A text element that code reads and rewrites: the UI's texts and the world's text
// meshes implement it, so translation and counters need not know which one they hold.
class TextTarget {
public:
    virtual ~TextTarget() = default;
    // Not Text(): the UI class Text implements this and cannot have a method of its name.
    virtual const std::string& GetText() const = 0;
    virtual void SetText(std::string text) = 0;
    virtual TextSpace Space() const = 0;
};

}  // namespace engine
