/*
 * Reads the process's resident and peak sizes from the Linux status file and puts them, rounded to
 * a tenth of a megabyte, into RunReport as frames pass.
 */
#include "engine/app/ProcessMemory.h"

#include "engine/app/RunReport.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

// A "Vm...:  1234 kB" line of /proc/self/status.
double StatusMB(const char* key) {
#if defined(__linux__)
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    double mb = 0;
    const size_t n = std::strlen(key);
    // The colon must follow the key directly, so a longer name that starts the same does not
    // match.
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, key, n) == 0 && line[n] == ':') {
            // strtod skips the padding and stops at the unit: 20480 kB gives 20.
            mb = std::strtod(line + n + 1, nullptr) / 1024.0;
            break;
        }
    std::fclose(f);
    return mb;
#else
    (void)key;
    return 0;
#endif
}

double Rounded(double mb) {
    return std::round(mb * 10) / 10;
}

}  // namespace

double ProcessMemory::ResidentMB() {
    return StatusMB("VmRSS");
}

double ProcessMemory::PeakResidentMB() {
    return StatusMB("VmHWM");
}

void MemorySampler::AfterLateUpdate() {
    // Samples frame 1, then multiples of `every`: with 3600, frames 1, 3600, 7200.
    if (++frames % every != 0 && frames != 1) return;
    samples.push_back(Rounded(ProcessMemory::ResidentMB()));
    RunReport::Set("memoryMB", samples);
    RunReport::Set("peakMemoryMB", Rounded(ProcessMemory::PeakResidentMB()));
}

}  // namespace engine
