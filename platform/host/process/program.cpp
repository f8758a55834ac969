// A program's run: its arguments, its end, and the console around its body.
#include "platform/program.h"

#include "platform/code_page.h"
#include "platform/dos_error.h"
#include "platform/host/console/console_backend.h"
#include "platform/host/files/block_cache.h"
#include "platform/host/files/dos_path.h"
#include "platform/host/files/drive_map.h"
#include "platform/host/files/open_files.h"
#include "platform/host/process/run_reset.h"
#include "platform/host/support/split_text.h"

#include <climits>
#include <cstdlib>
#include <exception>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform::host {

namespace {

struct ProgramState {
    std::vector<std::string> arguments; // [0] is the host path of the program
};

ProgramState& Program() {
    static ProgramState state;
    return state;
}

// The host path of the program seen from DOS: on the mapped drive whose root
// holds it (the longest root), else on C: as a path from the host's root; a
// name without extension gets ".EXE", as the executable it stands for.
std::string DosProgramPath(const std::string& hostPath) {
    char resolved[PATH_MAX];
    if (!::realpath(hostPath.c_str(), resolved))
        return UpperName(DosFormOfHostName(hostPath));
    char drive = 'C';
    std::vector<std::string> components;
    if (!FindOnDrives(resolved, drive, components))
        for (std::string_view part : SplitText(resolved, "/"))
            components.emplace_back(part);
    std::string dos = {drive, ':'};
    for (const std::string& component : components)
        dos += "\\" + DosFormOfHostName(component);
    if (components.empty())
        dos += '\\';
    else if (components.back().find('.') == std::string::npos)
        dos += ".EXE";
    return UpperName(dos);
}

} // namespace

void ResetProgram() {
    Program() = ProgramState{};
}

} // namespace platform::host

namespace platform {
namespace {

// What the disk cache holds is on the disk before the program ends. A file
// that closed on its own and could not write back what it held is the
// failure then, as it would be had it stayed open until the end.
DosError WriteBackAtEnd() {
    const DosError dropped = host::TakeDroppedCloseError();
    const DosError held = host::WriteBackOpenFiles();
    return dropped != dosOk ? dropped : held;
}

} // namespace

int RunProgram(int argc, char** argv, void (*body)()) {
    host::ProgramState& program = host::Program();
    program.arguments.assign(argv, argv + argc);
    if (program.arguments.empty())
        program.arguments.push_back("program");
    (void)host::TakeDroppedCloseError(); // nothing of an earlier run
    host::StartConsole();
    try {
        body();
    } catch (const std::bad_alloc&) {
        RunError(rtHeapOverflow);
    } catch (const std::exception& failure) {
        host::RunErrorDetail(rtRangeCheckError, failure.what());
    }
    Check(WriteBackAtEnd());
    host::EndProgram(0);
}

int ParamCount() {
    int count = static_cast<int>(host::Program().arguments.size()) - 1;
    return count < 0 ? 0 : count;
}

std::string ParamStr(int i) {
    const auto& arguments = host::Program().arguments;
    if (i < 0 || i >= static_cast<int>(arguments.size()))
        return {};
    if (i == 0)
        return host::DosProgramPath(arguments[0]);
    // The terminal's UTF-8 in the programs' code page, where it has every
    // character; other bytes are given as they came.
    const std::string& argument = arguments[static_cast<std::size_t>(i)];
    std::optional<std::string> cp850 = Utf8ToCp850(argument);
    return cp850 ? *cp850 : argument;
}

[[noreturn]] void Halt(int exitCode) {
    Check(WriteBackAtEnd());
    host::EndProgram(exitCode);
}

} // namespace platform
