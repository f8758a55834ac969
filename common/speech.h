// The speech driver client: finding the resident speech driver once at start
// and speaking through it, and the output operations that speak a text and
// then write it.
#pragma once

#include "platform/speech_protocol.h"

#include <cstdint>
#include <string>

// What a program knows of the speech driver, found once at start: whether it
// speaks, and the interrupt through which the driver is reached (0 when none
// answered). Every call that speaks is given it.
struct SpeechState {
    bool speechOn = false;
    std::uint8_t driverInterrupt = 0;
};

// The same driver with speech off: what a screen drawn silent passes.
inline SpeechState Silent(SpeechState speech) {
    speech.speechOn = false;
    return speech;
}

// Looks for the driver on the vectors 60h to 6Fh; speechOn when one answered.
[[nodiscard]] SpeechState FindSpeechDriver();
// Sends a text (at most 255 characters) to the driver when speech is on.
void Speak(const SpeechState& speech, std::string text);
// Sends a command (function in AH, subfunction in AL) when speech is on;
// speechDriver::speechControl, speechDriver::cutOff cuts off the speech
// in progress.
void SpeechCommand(const SpeechState& speech, std::uint8_t function, std::uint8_t subfunction);
// Speaks the text, then writes it at the cursor and flushes the console.
void SayWrite(const SpeechState& speech, const std::string& text);
// Speaks the text, then writes it followed by a line end.
void SayWriteLn(const SpeechState& speech, const std::string& text);
// Speaks the text and gives it back unchanged.
std::string Say(const SpeechState& speech, const std::string& text);
