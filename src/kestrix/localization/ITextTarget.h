#pragma once

#include <string>

namespace Kestrix {

// A component that shows a text (a UI text, a text in the world). Text components
// take this on so that the toolkit can read and write them.
class ITextTarget {
public:
    virtual ~ITextTarget() = default;
    virtual std::string GetText() const = 0;
    virtual void SetText(std::string text) = 0;
};

}  // namespace Kestrix
