/*
 * Builds a sine tone at 48000 samples per second and 30 % of full scale, with a linear ramp at
 * each end.
 */
#include "console/window/tone_samples.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr double amplitude = 0.3 * 32767;
constexpr int ramp_samples = tone_sample_rate / 1000;
} // namespace

std::vector<std::int16_t> tone_samples(std::int32_t hertz, std::int32_t milliseconds) {
    // A negative length gives no samples; 250 ms gives 12000.
    std::size_t count = static_cast<std::size_t>(tone_sample_rate) *
                        static_cast<std::size_t>(std::max(milliseconds, 0)) / 1000;
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        // The distance to the nearer end, so the ramp reaches full volume 48 samples in from
        // either edge.
        std::size_t from_edge = std::min(i, count - 1 - i);
        double ramp = std::min(1.0, static_cast<double>(from_edge) / ramp_samples);
        double phase = 2 * std::numbers::pi * hertz * static_cast<double>(i) / tone_sample_rate;
        samples[i] = static_cast<std::int16_t>(std::lround(amplitude * ramp * std::sin(phase)));
    }
    return samples;
}
