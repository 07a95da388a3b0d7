#pragma once

#include "engine/core/World.h"

#include <vector>

namespace engine {

// What the process holds in memory, in megabytes (0 where the platform does not say).
class ProcessMemory {
public:
    static double ResidentMB();
    static double PeakResidentMB();
};

// Puts the run's memory in its report: the peak so far ("peakMemoryMB") and the
// resident size every `every` frames ("memoryMB"), so a long run shows whether it grows.
class MemorySampler : public WorldSystem {
public:
    int Order() const override { return SystemOrder::Sampler; }
    explicit MemorySampler(long long every = 3600) : every(every) {}
    void AfterLateUpdate() override;

private:
    long long every, frames = 0;
    std::vector<double> samples;
};

}  // namespace engine
