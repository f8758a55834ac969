/*
 * Turns characters and texts into interrupt calls on the speech driver. Each request asks
 * DriverVector for the vector, fills a register set of its own and raises the interrupt. The first
 * request, or FindVoice before it, makes the search, and its result is kept for the rest of the
 * run, a failed search included.
 */
#include "platform/host/console/reader_voice.h"

#include "platform/interrupts.h"
#include "platform/speech_driver_search.h"
#include "platform/speech_protocol.h"

#include <algorithm>
#include <array>
#include <optional>

namespace platform::host {

namespace {

// The driver's vector, looked for once.
std::optional<std::uint8_t> DriverVector() {
    static const std::optional<std::uint8_t> vector = FindSpeechDriverVector();
    return vector;
}

} // namespace

void FindVoice() {
    DriverVector();
}

void VoiceCharacter(std::uint8_t character) {
    const std::optional<std::uint8_t> vector = DriverVector();
    if (!vector)
        return;
    Registers registers;
    registers.ax = MakeWord(speechDriver::speakCharacter, speechDriver::speakSubfunction);
    registers.dx = character;
    RaiseInterrupt(*vector, registers);
}

void VoiceText(std::string_view text) {
    if (text.size() == 1) {
        VoiceCharacter(static_cast<std::uint8_t>(text[0]));
        return;
    }
    const std::optional<std::uint8_t> vector = DriverVector();
    if (!vector)
        return;
    // The buffer starts as zeros, so a short text is followed by zero bytes: "ab" goes out as 'a',
    // 'b', 0. A string_view alone promises no such ending.
    std::array<std::uint8_t, speechDriver::maxTextBytes> buffer{};
    const std::size_t length = std::min(text.size(), speechDriver::maxTextLength);
    std::copy_n(text.begin(), length, buffer.begin());
    Registers registers;
    registers.ax = MakeWord(speechDriver::speakText, speechDriver::speakSubfunction);
    registers.dx = MakeWord(speechDriver::textFlags, 0);
    // This points into the local buffer, which is gone once VoiceText returns.
    registers.esbx = buffer.data();
    RaiseInterrupt(*vector, registers);
}

void VoiceCutOff() {
    const std::optional<std::uint8_t> vector = DriverVector();
    if (!vector)
        return;
    Registers registers;
    registers.ax = MakeWord(speechDriver::speechControl, speechDriver::cutOff);
    RaiseInterrupt(*vector, registers);
}

} // namespace platform::host
