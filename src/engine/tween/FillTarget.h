#pragma once

namespace engine {

// Anything with a fill amount (0 empty .. 1 full) that tweens and clips may set:
// filled UI images.
class FillTarget {
public:
    virtual ~FillTarget() = default;
    virtual float GetFillAmount() const = 0;
    virtual void SetFillAmount(float amount) = 0;
};

}  // namespace engine
