// The tone through the wave output of Windows' multimedia API: a generated
// sine, or as long a silence where no wave device opens. Beep() serves no
// better: it returns at once on many systems, sounding nothing.
#include "console/window/platform.hpp"
#include "console/window/tone_samples.hpp"
#include "platform/platform.hpp"

#include <windows.h>
// Needs windows.h before it.
#include <mmsystem.h>

#include <chrono>
#include <thread>

namespace {

constexpr auto poll_pause = std::chrono::milliseconds(5);

WAVEFORMATEX sample_format() {
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = tone_sample_rate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = format.nChannels * format.wBitsPerSample / 8;
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    return format;
}

// Whether the samples sounded to their end.
bool play(std::vector<std::int16_t>& samples) {
    WAVEFORMATEX format = sample_format();
    HWAVEOUT device = nullptr;
    if (waveOutOpen(&device, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR)
        return false;
    WAVEHDR header{};
    header.lpData = reinterpret_cast<LPSTR>(samples.data());
    header.dwBufferLength = static_cast<DWORD>(samples.size() * sizeof samples[0]);
    bool played = waveOutPrepareHeader(device, &header, sizeof header) == MMSYSERR_NOERROR;
    if (played) {
        played = waveOutWrite(device, &header, sizeof header) == MMSYSERR_NOERROR;
        while (played && !(header.dwFlags & WHDR_DONE)) std::this_thread::sleep_for(poll_pause);
        waveOutUnprepareHeader(device, &header, sizeof header);
    }
    waveOutClose(device);
    return played;
}

} // namespace

void audio_tone(std::int32_t hertz, std::int32_t milliseconds) {
    if (milliseconds <= 0) return;
    std::vector<std::int16_t> samples = tone_samples(hertz, milliseconds);
    if (!play(samples)) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
