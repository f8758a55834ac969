// A small program over the installer's library, run by the installer's tests
// headless: it calls one widget or copy operation with the arguments given
// and writes what it returned on the screen. Its first argument picks it:
//   menu COUNT SPACING DESCRIPTIONS INITIAL   ChooseFromMenu on MenuTable
//   drivers                                   ShowDriverWindow (0, 1)
//   askyesno                                  AskYesNo at (3, 5)
//   editfield COUNT WIDTH MODE MIN INDEX TEXT EditField at (3, 5), fill '.'
//   tone FREQUENCY ON OFF COUNT               PlayTone
//   segment [MODE]                            VideoSegment or SegmentOfVideoMode
//   screen                                    SaveScreen, a change, RestoreScreen
//   readline                                  a line read in a window of 3 rows
//   append DIR PATTERN TARGETDIR NAME         AppendFiles
//   copyfiles DIR PATTERN TARGETDIR           CopyFiles
//   makedir PATH | direxists PATH | readable PATH
//   label DRIVE | wait LABEL                  ReadVolumeLabel, WaitForDiskette (A:)
#include "install/copy_engine.h"
#include "install/installer_state.h"
#include "install/menus.h"

#include "common/speech.h"
#include "platform/console.h"
#include "platform/hex_byte.h"
#include "platform/keyboard.h"
#include "platform/program.h"

namespace {

using namespace tmbinstall;

int Number(const std::string& text) {
    int value = 0;
    for (char c : text)
        if (c >= '0' && c <= '9')
            value = value * 10 + (c - '0');
    return value;
}

std::string Hex(unsigned value) {
    std::string text;
    do {
        text.insert(text.begin(), platform::hexDigits[value % 16]);
        value /= 16;
    } while (value != 0);
    return text;
}

std::string Arg(int i) {
    return platform::ParamStr(i);
}

void Result(int row, const std::string& text) {
    platform::SetWindow(1, 1, platform::screenColumns, platform::screenRows);
    platform::GotoXY(1, row);
    platform::Write(text);
}

void Body() {
    InstallerState state;
    state.normalAttribute = platform::TextAttribute();
    state.speech = FindSpeechDriver();
    state.sourceDrive = 'A';
    const std::string what = Arg(1);
    if (what == "menu") {
        const std::uint8_t chosen = ChooseFromMenu(
            state, 3, 1, platform::screenColumns, static_cast<std::uint8_t>(Number(Arg(3))),
            static_cast<std::uint8_t>(Number(Arg(2))), static_cast<std::uint8_t>(Number(Arg(5))),
            Arg(4) == "1", MenuTable, 0);
        Result(1, "chosen " + std::to_string(chosen));
    } else if (what == "drivers") {
        DrawMenuBox(state);
        ShowDriverWindow(state, 0, 1);
        Result(1, "left");
    } else if (what == "askyesno") {
        const char answer = AskYesNo(5, 3, "Question <O> ou <N> : ", state.normalAttribute);
        Result(1, std::string("answer ") + answer);
    } else if (what == "editfield") {
        state.fieldIndex = static_cast<std::uint16_t>(Number(Arg(6)));
        const std::string value =
            EditField(state, 5, 3, static_cast<std::uint16_t>(Number(Arg(2))), Arg(7),
                      static_cast<std::uint16_t>(Number(Arg(3))), '.',
                      static_cast<std::uint8_t>(Number(Arg(4))),
                      static_cast<std::uint16_t>(Number(Arg(5))), state.normalAttribute);
        Result(1, "value <" + value + ">");
        Result(2, "index " + std::to_string(state.fieldIndex) + " done " +
                      (state.formDone ? "1" : "0"));
    } else if (what == "tone") {
        PlayTone(
            static_cast<std::uint16_t>(Number(Arg(2))), static_cast<std::uint16_t>(Number(Arg(3))),
            static_cast<std::uint16_t>(Number(Arg(4))), static_cast<std::uint16_t>(Number(Arg(5))));
        Result(1, "played");
    } else if (what == "segment") {
        const std::uint16_t segment =
            platform::ParamCount() >= 2
                ? SegmentOfVideoMode(static_cast<std::uint8_t>(Number(Arg(2))))
                : VideoSegment();
        Result(1, "segment " + Hex(segment));
    } else if (what == "screen") {
        platform::GotoXY(1, 1);
        platform::Write("first row");
        platform::SetTextAttribute(0x1E);
        platform::GotoXY(70, 25);
        platform::Write("last cells");
        platform::SetTextAttribute(state.normalAttribute);
        ScreenSave saved{};
        SaveScreen(saved, VideoSegment(), 1, 1, platform::screenRows, platform::screenColumns);
        platform::ClearScreen();
        platform::GotoXY(1, 12);
        platform::Write("changed");
        platform::ReadKey();
        RestoreScreen(saved, VideoSegment(), 1, 1, platform::screenRows, platform::screenColumns);
    } else if (what == "readline") {
        platform::SetWindow(11, 5, 30, 7);
        platform::GotoXY(1, 3);
        platform::Write("> ");
        const std::string line = platform::ReadLine();
        platform::Write("after");
        Result(1, "line <" + line + ">");
    } else if (what == "append") {
        AppendFiles(state.speech, Arg(2), Arg(3), Arg(4), Arg(5));
        Result(20, "appended");
    } else if (what == "copyfiles") {
        OpenWorkArea(state);
        CopyFiles(state.speech, Arg(2), Arg(3), Arg(4));
        Result(1, "copied");
    } else if (what == "makedir") {
        Result(1, MakeDirectory(Arg(2)) ? "made" : "not made");
    } else if (what == "direxists") {
        Result(1, DirectoryExists(Arg(2)) ? "exists" : "missing");
    } else if (what == "readable") {
        Result(1, FileReadable(Arg(2)) ? "readable" : "not readable");
    } else if (what == "label") {
        Result(1, "label <" + ReadVolumeLabel(Arg(2)) + ">");
    } else if (what == "wait") {
        platform::GotoXY(1, 10);
        WaitForDiskette(state, Arg(2));
        Result(1, "in the drive");
    }
}

} // namespace

int main(int argc, char** argv) {
    return platform::RunProgram(argc, argv, Body);
}
