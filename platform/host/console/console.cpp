// The console API over the screen buffer and the backend chosen at start: a
// terminal when standard input and output are terminals, headless otherwise.
#include "platform/console.h"

#include "platform/hex_byte.h"
#include "platform/host/console/console_backend.h"
#include "platform/host/console/screen_reader.h"
#include "platform/host/process/run_end.h"
#include "platform/host/process/run_reset.h"
#include "platform/host/support/owned_fd.h"
#include "platform/write_all.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace platform::host {

namespace {

struct ConsoleState {
    ScreenBuffer screen;
    std::unique_ptr<ConsoleBackend> backend;
    int logFile = -1;
    bool logAttributes = false; // TIMBRALE_CONSOLE_ATTRIBUTES
    bool finished = false;
    bool screenWritten = true; // the final screen reached standard output
    bool outputClosed = false; // the program was started without one
};

ConsoleState& State() {
    static ConsoleState state = [] {
        ConsoleState s;
        ResetScreen(s.screen);
        return s;
    }();
    return state;
}

// A standard descriptor the program was started without is held by
// /dev/null, so that no file opened later takes its number (the final screen
// or an error report would go into that file). True when standard output was
// one of them.
bool HoldMissingStandardDescriptors() {
    bool outputClosed = false;
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF)
            continue;
        outputClosed = outputClosed || fd == 1;
        OwnedFd null(::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY));
        if (null.Get() == fd)
            null.Release(); // it holds the number itself, for the whole run
        else if (null.Valid())
            ::dup2(null.Get(), fd);
    }
    return outputClosed;
}

} // namespace

void StartConsole() {
    ConsoleState& state = State();
    if (state.backend)
        return;
    state.outputClosed = HoldMissingStandardDescriptors();
    if (const char* log = std::getenv("TIMBRALE_CONSOLE_LOG"); log && *log)
        state.logFile = ::open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (const char* attributes = std::getenv("TIMBRALE_CONSOLE_ATTRIBUTES"))
        state.logAttributes = std::string_view(attributes) == "1";
    state.backend = MakeTerminalBackend();
    if (!state.backend)
        state.backend = MakeHeadlessBackend();
    StartScreenReader();
}

void ResetConsole() {
    ConsoleState& state = State();
    if (state.logFile >= 0)
        ::close(state.logFile);
    state.backend.reset();
    state = ConsoleState{};
    ResetScreen(state.screen);
}

ScreenBuffer& Screen() {
    return State().screen;
}

ConsoleBackend& Backend() {
    StartConsole();
    return *State().backend;
}

void ConsoleLog(std::string_view line) {
    StartConsole();
    int fd = State().logFile;
    if (fd < 0)
        return;
    std::string text(line);
    text += '\n';
    WriteAll(fd, text);
}

void LogScreen() {
    StartConsole();
    if (State().logFile < 0)
        return;
    ConsoleLog("screen");
    WriteAll(State().logFile, ScreenText(State().screen));
    if (!State().logAttributes)
        return;
    // Each row's 80 attributes, two hex digits each.
    ConsoleLog("attributes");
    std::string rows;
    for (int row = 0; row < screenRows; ++row) {
        for (int column = 0; column < screenColumns; ++column)
            AppendHexByte(rows, AttributeAt(State().screen, column, row));
        rows += '\n';
    }
    WriteAll(State().logFile, rows);
}

bool FinishConsole() {
    ConsoleState& state = State();
    if (state.finished)
        return state.screenWritten;
    StartConsole();
    SpeakKeyEcho();
    state.finished = true;
    LogScreen();
    state.screenWritten = state.backend->Finish(state.screen) && !state.outputClosed;
    return state.screenWritten;
}

[[noreturn]] void EndProgram(int exitCode) {
    if (!FinishConsole())
        RunErrorDetail(rtDiskWriteError, "standard output");
    EndRun(exitCode);
}

void SuspendConsole() {
    SpeakKeyEcho();
    Backend().Suspend(Screen());
}
void ResumeConsole() {
    Backend().Resume(Screen());
}

} // namespace platform::host

namespace platform {

using host::Backend;
using host::Screen;

namespace {

// The terminal shows every change at once: a diff of 2000 cells costs less
// than the write that carries it.
void Changed() {
    Backend().Flush(Screen());
}

// A 1-based coordinate inside 1..limit, else false (so that no sum below can
// overflow).
bool InRange(int value, int limit) {
    return value >= 1 && value <= limit;
}

} // namespace

void SetWindow(int left, int top, int right, int bottom) {
    if (!InRange(left, screenColumns) || !InRange(right, screenColumns) ||
        !InRange(top, screenRows) || !InRange(bottom, screenRows))
        return;
    if (host::SetScreenWindow(Screen(), left - 1, top - 1, right - 1, bottom - 1))
        Changed();
}

TextWindow CurrentWindow() {
    const host::ScreenBuffer& screen = Screen();
    return {screen.left + 1, screen.top + 1, screen.right + 1, screen.bottom + 1};
}

void ClearScreen() {
    host::ClearWindow(Screen());
    Changed();
}

void GotoXY(int column, int row) {
    host::ScreenBuffer& screen = Screen();
    if (!InRange(column, screen.right - screen.left + 1) ||
        !InRange(row, screen.bottom - screen.top + 1))
        return;
    screen.x = screen.left + column - 1;
    screen.y = screen.top + row - 1;
    Changed();
}

int WhereX() {
    return Screen().x - Screen().left + 1;
}
int WhereY() {
    return Screen().y - Screen().top + 1;
}

void ClearToEndOfLine() {
    host::ClearToEndOfRow(Screen());
    Changed();
}

void InsertLine() {
    host::InsertWindowLine(Screen());
    Changed();
}

void DeleteLine() {
    host::DeleteWindowLine(Screen());
    Changed();
}

void SetTextAttribute(std::uint8_t attribute) {
    Screen().attribute = attribute;
}
std::uint8_t TextAttribute() {
    return Screen().attribute;
}

namespace {

void PutOne(std::uint8_t byte) {
    if (byte == 0x07) {
        // What was written before the bell is seen when it rings.
        Changed();
        host::ConsoleLog("bell");
        Backend().Bell();
        return;
    }
    host::PutByte(Screen(), byte);
}

} // namespace

void WriteChar(std::uint8_t byte) {
    PutOne(byte);
    Changed();
}

void Write(std::string_view bytes) {
    for (char c : bytes)
        PutOne(static_cast<std::uint8_t>(c));
    Changed();
}

void WriteLn(std::string_view bytes) {
    for (char c : bytes)
        PutOne(static_cast<std::uint8_t>(c));
    PutOne('\r');
    PutOne('\n');
    Changed();
}

void WriteGlyphs(std::string_view bytes) {
    host::PutGlyphs(Screen(), bytes);
    Changed();
}

void FlushConsole() {
    Backend().Flush(Screen());
}

void Beep() {
    WriteChar(0x07);
}

std::uint8_t VideoMode() {
    return 3;
}

void ReadScreen(ScreenCells& cells) {
    cells = Screen().cells;
}

void WriteScreen(const ScreenCells& cells) {
    Screen().cells = cells;
    Screen().pristine.fill(false);
    Changed();
}

std::uint8_t CellChar(int column, int row) {
    if (!InRange(column, screenColumns) || !InRange(row, screenRows))
        return ' ';
    return host::CharAt(Screen(), column - 1, row - 1);
}

std::uint8_t CellAttribute(int column, int row) {
    if (!InRange(column, screenColumns) || !InRange(row, screenRows))
        return 0x07;
    return host::AttributeAt(Screen(), column - 1, row - 1);
}

} // namespace platform
