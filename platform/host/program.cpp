// A program's run: its arguments, its end, and the console around its body.
#include "platform/program.h"

#include "platform/host/console_backend.h"
#include "platform/host/drive_map.h"

#include <climits>
#include <cstdlib>
#include <exception>
#include <new>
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

std::string UpperCase(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// The host path of the program seen from DOS: on the mapped drive whose root
// holds it (the longest root), else on C: when C: stands for the host's root;
// a name without extension gets ".EXE", as the executable it stands for.
std::string DosProgramPath(const std::string& hostPath) {
    char resolved[PATH_MAX];
    if (!::realpath(hostPath.c_str(), resolved))
        return UpperCase(hostPath);
    std::string full = resolved;
    char drive = 0;
    std::string rest;
    std::size_t bestLength = 0;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        std::string root = DriveRoot(letter);
        char rootResolved[PATH_MAX];
        if (root.empty() || !::realpath(root.c_str(), rootResolved))
            continue;
        std::string base = rootResolved;
        if (base != "/" && full.compare(0, base.size(), base) == 0 && full.size() > base.size() &&
            full[base.size()] == '/' && base.size() > bestLength) {
            drive = letter;
            rest = full.substr(base.size());
            bestLength = base.size();
        }
    }
    if (!drive) {
        drive = 'C';
        rest = full;
    }
    std::string dos;
    dos += drive;
    dos += ':';
    for (char c : rest)
        dos += c == '/' ? '\\' : c;
    std::size_t nameStart = dos.rfind('\\') + 1;
    if (dos.find('.', nameStart) == std::string::npos)
        dos += ".EXE";
    return UpperCase(dos);
}

} // namespace

} // namespace platform::host

namespace platform {

int RunProgram(int argc, char** argv, void (*body)()) {
    host::ProgramState& program = host::Program();
    program.arguments.assign(argv, argv + argc);
    if (program.arguments.empty())
        program.arguments.push_back("program");
    host::StartConsole();
    try {
        body();
    } catch (const std::bad_alloc&) {
        RunError(rtHeapOverflow);
    } catch (const std::exception& failure) {
        host::RunErrorDetail(201, failure.what());
    }
    host::FinishConsole();
    return 0;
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
    return arguments[static_cast<std::size_t>(i)];
}

[[noreturn]] void Halt(int exitCode) {
    host::EndProgram(exitCode);
}

} // namespace platform
