// The tone takes its time itself: Beep() returns at once where it sounds
// nothing, so the game plays the sine, or keeps as long a silence where no
// wave device opens (as in the tests' Wine prefix).
#include "console/window/platform.hpp"
#include "platform/platform.hpp"

#include <gtest/gtest.h>

#include <chrono>

namespace {

TEST(win32_tone, returns_only_after_the_tones_duration) {
    auto start = std::chrono::steady_clock::now();
    audio_tone(1000, 250);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));
}

TEST(win32_tone, of_no_length_returns_at_once) {
    auto start = std::chrono::steady_clock::now();
    audio_tone(1000, 0);
    audio_tone(1000, -5);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));
}

} // namespace
