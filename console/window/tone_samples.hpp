// The tone's sound: a sine as 16-bit signed mono samples.
#pragma once

#include <cstdint>
#include <vector>

inline constexpr int tone_sample_rate = 48000;

// Fades in and out over a millisecond each way, against clicks.
std::vector<std::int16_t> tone_samples(std::int32_t hertz, std::int32_t milliseconds);
