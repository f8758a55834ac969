// Finding the resident speech driver and calling it: one text or one command
// per software interrupt.
#include "common/speech.h"

#include "platform/interrupts.h"

bool speechOn = false;
std::uint8_t driverInterrupt = 0;

namespace {

// The word at offset 2 of the driver's handler: the bytes 74h 64h.
constexpr std::uint16_t driverSignature = 0x6474;
// The presence call: AX = 1617h; the driver answers a non-zero AL.
constexpr std::uint16_t presenceCall = 0x1617;
constexpr std::uint8_t speakCharacter = 0x00;
constexpr std::uint8_t speakText = 0x1A;
constexpr std::uint8_t textFlags = 0x03;
constexpr std::size_t maxTextLength = 255;

bool CarriesSignature(std::uint8_t n) {
    platform::FarPointer handler = platform::GetInterruptVector(n);
    handler.offset = static_cast<std::uint16_t>(handler.offset + 2);
    return platform::PeekWord(handler) == driverSignature;
}

// A handler that answers 0 is asked once; the search then moves on.
bool AnswersPresence(std::uint8_t n) {
    platform::Registers registers;
    registers.ax = presenceCall;
    platform::RaiseInterrupt(n, registers);
    return platform::LowByte(registers.ax) != 0;
}

} // namespace

bool FindSpeechDriver() {
    driverInterrupt = 0;
    for (unsigned n = platform::firstUserVector; n <= platform::lastUserVector; ++n) {
        const auto vector = static_cast<std::uint8_t>(n);
        if (CarriesSignature(vector) && AnswersPresence(vector)) {
            driverInterrupt = vector;
            return true;
        }
    }
    return false;
}

void Speak(bool on, std::string text) {
    if (!on)
        return;
    if (text.size() > maxTextLength)
        text.resize(maxTextLength);
    // Room for 255 characters and the NUL after them, so the driver always
    // finds the end of the text.
    std::array<std::uint8_t, platform::maxInterruptText> buffer{};
    std::copy(text.begin(), text.end(), buffer.begin());
    buffer[text.size()] = 0;

    platform::Registers registers;
    if (text.size() == 1) {
        registers.ax = platform::MakeWord(speakCharacter, 0x00);
        registers.dx = static_cast<std::uint8_t>(text[0]);
    } else {
        registers.ax = platform::MakeWord(speakText, 0x00);
        registers.dx = platform::MakeWord(textFlags, 0x00);
    }
    registers.cx = 0;
    registers.esbx = buffer.data();
    platform::RaiseInterrupt(driverInterrupt, registers);
}

void SpeechCommand(bool on, std::uint8_t function, std::uint8_t subfunction) {
    if (!on)
        return;
    platform::Registers registers;
    registers.ax = platform::MakeWord(function, subfunction);
    platform::RaiseInterrupt(driverInterrupt, registers);
}
