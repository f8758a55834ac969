// The run-option rules of each driver name and the encoding of the chosen
// number as the batch line's character.
#include "install/run_option_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tmbinstall::OptionTableId;

// A row uses either base, count and firstItem, when table names a list, or fixedNumber, when table
// is none; the other fields are left at 0.
struct RuleCase {
    std::string name;
    OptionTableId table;
    int base, count, firstItem, fixedNumber;
};

// In the ports table a window covers count entries from base: SYNTHE3M takes 4 to 6, and INFOVOXC
// takes 8 to 17, just before MELO_AR's start at 18. A name without a rule, such as the empty one,
// gets the fixed number 1.
TEST(RunOptionRules, EachNameHasItsWindowOrFixedNumber) {
    const RuleCase cases[] = {
        {"KEYNOTSA", OptionTableId::ports, 0, 4, 1, 0},
        {"DICTEL", OptionTableId::ports, 0, 4, 1, 0},
        {"EUROVOC", OptionTableId::ports, 0, 4, 1, 0},
        {"APOLLO1", OptionTableId::ports, 0, 8, 1, 0},
        {"APOLLO2", OptionTableId::ports, 0, 8, 1, 0},
        {"SYNTHE3M", OptionTableId::ports, 4, 3, 1, 0},
        {"INFOVOXC", OptionTableId::ports, 8, 10, 10, 0},
        {"MELO_AR", OptionTableId::ports, 18, 6, 2, 0},
        {"KEYNOTPC", OptionTableId::cardAddresses, 0, 3, 1, 0},
        {"KEYNOTVC", OptionTableId::none, 0, 0, 0, 21},
        {"AUDIOLOG", OptionTableId::none, 0, 0, 0, 33},
        {"MELO_P8M", OptionTableId::none, 0, 0, 0, 1},
        {"INFOVOX", OptionTableId::none, 0, 0, 0, 1},
        {"keynotsa", OptionTableId::none, 0, 0, 0, 1}, // exact comparison
        {"", OptionTableId::none, 0, 0, 0, 1},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const tmbinstall::RunOptionRule rule = tmbinstall::FindRunOptionRule(c.name);
        EXPECT_EQ(rule.table, c.table);
        // The fields that do not apply to the kind of rule are not compared, so their values are
        // left open.
        if (c.table != OptionTableId::none) {
            EXPECT_EQ(rule.base, c.base);
            EXPECT_EQ(rule.count, c.count);
            EXPECT_EQ(rule.firstItem, c.firstItem);
        } else {
            EXPECT_EQ(rule.fixedNumber, c.fixedNumber);
        }
    }
}

struct EncodingCase {
    std::string name;
    int number;
    char option;
};

// Numbers up to 9 become digits and letters go on from there: 10 is 'a', 21 is 'a' + 11 = 'l' and
// 33 is 'a' + 23 = 'x'. APOLLO2 departs from this, with letters from 5 on, so its 5 is 'a' and its
// 9 is 'e', whereas APOLLO1 keeps '8' for 8.
TEST(RunOptionRules, NumbersBecomeDigitsOrLetters) {
    const EncodingCase cases[] = {
        {"KEYNOTSA", 2, '2'},  {"KEYNOTSA", 3, '3'}, {"INFOVOXC", 9, '9'}, {"INFOVOXC", 10, 'a'},
        {"APOLLO1", 6, '6'},   {"APOLLO1", 8, '8'},  {"APOLLO2", 4, '4'},  {"APOLLO2", 5, 'a'},
        {"APOLLO2", 6, 'b'},   {"APOLLO2", 8, 'd'},  {"APOLLO2", 9, 'e'},  {"KEYNOTVC", 21, 'l'},
        {"AUDIOLOG", 33, 'x'}, {"MELO_AR", 6, '6'},  {"MELO_P8M", 1, '1'},
    };
    for (const EncodingCase& c : cases) {
        SCOPED_TRACE(c.name + " " + std::to_string(c.number));
        EXPECT_EQ(tmbinstall::EncodeRunOption(c.name, c.number), c.option);
    }
}

} // namespace
