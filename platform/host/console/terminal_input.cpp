/*
 * Collects standard input in one byte buffer and turns it into a queue of keys. Pump reads at most
 * once and then decodes what the buffer holds. QueryCursor works on the same buffer without
 * decoding, and cuts out only the terminal's report, so keys typed around it wait for the next
 * Pump.
 */
#include "platform/host/console/terminal_input.h"

#include "platform/host/console/terminal_sequences.h"
#include "platform/write_all.h"

#include <cerrno>
#include <chrono>
#include <poll.h>
#include <span>
#include <unistd.h>

namespace platform::host {

namespace {

// The position in an answer ESC [ row ; column R at the start of text;
// the answer's length, or 0 when text does not start with one.
std::size_t ParseCursorReport(std::string_view text, int& row, int& column) {
    if (!text.starts_with(sequence::csi))
        return 0;
    std::size_t i = sequence::csi.size();
    int values[2] = {0, 0}, index = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9')
            values[index] = values[index] * 10 + (c - '0');
        else if (c == ';' && index == 0)
            index = 1;
        else
            break;
    }
    // ESC [ 12 ; 40 R gives row 12, column 40 and length 8. On failure row and column stay as they
    // were; a report cut short gives 0 and is tried again after the next read.
    if (i < text.size() && text[i] == sequence::cursorReportFinal && index == 1 && values[0] > 0 &&
        values[1] > 0) {
        row = values[0];
        column = values[1];
        return i + 1;
    }
    return 0;
}

} // namespace

bool TerminalInput::QueryCursor(int& row, int& column, int waitMs) {
    WriteAll(1, sequence::askCursorPosition);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        // Each introducer is tried, because a cursor key typed early may stand before the report.
        for (std::size_t start = input_.find(sequence::csi); start != std::string::npos;
             start = input_.find(sequence::csi, start + 1)) {
            std::string_view rest = std::string_view(input_).substr(start);
            if (std::size_t length = ParseCursorReport(rest, row, column)) {
                input_.erase(start, length);
                return true;
            }
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // A signal or the end of input also ends the wait, and the caller keeps the position it
        // passed in.
        if (left.count() <= 0 || ReadInput(static_cast<int>(left.count())) != Read::got)
            return false;
    }
}

TerminalInput::Read TerminalInput::Pump(int timeoutMs) {
    Read read = ReadInput(timeoutMs);
    // After a lone Esc the first Pump leaves the byte pending; a second, timed one that gets
    // nothing makes the decision final. Bytes just read are not final, as more may follow.
    bool final = read != Read::got && timeoutMs >= 0;
    Decode(final || ended_);
    return read;
}

std::optional<Keystroke> TerminalInput::NextKey() {
    if (keys_.empty())
        return std::nullopt;
    Keystroke key = keys_.front();
    keys_.pop_front();
    return key;
}

TerminalInput::Read TerminalInput::ReadInput(int timeoutMs) {
    pollfd fd{0, POLLIN, 0};
    int ready = ::poll(&fd, 1, timeoutMs);
    if (ready < 0)
        return errno == EINTR ? Read::interrupted : Read::nothing;
    if (ready == 0)
        return Read::nothing;
    char buffer[256];
    ssize_t n = ::read(0, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR)
        return Read::interrupted;
    if (n <= 0) {
        ended_ = true;
        return Read::ended;
    }
    input_.append(buffer, static_cast<std::size_t>(n));
    return Read::got;
}

void TerminalInput::Decode(bool final) {
    while (!input_.empty()) {
        // The span points into input_, so it is made anew after each erase.
        auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(input_.data()), input_.size());
        DecodedKey key = DecodeKey(bytes, final, dialect_);
        if (key.status == DecodedKey::Status::needMore)
            return;
        if (key.status == DecodedKey::Status::key)
            keys_.push_back({key.scanCode, key.character, true});
        // Bytes that decode to no key are dropped here too, or the loop would meet them again.
        input_.erase(0, key.length);
    }
}

} // namespace platform::host
