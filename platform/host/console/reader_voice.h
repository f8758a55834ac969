// The screen reader's voice: the resident speech driver, found once by the
// search every program makes (platform/speech_driver_search.h), and spoken to
// through the same calls the programs make. Without a driver nothing is sent.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform::host {

// Looks for the driver now, so that the first word goes out as fast as the
// others (it is looked for at the first word otherwise).
void FindVoice();
// One character, through the driver's one-character call, so that it is said
// as a character.
void VoiceCharacter(std::uint8_t character);
// A text of one call (a one-character text as that character); at most 255
// characters are sent.
void VoiceText(std::string_view text);
// Cuts off the speech in progress.
void VoiceCutOff();

} // namespace platform::host
