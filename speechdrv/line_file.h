// A file of lines written as they come, each flushed at once (one write per
// line), safe to write from several threads: the transcript and the log of
// what was spoken.
#pragma once

#include "platform/owned_fd.h"

#include <mutex>
#include <string>

namespace tmbspeak {

class LineFile {
  public:
    LineFile() = default;
    LineFile(const LineFile&) = delete;
    LineFile& operator=(const LineFile&) = delete;

    // Creates (or empties) the file; false with error set when it cannot.
    bool Open(const std::string& path, std::string& error);
    bool IsOpen() const { return fd_.Valid(); }
    // Writes the line and a line end; nothing when the file is not open.
    void WriteLine(const std::string& line);

  private:
    platform::OwnedFd fd_;
    std::mutex mutex_;
};

// The bytes of a text as a line of these files: UTF-8 as it comes, with
// bytes below 20h and the backslash written as \xNN.
std::string EscapeForLine(const std::string& utf8);

} // namespace tmbspeak
