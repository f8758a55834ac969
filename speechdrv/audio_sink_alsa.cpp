#include "platform/shared_library.h"
#include "speechdrv/audio_sink.h"

#include <alsa/asoundlib.h>
#include <poll.h>
#include <vector>

namespace tmbspeak {

namespace {

// The calls of libasound the device makes; the library is loaded when the
// device is first opened.
struct AlsaCalls {
    decltype(&snd_lib_error_set_handler) libErrorSetHandler = nullptr;
    decltype(&snd_pcm_open) pcmOpen = nullptr;
    decltype(&snd_pcm_set_params) pcmSetParams = nullptr;
    decltype(&snd_pcm_close) pcmClose = nullptr;
    decltype(&snd_pcm_drop) pcmDrop = nullptr;
    decltype(&snd_pcm_prepare) pcmPrepare = nullptr;
    decltype(&snd_pcm_writei) pcmWritei = nullptr;
    decltype(&snd_pcm_recover) pcmRecover = nullptr;
    decltype(&snd_pcm_state) pcmState = nullptr;
    decltype(&snd_pcm_start) pcmStart = nullptr;
    decltype(&snd_pcm_poll_descriptors_count) pcmPollDescriptorsCount = nullptr;
    decltype(&snd_pcm_poll_descriptors) pcmPollDescriptors = nullptr;
    decltype(&snd_pcm_get_params) pcmGetParams = nullptr;
    decltype(&snd_pcm_sw_params_malloc) pcmSwParamsMalloc = nullptr;
    decltype(&snd_pcm_sw_params_current) pcmSwParamsCurrent = nullptr;
    decltype(&snd_pcm_sw_params_set_start_threshold) pcmSwParamsSetStartThreshold = nullptr;
    decltype(&snd_pcm_sw_params) pcmSwParams = nullptr;
    decltype(&snd_pcm_sw_params_free) pcmSwParamsFree = nullptr;
    decltype(&snd_strerror) strerror = nullptr;
};

const AlsaCalls* Alsa(std::string& error) {
    return platform::LoadCalls<AlsaCalls>(
        TMBSPEAK_ALSA_SONAME,
        [](platform::SharedLibrary& library, AlsaCalls& calls, std::string& failure) {
            return library.Find("snd_lib_error_set_handler", calls.libErrorSetHandler, failure) &&
                   library.Find("snd_pcm_open", calls.pcmOpen, failure) &&
                   library.Find("snd_pcm_set_params", calls.pcmSetParams, failure) &&
                   library.Find("snd_pcm_close", calls.pcmClose, failure) &&
                   library.Find("snd_pcm_drop", calls.pcmDrop, failure) &&
                   library.Find("snd_pcm_prepare", calls.pcmPrepare, failure) &&
                   library.Find("snd_pcm_writei", calls.pcmWritei, failure) &&
                   library.Find("snd_pcm_recover", calls.pcmRecover, failure) &&
                   library.Find("snd_pcm_state", calls.pcmState, failure) &&
                   library.Find("snd_pcm_start", calls.pcmStart, failure) &&
                   library.Find("snd_pcm_poll_descriptors_count", calls.pcmPollDescriptorsCount,
                                failure) &&
                   library.Find("snd_pcm_poll_descriptors", calls.pcmPollDescriptors, failure) &&
                   library.Find("snd_pcm_get_params", calls.pcmGetParams, failure) &&
                   library.Find("snd_pcm_sw_params_malloc", calls.pcmSwParamsMalloc, failure) &&
                   library.Find("snd_pcm_sw_params_current", calls.pcmSwParamsCurrent, failure) &&
                   library.Find("snd_pcm_sw_params_set_start_threshold",
                                calls.pcmSwParamsSetStartThreshold, failure) &&
                   library.Find("snd_pcm_sw_params", calls.pcmSwParams, failure) &&
                   library.Find("snd_pcm_sw_params_free", calls.pcmSwParamsFree, failure) &&
                   library.Find("snd_strerror", calls.strerror, failure);
        },
        error);
}

// The device's own buffer: short, so that what a drop throws away is little
// and a new text starts soon.
constexpr unsigned latencyMicroseconds = 30'000;

// Non-blocking: a write that must wait for room waits in poll, together with
// the cut-off's wake-up, so a cut-off never waits for the device.
class AlsaSink : public AudioSink {
  public:
    AlsaSink(const AlsaCalls& alsa, snd_pcm_t* pcm) : alsa_(alsa), pcm_(pcm) {}
    ~AlsaSink() override {
        alsa_.pcmDrop(pcm_);
        alsa_.pcmClose(pcm_);
    }
    WriteStatus Write(const std::int16_t* samples, std::size_t count, int wakeFd) override {
        // A device that takes nothing for two seconds is stuck: the sound is
        // given up rather than waited for without end.
        int idlePolls = 0;
        while (count > 0) {
            snd_pcm_sframes_t written = alsa_.pcmWritei(pcm_, samples, count);
            if (written == -EAGAIN) {
                if (WaitForRoom(wakeFd))
                    return WriteStatus::interrupted;
                if (++idlePolls > stuckPolls)
                    return WriteStatus::failed;
                continue;
            }
            idlePolls = 0;
            if (written < 0) {
                // An underrun (nothing was queued for a while) or a suspend.
                if (alsa_.pcmRecover(pcm_, static_cast<int>(written), 1) < 0)
                    return WriteStatus::failed;
                continue;
            }
            samples += written;
            count -= static_cast<std::size_t>(written);
        }
        return WriteStatus::done;
    }
    void Drop() override {
        alsa_.pcmDrop(pcm_);
        alsa_.pcmPrepare(pcm_);
    }
    void Idle() override {
        // A short text may not fill the start threshold: start it anyway.
        if (alsa_.pcmState(pcm_) == SND_PCM_STATE_PREPARED)
            alsa_.pcmStart(pcm_);
    }

  private:
    static constexpr int stuckPolls = 20; // of 100 ms each
    // True when woken by wakeFd.
    bool WaitForRoom(int wakeFd) {
        int count = alsa_.pcmPollDescriptorsCount(pcm_);
        std::vector<pollfd> fds(static_cast<std::size_t>(count > 0 ? count : 0) + 1);
        if (count > 0)
            alsa_.pcmPollDescriptors(pcm_, fds.data(), static_cast<unsigned>(count));
        fds.back() = {wakeFd, POLLIN, 0};
        if (::poll(fds.data(), fds.size(), 100) <= 0)
            return false;
        return (fds.back().revents & POLLIN) != 0;
    }

    const AlsaCalls& alsa_;
    snd_pcm_t* pcm_;
};

// ALSA's own messages would go to standard error; the stand-in says once
// what went wrong instead.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

// Playback starts as soon as one period is there, not a whole buffer.
void StartEarly(const AlsaCalls& alsa, snd_pcm_t* pcm) {
    snd_pcm_uframes_t buffer = 0, period = 0;
    if (alsa.pcmGetParams(pcm, &buffer, &period) < 0 || period == 0)
        return;
    snd_pcm_sw_params_t* software = nullptr;
    if (alsa.pcmSwParamsMalloc(&software) < 0)
        return;
    if (alsa.pcmSwParamsCurrent(pcm, software) == 0 &&
        alsa.pcmSwParamsSetStartThreshold(pcm, software, period) == 0)
        alsa.pcmSwParams(pcm, software);
    alsa.pcmSwParamsFree(software);
}

} // namespace

std::unique_ptr<AudioSink> MakeAlsaSink(const std::string& device, int sampleRate,
                                        std::string& error) {
    const AlsaCalls* loaded = Alsa(error);
    if (!loaded) {
        error = "cannot open the audio device " + device + ": " + error;
        return nullptr;
    }
    const AlsaCalls& alsa = *loaded;
    alsa.libErrorSetHandler(QuietAlsa);
    snd_pcm_t* pcm = nullptr;
    int status = alsa.pcmOpen(&pcm, device.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
    if (status >= 0) {
        status = alsa.pcmSetParams(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                                   static_cast<unsigned>(sampleRate), 1, latencyMicroseconds);
        if (status < 0)
            alsa.pcmClose(pcm);
    }
    if (status < 0) {
        error = "cannot open the audio device " + device + ": " + alsa.strerror(status);
        return nullptr;
    }
    StartEarly(alsa, pcm);
    return std::make_unique<AlsaSink>(alsa, pcm);
}

} // namespace tmbspeak
