/*
 * Runs the build's programs, outside tools and the install step for the packaging tests. Tools go
 * through RunTool, which looks them up on PATH and reports a missing one as a result instead of
 * throwing. Hidden runs wrap their command in unshare and a small shell script that mounts empty
 * file systems over the build and source folders. CanHideBuild tries that same wrapping first, so
 * a test can skip where the system refuses it.
 */
#include "tests/packaging/packaging_fixture.h"

#include "tests/support/child_process.h"
#include "tests/support/shell.h"

#include <chrono>
#include <thread>
#include <unistd.h>

namespace packagingtest {

std::filesystem::path BuildDir() {
    return TIMBRALE_BUILD_DIR;
}

std::filesystem::path ManDir() {
    return BuildDir() / "man" / "man1";
}

std::vector<std::string> BuiltPrograms() {
    std::vector<std::string> programs;
    // A program that was not built is left out without a word, so callers check only what this
    // build has.
    for (const char* name :
         {"tmbtexte", "tmbraprt", "tmbcnv20", "tmbdicnv", "tmbdoc", "tmbinstall", "tmbspeak"})
        if (std::filesystem::exists(testsupport::Program(name)))
            programs.push_back(name);
    return programs;
}

std::string BuiltVersionText() {
    return testsupport::RunBinary(testsupport::Program("tmbspeak"), {"--version"}).out;
}

testsupport::RunResult RunTool(const std::string& tool, const std::vector<std::string>& args,
                               const testsupport::RunOptions& options) {
    std::filesystem::path binary = testsupport::FindProgram(tool);
    if (binary.empty()) {
        // Only err is filled in; the exit code -1 that callers test for is the one a new RunResult
        // starts with.
        testsupport::RunResult missing;
        missing.err = tool + " is not installed";
        return missing;
    }
    testsupport::RunOptions withTimeout = options;
    // This replaces any time limit the caller has set.
    withTimeout.timeout = std::chrono::minutes(3);
    return testsupport::RunBinary(binary, args, withTimeout);
}

testsupport::RunResult InstallBuild(const std::filesystem::path& folder, bool underUsr) {
    testsupport::RunOptions options;
    std::string prefix = folder.string();
    if (underUsr) {
        // cmake puts DESTDIR in front of the prefix: with the folder /tmp/x, the programs land in
        // /tmp/x/usr/bin, while the install itself still sees the prefix /usr.
        options.env = {{"DESTDIR", folder.string()}};
        prefix = "/usr";
    }
    return RunTool("cmake", {"--install", BuildDir().string(), "--prefix", prefix}, options);
}

namespace {

std::vector<std::string> HiddenCommand(const std::vector<std::string>& command) {
    // -r maps the user to root in a new user namespace, which allows the mounts; -m keeps them
    // private to this run. The script gets the two folders as $1 and $2, and shift 2 leaves the
    // command alone in "$@". The build folder is covered first: if it lies inside the source
    // folder, the other order would hide its mount point. A failed mount stops the chain before
    // the command runs.
    std::vector<std::string> args = {
        "-rm",
        "sh",
        "-c",
        "mount -t tmpfs tmpfs \"$1\" && mount -t tmpfs tmpfs \"$2\" && shift 2 && exec \"$@\"",
        "sh",
        BuildDir().string(),
        TIMBRALE_SOURCE_DIR};
    args.insert(args.end(), command.begin(), command.end());
    return args;
}

} // namespace

bool CanHideBuild() {
    // The path after the test script becomes its $0. Exit code 0 therefore needs both mounts to
    // work and CMakeCache.txt to be gone from view.
    auto probe = RunTool("unshare", HiddenCommand({"/bin/sh", "-c", "test ! -e \"$0\"",
                                                   (BuildDir() / "CMakeCache.txt").string()}));
    return probe.exitCode == 0;
}

testsupport::RunResult RunWithBuildHidden(const std::filesystem::path& binary,
                                          const std::vector<std::string>& args,
                                          const testsupport::RunOptions& options) {
    std::vector<std::string> command = {binary.string()};
    command.insert(command.end(), args.begin(), args.end());
    return RunTool("unshare", HiddenCommand(command), options);
}

} // namespace packagingtest
