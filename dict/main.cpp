// tmbdicnv NAME: compiles the dictionary source NAME.DIC into the dictionary
// file of the screen reader.
#include "dict/conversion_flow.h"
#include "platform/program.h"

namespace {

void Body() {
    ConvertDictionary(platform::ParamCount(), platform::ParamStr(1));
}

} // namespace

int main(int argc, char** argv) {
    return platform::RunProgram(argc, argv, Body);
}
