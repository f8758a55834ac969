// The output operations: every message is spoken first, then written.
#include "common/speech.h"

#include "platform/console.h"

void SayWrite(const std::string& text) {
    Speak(speechOn, text);
    platform::Write(text);
    platform::FlushConsole();
}

void SayWriteLn(const std::string& text) {
    Speak(speechOn, text);
    platform::WriteLn(text);
}

std::string Say(const std::string& text) {
    Speak(speechOn, text);
    return text;
}
