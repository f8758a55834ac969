// The values --rate and --pitch may take with each engine.
#pragma once

#include "speechdrv/options.h"

#include <string>

namespace tmbspeak {

// False with error set when the rate or the pitch is outside its engine's
// range (the message names the range).
bool CheckOptionRanges(const Options& options, std::string& error);

} // namespace tmbspeak
