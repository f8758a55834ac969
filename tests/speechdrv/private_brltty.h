// A BRLTTY of a test's own, with its virtual braille display driver, and the
// test as that display: BRLTTY listens on a socket in the test's directory,
// the display connects, says it has 40 cells, reads what BRLTTY shows
// ("Visual" lines) and presses keys (FWINRT, FWINLT, LNUP, LNDN). BrlAPI
// listens on a number of the test's own, so the stand-in reaches this BRLTTY
// with --braille-host and nothing of the machine's.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace speechtest {

inline constexpr std::size_t displayCells = 40;

class PrivateBrltty {
  public:
    // Starts BRLTTY in dir with BrlAPI at apiNumber (0: a free one);
    // Running() is false and Why() says why when it cannot run here.
    explicit PrivateBrltty(const std::filesystem::path& dir, int apiNumber = 0);
    ~PrivateBrltty();
    PrivateBrltty(const PrivateBrltty&) = delete;
    PrivateBrltty& operator=(const PrivateBrltty&) = delete;

    bool Running() const { return pid_ > 0; }
    const std::string& Why() const { return why_; }
    // BrlAPI's host for it (":N").
    std::string Host() const { return ":" + std::to_string(apiNumber_); }
    // Connects as the display; false when BRLTTY takes no display.
    bool ConnectDisplay();
    // Presses a key of the display (a BRLTTY command: FWINRT, LNUP...).
    void Press(const std::string& command);
    // Waits until the display shows text (blanks after it), up to the time
    // given; true when it does. Only what it shows after the last text so
    // found counts.
    bool WaitForShown(const std::string& text,
                      std::chrono::milliseconds limit = std::chrono::seconds(10));
    // Every text the display has shown so far, trailing blanks cut.
    const std::vector<std::string>& Shown() const { return shown_; }
    // Ends BRLTTY (the display goes with it).
    void Stop();
    std::string Log() const;

  private:
    void ReadLines(std::chrono::milliseconds wait);

    std::filesystem::path dir_;
    int apiNumber_ = 0;
    pid_t pid_ = -1;
    int display_ = -1;
    std::string pending_;
    std::vector<std::string> shown_;
    std::size_t unmatched_ = 0; // the first of shown_ not yet waited for
    std::string why_;
};

// True when a BRLTTY can be started here (it is installed).
bool HaveBrltty();
// A BrlAPI number that no BRLTTY of the machine or of another test uses now.
int FreeBrlapiNumber();

// The text of a Visual line's string, unescaped, trailing blanks cut;
// nothing when the line is not one.
std::optional<std::string> VisualText(const std::string& line);

} // namespace speechtest
