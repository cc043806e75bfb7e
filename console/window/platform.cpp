/*
 * Routes sleeps, key waits and tones to a test hook when one is set, and otherwise to the
 * platform's own calls; the hooks sit in atomics so another thread may swap them.
 */
#include "console/window/platform.hpp"
#include "platform/platform.hpp"

#include <atomic>

namespace {
std::atomic<sleep_hook> sleep_override{nullptr};
std::atomic<tone_hook> tone_override{nullptr};
} // namespace

void platform_sleep(std::int32_t milliseconds) {
    // The hook is loaded once into a local, so a hook cleared meanwhile is never called as null.
    if (sleep_hook hook = sleep_override.load()) return hook(milliseconds);
    thread_sleep(milliseconds);
}

void platform_wait_for_key() {
    if (sleep_hook hook = sleep_override.load()) return hook(0);
    key_signal_wait();
}

void platform_tone(std::int32_t hertz, std::int32_t milliseconds) {
    if (tone_hook hook = tone_override.load()) return hook(hertz, milliseconds);
    audio_tone(hertz, milliseconds);
}

void set_sleep_hook(sleep_hook hook) {
    sleep_override = hook;
}
void set_tone_hook(tone_hook hook) {
    tone_override = hook;
}
