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
#include "platform/host/console/console_backend.h"
#include "platform/code_page.h"
#include "platform/host/console/key_decoder.h"
#include "platform/host/console/terminal_colours.h"
#include "platform/host/support/write_all.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace platform::host {

namespace {

// How long a lone Esc waits for the rest of a sequence.
constexpr int escapeWaitMs = 25;
// How long the terminal may take to report the cursor position at start.
constexpr int cursorReportWaitMs = 300;

struct ShadowCell {
    std::uint8_t character = ' ';
    std::uint8_t attribute = 0x07;
    bool known = false;
};

// What the signal handlers need, kept where they can reach it without locks.
struct EmergencyState {
    termios saved{};
    std::atomic<bool> active{false};
    char leave[96] = {};
    std::atomic<int> leaveLength{0};
    std::atomic<bool> continued{false};
    std::atomic<bool> stopped{false}; // the terminal was given back for Ctrl+Z
    std::atomic<bool> resized{false};
};

EmergencyState emergency;

void WriteRaw(const char* data, std::size_t size) {
    WriteAll(1, std::string_view(data, size));
}

// The terminal's modes while the program runs: keys one by one as they come,
// not echoed, no flow control; the signal keys (Ctrl+C, Ctrl+Z) stay.
termios RawMode(const termios& saved) {
    termios raw = saved;
    raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP);
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    return raw;
}

void AppendNumber(std::string& out, int n) {
    out += std::to_string(n);
}

void AppendMove(std::string& out, int row, int column) {
    out += "\x1B[";
    AppendNumber(out, row);
    out += ';';
    AppendNumber(out, column);
    out += 'H';
}

// A cell is blank for the end of the program when the shell's prompt may
// stand on it.
bool BlankCell(const ScreenBuffer& screen, int column, int row) {
    if (screen.pristine[CellIndex(column, row)])
        return true;
    std::uint8_t c = CharAt(screen, column, row), a = AttributeAt(screen, column, row);
    return (c == ' ' || c == 0 || c == 0xFF) && (a & 0x70) == 0;
}

class TerminalBackend final : public ConsoleBackend {
  public:
    bool Start() {
        if (!::isatty(0) || !::isatty(1))
            return false;
        if (::tcgetattr(0, &emergency.saved) != 0)
            return false;
        const char* term = std::getenv("TERM");
        dialect_ = term && std::strncmp(term, "linux", 5) == 0 ? KeyDialect::linuxConsole
                                                               : KeyDialect::xterm;
        EnterRawMode();
        emergency.active = true;
        InstallTerminalSignals();
        std::atexit([] { TerminalEmergencyRestore(); });
        ReadSize();
        int row = rows_, column = 1;
        QueryCursor(row, column);
        shift_ = std::min(row - 1, rows_ - screenRows);
        ScreenBuffer& screen = Screen();
        screen.y = std::clamp(row - shift_, 1, screenRows) - 1;
        screen.x = std::clamp(column, 1, screenColumns) - 1;
        // What stands after the cursor is blank; before it, unknown.
        for (int i = 0; i < screenCellCount; ++i)
            shadow_[i].known = i >= CellIndex(screen.x, screen.y);
        out_ += "\x1B[?7l";
        Send();
        UpdateLeave(screen);
        return true;
    }

    bool IsTerminal() const override { return true; }

    void Flush(ScreenBuffer& screen) override {
        if (emergency.continued.exchange(false))
            TakeScreenAgain();
        if (emergency.resized.exchange(false)) {
            int oldRows = rows_;
            ReadSize();
            // Kept at the bottom if it was there, and whole when it fits.
            int spare = rows_ - screenRows;
            shift_ = shift_ == oldRows - screenRows
                         ? spare
                         : std::clamp(shift_, std::min(spare, 0), std::max(spare, 0));
            for (ShadowCell& cell : shadow_)
                cell.known = false;
            drawAll_ = true;
        }
        if (!screen.scrollsLost)
            for (const ScrollRecord& scroll : screen.scrolls)
                ApplyScroll(scroll);
        screen.scrolls.clear();
        screen.scrollsLost = false;
        FollowCursor(screen);
        DrawChanges(screen);
        PlaceCursor(screen);
        Send();
        UpdateLeave(screen);
    }

    void Bell() override {
        out_ += '\a';
        Send();
    }

    std::optional<Keystroke> ReadKeystroke() override {
        while (keys_.empty()) {
            if (ended_)
                return std::nullopt;
            Pump(input_.empty() ? -1 : escapeWaitMs);
        }
        Keystroke key = keys_.front();
        keys_.pop_front();
        return key;
    }

    bool KeyWaiting() override {
        if (keys_.empty())
            Pump(0);
        if (keys_.empty() && !input_.empty())
            Pump(escapeWaitMs);
        return !keys_.empty();
    }

    bool Finish(ScreenBuffer& screen) override {
        if (!emergency.active)
            return true;
        Flush(screen);
        int promptRow = PromptRow(screen) + shift_; // terminal row
        out_ += "\x1B[0m";
        attribute_ = 0x07;
        if (promptRow > rows_) {
            AppendMove(out_, rows_, 1);
            for (int i = rows_; i < promptRow; ++i)
                out_ += "\r\n";
        } else {
            AppendMove(out_, std::max(promptRow, 1), 1);
        }
        out_ += "\x1B[?7h\x1B[?25h";
        Send();
        ::tcsetattr(0, TCSADRAIN, &emergency.saved);
        emergency.active = false;
        return true;
    }

    void Suspend(ScreenBuffer& screen) override {
        if (!emergency.active)
            return;
        Flush(screen);
        out_ += "\x1B[0m\x1B[?7h\x1B[?25h";
        Send();
        ::tcsetattr(0, TCSADRAIN, &emergency.saved);
        emergency.active = false;
    }

    void Resume(ScreenBuffer& screen) override {
        if (emergency.active)
            return;
        EnterRawMode();
        emergency.active = true;
        out_ += "\x1B[?7l";
        TakeScreenAgain();
        Flush(screen);
    }

  private:
    void EnterRawMode() {
        termios raw = RawMode(emergency.saved);
        ::tcsetattr(0, TCSADRAIN, &raw);
    }

    void ReadSize() {
        winsize size{};
        if (::ioctl(1, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
            rows_ = size.ws_row;
            columns_ = size.ws_col;
        } else {
            rows_ = screenRows;
            columns_ = screenColumns;
        }
    }

    // Asks the terminal where its cursor is (ESC [ 6 n, answered by
    // ESC [ row ; column R). Keys typed meanwhile stay in the input.
    void QueryCursor(int& row, int& column) {
        WriteRaw("\x1B[6n", 4);
        auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(cursorReportWaitMs);
        for (;;) {
            std::size_t start = input_.find("\x1B[");
            while (start != std::string::npos) {
                std::size_t i = start + 2;
                int values[2] = {0, 0}, index = 0;
                for (; i < input_.size(); ++i) {
                    char c = input_[i];
                    if (c >= '0' && c <= '9')
                        values[index] = values[index] * 10 + (c - '0');
                    else if (c == ';' && index == 0)
                        index = 1;
                    else
                        break;
                }
                if (i < input_.size() && input_[i] == 'R' && index == 1 && values[0] > 0 &&
                    values[1] > 0) {
                    row = values[0];
                    column = values[1];
                    input_.erase(start, i + 1 - start);
                    return;
                }
                start = input_.find("\x1B[", start + 1);
            }
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !ReadInput(static_cast<int>(left.count())))
                return;
        }
    }

    // Reads what the terminal has sent, waiting up to timeoutMs (-1: no
    // limit) for the first byte. False when nothing came.
    bool ReadInput(int timeoutMs) {
        pollfd fd{0, POLLIN, 0};
        int ready = ::poll(&fd, 1, timeoutMs);
        if (ready < 0) {
            // Back from Ctrl+Z, or resized, while waiting for a key.
            if (errno == EINTR && (emergency.continued || emergency.resized))
                Flush(Screen());
            return false;
        }
        if (ready == 0)
            return false;
        char buffer[256];
        ssize_t n = ::read(0, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            return false;
        if (n <= 0) {
            ended_ = true;
            return false;
        }
        input_.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    // Reads and decodes; a sequence still unfinished when the wait runs out
    // is decided as it stands (a lone Esc is the Esc key).
    void Pump(int timeoutMs) {
        bool got = ReadInput(timeoutMs);
        bool final = !got && timeoutMs >= 0 && !ended_;
        Decode(final || ended_);
    }

    void Decode(bool final) {
        while (!input_.empty()) {
            auto bytes =
                std::span(reinterpret_cast<const std::uint8_t*>(input_.data()), input_.size());
            DecodedKey key = DecodeKey(bytes, final, dialect_);
            if (key.status == DecodedKey::Status::needMore)
                return;
            if (key.status == DecodedKey::Status::key)
                keys_.push_back({key.scanCode, key.character, true});
            input_.erase(0, key.length);
        }
    }

    // The block is taken at the terminal's bottom: what the terminal shows
    // goes up into its history and every cell is drawn.
    void TakeScreenAgain() {
        ReadSize();
        AppendMove(out_, rows_, 1);
        for (int i = 0; i < std::min(rows_, screenRows); ++i)
            out_ += "\r\n";
        shift_ = rows_ - screenRows;
        for (ShadowCell& cell : shadow_)
            cell = ShadowCell{' ', 0x07, true};
        drawAll_ = true;
        cursorRow_ = -1;
        attribute_ = -1;
    }

    // Moves the terminal's rows as the buffer moved the window's, when the
    // window is as wide as the screen.
    void ApplyScroll(const ScrollRecord& scroll) {
        if (scroll.left != 0 || scroll.right != screenColumns - 1)
            return;
        int top = std::max(scroll.top + 1 + shift_, 1);
        int bottom = std::min(scroll.bottom + 1 + shift_, rows_);
        if (bottom - top < 1)
            return;
        out_ += "\x1B[0m";
        attribute_ = 0x07;
        bool wholeTerminal = top == 1 && bottom == rows_;
        if (!wholeTerminal) {
            out_ += "\x1B[";
            AppendNumber(out_, top);
            out_ += ';';
            AppendNumber(out_, bottom);
            out_ += 'r';
        }
        if (scroll.up) {
            AppendMove(out_, bottom, 1);
            out_ += '\n';
        } else {
            AppendMove(out_, top, 1);
            out_ += "\x1BM";
        }
        if (!wholeTerminal)
            out_ += "\x1B[r";
        cursorRow_ = -1;
        // The same move in the shadow, by the buffer's rows.
        int first = top - 1 - shift_, last = bottom - 1 - shift_;
        for (int column = 0; column < screenColumns; ++column) {
            if (scroll.up) {
                for (int row = first; row < last; ++row)
                    shadow_[CellIndex(column, row)] = shadow_[CellIndex(column, row + 1)];
                shadow_[CellIndex(column, last)] = ShadowCell{' ', 0x07, true};
            } else {
                for (int row = last; row > first; --row)
                    shadow_[CellIndex(column, row)] = shadow_[CellIndex(column, row - 1)];
                shadow_[CellIndex(column, first)] = ShadowCell{' ', 0x07, true};
            }
        }
    }

    // A terminal of fewer than 25 rows shows the rows around the cursor.
    void FollowCursor(const ScreenBuffer& screen) {
        int row = screen.y + 1 + shift_;
        int shift = row < 1 ? shift_ + 1 - row : row > rows_ ? shift_ + rows_ - row : shift_;
        if (shift == shift_)
            return;
        shift_ = shift;
        for (ShadowCell& cell : shadow_)
            cell.known = false;
        drawAll_ = true;
    }

    void DrawChanges(const ScreenBuffer& screen) {
        bool hidden = false;
        int width = std::min(columns_, screenColumns);
        for (int row = 0; row < screenRows; ++row) {
            int terminalRow = row + 1 + shift_;
            if (terminalRow < 1 || terminalRow > rows_)
                continue;
            for (int column = 0; column < width; ++column) {
                int index = CellIndex(column, row);
                ShadowCell& shown = shadow_[index];
                std::uint8_t c = CharAt(screen, column, row);
                std::uint8_t a = AttributeAt(screen, column, row);
                if (!drawAll_ && !shown.known && screen.pristine[index])
                    continue;
                if (shown.known && shown.character == c && shown.attribute == a)
                    continue;
                if (!hidden) {
                    out_ += "\x1B[?25l";
                    hidden = true;
                }
                if (cursorRow_ != terminalRow || cursorColumn_ != column + 1)
                    AppendMove(out_, terminalRow, column + 1);
                if (attribute_ != a) {
                    AppendAttributeSgr(out_, a);
                    attribute_ = a;
                }
                AppendUtf8(out_, Cp850Glyph(c));
                shown = ShadowCell{c, a, true};
                cursorRow_ = terminalRow;
                cursorColumn_ = column + 2;
                // The last column keeps the cursor; a soft hyphen may take
                // no room at all.
                if (column + 1 == columns_ || c == 0xF0)
                    cursorRow_ = -1;
            }
            // Drawn afresh: nothing old stays right of the screen.
            if (drawAll_ && columns_ > screenColumns) {
                AppendMove(out_, terminalRow, screenColumns + 1);
                out_ += "\x1B[0m\x1B[K";
                attribute_ = 0x07;
                cursorRow_ = -1;
            }
        }
        drawAll_ = false;
        if (hidden)
            out_ += "\x1B[?25h";
    }

    void PlaceCursor(const ScreenBuffer& screen) {
        int row = std::clamp(screen.y + 1 + shift_, 1, rows_);
        int column = std::clamp(screen.x + 1, 1, columns_);
        if (row != cursorRow_ || column != cursorColumn_) {
            AppendMove(out_, row, column);
            cursorRow_ = row;
            cursorColumn_ = column;
        }
    }

    // The buffer's row (1-based) where the shell's prompt goes at the end:
    // below the last row the program left something on, and not above the
    // cursor's row (below it when the cursor is not at its start).
    int PromptRow(const ScreenBuffer& screen) const {
        int lastUsed = 0;
        for (int row = 0; row < screenRows; ++row)
            for (int column = 0; column < screenColumns; ++column)
                if (!BlankCell(screen, column, row))
                    lastUsed = row + 1;
        int cursorRow = screen.y + 1 + (screen.x > 0 ? 1 : 0);
        return std::max(lastUsed + 1, cursorRow);
    }

    // The sequence a signal handler sends to give the terminal back as the
    // end of the program would.
    void UpdateLeave(const ScreenBuffer& screen) {
        std::string leave = "\x1B[0m\x1B[?7h\x1B[?25h";
        int promptRow = PromptRow(screen) + shift_;
        AppendMove(leave, std::clamp(promptRow, 1, rows_), 1);
        if (promptRow > rows_)
            leave += "\r\n";
        emergency.leaveLength = 0;
        std::size_t size = std::min(leave.size(), sizeof emergency.leave);
        std::memcpy(emergency.leave, leave.data(), size);
        emergency.leaveLength = static_cast<int>(size);
    }

    void Send() {
        if (out_.empty())
            return;
        WriteRaw(out_.data(), out_.size());
        out_.clear();
    }

    KeyDialect dialect_ = KeyDialect::xterm;
    int rows_ = screenRows, columns_ = screenColumns;
    int shift_ = 0; // terminal row of a buffer row = buffer row (1-based) + shift_
    std::array<ShadowCell, screenCellCount> shadow_{};
    bool drawAll_ = false;
    int cursorRow_ = -1, cursorColumn_ = -1; // where the terminal's cursor is, -1 unknown
    int attribute_ = -1;                     // the terminal's current colours, -1 unknown
    std::string out_;
    std::string input_;
    std::deque<Keystroke> keys_;
    bool ended_ = false;
};

} // namespace

ConsoleBackend* MakeTerminalBackend() {
    auto* backend = new TerminalBackend;
    if (backend->Start())
        return backend;
    delete backend;
    return nullptr;
}

void TerminalEmergencyRestore() {
    if (!emergency.active.exchange(false))
        return;
    int length = emergency.leaveLength;
    WriteRaw(emergency.leave, static_cast<std::size_t>(length));
    ::tcsetattr(0, TCSADRAIN, &emergency.saved);
}

void TerminalStop() {
    if (emergency.active) {
        TerminalEmergencyRestore();
        emergency.stopped = true;
    }
}

void TerminalContinue() {
    if (!emergency.stopped.exchange(false))
        return;
    termios raw = RawMode(emergency.saved);
    ::tcsetattr(0, TCSADRAIN, &raw);
    WriteRaw("\x1B[?7l", 5);
    emergency.active = true;
    emergency.continued = true;
}

void NoteTerminalResized() {
    emergency.resized = true;
}

} // namespace platform::host
