// The run option of a synthesizer driver: the rules keyed by driver name
// that say which window of ports or addresses is offered (or which fixed
// number is taken), and the one character that the driver's batch line
// carries.
#pragma once

#include <string>

namespace tmbinstall {

// Which option table a window shows.
enum class OptionTableId { none, ports, cardAddresses };

struct RunOptionRule {
    OptionTableId table = OptionTableId::none; // none: no window
    int base = 0;                              // item k is entry base + k
    int count = 0;                             // items in the window
    int firstItem = 0;                         // highlighted when it opens
    int fixedNumber = 1;                       // the number taken without a window
};

// The rule of a driver name (exact, upper-case comparison); a name that no
// rule lists takes the fixed number 1.
RunOptionRule FindRunOptionRule(const std::string& name);

// The character of a run-option number: 10 and more from 'a' on, 5 to 9 from
// 'a' for APOLLO2 (its parallel ports), digits otherwise.
char EncodeRunOption(const std::string& name, int number);

} // namespace tmbinstall
