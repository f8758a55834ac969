// Where the stand-in's audio thread hands its samples (16-bit mono): the ALSA
// device, or a null sink that takes them at the pace of a real device.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace tmbspeak {

class AudioSink {
  public:
    virtual ~AudioSink() = default;
    // Plays the samples; blocks about as long as the device needs to take
    // them. False when the device has failed for good.
    virtual bool Write(const std::int16_t* samples, std::size_t count) = 0;
    // Throws away what the device still holds, at once (never drains).
    virtual void Drop() = 0;
};

// A sink that plays nothing and takes the samples at their real pace.
std::unique_ptr<AudioSink> MakeNullSink(int sampleRate);
#if TMBSPEAK_HAVE_ALSA
// The ALSA playback device; nothing and error set when it cannot be opened.
std::unique_ptr<AudioSink> MakeAlsaSink(const std::string& device, int sampleRate,
                                        std::string& error);
#endif

} // namespace tmbspeak
