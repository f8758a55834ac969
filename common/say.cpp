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
