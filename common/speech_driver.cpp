// Finding the resident speech driver and calling it: one text or one command
// per software interrupt.
#include "common/speech.h"

#include "platform/interrupts.h"
#include "platform/speech_driver_search.h"
#include "platform/speech_protocol.h"

#include <algorithm>
#include <array>
#include <optional>

SpeechState FindSpeechDriver() {
    const std::optional<std::uint8_t> vector = platform::FindSpeechDriverVector();
    if (!vector)
        return {};
    return {true, *vector};
}

void Speak(const SpeechState& speech, std::string text) {
    if (!speech.speechOn)
        return;
    if (text.size() > speechDriver::maxTextLength)
        text.resize(speechDriver::maxTextLength);
    // Room for 255 characters and the NUL after them, so the driver always
    // finds the end of the text.
    std::array<std::uint8_t, speechDriver::maxCallBytes> buffer{};
    std::copy(text.begin(), text.end(), buffer.begin());
    buffer[text.size()] = 0;

    platform::Registers registers;
    if (text.size() == 1) {
        registers.ax =
            platform::MakeWord(speechDriver::speakCharacter, speechDriver::speakSubfunction);
        registers.dx = static_cast<std::uint8_t>(text[0]);
    } else {
        registers.ax = platform::MakeWord(speechDriver::speakText, speechDriver::speakSubfunction);
        registers.dx = platform::MakeWord(speechDriver::textFlags, 0);
    }
    registers.cx = 0;
    registers.esbx = buffer.data();
    platform::RaiseInterrupt(speech.driverInterrupt, registers);
}

void SpeechCommand(const SpeechState& speech, std::uint8_t function, std::uint8_t subfunction) {
    if (!speech.speechOn)
        return;
    platform::Registers registers;
    registers.ax = platform::MakeWord(function, subfunction);
    platform::RaiseInterrupt(speech.driverInterrupt, registers);
}
