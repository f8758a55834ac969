#include "speechdrv/audio_sink.h"

#include <alsa/asoundlib.h>

namespace tmbspeak {

namespace {

// The device's own buffer: short, so that a drop is heard at once.
constexpr unsigned latencyMicroseconds = 30'000;

class AlsaSink : public AudioSink {
  public:
    explicit AlsaSink(snd_pcm_t* pcm) : pcm_(pcm) {}
    ~AlsaSink() override {
        snd_pcm_drop(pcm_);
        snd_pcm_close(pcm_);
    }
    bool Write(const std::int16_t* samples, std::size_t count) override {
        while (count > 0) {
            snd_pcm_sframes_t written = snd_pcm_writei(pcm_, samples, count);
            if (written < 0) {
                // An underrun (nothing was queued for a while) or a suspend.
                if (snd_pcm_recover(pcm_, static_cast<int>(written), 1) < 0)
                    return false;
                continue;
            }
            samples += written;
            count -= static_cast<std::size_t>(written);
        }
        return true;
    }
    void Drop() override {
        snd_pcm_drop(pcm_);
        snd_pcm_prepare(pcm_);
    }

  private:
    snd_pcm_t* pcm_;
};

} // namespace

std::unique_ptr<AudioSink> MakeAlsaSink(const std::string& device, int sampleRate,
                                        std::string& error) {
    snd_pcm_t* pcm = nullptr;
    int status = snd_pcm_open(&pcm, device.c_str(), SND_PCM_STREAM_PLAYBACK, 0);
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
    return std::make_unique<AlsaSink>(pcm);
}

} // namespace tmbspeak
