// A small program of the suite's library for the stand-in's tests: it looks
// for the speech driver, then speaks and writes each argument on a line of
// its own ("/cut" sends the cut-off instead), and at the end writes (only)
// where it found the driver.
#include "common/speech.h"
#include "platform/console.h"
#include "platform/hex_byte.h"
#include "platform/program.h"

namespace {

void Body() {
    const SpeechState speech = FindSpeechDriver();
    for (int i = 1; i <= platform::ParamCount(); ++i) {
        std::string argument = platform::ParamStr(i);
        if (argument == "/cut")
            SpeechCommand(speech, speechDriver::speechControl, speechDriver::cutOff);
        else
            SayWriteLn(speech, argument);
    }
    platform::WriteLn(speech.speechOn
                          ? "driver at " + platform::HexByte(speech.driverInterrupt) + "h"
                          : "no driver");
}

} // namespace

int main(int argc, char** argv) {
    return platform::RunProgram(argc, argv, Body);
}
