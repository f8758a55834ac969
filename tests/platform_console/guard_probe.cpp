// Compiled by the boundary tests with the host guard forced in: each case
// reaches the host directly and must be refused by the compiler; the clean
// case uses only what a program may use and must compile.
#include "platform/console.h"
#include "platform/program.h"

#if defined(PROBE_PRINTF)
#include <cstdio>
void Probe() {
    printf("hello\n");
}
#elif defined(PROBE_IOSTREAM)
#include <iostream>
void Probe() {
    std::cout << "hello\n";
}
#elif defined(PROBE_FSTREAM)
#include <fstream>
void Probe() {
    std::ofstream out("x");
}
#elif defined(PROBE_GETENV)
#include <cstdlib>
const char* Probe() {
    return getenv("HOME");
}
#elif defined(PROBE_EXIT)
#include <cstdlib>
void Probe() {
    exit(1);
}
#elif defined(PROBE_POSIX)
#include <unistd.h>
int Probe() {
    return isatty(0);
}
#elif defined(PROBE_DPRINTF)
#include <cstdio>
void Probe() {
    dprintf(1, "hello\n");
}
#elif defined(PROBE_RENAME)
#include <cstdio>
int Probe() {
    return std::rename("a", "b");
}
#elif defined(PROBE_ABORT)
#include <cstdlib>
void Probe() {
    std::abort();
}
#elif defined(PROBE_FILESYSTEM)
#include <filesystem>
bool Probe() {
    return std::filesystem::remove("x");
}
#elif defined(PROBE_DESCRIPTOR)
#include "platform/write_all.h"
bool Probe() {
    return platform::WriteAll(1, "hello\n");
}
#elif defined(PROBE_CLEAN)
void Probe() {
    std::vector<std::string> lines{"a", "b"};
    std::sort(lines.begin(), lines.end());
    platform::WriteLn(lines.front());
    if (platform::ParamCount() > 1)
        platform::Halt(1);
}
#else
#error "no probe chosen"
#endif
