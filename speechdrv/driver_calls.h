// The speech driver's answer to each call of its interrupt: the signature
// word at offset 2 of its handler, the presence call, speaking one
// character (00h) or a NUL-terminated text (1Ah), and the cut-off (03h,
// AL = 00h). Other functions are accepted and ignored. Every call is written
// to the transcript, in the order received, before the call returns; texts
// and characters also go to the braille display (a cut-off leaves it as it
// is).
#pragma once

#include "platform/resident.h"
#include "platform/speech_protocol.h"
#include "speechdrv/braille_output.h"
#include "speechdrv/character_names.h"
#include "speechdrv/line_file.h"
#include "speechdrv/speech_queue.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tmbspeak {

// JMP SHORT over the signature word (74h 64h), then IRET.
inline constexpr platform::ResidentImage driverImage = {0xEB, 0x02, speechDriver::signature & 0xFF,
                                                        speechDriver::signature >> 8, 0xCF};

struct DriverContext {
    LineFile& transcript;
    SpeechQueue& speech;
    NameLanguage names = NameLanguage::english;
    BrailleOutput* braille = nullptr; // none without --braille
};

void AnswerCall(platform::ResidentCall& call, DriverContext& context);

// The text of a 1Ah call: the bytes before the NUL, or nothing when there is
// no NUL within speechDriver::maxTextBytes (the call is then dropped).
std::optional<std::string> TextOfCall(std::span<const std::uint8_t> bytes);

// Ends the transcript line of a dropped 1Ah call (no NUL within maxTextBytes,
// or no bytes at all), after the bytes received up to a NUL. A text's own
// backslashes are written \x5C, so the mark is never part of a text.
inline constexpr const char* droppedTextMark = "\\cut";

// The transcript line of a dropped 1Ah call: the bytes as received, cut at a
// NUL if one came after the limit, and droppedTextMark.
std::string DroppedTextLine(std::uint8_t ah, std::uint8_t al, std::span<const std::uint8_t> bytes);

// The transcript line of a call: AH and AL in hex, and for 00h and 1Ah the
// text (CP850) in UTF-8.
std::string TranscriptLine(std::uint8_t ah, std::uint8_t al, const std::string* cp850Text);

// A CP850 text as the engine gets it: UTF-8, control bytes as blanks.
std::string TextForEngine(const std::string& cp850);

} // namespace tmbspeak
