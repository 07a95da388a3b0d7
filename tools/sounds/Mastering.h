#pragma once

#include "Dsp.h"

#include <string>
#include <vector>

namespace sounds {

// Integrated loudness in LUFS (K-weighted, gated), blocks shortened for short clips.
double Loudness(const std::vector<Buffer>& channels);
double PeakDb(const std::vector<Buffer>& channels);

// Brings the clip to `targetLufs` with peaks held at `ceilingDb` (a look-ahead limiter),
// and, if asked, cuts lead-in silence so the sound starts at once.
void Master(std::vector<Buffer>& channels, double targetLufs, double ceilingDb, bool trimStart);

}  // namespace sounds
