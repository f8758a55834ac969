/*
 * Runs a built program against host directories that take the place of its drives, and turns the
 * console log it leaves into steps a test can question. RunProgram hands the drives and the log
 * path over in the environment and the keys on standard input, and parses the log once the program
 * has ended. The screen helpers then read those steps, counting rows and columns from 1. Machine
 * lays out three labelled diskettes and a hard disk, and starts the installer on them through
 * RunProgram.
 */
#include "tests/install/install_run.h"

#include <ctime>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace install_test {

const Step& InstallRun::Last() const {
    // Static, so that the reference given back for a run without steps outlives the call.
    static const Step none;
    return steps.empty() ? none : steps.back();
}

std::vector<std::string> InstallRun::Keys() const {
    std::vector<std::string> keys;
    for (const Step& step : steps)
        if (!step.key.empty())
            keys.push_back(step.key);
    return keys;
}

int InstallRun::Bells() const {
    int bells = 0;
    for (const std::string& line : testsupport::SplitLines(log))
        bells += line == "bell\n" || line == "bell";
    return bells;
}

const std::string& Row(const Step& step, int r) {
    return testsupport::ConsoleRow(step, r);
}

std::uint8_t AttributeAt(const Step& step, int column, int row) {
    if (row < 1 || static_cast<std::size_t>(row) > step.attributes.size() || column < 1 ||
        column > 80)
        return 0;
    // Each cell takes two hexadecimal digits in its row, so column 37 is read from the characters
    // at 72 and 73.
    return static_cast<std::uint8_t>(
        std::stoi(step.attributes[static_cast<std::size_t>(row - 1)].substr(
                      static_cast<std::size_t>(column - 1) * 2, 2),
                  nullptr, 16));
}

int ColumnOf(const Step& step, int r, const std::string& text) {
    const std::string& row = Row(step, r);
    const std::size_t at = row.find(text);
    if (at == std::string::npos)
        return 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 character and take no column. In "│  A" the A is
    // at byte 5, but the frame's three bytes count once, so the result is 4.
    int column = 1;
    for (std::size_t i = 0; i < at; ++i)
        if ((static_cast<unsigned char>(row[i]) & 0xC0) != 0x80)
            ++column;
    return column;
}

std::string WorkAreaRow(const std::string& text) {
    // Text of at most 74 one-byte characters fills columns 5 to 78; the padding is counted in
    // bytes, and the right frame then falls in column 79.
    return " \u2502  " + text + std::string(74 - text.size(), ' ') + "\u2502";
}

std::string Extended(std::uint8_t scanCode) {
    return std::string(1, '\0') + static_cast<char>(scanCode);
}

std::string FunctionKey(int n) {
    // F1 gives 0x3B and F10 gives 0x44; n has to stay within 1 to 10.
    return Extended(static_cast<std::uint8_t>(0x3A + n));
}

std::string ShiftFunctionKey(int n) {
    return Extended(static_cast<std::uint8_t>(0x53 + n));
}

std::string CtrlFunctionKey(int n) {
    return Extended(static_cast<std::uint8_t>(0x5D + n));
}

void MakeDiskette(const std::filesystem::path& root, const std::string& label) {
    std::filesystem::create_directories(root);
    testsupport::WriteBytes(root / ".label", label + "\n");
}

void MakeFile(const std::filesystem::path& file, const std::string& bytes, long time) {
    std::filesystem::create_directories(file.parent_path());
    testsupport::WriteBytes(file, bytes);
    if (time != 0) {
        const timespec times[2] = {{time, 0}, {time, 0}};
        // Sets the access time and the modification time alike, in whole seconds.
        utimensat(AT_FDCWD, file.c_str(), times, 0);
    }
}

long FileTime(const std::filesystem::path& file) {
    struct stat status {};
    if (stat(file.c_str(), &status) != 0)
        return -1;
    return static_cast<long>(status.st_mtime);
}

InstallRun RunProgram(const std::string& program, const std::filesystem::path& workDir,
                      const std::string& drives, const std::vector<std::string>& args,
                      const std::string& keys, const std::map<std::string, std::string>& env) {
    static int runs = 0;
    // The process id and the counter keep apart the logs of test processes running together and of
    // successive runs in one test.
    const std::filesystem::path log =
        std::filesystem::temp_directory_path() /
        ("install-test-" + std::to_string(getpid()) + "-" + std::to_string(++runs) + ".log");
    std::filesystem::remove(log);
    testsupport::RunOptions options;
    options.workDir = workDir;
    options.input = keys;
    options.env = env;
    // Set after the caller's environment is copied in, so these three win over entries of the same
    // name.
    options.env["TIMBRALE_DRIVES"] = drives;
    options.env["TIMBRALE_CONSOLE_LOG"] = log.string();
    options.env["TIMBRALE_CONSOLE_ATTRIBUTES"] = "1";
    InstallRun run;
    run.result = testsupport::RunBinary(testsupport::Program(program), args, options);
    run.log = testsupport::ReadBytes(log);
    std::filesystem::remove(log);
    run.steps = testsupport::ParseConsoleLog(run.log);
    return run;
}

Machine::Machine()
    : disk1(dir / "disk1"), disk2(dir / "disk2"), disk3(dir / "disk3"), c(dir / "c") {
    MakeDiskette(disk1, "TIMBRALE #1");
    MakeDiskette(disk2, "TIMBRALE #2");
    MakeDiskette(disk3, "TIMBRALE #3");
    std::filesystem::create_directories(c);
}

std::string Machine::Drives() const {
    // The diskettes of one drive are separated by a bar, the first being in the drive at the
    // start.
    return "A=" + disk1.string() + "|" + disk2.string() + "|" + disk3.string() + ";C=" + c.string();
}

InstallRun Machine::Install(const std::string& keys, const std::vector<std::string>& args,
                            const std::map<std::string, std::string>& env) const {
    return RunProgram("tmbinstall", disk1, Drives(), args, keys, env);
}

} // namespace install_test
