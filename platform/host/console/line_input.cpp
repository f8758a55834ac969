// DOS's line input (a Pascal ReadLn on the console): keys echoed at the
// cursor until Return.
#include "platform/console.h"
#include "platform/keyboard.h"

namespace platform {

namespace {

// DOS's buffered input holds 127 characters; a key beyond them beeps.
constexpr std::size_t lineCapacity = 127;
constexpr std::uint8_t firstPrintable = 0x20;

} // namespace

std::string ReadLine() {
    std::string line;
    for (;;) {
        const std::uint8_t key = ReadKey();
        if (key == ascii::extended) {
            ReadKey();
        } else if (key == ascii::carriageReturn) {
            WriteLn();
            return line;
        } else if (key == ascii::backspace) {
            if (!line.empty()) {
                line.pop_back();
                Write("\b \b");
            }
        } else if (key >= firstPrintable) {
            if (line.size() >= lineCapacity) {
                Beep();
            } else {
                line.push_back(static_cast<char>(key));
                WriteChar(key);
            }
        }
    }
}

} // namespace platform
