// Child programs: a DOS path to a host executable, run without a shell.
#include "platform/child_program.h"

#include "platform/code_page.h"
#include "platform/host/console/console_backend.h"
#include "platform/host/files/block_cache.h"
#include "platform/host/files/dos_path.h"
#include "platform/host/files/drive_map.h"
#include "platform/host/files/error_map.h"
#include "platform/host/files/open_files.h"
#include "platform/host/support/split_text.h"

#include <cerrno>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace platform {
namespace {

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The host file a DOS program path stands for: the entry of that name, or,
// when there is none, an executable of the name without its extension (the
// way host programs are named).
DosError FindProgram(const std::string& path, std::string& hostPath) {
    host::HostPath found;
    DosError error = host::ResolveDosPath(path, found);
    if (error != dosOk)
        return error;
    if (!EndsWith(found.dosName, ".EXE") && !EndsWith(found.dosName, ".COM"))
        return found.exists ? dosInvalidFormat : dosFileNotFound;
    if (!found.exists) {
        std::string base = found.dosName.substr(0, found.dosName.size() - 4);
        std::vector<host::HostEntry> entries;
        host::ListDosEntries(found.parent, entries);
        for (const host::HostEntry& entry : entries)
            if (entry.dosName == base && S_ISREG(entry.info.st_mode)) {
                found.name = entry.hostName;
                found.info = entry.info;
                found.exists = true;
                break;
            }
    }
    if (!found.exists)
        return dosFileNotFound;
    if (!S_ISREG(found.info.st_mode) || (found.info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) == 0)
        return dosAccessDenied;
    hostPath = found.HostName();
    return dosOk;
}

// The child's environment: the program's own, with the drive setting as it
// stands now, so that the child finds in each drive the diskette that is in
// it.
std::vector<std::string> ChildEnvironment() {
    std::vector<std::string> environment;
    const std::string drives = host::DriveSettingNow();
    const std::string name = "TIMBRALE_DRIVES=";
    for (char** entry = environ; *entry; ++entry)
        if (drives.empty() || std::string_view(*entry).substr(0, name.size()) != name)
            environment.emplace_back(*entry);
    if (!drives.empty())
        environment.push_back(name + drives);
    return environment;
}

} // namespace

DosError ExecProgram(const std::string& path, const std::string& commandLine, int& exitCode) {
    exitCode = 0;
    std::string hostPath;
    DosError error = FindProgram(path, hostPath);
    if (error != dosOk)
        return error;

    // The child reads its arguments as the host's UTF-8, as a program started
    // from the shell does.
    std::vector<std::string> words;
    for (std::string_view word : host::SplitText(commandLine, " \t"))
        words.push_back(Cp850ToUtf8(word));
    std::vector<char*> argv;
    argv.push_back(hostPath.data());
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment = ChildEnvironment();
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    // The child finds on the disk what this program has written.
    error = host::WriteBackOpenFiles();
    if (error != dosOk)
        return error;
    host::SuspendConsole();
    pid_t child = 0;
    int spawnError =
        posix_spawn(&child, hostPath.c_str(), nullptr, nullptr, argv.data(), envp.data());
    int status = 0;
    if (spawnError == 0) {
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    host::ResumeConsole();
    host::ForgetCachedBlocks();
    if (spawnError != 0)
        return host::DosErrorFromErrno(spawnError, dosNotEnoughMemory);
    if (WIFEXITED(status))
        exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        exitCode = (128 + WTERMSIG(status)) & 0xFF;
    return dosOk;
}

} // namespace platform
