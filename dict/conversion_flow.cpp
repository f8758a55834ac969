// What the converter says and writes around its four steps.
#include "dict/conversion_flow.h"

#include "common/screen_helpers.h"
#include "common/speech.h"
#include "dict/conversion_steps.h"
#include "dict/dict_names.h"
#include "dict/title_box.h"
#include "platform/console.h"

namespace tmbdicnv {

namespace {

// Draws the title, then runs the four steps in a fixed order, each working on what the one before
// left on disk. They share the caller's ConversionState: a step reports a foreseen failure through
// conversionOk, which is read after each step and ends the run before a later step touches the
// files.
constexpr std::size_t maxMessage = 255;

// A text's position is the step number RunStep switches on, and the loop runs once per text: the
// two must keep the same order and count.
constexpr std::array<const char*, 4> stepAnnouncements = {
    "Creation of a temporary file...",
    "Sorting of the temporary file...",
    "Creation of the dictionary file...",
    "Deletion of the temporary file...",
};

void RunStep(ConversionState& state, std::size_t step, const std::string& name) {
    switch (step) {
    case 0:
        CreateTempFile(state, name);
        break;
    case 1:
        SortTempFile(state, name);
        break;
    case 2:
        BuildDictionaryFile(state, name);
        break;
    default:
        DeleteTempFile(state, name);
        break;
    }
}

// A message is a text of at most 255 characters: what is written is what was
// spoken.
std::string Message(std::string text) {
    if (text.size() > maxMessage)
        text.resize(maxMessage);
    return text;
}

void SayLine(const SpeechState& speech, const std::string& text) {
    platform::WriteLn(Say(speech, Message(text)));
}

} // namespace

void ConvertDictionary(ConversionState& state, int argumentCount, const std::string& name) {
    platform::ClearScreen();
    // Must come before the first Say, since the title is already spoken.
    state.speech = FindSpeechDriver();
    const SpeechState& speech = state.speech;
    DrawTitleBox(3, Say(speech, "Conversion of dictionary file for Timbrale"), 2, 7);
    platform::WriteLn();
    platform::WriteLn();
    platform::WriteLn();
    if (argumentCount != 1) {
        SayLine(speech, "Type in a file name without its extension on the command line.");
        return;
    }

    // The state starts out false and steps only report failure: without this, a first step that
    // succeeded would be announced as an error.
    state.conversionOk = true;
    SayLine(speech, "Processing of the file " + UpCaseText(name) + ".DIC:");
    platform::WriteLn();
    for (std::size_t step = 0; step < stepAnnouncements.size(); ++step) {
        SayLine(speech, stepAnnouncements[step]);
        platform::Write(Say(speech, "     Please wait!."));
        // The text has no line end yet: flushed so that it shows while the step works.
        platform::FlushConsole();
        RunStep(state, step, name);
        platform::WriteLn();
        // Stopping before the last step deletes nothing: a temporary file already made stays on
        // disk.
        if (!state.conversionOk) {
            SayLine(speech, "Error in this operation...");
            return;
        }
    }
    platform::WriteLn();
    SayLine(speech, "Conversion of the file " + UpCaseText(name) + ".DIC over...");
    SayLine(speech, "Resulting file: " + UpCaseText(ResultName(name)) + ".DTN");
}

} // namespace tmbdicnv
