// Where the stand-in's audio thread hands its samples (16-bit mono): the ALSA
// device, or a null sink that takes them at the pace of a real device.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace tmbspeak {

enum class WriteStatus {
    done,        // the device has taken the samples
    interrupted, // wakeFd became readable (a cut-off) while it waited
    failed,      // the device has failed for good
};

class AudioSink {
  public:
    virtual ~AudioSink() = default;
    // Plays the samples; waits about as long as the device needs to take
    // them, but returns at once when wakeFd becomes readable.
    virtual WriteStatus Write(const std::int16_t* samples, std::size_t count, int wakeFd) = 0;
    // Throws away what the device still holds, at once (never drains).
    virtual void Drop() = 0;
    // Nothing more to play for now: what the device holds is played out.
    virtual void Idle() {}
};

// A sink that plays nothing and takes the samples at their real pace.
std::unique_ptr<AudioSink> MakeNullSink(int sampleRate);
#if TMBSPEAK_HAVE_ALSA
// The ALSA playback device; nothing and error set when it cannot be opened.
std::unique_ptr<AudioSink> MakeAlsaSink(const std::string& device, int sampleRate,
                                        std::string& error);
#endif

} // namespace tmbspeak
