// A tmbspeak built without BrlAPI: braille is refused with a notice.
#include "speechdrv/braille_output.h"

namespace tmbspeak {

std::unique_ptr<BrailleOutput> MakeBrailleOutput(const BrailleSettings&, std::string& warning) {
    warning = "this tmbspeak was built without BrlAPI; no braille";
    return nullptr;
}

} // namespace tmbspeak
