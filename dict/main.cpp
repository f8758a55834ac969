// tmbdicnv NAME: compiles the dictionary source NAME.DIC into the dictionary
// file of the screen reader.
#include "dict/conversion_flow.h"
#include "platform/program.h"

namespace tmbdicnv {
namespace {

// The run's state lives here, for the whole run.
void Body() {
    ConversionState state;
    ConvertDictionary(state, platform::ParamCount(), platform::ParamStr(1));
}

} // namespace
} // namespace tmbdicnv

int main(int argc, char** argv) {
    return platform::RunProgram(argc, argv, tmbdicnv::Body);
}
