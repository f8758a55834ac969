// A device line added at the end of a start-up configuration file
// (CONFIG.SYS), after a backup copy of the file as it was.
#pragma once

#include "common/speech.h"

#include <string>

namespace tmbinstall {

// Appends line to dir\fileName.extension when that file exists (read-only
// and hidden ones included), after copying it to dir\fileName.svg; the
// file's attributes are given back. A missing file gets nothing and nothing
// is said. Lines of any length are kept whole, and end as the file's own
// lines end. Both files are written under dir\fileName.$$$ first and take
// their names when whole; a failure ends the run with the run time's report
// and leaves the file with its attributes.
void AddConfigLine(const SpeechState& speech, const std::string& line, const std::string& dir,
                   const std::string& fileName, const std::string& extension);

} // namespace tmbinstall
