// The conversion of one profile on disk: NAME.PFL of layout 1.50 is kept as
// NAME.150 and a new NAME.PFL of layout 2.00 takes its place.
#pragma once

#include "common/speech.h"

#include <string>

namespace tmbcnv20 {

// directory: "" or a drive and directory ending in "\" where the profile lies;
// name: its base name. Returns true when the profile was converted to the end,
// false when it was left as it was ("Problem with this file."). An input or
// output error after the old file was renamed ends the program with the run
// time's error report; NAME.150 then holds the old profile and no NAME.PFL is
// left half written.
bool ConvertProfile(const SpeechState& speech, const std::string& directory,
                    const std::string& name);

} // namespace tmbcnv20
