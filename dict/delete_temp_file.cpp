// The fourth step: the temporary file removed.
#include "dict/conversion_steps.h"

#include "dict/dict_names.h"
#include "platform/dos_files.h"

namespace tmbdicnv {

void DeleteTempFile(ConversionState& state, const std::string& name) {
    if (platform::DeleteFile(TempFileName(name)) != platform::dosOk)
        state.conversionOk = false;
}

} // namespace tmbdicnv
