// A small program of the platform layer, run by the console tests headless
// and in a real terminal. Its first argument picks what it shows:
//   keys    a double frame, then each key read written as hex until Esc
//   echo    each key read written as hex, until the input ends
//   line    a framed prompt, a line read (DOS line input), the line written
//   push    keys placed in the keyboard buffer, then read back
//   wait    a wait for a key (twice), the key read, and a wait past the end
//   write   control bytes and glyphs written at the cursor
//   fill    the whole screen written, so that its last cell scrolls it
//   cells   every cell set at once (the last one too), then a key ends it
//   window  a window with insert, delete and clear to end of line
//   usage   one line, as a program given the wrong arguments
//   args    the argument count and the arguments
//   halt N  ends with exit code N;  error N  ends with the error report N
//   sound   a tone and a bell
//   tone    a tone alone
//   heap    the free heap, and allocations beyond and up to it
//   nomem, range   a failure no program foresees: memory, an index
#include "platform/console.h"
#include "platform/dos_error.h"
#include "platform/hex_byte.h"
#include "platform/keyboard.h"
#include "platform/memory.h"
#include "platform/program.h"
#include "platform/speaker.h"

#include <stdexcept>

namespace {

int Number(const std::string& text) {
    int value = 0;
    for (char c : text)
        if (c >= '0' && c <= '9')
            value = value * 10 + (c - '0');
    return value;
}

// "3B" for an ordinary key, "00 3B" for an extended one.
std::string KeyText() {
    std::uint8_t key = platform::ReadKey();
    if (key != 0)
        return platform::HexByte(key);
    return "00 " + platform::HexByte(platform::ReadKey());
}

void DoubleFrame(int top, int left, int bottom, int right) {
    platform::GotoXY(left, top);
    platform::Write("\xC9" + std::string(right - left - 1, '\xCD') + "\xBB");
    for (int row = top + 1; row < bottom; ++row) {
        platform::GotoXY(left, row);
        platform::Write("\xBA");
        platform::GotoXY(right, row);
        platform::Write("\xBA");
    }
    platform::GotoXY(left, bottom);
    platform::Write("\xC8" + std::string(right - left - 1, '\xCD') + "\xBC");
}

void Keys() {
    platform::SetTextAttribute(0x1F);
    platform::ClearScreen();
    DoubleFrame(2, 2, 8, 50);
    platform::GotoXY(4, 4);
    platform::Write("Press keys; Esc ends.");
    platform::SetTextAttribute(0x07);
    for (int row = 10;; ++row) {
        std::string key = KeyText();
        platform::GotoXY(1, row > 24 ? 24 : row);
        platform::Write("key " + key);
        if (key == "1B")
            break;
    }
    platform::GotoXY(1, 25);
    platform::Write("done");
}

void Echo() {
    for (;;) {
        std::string key = KeyText();
        platform::Write(key + (platform::KeyPressed() ? "+ " : "- "));
    }
}

void Line() {
    DoubleFrame(1, 1, 3, 40);
    platform::GotoXY(3, 2);
    platform::Write("Name:");
    platform::GotoXY(1, 5);
    platform::Write("> ");
    const std::string line = platform::ReadLine();
    platform::Write("[" + line + "]");
}

void Push() {
    platform::PushKeystroke(0x3B, 0);
    platform::PushKeystroke(0x1E, 'a');
    int accepted = 2;
    while (platform::PushKeystroke(0x1C, '\r'))
        ++accepted;
    platform::WriteLn("accepted " + std::to_string(accepted));
    for (int i = 0; i < 4; ++i)
        platform::Write(KeyText() + " ");
    platform::WriteLn();
    platform::WriteLn(platform::KeyPressed() ? "waiting" : "none");
}

void WriteBytes() {
    platform::Write("AB\x07"
                    "C\bD\rE\nF");
    platform::GotoXY(1, 3);
    platform::Write(std::string("\x00\x01\x02\x7F\x1A\x1B", 6));
    platform::Write("\x82t\x82");
    platform::GotoXY(79, 5);
    platform::Write("xyz");
    platform::GotoXY(1, 7);
    platform::Write(std::to_string(platform::WhereX()) + "," + std::to_string(platform::WhereY()));
    platform::Beep();
}

void Fill() {
    for (int row = 1; row <= 25; ++row)
        platform::Write(std::string(80, static_cast<char>('A' + row - 1)));
    platform::Write("*");
}

void Cells() {
    platform::ScreenCells cells{};
    for (int i = 0; i < platform::screenColumns * platform::screenRows; ++i) {
        cells[2 * i] = static_cast<std::uint8_t>('A' + i / platform::screenColumns);
        cells[2 * i + 1] = 0x07;
    }
    platform::WriteScreen(cells);
    platform::GotoXY(1, 1);
    platform::ReadKey();
}

// The whole budget is taken only when it is small.
void Heap() {
    std::uint32_t free = platform::FreeHeap();
    platform::WriteLn("free " + std::to_string(free));
    if (free > 1024 * 1024)
        return;
    void* over = platform::HeapAllocate(std::size_t{free} + 1);
    platform::WriteLn(over ? "over given" : "over refused");
    void* all = platform::HeapAllocate(free);
    platform::WriteLn(all ? "all given" : "all refused");
    platform::WriteLn("left " + std::to_string(platform::FreeHeap()));
    platform::HeapRelease(all, free);
    platform::WriteLn("free " + std::to_string(platform::FreeHeap()));
}

void Window() {
    for (int row = 1; row <= 6; ++row) {
        platform::GotoXY(1, row);
        platform::Write(std::string(20, static_cast<char>('0' + row)));
    }
    platform::SetWindow(5, 2, 10, 5);
    platform::GotoXY(1, 2);
    platform::InsertLine();
    platform::Write("ins");
    platform::GotoXY(1, 4);
    platform::DeleteLine();
    platform::GotoXY(3, 1);
    platform::ClearToEndOfLine();
    platform::GotoXY(1, 4);
    platform::Write("wrapping!");
    platform::SetWindow(1, 1, 80, 25);
    platform::GotoXY(1, 10);
}

void Wait() {
    platform::Write("w");
    platform::WaitForKey();
    platform::WaitForKey();
    platform::Write(platform::KeyPressed() ? "+" : "-");
    platform::Write(platform::HexByte(platform::ReadKey()));
    platform::WaitForKey();
}

void Args() {
    platform::WriteLn(std::to_string(platform::ParamCount()));
    for (int i = 0; i <= platform::ParamCount() + 1; ++i)
        platform::WriteLn("[" + platform::ParamStr(i) + "]");
}

void Body() {
    std::string what = platform::ParamStr(1);
    if (what == "keys")
        Keys();
    else if (what == "echo")
        Echo();
    else if (what == "line")
        Line();
    else if (what == "push")
        Push();
    else if (what == "wait")
        Wait();
    else if (what == "write")
        WriteBytes();
    else if (what == "fill")
        Fill();
    else if (what == "window")
        Window();
    else if (what == "cells")
        Cells();
    else if (what == "heap")
        Heap();
    else if (what == "nomem")
        throw std::bad_alloc();
    else if (what == "range")
        throw std::out_of_range("index 5 past the end");
    else if (what == "args")
        Args();
    else if (what == "halt") {
        platform::WriteLn("halting");
        platform::Halt(Number(platform::ParamStr(2)));
    } else if (what == "error") {
        platform::Write("failing");
        platform::RunError(platform::DosError{Number(platform::ParamStr(2))});
    } else if (what == "sound") {
        platform::Sound(440);
        platform::Delay(5);
        platform::NoSound();
        platform::Beep();
    } else if (what == "tone") {
        platform::Sound(440);
        platform::Delay(5);
        platform::NoSound();
    } else
        platform::WriteLn(
            "Usage: console_demo keys|echo|push|write|fill|cells|window|args|halt N|error N");
}

} // namespace

int main(int argc, char** argv) {
    return platform::RunProgram(argc, argv, Body);
}
