/*
 * Lets installer code run inside the test process against temporary drives, a reset console and an
 * in-process speech driver. A static object names the console log before the tests start; each
 * fixture then builds its disks, points TIMBRALE_DRIVES at them, clears the screen and installs
 * the speech handler before looking the driver up. Keys go in through the keyboard queue, and
 * results come back as spoken texts, screen cells and files. The drive setting, current directory
 * and handler belong to the whole process, so two fixtures must not live at once.
 */
#include "tests/install/install_fixture.h"

#include "common/speech.h"
#include "install/installer_state.h"
#include "platform/console.h"
#include "platform/drive_setting.h"
#include "platform/interrupts.h"
#include "platform/keyboard.h"

#include <cctype>
#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

namespace installtest {

namespace {

constexpr std::uint8_t testVector = 0x6B;

// The console is set up at the first use in the process: the log is named
// before any test runs. A death test's child ends through exit(): the log is
// removed only by the process that made it.
struct LogSetting {
    std::filesystem::path dir;
    pid_t owner = getpid();
    LogSetting() {
        // mkdtemp replaces the six X in place, so it needs the string's own writable buffer.
        std::string name = (std::filesystem::temp_directory_path() / "install-log-XXXXXX").string();
        if (mkdtemp(name.data()) == nullptr)
            throw std::runtime_error("cannot make the console log's directory");
        dir = name;
        setenv("TIMBRALE_CONSOLE_LOG", (dir / "console.log").c_str(), 1);
    }
    ~LogSetting() {
        if (getpid() == owner)
            std::filesystem::remove_all(dir);
    }
    std::filesystem::path Log() const { return dir / "console.log"; }
};
LogSetting logSetting;

std::string Upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

InstallFixture::InstallFixture()
    : hardDisk_(dir_.path() / "hd"), previous_(std::filesystem::current_path()) {
    std::filesystem::create_directories(hardDisk_);
    for (int n = 1; n <= 3; ++n) {
        std::filesystem::create_directories(Diskette(n));
        testsupport::WriteBytes(Diskette(n) / ".label", "TIMBRALE #" + std::to_string(n) + "\n");
    }
    Insert(1);
    setenv("TIMBRALE_DRIVES",
           ("A=" + (dir_.path() / "a").string() + ";C=" + hardDisk_.string()).c_str(), 1);
    platform::ReloadDriveSetting();
    std::filesystem::current_path(hardDisk_);
    platform::SetWindow(1, 1, platform::screenColumns, platform::screenRows);
    platform::SetTextAttribute(0x07);
    platform::ClearScreen();
    // Function 1Ah passes a zero-terminated text at ES:BX and function 0 one character in DL; both
    // are kept as strings. Other calls return before onSpoken, since they add no text to report.
    // The handler holds this, so it must be removed before the object goes.
    platform::InstallTestHandler(testVector, 0x6474, [this](platform::Registers& r) {
        if (r.ax == 0x1617) {
            r.ax = 0x16FF;
            return;
        }
        if (platform::HighByte(r.ax) == 0x1A)
            spoken.emplace_back(reinterpret_cast<const char*>(r.esbx));
        else if (platform::HighByte(r.ax) == 0x00)
            spoken.emplace_back(1, static_cast<char>(platform::LowByte(r.dx)));
        else
            return;
        if (onSpoken)
            onSpoken(spoken.back());
    });
    state.speech = FindSpeechDriver();
}

InstallFixture::~InstallFixture() {
    platform::RemoveTestHandler(testVector);
    // The members are destroyed after this body, so the process has left the temporary directory
    // before dir_ goes.
    std::filesystem::current_path(previous_);
    unsetenv("TIMBRALE_DRIVES");
    platform::ReloadDriveSetting();
}

std::filesystem::path InstallFixture::Diskette(int n) const {
    return dir_.path() / ("disk" + std::to_string(n));
}

void InstallFixture::Put(int diskette, const std::string& path, const std::string& bytes) {
    const std::filesystem::path file = Diskette(diskette) / path;
    std::filesystem::create_directories(file.parent_path());
    testsupport::WriteBytes(file, bytes);
}

void InstallFixture::Insert(int n) {
    // The new link is made under another name and renamed over the old one, so drive A: is not
    // without a diskette in between. A leftover a.next would make the creation fail.
    const std::filesystem::path next = dir_.path() / "a.next";
    std::filesystem::remove(next);
    std::filesystem::create_directory_symlink(Diskette(n), next);
    std::filesystem::rename(next, dir_.path() / "a");
}

void InstallFixture::PushKeys(const std::string& keys) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // A zero takes the next byte as a scan code: 00h 4Fh is pushed as scan code 4Fh with
        // character 0. A zero at the very end has no partner and goes as a plain character.
        if (keys[i] == '\0' && i + 1 < keys.size())
            platform::PushKeystroke(static_cast<std::uint8_t>(keys[++i]), 0);
        else
            platform::PushKeystroke(0, static_cast<std::uint8_t>(keys[i]));
    }
}

std::string ConsoleLog() {
    const std::filesystem::path log = logSetting.Log();
    return std::filesystem::exists(log) ? testsupport::ReadBytes(log) : "";
}

int Bells() {
    int bells = 0;
    for (const std::string& line : testsupport::SplitLines(ConsoleLog()))
        bells += line == "bell";
    return bells;
}

std::string InstallFixture::ScreenRowBytes(int row) {
    std::string text;
    for (int c = 1; c <= platform::screenColumns; ++c)
        text.push_back(static_cast<char>(platform::CellChar(c, row)));
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is empty.
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::filesystem::path FindFile(const std::filesystem::path& directory, const std::string& name) {
    // The directory must exist, or the iterator throws; its order is unspecified, so names
    // differing just in case give either one.
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        if (Upper(entry.path().filename().string()) == Upper(name))
            return entry.path();
    return {};
}

} // namespace installtest
