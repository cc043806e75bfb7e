// The tone through SDL's disk audio driver, read back from the file it writes.
#include "console/window/platform.hpp"
#include "platform/platform.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// Reads the whole file and joins each byte pair, low byte first, into a signed 16-bit sample; a
// trailing odd byte is dropped by the halving, and a missing file gives no samples.
std::vector<std::int16_t> samples_in(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[2 * i]) |
                                               static_cast<std::uint8_t>(bytes[2 * i + 1]) << 8);
    return samples;
}

TEST(audio_tone, writes_a_ramped_1000_hz_sine_of_250_ms_as_48_khz_mono_s16) {
    // The process id in the name keeps runs in parallel processes from sharing a file.
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("tone_test_" + std::to_string(getpid()) + ".raw");
    // SDL's disk driver writes the mixed output to SDL_DISKAUDIOFILE instead of a device; both
    // variables must be set before audio_tone opens audio.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    audio_tone(1000, 250);
    unsetenv("SDL_AUDIODRIVER");
    std::vector<std::int16_t> samples = samples_in(file);
    std::filesystem::remove(file);

    auto sounding = [](std::int16_t s) { return s != 0; };
    // Silence on either side of the tone is trimmed, from the first nonzero sample up to just past
    // the last.
    auto first = std::find_if(samples.begin(), samples.end(), sounding);
    auto last = std::find_if(samples.rbegin(), samples.rend(), sounding).base();
    ASSERT_LT(first, last) << "no sound in the file";
    std::vector<std::int16_t> tone(first, last);
    // 250 ms at 48000 samples per second is 12000 samples; 48 samples of tolerance is one
    // millisecond.
    EXPECT_NEAR(static_cast<double>(tone.size()), 12000, 48);

    int crossings = 0;
    for (std::size_t i = 1; i < tone.size(); ++i)
        if ((tone[i - 1] < 0) != (tone[i] < 0)) ++crossings;
    // 1000 Hz for 0.25 s is 250 periods, each changing sign twice, so 500 crossings, give or take
    // 3.
    EXPECT_NEAR(crossings, 500, 3);

    auto peak = [](auto from, auto to) {
        return std::abs(*std::max_element(
            from, to, [](std::int16_t a, std::int16_t b) { return std::abs(a) < std::abs(b); }));
    };
    int loudest = peak(tone.begin(), tone.end());
    // Above 4000 in a 16-bit range shows a tone loud enough to hear; the checks below take the 12
    // samples at each end, a quarter millisecond at 48 kHz, against a third of the loudest.
    EXPECT_GT(loudest, 4000);
    // Within the first and the last millisecond the sine only grows in.
    EXPECT_LT(peak(tone.begin(), tone.begin() + 12), loudest / 3);
    EXPECT_LT(peak(tone.end() - 12, tone.end()), loudest / 3);
}

} // namespace
