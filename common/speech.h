// The speech driver client: finding the resident speech driver once at start
// and speaking through it, and the output operations that speak a text and
// then write it.
#pragma once

#include "platform/speech_protocol.h"

#include <cstdint>
#include <string>

// The speech state of a program: set once at start from FindSpeechDriver.
extern bool speechOn;
// The interrupt through which the driver is reached; 0 until one is found.
extern std::uint8_t driverInterrupt;

// Looks for the driver on the vectors 60h to 6Fh; true when one answered.
bool FindSpeechDriver();
// Sends a text (at most 255 characters) to the driver when on is true.
void Speak(bool on, std::string text);
// Sends a command (function in AH, subfunction in AL) when on is true;
// speechDriver::speechControl, speechDriver::cutOff cuts off the speech
// in progress.
void SpeechCommand(bool on, std::uint8_t function, std::uint8_t subfunction);
// Speaks the text, then writes it at the cursor and flushes the console.
void SayWrite(const std::string& text);
// Speaks the text, then writes it followed by a line end.
void SayWriteLn(const std::string& text);
// Speaks the text and gives it back unchanged.
std::string Say(const std::string& text);
