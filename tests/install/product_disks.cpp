/*
 * Builds a temporary installer setup out of host directories, runs the tmbinstall program on it
 * and picks apart the console log it leaves. A test fills the diskettes with Put, then calls Run,
 * which hands the directories and the log path to the program through environment variables. Log
 * returns that run's text, and Screens and Events split it into the 25-row dumps and the remaining
 * lines. The free functions build key bytes and the batch texts to compare with.
 */
#include "tests/install/product_disks.h"

#include <algorithm>

namespace installtest {

// hardDisk_ is built from dir_, so dir_ has to stay declared before it in the class.
ProductDisks::ProductDisks() : hardDisk_(dir_ / "hd") {
    std::filesystem::create_directories(hardDisk_);
    for (int n = 1; n <= 3; ++n) {
        std::filesystem::create_directories(Disk(n));
        testsupport::WriteBytes(Disk(n) / ".label", "TIMBRALE #" + std::to_string(n) + "\n");
    }
}

std::filesystem::path ProductDisks::Disk(int n) const {
    return dir_ / ("disk" + std::to_string(n));
}

void ProductDisks::Put(int disk, const std::string& path, const std::string& bytes) {
    const std::filesystem::path file = Disk(disk) / path;
    std::filesystem::create_directories(file.parent_path());
    testsupport::WriteBytes(file, bytes);
}

void ProductDisks::MainProgramInstalled() {
    std::filesystem::create_directories(hardDisk_ / "timbrale");
}

std::map<std::string, std::string>
ProductDisks::Env(std::map<std::string, std::string> more) const {
    // These two assignments replace entries of the same name in more, so a caller cannot redirect
    // the drives or the log.
    more["TIMBRALE_DRIVES"] = "A=" + Disk(1).string() + "|" + Disk(2).string() + "|" +
                              Disk(3).string() + ";C=" + hardDisk_.string();
    more["TIMBRALE_CONSOLE_LOG"] = LogPath().string();
    return more;
}

testsupport::RunResult ProductDisks::Run(const std::vector<std::string>& args,
                                         const std::string& keys,
                                         std::map<std::string, std::string> more) const {
    // Without this, a run that writes no log would leave Log returning the text of the run before.
    std::filesystem::remove(LogPath());
    testsupport::RunOptions options;
    options.workDir = Drive();
    options.input = keys;
    options.env = Env(std::move(more));
    return testsupport::RunBinary(testsupport::Program("tmbinstall"), args, options);
}

std::string ProductDisks::Log() const {
    return std::filesystem::exists(LogPath()) ? testsupport::ReadBytes(LogPath()) : "";
}

std::string Extended(std::uint8_t scan) {
    // The NUL is added by count because a plain "\0" literal would convert to an empty string.
    return std::string(1, '\0') + static_cast<char>(scan);
}

std::string FunctionKey(int n) {
    // n = 1 gives 3Bh and n = 10 gives 44h, the scan codes of F1 to F10; F11 and F12 do not follow
    // this sequence.
    return Extended(static_cast<std::uint8_t>(0x3A + n));
}

std::vector<std::string> FileNames(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    if (std::filesystem::exists(dir))
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
    // directory_iterator gives no fixed order, so tests can compare the result only once it is
    // sorted.
    std::sort(names.begin(), names.end());
    return names;
}

std::string DriverBatch(const std::string& driver, char option) {
    return "@echo off\r\nset timbrale=c:\\timbrale\r\nc:\\timbrale\\" + driver + " " +
           std::string(1, option) + "\r\nc:\\timbrale\\timbrale\r\nset timbrale=\r\n";
}

const std::string offBatch = "@echo off\r\nc:\\timbrale\\timbrale 0\r\n";
const std::string manualBatch = "@echo off\r\nc:\\timbrale\\timbrale /1:TMBDOC\r\n"
                                "c:\\timbrale\\Tmbdoc c:\\timbrale\r\n"
                                "c:\\timbrale\\timbrale /1:standard\r\n";

std::vector<std::vector<std::string>> Screens(const std::string& log) {
    std::vector<std::vector<std::string>> screens;
    const std::vector<std::string> lines = testsupport::SplitLines(log);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] != "screen")
            continue;
        std::vector<std::string> rows;
        for (std::size_t r = 1; r <= 25 && i + r < lines.size(); ++r)
            rows.push_back(lines[i + r]);
        // A screen cut off by the end of the log is dropped, so callers can index 25 rows.
        if (rows.size() == 25)
            screens.push_back(rows);
        i += 25;
    }
    return screens;
}

std::vector<std::string> Events(const std::string& log) {
    std::vector<std::string> events;
    const std::vector<std::string> lines = testsupport::SplitLines(log);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == "screen") {
            // The same stride as in Screens, so a row whose text looks like an event is not taken
            // for one.
            i += 25;
            continue;
        }
        events.push_back(lines[i]);
    }
    return events;
}

} // namespace installtest
