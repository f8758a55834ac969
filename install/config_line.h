// A device line added at the end of a start-up configuration file
// (CONFIG.SYS), after a backup copy of the file as it was.
#pragma once

#include <string>

namespace tmbinstall {

// Appends line to dir\fileName.extension when that file exists (read-only
// and hidden ones included), after copying it to dir\fileName.svg; the
// file's attributes are given back. A missing file gets nothing and nothing
// is said. Lines of any length are kept whole.
void AddConfigLine(const std::string& line, const std::string& dir, const std::string& fileName,
                   const std::string& extension);

} // namespace tmbinstall
