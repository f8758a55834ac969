// The texts the driver receives, shown on the user's braille display through
// BRLTTY (BrlAPI): a thread of its own reaches BRLTTY, writes the window of
// the text read and answers the display's keys, so a call only hands the
// text over and never waits for the display. The display is the stand-in's
// while programs talk: from a text until a while after the last text or key. A BRLTTY that is not
// there, or a display that goes away, is tried again at a new text, at most once a second, with one
// notice when braille stops and one when it is back.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace tmbspeak {

// How long the display stays the stand-in's after the last text or key,
// before it goes back to BRLTTY's screen review.
inline constexpr std::chrono::seconds defaultBrailleHold{30};

struct BrailleSettings {
    std::string host; // BrlAPI's host (":1", "otherhost:0"); empty: BRLAPI_HOST or the local BRLTTY
    std::chrono::seconds hold = defaultBrailleHold; // 0: as long as the stand-in runs
};

class BrailleOutput {
  public:
    virtual ~BrailleOutput() = default;
    // A text (CP850) as received.
    virtual void Show(const std::string& cp850) = 0;
    // A one-character call.
    virtual void Echo(std::uint8_t character) = 0;
};

// The braille output, or none with warning set when this tmbspeak was built
// without BrlAPI.
std::unique_ptr<BrailleOutput> MakeBrailleOutput(const BrailleSettings& settings,
                                                 std::string& warning);

} // namespace tmbspeak
