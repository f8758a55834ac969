// The speaker's tone as a square wave on the sound card (ALSA's default
// device), when the build has ALSA and the machine a card. The ALSA library
// is loaded when the first tone sounds, not when the program starts: most
// runs sound none, and the library with what it needs doubled a short run's
// start-up. Without the library at run time the tone is the bell, as it is
// without a card.
#include "platform/host/console/tone_output.h"

#if TIMBRALE_HAVE_ALSA

#include "platform/shared_library.h"

#include <alsa/asoundlib.h>
#include <string>
#include <vector>

namespace platform::host {

namespace {

constexpr unsigned sampleRate = 48000;
constexpr unsigned latencyMicroseconds = 30'000;
constexpr std::int16_t amplitude = 6000;
constexpr const char* alsaLibrary = "libasound.so.2";

// The ALSA calls the tone makes, looked up in the library once it is loaded.
struct AlsaCalls {
    decltype(&snd_lib_error_set_handler) setErrorHandler = nullptr;
    decltype(&snd_pcm_open) open = nullptr;
    decltype(&snd_pcm_set_params) setParams = nullptr;
    decltype(&snd_pcm_writei) writei = nullptr;
    decltype(&snd_pcm_recover) recover = nullptr;
    decltype(&snd_pcm_drain) drain = nullptr;
    decltype(&snd_pcm_prepare) prepare = nullptr;
    decltype(&snd_pcm_close) close = nullptr;
};

// Loads ALSA and finds its calls; false when it is not installed or lacks
// one of them. The library stays loaded for the rest of the run: its sound
// server plugins keep threads of their own.
bool LoadAlsa(AlsaCalls& calls) {
    std::string error;
    const AlsaCalls* found = LoadCalls<AlsaCalls>(
        alsaLibrary,
        [](SharedLibrary& library, AlsaCalls& table, std::string& failure) {
            return library.Find("snd_lib_error_set_handler", table.setErrorHandler, failure) &&
                   library.Find("snd_pcm_open", table.open, failure) &&
                   library.Find("snd_pcm_set_params", table.setParams, failure) &&
                   library.Find("snd_pcm_writei", table.writei, failure) &&
                   library.Find("snd_pcm_recover", table.recover, failure) &&
                   library.Find("snd_pcm_drain", table.drain, failure) &&
                   library.Find("snd_pcm_prepare", table.prepare, failure) &&
                   library.Find("snd_pcm_close", table.close, failure);
        },
        error);
    if (!found)
        return false;
    calls = *found;
    return true;
}

struct ToneDevice {
    bool tried = false;
    AlsaCalls alsa;
    snd_pcm_t* pcm = nullptr;

    ToneDevice() = default;
    ToneDevice(const ToneDevice&) = delete;
    ToneDevice& operator=(const ToneDevice&) = delete;
    ~ToneDevice() {
        if (pcm)
            alsa.close(pcm);
    }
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
        AlsaCalls& alsa = device.alsa;
        if (!LoadAlsa(alsa))
            return false;
        alsa.setErrorHandler(QuietAlsa);
        snd_pcm_t* pcm = nullptr;
        if (alsa.open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0) == 0) {
            if (alsa.setParams(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                               sampleRate, 1, latencyMicroseconds) == 0)
                device.pcm = pcm;
            else
                alsa.close(pcm);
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
            device.alsa.writei(device.pcm, samples.data() + done, frames - done);
        if (written < 0) {
            if (device.alsa.recover(device.pcm, static_cast<int>(written), 1) < 0)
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
    device.alsa.drain(device.pcm);
    device.alsa.prepare(device.pcm);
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
