// The unattended installation: every action is driven by keys placed in the
// keyboard buffer before it starts, as if the user typed them.
#include "install/actions.h"
#include "install/batch_files.h"
#include "install/installer_state.h"
#include "install/main_flow.h"
#include "install/menus.h"
#include "install/unattended_keys.h"

#include "common/screen_helpers.h"
#include "common/speech.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/program.h"

#include <initializer_list>
#include <optional>

namespace tmbinstall {

namespace {

constexpr std::size_t driverNameLength = 10;
// Drivers are looked for in the first two windows only.
constexpr std::uint8_t searchedDrivers = 25;
constexpr std::uint8_t firstOption = 1, lastOption = 20;
constexpr int refusedExitCode = 1;

const std::uint16_t returnKey =
    Keystroke(platform::scan::returnKey, platform::ascii::carriageReturn);
const std::uint16_t endKey = Keystroke(platform::scan::end, platform::ascii::extended);
const std::uint16_t upKey = Keystroke(platform::scan::up, platform::ascii::extended);
const std::uint16_t downKey = Keystroke(platform::scan::down, platform::ascii::extended);

// The option as a decimal number from 0 to 255; nothing when it is none.
std::optional<std::uint8_t> OptionNumber(const std::string& text) {
    if (text.empty() || text.size() > 3)
        return std::nullopt;
    unsigned value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value > 0xFF)
        return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

// The last entry of the first two driver windows that carries the name.
std::uint8_t DriverIndex(const std::string& driver) {
    std::uint8_t index = 0;
    for (std::uint8_t i = 1; i <= searchedDrivers; ++i)
        if (UpCaseText(std::string(DriverTable[i - 1].name)) == driver)
            index = i;
    return index;
}

// True for an entry that holds a driver: the name "--------" is found on the
// last of the fillers, which installs nothing.
bool IsDriverEntry(std::uint8_t index) {
    return index > 0 && DriverTable[index - 1].name != fillerName;
}

void EndSignal() {
    PlayTone(500, 500, 250, 1);
    PlayTone(250, 500, 250, 1);
    PlayTone(500, 500, 250, 2);
}

} // namespace

std::uint16_t Keystroke(std::uint8_t scanCode, std::uint8_t character) {
    return static_cast<std::uint16_t>(scanCode << 8 | character);
}

std::uint16_t FunctionKey(std::uint8_t n) {
    return Keystroke(static_cast<std::uint8_t>(platform::scan::f1 - 1 + n),
                     platform::ascii::extended);
}

void PushKey(std::uint16_t code) {
    platform::PushKeystroke(static_cast<std::uint8_t>(code >> 8),
                            static_cast<std::uint8_t>(code & 0xFF));
}

std::vector<std::uint16_t> DriverWindowKeys(std::uint8_t index, std::uint8_t option) {
    std::vector<std::uint16_t> keys;
    auto type = [&keys](std::initializer_list<std::uint16_t> more) {
        for (std::uint16_t key : more)
            keys.push_back(key);
    };
    if (index > driverWindowSize)
        type({endKey, upKey, returnKey});
    type({FunctionKey(static_cast<std::uint8_t>(index % driverWindowSize)), FunctionKey(option),
          returnKey, returnKey});
    for (int window = 0; window < index / driverWindowSize + 1; ++window)
        type({endKey, returnKey});
    return keys;
}

void RunAutomatic(InstallerState& state) {
    ShowTitle(state.speech);
    DrawMenuBox(state);
    state.installMode = unattendedMode;
    const std::string driver = UpCaseText(platform::ParamStr(1)).substr(0, driverNameLength);
    const std::optional<std::uint8_t> option = OptionNumber(platform::ParamStr(2));
    const std::uint8_t index = DriverIndex(driver);
    if (!IsDriverEntry(index) || !option || *option < firstOption || *option > lastOption) {
        platform::Beep();
        platform::Halt(refusedExitCode);
    }
    // The option is a function key of the driver's option window: one beyond
    // its items would beep there and leave the next Return to install
    // another option.
    const std::string name(DriverTable[index - 1].name);
    if (OptionWindowOpens(state, name) && *option > OptionWindowItems(name)) {
        platform::Beep();
        platform::Halt(refusedExitCode);
    }

    PushKey(returnKey);
    InstallMainProgram(state);

    for (const std::uint16_t key : DriverWindowKeys(index, *option))
        PushKey(key);
    ShowDriverWindow(state, 0, 1);

    PushKey(downKey);
    PushKey(returnKey);
    PushKey(returnKey);
    PushKey(downKey);
    PushKey(returnKey);
    InstallProfiles(state);

    PushKey(returnKey);
    InstallUtilities(state);

    EndSignal();
    platform::SetWindow(1, 1, platform::screenColumns, platform::screenRows);
    platform::ClearScreen();
}

} // namespace tmbinstall
