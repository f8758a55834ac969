// The names of the three files of a conversion, made from the dictionary
// name as the user typed it (it may carry a drive or a directory).
#pragma once

#include <string>

namespace tmbdicnv {

// name + ".DIC"
std::string SourceFileName(const std::string& name);
// name + ".TPR"
std::string TempFileName(const std::string& name);
// The name padded on the right with "-" to eight characters, then cut to
// twelve; the result file is this name + ".DTN".
std::string ResultName(const std::string& name);
std::string ResultFileName(const std::string& name);
// The result while it is being written, in the same place: ResultName +
// ".$$$", renamed to the result file only when it is whole.
std::string BuildFileName(const std::string& name);

} // namespace tmbdicnv
