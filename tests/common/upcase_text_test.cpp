// Upper-casing: a-z and the a umlaut only.
#include "common/screen_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

TEST(UpCaseText, CapitalsOfAsciiAndTheAUmlautOnly) {
    // The literals are split after \x84 and \x8E because a hex escape would take in the following
    // d, c or D, C. The text with a NUL inside has its length given, and the b after the NUL must
    // change too.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"readme.txt", "README.TXT"},
        {"M\x84"
         "dchen",
         "M\x8E"
         "DCHEN"},
        {"\x82t\x82", "\x82T\x82"}, // e acute stays
        {"", ""},
        {"`az{@AZ[", "`AZ{@AZ["}, // the neighbours of a-z
        {"\x81\x85\x87\x94\xA4", "\x81\x85\x87\x94\xA4"},
        {std::string("a\0b", 3), std::string("A\0B", 3)},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(UpCaseText(text), expected) << text;
}

TEST(UpCaseText, LeavesItsArgumentAlone) {
    const std::string name = "standard";
    EXPECT_EQ(UpCaseText(name), "STANDARD");
    EXPECT_EQ(name, "standard");
    // A long text is converted to its last character.
    const std::string all(255, 'z');
    EXPECT_EQ(UpCaseText(all), std::string(255, 'Z'));
}

} // namespace
