// The run-option rules: the window (table, base, count, highlighted item) or
// the fixed number of each driver name.
#include "install/run_option_rules.h"

#include <array>
#include <string_view>

namespace tmbinstall {

namespace {

struct NamedRule {
    std::string_view name;
    RunOptionRule rule;
};

// The three share one table through base and count: serialPorts shows entries 1 to 4,
// parallelPorts entries 5 to 7, serialAndParallel 1 to 8. Numbers restart at 1 in each window, so
// entry 5 is number 1 under parallelPorts but 5 under serialAndParallel.
constexpr RunOptionRule serialPorts{OptionTableId::ports, 0, 4, 1, 0};
constexpr RunOptionRule serialAndParallel{OptionTableId::ports, 0, 8, 1, 0};
constexpr RunOptionRule parallelPorts{OptionTableId::ports, 4, 3, 1, 0};

// The last row is the fallback that FindRunOptionRule returns by its position, so new names go
// before it and the array size grows with them.
constexpr std::array<NamedRule, 20> runOptionRules{{
    {"DICTEL", serialPorts},
    {"INFOVOXB", serialPorts},
    {"DIFON2", serialPorts},
    {"MELO_S", serialPorts},
    {"KEYNOTSA", serialPorts},
    {"MELO_PST", serialPorts},
    {"ORISON", serialPorts},
    {"EUROVOC", serialPorts},
    {"APOLLO1", serialAndParallel},
    {"APOLLO2", serialAndParallel},
    {"SYNTHE2P", parallelPorts},
    {"SYNTHE3P", parallelPorts},
    {"SYNTHE3C", parallelPorts},
    {"SYNTHE3M", parallelPorts},
    {"INFOVOXC", {OptionTableId::ports, 8, 10, 10, 0}},
    {"MELO_AR", {OptionTableId::ports, 18, 6, 2, 0}},
    {"KEYNOTPC", {OptionTableId::cardAddresses, 0, 3, 1, 0}},
    {"KEYNOTVC", {OptionTableId::none, 0, 0, 0, 21}},
    {"AUDIOLOG", {OptionTableId::none, 0, 0, 0, 33}},
    {"", {OptionTableId::none, 0, 0, 0, 1}},
}};

} // namespace

RunOptionRule FindRunOptionRule(const std::string& name) {
    for (const NamedRule& named : runOptionRules)
        if (named.name == name)
            return named.rule;
    return runOptionRules.back().rule;
}

// The test for 10 and more comes first and holds for every name: 10 gives 'a', the fixed numbers
// 21 and 33 give 'l' and 'x'. For APOLLO2, 5 gives 'a' and 8 gives 'd', while 4 stays '4'.
char EncodeRunOption(const std::string& name, int number) {
    if (number >= 10)
        return static_cast<char>(number + 0x57);
    if (name == "APOLLO2" && number >= 5)
        return static_cast<char>(number + 0x5C);
    return static_cast<char>(number + 0x30);
}

} // namespace tmbinstall
