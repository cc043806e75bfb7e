// The tone through Web Audio: a sine with short ramps against clicks. The
// page may sound only after the player's first gesture (the key listener
// prepares the audio then); before it the wait is silent.
#include "console/window/platform.hpp"
#include "platform/platform.hpp"

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(void, tone_start, (int hertz, int milliseconds), {
    const audio = Module.raetsel_audio;
    if (!audio) return;
    try {
        const start = audio.currentTime;
        const end = start + milliseconds / 1000;
        const ramp = Math.min(0.005, milliseconds / 2000);
        const oscillator = audio.createOscillator();
        oscillator.type = "sine";
        oscillator.frequency.value = hertz;
        const gain = audio.createGain();
        gain.gain.setValueAtTime(0, start);
        gain.gain.linearRampToValueAtTime(0.3, start + ramp);
        gain.gain.setValueAtTime(0.3, end - ramp);
        gain.gain.linearRampToValueAtTime(0, end);
        oscillator.connect(gain);
        gain.connect(audio.destination);
        oscillator.start(start);
        oscillator.stop(end);
    } catch (e) {
    }
});
// clang-format on

} // namespace

void audio_tone(std::int32_t hertz, std::int32_t milliseconds) {
    if (milliseconds <= 0) return;
    tone_start(hertz, milliseconds);
    thread_sleep(milliseconds);
}
