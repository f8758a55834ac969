#include "platform/host/console/reader_voice.h"

#include "platform/interrupts.h"
#include "platform/speech_protocol.h"

#include <algorithm>
#include <array>
#include <optional>

namespace platform::host {

namespace {

bool AnswersAt(std::uint8_t n) {
    FarPointer handler = GetInterruptVector(n);
    handler.offset = static_cast<std::uint16_t>(handler.offset + 2);
    if (PeekWord(handler) != speechDriver::signature)
        return false;
    Registers registers;
    registers.ax = MakeWord(speechDriver::presenceFunction, speechDriver::presenceAsk);
    RaiseInterrupt(n, registers);
    return LowByte(registers.ax) != 0;
}

// The driver's vector, looked for once.
std::optional<std::uint8_t> DriverVector() {
    static const std::optional<std::uint8_t> vector = []() -> std::optional<std::uint8_t> {
        for (unsigned n = firstUserVector; n <= lastUserVector; ++n)
            if (AnswersAt(static_cast<std::uint8_t>(n)))
                return static_cast<std::uint8_t>(n);
        return std::nullopt;
    }();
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
    std::array<std::uint8_t, speechDriver::maxTextBytes> buffer{};
    const std::size_t length = std::min(text.size(), speechDriver::maxTextLength);
    std::copy_n(text.begin(), length, buffer.begin());
    Registers registers;
    registers.ax = MakeWord(speechDriver::speakText, speechDriver::speakSubfunction);
    registers.dx = MakeWord(speechDriver::textFlags, 0);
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
