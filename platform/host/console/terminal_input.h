// The keys from a terminal: the bytes read from standard input, the cursor
// position report asked at start, and the key decoder turning the bytes into
// PC keys.
#pragma once

#include "platform/host/console/console_backend.h"
#include "platform/host/console/key_decoder.h"

#include <deque>
#include <optional>
#include <string>

namespace platform::host {

class TerminalInput {
  public:
    enum class Read {
        got,         // bytes came
        nothing,     // the wait ran out
        interrupted, // a signal came first
        ended,       // the input has ended
    };

    void SetDialect(KeyDialect dialect) { dialect_ = dialect; }
    // Asks the terminal where its cursor is and waits up to waitMs for the
    // answer; keys typed meanwhile stay in the input. False without one.
    bool QueryCursor(int& row, int& column, int waitMs);
    // Reads and decodes, waiting up to timeoutMs (-1: no limit) for the
    // first byte; when the wait runs out, a sequence still unfinished is
    // decided as it stands.
    Read Pump(int timeoutMs);
    std::optional<Keystroke> NextKey();
    bool HasKey() const { return !keys_.empty(); }
    // Bytes that may begin a sequence are waiting for the rest of it.
    bool HasPendingBytes() const { return !input_.empty(); }
    bool Ended() const { return ended_; }

  private:
    Read ReadInput(int timeoutMs);
    void Decode(bool final);

    KeyDialect dialect_ = KeyDialect::xterm;
    std::string input_;
    std::deque<Keystroke> keys_;
    bool ended_ = false;
};

} // namespace platform::host
