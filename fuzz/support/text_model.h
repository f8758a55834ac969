// A plain model of DOS text files, as the platform's text files read them:
// CR or CR LF ends a line, a lone LF is an ordinary character, Ctrl-Z ends the
// text, a last line without CR is a line, and a line is cut at 255
// characters with the rest of it skipped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fuzzsupport {

std::vector<std::string> DosTextLines(std::string_view bytes);

} // namespace fuzzsupport
