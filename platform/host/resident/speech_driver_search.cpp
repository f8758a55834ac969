// The search for the speech driver over the vectors of resident programs.
#include "platform/speech_driver_search.h"

#include "platform/interrupts.h"
#include "platform/speech_protocol.h"

namespace platform {

namespace {

bool CarriesSignature(std::uint8_t n) {
    FarPointer handler = GetInterruptVector(n);
    handler.offset = static_cast<std::uint16_t>(handler.offset + 2);
    return PeekWord(handler) == speechDriver::signature;
}

// A handler that answers 0 is asked once; the search then moves on.
bool AnswersPresence(std::uint8_t n) {
    Registers registers;
    registers.ax = MakeWord(speechDriver::presenceFunction, speechDriver::presenceAsk);
    RaiseInterrupt(n, registers);
    return LowByte(registers.ax) != 0;
}

} // namespace

std::optional<std::uint8_t> FindSpeechDriverVector() {
    for (unsigned n = firstUserVector; n <= lastUserVector; ++n) {
        const auto vector = static_cast<std::uint8_t>(n);
        if (CarriesSignature(vector) && AnswersPresence(vector))
            return vector;
    }
    return std::nullopt;
}

} // namespace platform
