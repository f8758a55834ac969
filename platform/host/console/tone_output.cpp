// The speaker's tone as a square wave on the sound card (ALSA's default
// device), when the build has ALSA and the machine a card.
#include "platform/host/console/tone_output.h"

#if TIMBRALE_HAVE_ALSA

#include <alsa/asoundlib.h>
#include <vector>

namespace platform::host {

namespace {

constexpr unsigned sampleRate = 48000;
constexpr unsigned latencyMicroseconds = 30'000;
constexpr std::int16_t amplitude = 6000;

struct ToneDevice {
    bool tried = false;
    snd_pcm_t* pcm = nullptr;
};

ToneDevice& Device() {
    static ToneDevice device;
    return device;
}

// ALSA's messages would be written over the screen.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

} // namespace

bool ToneAvailable() {
    ToneDevice& device = Device();
    if (!device.tried) {
        device.tried = true;
        snd_lib_error_set_handler(QuietAlsa);
        snd_pcm_t* pcm = nullptr;
        if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0) == 0) {
            if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                                   sampleRate, 1, latencyMicroseconds) == 0)
                device.pcm = pcm;
            else
                snd_pcm_close(pcm);
        }
    }
    return device.pcm != nullptr;
}

void PlayToneFor(std::uint16_t hertz, std::uint16_t milliseconds) {
    ToneDevice& device = Device();
    if (!device.pcm)
        return;
    const std::size_t frames = static_cast<std::size_t>(sampleRate) * milliseconds / 1000;
    std::vector<std::int16_t> samples(frames);
    const double halfPeriod = hertz > 0 ? sampleRate / (2.0 * hertz) : static_cast<double>(frames);
    for (std::size_t i = 0; i < frames; ++i)
        samples[i] = static_cast<std::size_t>(i / halfPeriod) % 2 == 0 ? amplitude : -amplitude;
    std::size_t done = 0;
    while (done < frames) {
        snd_pcm_sframes_t written =
            snd_pcm_writei(device.pcm, samples.data() + done, frames - done);
        if (written < 0) {
            if (snd_pcm_recover(device.pcm, static_cast<int>(written), 1) < 0)
                return;
            continue;
        }
        done += static_cast<std::size_t>(written);
    }
}

void FinishTone() {
    ToneDevice& device = Device();
    if (!device.pcm)
        return;
    snd_pcm_drain(device.pcm);
    snd_pcm_prepare(device.pcm);
}

} // namespace platform::host

#else

namespace platform::host {

bool ToneAvailable() {
    return false;
}

void PlayToneFor(std::uint16_t, std::uint16_t) {}

void FinishTone() {}

} // namespace platform::host

#endif
