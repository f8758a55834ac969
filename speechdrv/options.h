// The command line of tmbspeak.
#pragma once

#include "speechdrv/braille_output.h"
#include "speechdrv/engine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tmbspeak {

struct Options {
    bool help = false;
    bool version = false;
    bool foreground = false;
    bool unload = false;
    std::uint8_t vector = 0; // 0: the first free one from 60h
    EngineSettings engine;
    std::string transcript;
    std::string spokenLog;
    bool braille = false; // the texts also on the braille display
    BrailleSettings brailleSettings;
};

// Reads the arguments (without the program name); false with error set on
// a wrong one.
bool ParseOptions(const std::vector<std::string>& arguments, Options& options, std::string& error);

std::string UsageText();
// tmbspeak --version: the package's version and the engines built in.
std::string VersionText();

// "62h" for 62h.
std::string VectorName(std::uint8_t vector);

} // namespace tmbspeak
