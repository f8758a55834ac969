// The speech cards whose initialisation files come from the second and third
// diskettes, keyed by driver name, and the question put to the user.
#pragma once

#include <string>
#include <string_view>

namespace tmbinstall {

// How a card's files are taken from its card directory.
enum class CardFiles {
    allFiles,       // "*.*" from the second diskette
    psolaDictionary // three files, then the dictionary's pieces appended over two diskettes
};

struct CardRule {
    std::string_view name;          // the driver
    std::string_view skipDirectory; // present: the card is already set up
    std::string_view program;       // the card program, without extension
    std::string_view programFile;   // copied from \pilote
    std::string_view cardDirectory; // on the diskette and below the main directory
    CardFiles files;
    bool configLine; // a device line goes into CONFIG.SYS
};

// The rule of a driver name, or nullptr when the driver has no card files.
const CardRule* FindCardRule(const std::string& name);

// The CONFIG.SYS line of a card: "Device = " main directory, card directory
// and the card's device file.
std::string CardConfigLine(const CardRule& rule, const std::string& mainDir);

// The card question, spoken and written as one text of four lines.
extern const std::string cardQuestion;

} // namespace tmbinstall
