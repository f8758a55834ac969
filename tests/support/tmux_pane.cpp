/*
 * Runs a command in a private tmux server and looks at its pane from outside. The constructor
 * builds the common start of the command line, tmux_, with the socket and configuration, and the
 * other methods go through Run with it. Run discards error messages, so a failed tmux command
 * looks like one that wrote nothing. The destructor stops the server.
 */
#include "tests/support/tmux_pane.h"

#include "tests/support/eventually.h"
#include "tests/support/shell.h"
#include "tests/support/temp_dir.h"

#include <cstdlib>

namespace testsupport {

namespace {

// The value of a display format, without its line end.
std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

} // namespace

TmuxPane::TmuxPane(const std::filesystem::path& dir, const std::string& command, int columns,
                   int rows) {
    const std::filesystem::path config = dir / "tmux.conf";
    WriteBytes(config, "set -g status off\nset -g escape-time 0\n");
    // Without TMUX in the environment and with a socket of its own, the server stays apart from a
    // tmux session the tests may themselves be run in.
    tmux_ = "env -u TMUX tmux -S " + ShellQuote((dir / "tmux.sock").string()) + " -f " +
            ShellQuote(config.string()) + " ";
    // The session starts detached, with no terminal to take a size from, so the size is given
    // here.
    Run("new-session -d -x " + std::to_string(columns) + " -y " + std::to_string(rows) + " " +
        ShellQuote(command));
}

TmuxPane::~TmuxPane() {
    Run("kill-server");
}

std::string TmuxPane::Run(const std::string& arguments) const {
    return CommandOutput(tmux_ + arguments + " 2>/dev/null");
}

void TmuxPane::Keys(const std::string& keys) const {
    Run("send-keys " + keys);
}

std::string TmuxPane::Capture(bool escapes) const {
    return Run(escapes ? "capture-pane -p -e" : "capture-pane -p");
}

std::vector<std::string> TmuxPane::Rows(bool escapes) const {
    return SplitLines(Capture(escapes));
}

std::string TmuxPane::Cursor() const {
    // The single quotes keep the shell from taking # as the start of a comment.
    return Trimmed(Run("display -p '#{cursor_x},#{cursor_y}'"));
}

std::string TmuxPane::Modes() const {
    return Trimmed(Run("display -p '#{wrap_flag} #{cursor_flag} #{alternate_on}'"));
}

bool TmuxPane::WaitFor(const std::string& text) const {
    // The capture is taken without escapes, so a colour change inside the text cannot hide it.
    // Text that runs over two rows is not found, as a line end stands between them.
    return Eventually([&] { return Capture().find(text) != std::string::npos; }, paneTimeout);
}

} // namespace testsupport
