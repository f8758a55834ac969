// tmbinstall (INSTALL.EXE on the first product diskette): installs the
// product from its diskettes, with a spoken menu or unattended.
#include "install/main_flow.h"
#include "platform/program.h"

int main(int argc, char** argv) {
    return platform::RunProgram(argc, argv, tmbinstall::RunInstaller);
}
