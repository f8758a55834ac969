// The names under which a single character (function 00h) is spoken: the
// engines leave punctuation, box-drawing characters and many accented
// letters silent or misread them when they come alone. Letters and digits
// are spoken as themselves. UTF-8, English or French.
#pragma once

#include <cstdint>
#include <string>

namespace tmbspeak {

enum class NameLanguage { english, french };

// French for a language setting that starts with "fr", English otherwise.
NameLanguage NameLanguageFor(const std::string& language);

// The spoken name of a CP850 character.
std::string CharacterName(std::uint8_t character, NameLanguage language);

} // namespace tmbspeak
