// The converter's run: title, the four steps with their announcements, and
// the closing messages. Every message is spoken, then written.
#pragma once

#include "dict/conversion_steps.h"

#include <string>

namespace tmbdicnv {

// argumentCount is the number of command-line arguments, name the first.
void ConvertDictionary(ConversionState& state, int argumentCount, const std::string& name);

} // namespace tmbdicnv
