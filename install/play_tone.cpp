// Warning tones on the speaker.
#include "install/menus.h"

#include "platform/speaker.h"

namespace tmbinstall {

// Blocks the caller for count * (onTime + offTime) ms, as the silence also follows the last tone;
// a count of 0 returns at once.
void PlayTone(std::uint16_t frequency, std::uint16_t onTime, std::uint16_t offTime,
              std::uint16_t count) {
    for (std::uint16_t i = 0; i < count; ++i) {
        platform::Sound(frequency);
        platform::Delay(onTime);
        platform::NoSound();
        platform::Delay(offTime);
    }
}

} // namespace tmbinstall
