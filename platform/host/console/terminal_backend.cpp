// The console on a host terminal (standard input and output both terminals):
// raw keyboard input decoded into PC keys, and the cells drawn with ECMA-48
// sequences in CP850's glyphs and the 16 colours of the attribute byte.
//
// The screen on the terminal. There is no alternate screen: the program's
// 80 x 25 screen is a block of the terminal's rows that begins at the row the
// shell left the cursor on, or higher when fewer than 25 rows are left below
// it, so that the block ends at the terminal's last row. The cursor starts
// where the terminal's cursor was. Cells the program never writes keep what
// the terminal showed, so a program that only writes lines (a usage message)
// looks like any command-line tool, and scrolling the whole screen scrolls
// the terminal (the lines go to its history). A terminal with fewer than 25
// rows shows as many rows of the block as it has, moved along to keep the
// cursor in view; one narrower than 80 columns shows the left columns. At the end the cursor goes
// to the line below what the program left on the screen, where the shell's prompt then appears.
// After Ctrl+Z and fg and after a child program the block is taken again at the terminal's bottom
// and every cell drawn.
//
// Autowrap is off while the program runs, so that no cell written, the last
// of the bottom row included, ever makes the terminal scroll on its own.
#include "platform/code_page.h"
#include "platform/host/console/console_backend.h"
#include "platform/host/console/terminal_input.h"
#include "platform/host/console/terminal_modes.h"
#include "platform/host/console/terminal_writer.h"

#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace platform::host {

namespace {

// How long a lone Esc waits for the rest of a sequence.
constexpr int escapeWaitMs = 25;
// How long the terminal may take to report the cursor position at start.
constexpr int cursorReportWaitMs = 300;

class TerminalBackend final : public ConsoleBackend {
  public:
    bool Start() {
        if (!::isatty(0) || !::isatty(1) || !SaveTerminalModes())
            return false;
        const char* term = std::getenv("TERM");
        input_.SetDialect(term && std::strncmp(term, "linux", 5) == 0 ? KeyDialect::linuxConsole
                                                                      : KeyDialect::xterm);
        EnterRawMode();
        InstallTerminalSignals();
        std::atexit([] { TerminalEmergencyRestore(); });
        TerminalSize size = ReadTerminalSize();
        int row = size.rows, column = 1;
        input_.QueryCursor(row, column, cursorReportWaitMs);
        ScreenBuffer& screen = Screen();
        writer_.Begin(screen, size, row, column);
        writer_.Send();
        SetLeaveSequence(writer_.LeaveSequence(screen));
        return true;
    }

    bool IsTerminal() const override { return true; }

    void Flush(ScreenBuffer& screen) override {
        if (TakeContinued())
            writer_.TakeScreenAgain(ReadTerminalSize());
        if (TakeResized())
            writer_.Resize(ReadTerminalSize());
        writer_.Draw(screen);
        writer_.Send();
        SetLeaveSequence(writer_.LeaveSequence(screen));
    }

    void Bell() override {
        writer_.Bell();
        writer_.Send();
    }

    void Notice(std::string_view text) override {
        writer_.Title(Cp850ToUtf8(text));
        writer_.Send();
        SetLeaveSequence(writer_.LeaveSequence(Screen()));
    }

    std::optional<Keystroke> ReadKeystroke() override {
        while (!input_.HasKey()) {
            if (input_.Ended())
                return std::nullopt;
            Pump(input_.HasPendingBytes() ? escapeWaitMs : -1);
        }
        return input_.NextKey();
    }

    bool KeyWaiting() override {
        if (!input_.HasKey())
            Pump(0);
        if (!input_.HasKey() && input_.HasPendingBytes())
            Pump(escapeWaitMs);
        return input_.HasKey();
    }

    bool Finish(ScreenBuffer& screen) override {
        if (!RawModeActive())
            return true;
        Flush(screen);
        writer_.Finish(screen);
        writer_.Send();
        LeaveRawMode();
        return true;
    }

    void Suspend(ScreenBuffer& screen) override {
        if (!RawModeActive())
            return;
        Flush(screen);
        writer_.Suspend();
        writer_.Send();
        LeaveRawMode();
    }

    void Resume(ScreenBuffer& screen) override {
        if (RawModeActive())
            return;
        EnterRawMode();
        writer_.Resume();
        writer_.TakeScreenAgain(ReadTerminalSize());
        Flush(screen);
    }

  private:
    // Back from Ctrl+Z, or resized, while waiting for a key: drawn again.
    void Pump(int timeoutMs) {
        if (input_.Pump(timeoutMs) == TerminalInput::Read::interrupted && RedrawWaiting())
            Flush(Screen());
    }

    TerminalWriter writer_;
    TerminalInput input_;
};

} // namespace

std::unique_ptr<ConsoleBackend> MakeTerminalBackend() {
    auto backend = std::make_unique<TerminalBackend>();
    if (!backend->Start())
        return nullptr;
    return backend;
}

} // namespace platform::host
