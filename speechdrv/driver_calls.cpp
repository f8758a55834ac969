/*
 * Turns one interrupt call into a transcript line, speech and braille. AnswerCall splits AX into
 * AH, which picks the function, and AL, and writes the transcript line before it acts on the call.
 * Braille is handed the CP850 bytes as received, while speech gets a character's name or a UTF-8
 * copy of the text.
 */
#include "speechdrv/driver_calls.h"

#include "platform/code_page.h"
#include "platform/hex_byte.h"
#include "platform/speech_protocol.h"

#include <algorithm>

namespace tmbspeak {

std::optional<std::string> TextOfCall(std::span<const std::uint8_t> bytes) {
    auto limit =
        bytes.begin() + static_cast<long>(std::min(bytes.size(), speechDriver::maxTextBytes));
    auto nul = std::find(bytes.begin(), limit, std::uint8_t{0});
    // Reaching the limit means no NUL was found, which is also the result for an empty span; a NUL
    // in the first byte gives an empty text instead.
    if (nul == limit)
        return std::nullopt;
    return std::string(bytes.begin(), nul);
}

std::string TranscriptLine(std::uint8_t ah, std::uint8_t al, const std::string* cp850Text) {
    std::string line;
    platform::AppendHexByte(line, ah);
    line += ' ';
    platform::AppendHexByte(line, al);
    // Null means a call without text; an empty text still adds the separating blank.
    if (cp850Text) {
        line += ' ';
        line += EscapeForLine(platform::Cp850ToUtf8(*cp850Text));
    }
    return line;
}

std::string DroppedTextLine(std::uint8_t ah, std::uint8_t al, std::span<const std::uint8_t> bytes) {
    // Unlike TextOfCall, this searches the whole span, so with no NUL at all every byte is kept.
    std::string received(bytes.begin(), std::find(bytes.begin(), bytes.end(), std::uint8_t{0}));
    return TranscriptLine(ah, al, &received) + droppedTextMark;
}

std::string TextForEngine(const std::string& cp850) {
    std::string utf8 = platform::Cp850ToUtf8(cp850);
    // Replacing byte by byte is harmless to accented letters: every byte of a multi-byte UTF-8
    // character is 0x80 or above.
    std::replace_if(
        utf8.begin(), utf8.end(),
        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, ' ');
    return utf8;
}

void AnswerCall(platform::ResidentCall& call, DriverContext& context) {
    platform::Registers& registers = call.registers;
    std::uint8_t ah = platform::HighByte(registers.ax);
    std::uint8_t al = platform::LowByte(registers.ax);
    switch (ah) {
    case speechDriver::speakCharacter: {
        std::uint8_t character = platform::LowByte(registers.dx);
        std::string text(1, static_cast<char>(character));
        context.transcript.WriteLine(TranscriptLine(ah, al, &text));
        context.speech.Say(CharacterName(character, context.names));
        if (context.braille)
            context.braille->Echo(character);
        break;
    }
    case speechDriver::speakText: {
        std::optional<std::string> text = TextOfCall(call.text);
        if (!text) { // no NUL where it must be: the call is dropped
            context.transcript.WriteLine(DroppedTextLine(ah, al, call.text));
            break;
        }
        context.transcript.WriteLine(TranscriptLine(ah, al, &*text));
        // An empty text is logged only: nothing is queued and the braille display keeps what it
        // shows.
        if (!text->empty()) {
            context.speech.Say(TextForEngine(*text));
            if (context.braille)
                context.braille->Show(*text);
        }
        break;
    }
    case speechDriver::speechControl:
        context.transcript.WriteLine(TranscriptLine(ah, al, nullptr));
        if (al == speechDriver::cutOff)
            context.speech.CutOff();
        break;
    case speechDriver::presenceFunction:
        context.transcript.WriteLine(TranscriptLine(ah, al, nullptr));
        if (al == speechDriver::presenceAsk)
            registers.ax = platform::MakeWord(ah, 0x01);
        break;
    default:
        context.transcript.WriteLine(TranscriptLine(ah, al, nullptr));
        break;
    }
}

} // namespace tmbspeak
