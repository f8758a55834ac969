// The output operations: every message is spoken first, then written.
#include "common/speech.h"

#include "platform/console.h"

void SayWrite(const SpeechState& speech, const std::string& text) {
    Speak(speech, text);
    platform::Write(text);
    platform::FlushConsole();
}

void SayWriteLn(const SpeechState& speech, const std::string& text) {
    Speak(speech, text);
    platform::WriteLn(text);
}

std::string Say(const SpeechState& speech, const std::string& text) {
    Speak(speech, text);
    return text;
}

void SayWrite(const std::string& text) {
    SayWrite(SpeechState{speechOn, driverInterrupt}, text);
}

void SayWriteLn(const std::string& text) {
    SayWriteLn(SpeechState{speechOn, driverInterrupt}, text);
}

std::string Say(const std::string& text) {
    return Say(SpeechState{speechOn, driverInterrupt}, text);
}
