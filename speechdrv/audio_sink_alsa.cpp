#include "speechdrv/audio_sink.h"

#include <alsa/asoundlib.h>
#include <poll.h>
#include <vector>

namespace tmbspeak {

namespace {

// The device's own buffer: short, so that what a drop throws away is little
// and a new text starts soon.
constexpr unsigned latencyMicroseconds = 30'000;

// Non-blocking: a write that must wait for room waits in poll, together with
// the cut-off's wake-up, so a cut-off never waits for the device.
class AlsaSink : public AudioSink {
  public:
    explicit AlsaSink(snd_pcm_t* pcm) : pcm_(pcm) {}
    ~AlsaSink() override {
        snd_pcm_drop(pcm_);
        snd_pcm_close(pcm_);
    }
    WriteStatus Write(const std::int16_t* samples, std::size_t count, int wakeFd) override {
        // A device that takes nothing for two seconds is stuck: the sound is
        // given up rather than waited for without end.
        int idlePolls = 0;
        while (count > 0) {
            snd_pcm_sframes_t written = snd_pcm_writei(pcm_, samples, count);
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
                if (snd_pcm_recover(pcm_, static_cast<int>(written), 1) < 0)
                    return WriteStatus::failed;
                continue;
            }
            samples += written;
            count -= static_cast<std::size_t>(written);
        }
        return WriteStatus::done;
    }
    void Drop() override {
        snd_pcm_drop(pcm_);
        snd_pcm_prepare(pcm_);
    }
    void Idle() override {
        // A short text may not fill the start threshold: start it anyway.
        if (snd_pcm_state(pcm_) == SND_PCM_STATE_PREPARED)
            snd_pcm_start(pcm_);
    }

  private:
    static constexpr int stuckPolls = 20; // of 100 ms each
    // True when woken by wakeFd.
    bool WaitForRoom(int wakeFd) {
        int count = snd_pcm_poll_descriptors_count(pcm_);
        std::vector<pollfd> fds(static_cast<std::size_t>(count > 0 ? count : 0) + 1);
        if (count > 0)
            snd_pcm_poll_descriptors(pcm_, fds.data(), static_cast<unsigned>(count));
        fds.back() = {wakeFd, POLLIN, 0};
        if (::poll(fds.data(), fds.size(), 100) <= 0)
            return false;
        return (fds.back().revents & POLLIN) != 0;
    }

    snd_pcm_t* pcm_;
};

// ALSA's own messages would go to standard error; the stand-in says once
// what went wrong instead.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

// Playback starts as soon as one period is there, not a whole buffer.
void StartEarly(snd_pcm_t* pcm) {
    snd_pcm_uframes_t buffer = 0, period = 0;
    if (snd_pcm_get_params(pcm, &buffer, &period) < 0 || period == 0)
        return;
    snd_pcm_sw_params_t* software = nullptr;
    if (snd_pcm_sw_params_malloc(&software) < 0)
        return;
    if (snd_pcm_sw_params_current(pcm, software) == 0 &&
        snd_pcm_sw_params_set_start_threshold(pcm, software, period) == 0)
        snd_pcm_sw_params(pcm, software);
    snd_pcm_sw_params_free(software);
}

} // namespace

std::unique_ptr<AudioSink> MakeAlsaSink(const std::string& device, int sampleRate,
                                        std::string& error) {
    snd_lib_error_set_handler(QuietAlsa);
    snd_pcm_t* pcm = nullptr;
    int status = snd_pcm_open(&pcm, device.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
    if (status >= 0) {
        status = snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                                    static_cast<unsigned>(sampleRate), 1, latencyMicroseconds);
        if (status < 0)
            snd_pcm_close(pcm);
    }
    if (status < 0) {
        error = "cannot open the audio device " + device + ": " + snd_strerror(status);
        return nullptr;
    }
    StartEarly(pcm);
    return std::make_unique<AlsaSink>(pcm);
}

} // namespace tmbspeak
