#include "tests/install/install_fixture.h"

#include "common/speech.h"
#include "platform/console.h"
#include "platform/host/files/drive_map.h"
#include "platform/interrupts.h"

#include <cctype>
#include <cstdlib>

namespace installtest {

namespace {

constexpr std::uint8_t testVector = 0x6B;

std::string Upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

InstallFixture::InstallFixture() : previous_(std::filesystem::current_path()) {
    setenv("TIMBRALE_DRIVES", ("C=" + dir_.path().string()).c_str(), 1);
    platform::host::LoadDriveMap();
    std::filesystem::current_path(dir_.path());
    platform::SetWindow(1, 1, platform::screenColumns, platform::screenRows);
    platform::SetTextAttribute(0x07);
    platform::ClearScreen();
    platform::InstallTestHandler(testVector, 0x6474, [this](platform::Registers& r) {
        if (r.ax == 0x1617) {
            r.ax = 0x16FF;
            return;
        }
        if (platform::HighByte(r.ax) == 0x1A)
            spoken.emplace_back(reinterpret_cast<const char*>(r.esbx));
        else if (platform::HighByte(r.ax) == 0x00)
            spoken.emplace_back(1, static_cast<char>(platform::LowByte(r.dx)));
    });
    speechOn = FindSpeechDriver();
}

InstallFixture::~InstallFixture() {
    platform::RemoveTestHandler(testVector);
    speechOn = false;
    driverInterrupt = 0;
    std::filesystem::current_path(previous_);
    unsetenv("TIMBRALE_DRIVES");
    platform::host::LoadDriveMap();
}

std::string InstallFixture::ScreenRowBytes(int row) {
    std::string text;
    for (int c = 1; c <= platform::screenColumns; ++c)
        text.push_back(static_cast<char>(platform::CellChar(c, row)));
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::filesystem::path FindFile(const std::filesystem::path& directory, const std::string& name) {
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        if (Upper(entry.path().filename().string()) == Upper(name))
            return entry.path();
    return {};
}

} // namespace installtest
