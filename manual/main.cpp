// tmbdoc: reads the manual by its contents, on the screen and aloud.
#include "manual/viewer.h"
#include "platform/program.h"

int main(int argc, char** argv) {
    return platform::RunProgram(argc, argv, tmbdoc::RunManualReader);
}
