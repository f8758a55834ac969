// A real terminal for a test: a tmux server of the test's own (its socket and
// configuration in a directory of the test, no status line, Esc sent at once)
// with one pane that runs a shell command, the keys sent to it and what it
// shows. The terminal tests of every program use it.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// How long a terminal test waits for the pane to show something (a loaded
// machine draws slowly).
inline constexpr std::chrono::seconds paneTimeout{30};

class TmuxPane {
  public:
    // Starts the server, its socket tmux.sock in dir, with one pane of
    // columns x rows running the command (by /bin/sh).
    TmuxPane(const std::filesystem::path& dir, const std::string& command, int columns = 80,
             int rows = 25);
    ~TmuxPane();
    TmuxPane(const TmuxPane&) = delete;
    TmuxPane& operator=(const TmuxPane&) = delete;

    // A tmux command of this server; what it writes.
    std::string Run(const std::string& arguments) const;
    // tmux send-keys: key names ("F1 Up", "C-c") or "-H 1b 5b 41".
    void Keys(const std::string& keys) const;
    // What the pane shows, a line per row; with escapes its colours too.
    std::string Capture(bool escapes = false) const;
    std::vector<std::string> Rows(bool escapes = false) const;
    // The cursor, 0-based: "column,row".
    std::string Cursor() const;
    // The pane's modes: "1 1 0" for autowrap on, cursor shown, no alternate
    // screen.
    std::string Modes() const;
    // Waits until a row shows the text; whether it came.
    bool WaitFor(const std::string& text) const;

  private:
    std::string tmux_;
};

} // namespace testsupport
