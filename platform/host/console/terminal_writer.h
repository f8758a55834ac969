// The screen's cells drawn on a terminal: the shadow of what the terminal
// shows, the cells that changed sent with their colours, whole-width scrolls
// replayed with scroll regions, the block of rows the screen takes and where
// the shell's prompt goes at the end. It only builds the bytes to send;
// Send() writes them out.
#pragma once

#include "platform/host/console/screen_buffer.h"
#include "platform/host/console/terminal_modes.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::host {

class TerminalWriter {
  public:
    // The screen's block placed for a terminal cursor at row, column
    // (1-based), the buffer's cursor set there; autowrap off.
    void Begin(ScreenBuffer& screen, TerminalSize size, int row, int column);
    // The terminal has another size: kept at the bottom if it was there.
    void Resize(TerminalSize size);
    // The block is taken at the terminal's bottom (after fg or a child
    // program): what the terminal shows goes up into its history and every
    // cell is drawn.
    void TakeScreenAgain(TerminalSize size);
    // What changed in the buffer (its scroll records taken), and the cursor.
    void Draw(ScreenBuffer& screen);
    void Bell();
    // A notice in the window's title (UTF-8); the title the terminal had is
    // kept and given back at Finish, Suspend and in LeaveSequence.
    void Title(std::string_view utf8);
    // The terminal given back with the cursor below what the program left.
    void Finish(const ScreenBuffer& screen);
    // The terminal given back where the screen stands (for a child program).
    void Suspend();
    // Autowrap off again after Suspend.
    void Resume();
    // What a signal handler sends to give the terminal back as Finish would.
    std::string LeaveSequence(const ScreenBuffer& screen) const;
    // Writes what was built to the terminal.
    void Send();

  private:
    struct ShadowCell {
        std::uint8_t character = ' ';
        std::uint8_t attribute = 0x07;
        bool known = false;
    };

    void ForgetShadow();
    void ApplyScroll(const ScrollRecord& scroll);
    void FollowCursor(const ScreenBuffer& screen);
    void DrawChanges(const ScreenBuffer& screen);
    void PlaceCursor(const ScreenBuffer& screen);
    int PromptRow(const ScreenBuffer& screen) const;

    int rows_ = screenRows, columns_ = screenColumns;
    int shift_ = 0; // terminal row of a buffer row = buffer row (1-based) + shift_
    std::array<ShadowCell, screenCellCount> shadow_{};
    bool drawAll_ = false;
    int cursorRow_ = -1, cursorColumn_ = -1; // where the terminal's cursor is, -1 unknown
    int attribute_ = -1;                     // the terminal's current colours, -1 unknown
    bool titleKept_ = false;                 // the terminal's title is on its stack
    std::string out_;
};

} // namespace platform::host
