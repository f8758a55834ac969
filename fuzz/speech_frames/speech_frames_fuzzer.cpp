// The speech stand-in on any bytes a connection may send: the request frames
// read as the resident side reads them, in reads of any length, every call
// answered by the stand-in's driver into its transcript and speech queue.
// Properties: the replies are those the protocol gives (a plain model of it
// here) for the whole frames before a faulty one or an unload, with the
// registers as the driver leaves them; and the transcript has one line, of
// its format, for every call, a text without its NUL marked as dropped.
#include "fuzz/support/fuzz_support.h"
#include "platform/host/resident/interrupt_wire.h"
#include "platform/host/resident/request_frames.h"
#include "speechdrv/driver_calls.h"

#include <atomic>
#include <memory>
#include <string>

namespace {

using fuzzsupport::Require;
namespace wire = platform::wire;

// An engine that takes each utterance at once.
class CountingEngine : public tmbspeak::Engine {
  public:
    explicit CountingEngine(std::atomic<std::uint64_t>& spoken) : spoken_(spoken) {}
    void Speak(const std::string&, std::uint64_t) override { ++spoken_; }

  private:
    std::atomic<std::uint64_t>& spoken_;
};

struct Driver {
    std::atomic<std::uint64_t> spoken{0};
    tmbspeak::LineFile spokenLog; // not opened: nothing is logged
    tmbspeak::SpeechQueue queue;
    Driver()
        : queue([this](tmbspeak::CutSignal&) { return std::make_unique<CountingEngine>(spoken); },
                spokenLog) {
        queue.Start(nullptr);
    }
};

Driver& TheDriver() {
    static Driver* driver = new Driver; // its speech thread runs to the end
    return *driver;
}

std::uint16_t Word(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                      (static_cast<std::uint8_t>(bytes[at + 1]) << 8));
}

struct Expected {
    std::string replies;
    std::size_t transcriptLines = 0;
    std::size_t droppedTexts = 0;
    bool broken = false;
    bool unload = false;
};

// The protocol: a header of magic 54h, the type and the payload's length,
// then the payload; requests only, of the lengths their types take.
Expected ModelAnswers(std::string_view stream) {
    Expected expected;
    std::size_t at = 0;
    while (stream.size() - at >= 4) {
        const std::uint8_t type = static_cast<std::uint8_t>(stream[at + 1]);
        const std::size_t length = Word(stream, at + 2);
        const bool fits =
            (type == 1 && length == 2) ||
            (type == 2 && length >= 10 && length <= 10 + platform::maxInterruptText) ||
            (type == 3 && length == 0);
        if (static_cast<std::uint8_t>(stream[at]) != 0x54 || !fits) {
            expected.broken = true;
            break;
        }
        if (stream.size() - at - 4 < length)
            break;
        const std::string_view payload = stream.substr(at + 4, length);
        at += 4 + length;
        if (type == 3) {
            expected.unload = true;
            break;
        }
        std::string reply = "\x54";
        if (type == 1) {
            // The word at the offset of the driver's code; zeros beyond it.
            const std::size_t offset = Word(payload, 0);
            const auto byteAt = [](std::size_t i) {
                return i < tmbspeak::driverImage.size() ? tmbspeak::driverImage[i] : 0;
            };
            reply.append("\x81\x02\x00", 3);
            reply += static_cast<char>(byteAt(offset));
            reply += static_cast<char>(byteAt(offset + 1));
        } else {
            std::string registers(payload.substr(0, 10));
            const std::uint8_t al = static_cast<std::uint8_t>(registers[0]);
            const std::uint8_t ah = static_cast<std::uint8_t>(registers[1]);
            if (ah == 0x16 && al == 0x17)
                registers[0] = 0x01; // the presence call: AL 01h
            reply += "\x82\x0A";
            reply += '\x00';
            reply += registers;
            const std::string_view text = payload.substr(10);
            ++expected.transcriptLines;
            if (ah == 0x1A &&
                text.substr(0, speechDriver::maxTextBytes).find('\0') == std::string_view::npos)
                ++expected.droppedTexts; // a text without its NUL
        }
        expected.replies += reply;
    }
    return expected;
}

bool Hex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Byte 0: the length of the reads (bits 0-5) and the names of single
    // characters (bit 7: French); then what the connection sends.
    if (size < 1)
        return 0;
    const std::size_t readLength = (data[0] & 0x3F) + 1u;
    const std::string_view stream = fuzzsupport::AsText(data + 1, size - 1);
    Driver& driver = TheDriver();

    const std::string transcriptPath = fuzzsupport::ScratchDirectory() + "/transcript";
    std::string error;
    tmbspeak::LineFile transcript;
    Require(transcript.Open(transcriptPath, error), "the transcript opens");
    tmbspeak::DriverContext context{transcript, driver.queue,
                                    data[0] & 0x80 ? tmbspeak::NameLanguage::french
                                                   : tmbspeak::NameLanguage::english};
    const platform::ResidentHandler handler = [&context](platform::ResidentCall& call) {
        tmbspeak::AnswerCall(call, context);
    };

    std::string in, out;
    bool broken = false, unload = false, answered = false;
    for (std::size_t at = 0; at < stream.size() && !broken && !unload; at += readLength) {
        in.append(stream.substr(at, readLength));
        unload = platform::host::AnswerRequestFrames(in, out, broken, answered, -1,
                                                     tmbspeak::driverImage, handler);
    }
    driver.queue.CutOff();

    const Expected expected = ModelAnswers(stream);
    Require(broken == expected.broken, "a faulty frame breaks the connection");
    Require(unload == expected.unload, "an unload request ends the reading");
    Require(out == expected.replies, "each whole request has its reply");

    const std::string lines = fuzzsupport::ReadHostFile(transcriptPath);
    std::size_t count = 0, dropped = 0, start = 0;
    for (std::size_t end = lines.find('\n'); end != std::string::npos;
         start = end + 1, end = lines.find('\n', start)) {
        const std::string_view line = std::string_view(lines).substr(start, end - start);
        ++count;
        const std::string_view mark = tmbspeak::droppedTextMark;
        if (line.size() >= mark.size() && line.substr(line.size() - mark.size()) == mark)
            ++dropped;
        Require(line.size() >= 5 && Hex(line[0]) && Hex(line[1]) && line[2] == ' ' &&
                    Hex(line[3]) && Hex(line[4]) && (line.size() == 5 || line[5] == ' '),
                "a transcript line begins with AH and AL", [&] { return std::string(line); });
        for (char c : line)
            Require(static_cast<unsigned char>(c) >= 0x20,
                    "a transcript line holds no control byte", [&] { return std::string(line); });
    }
    Require(start == lines.size(), "the transcript ends with a whole line");
    Require(dropped == expected.droppedTexts, "a text without its NUL is marked as dropped");
    Require(count == expected.transcriptLines, "one transcript line per call", [&] {
        return std::to_string(count) + " lines, " + std::to_string(expected.transcriptLines) +
               " calls";
    });
    return 0;
}
