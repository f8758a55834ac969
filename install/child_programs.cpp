// A child program run and its failure reported with its two numbers.
#include "install/child_programs.h"

#include "common/speech.h"
#include "platform/child_program.h"
#include "platform/console.h"

namespace tmbinstall {

namespace {

constexpr int messageColumn = 10, messageRow = 10;

} // namespace

bool RunChildProgram(const SpeechState& speech, const std::string& program,
                     const std::string& commandLine, bool clearFirst) {
    int exitCode = 0;
    const platform::DosError started = platform::ExecProgram(program, commandLine, exitCode);
    if (started == platform::dosOk && exitCode == 0)
        return true;
    // A program that did not start has no exit code, so the second number is forced to 0: start
    // error 2 shows as "2,0".
    if (started != platform::dosOk)
        exitCode = 0;
    // Reached only on failure; after a success this function leaves the screen as the child left
    // it.
    if (clearFirst)
        platform::ClearScreen();
    platform::GotoXY(messageColumn, messageRow);
    platform::ClearToEndOfLine();
    SayWrite(speech, "Process error: " + std::to_string(started) + "," + std::to_string(exitCode));
    platform::GotoXY(messageColumn, messageRow + 1);
    SayWrite(speech, "Press <Return> to continue");
    // Holds the message on the screen until Return is pressed, before the caller can draw over it.
    platform::ReadLine();
    return false;
}

} // namespace tmbinstall
