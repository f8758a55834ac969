// The decoding vocabulary of profiles: key names, macro keys, attribute
// decoding, bit fields and the label tables.
#include "profile/attribute_text.h"
#include "profile/key_names.h"
#include "profile/profile_labels.h"
#include "profile/profile_offsets.h"
#include "tests/profile/profile_fixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using profile_test::MakeProfile;

TEST(KeyNameTest, NamesCodesOfTheTableAndFallsBackToTheCharacter) {
    const struct {
        // The scan code is in the high byte and the character in the low one: 1C0Dh is scan code
        // 1Ch with character 0Dh. Keys without a character have a zero low byte.
        std::uint16_t code;
        std::string name;
    } cases[] = {
        {0x3B00, "f1"},
        {0x4400, "f10"},
        {0x8500, "f11"},
        {0x8600, "f12"},
        {0x5400, "shift-f1"},
        {0x5D00, "shift-f10"},
        {0x8800, "shift-f12"},
        {0x5E00, "ctrl-f1"},
        {0x6700, "ctrl-f10"},
        {0x8A00, "ctrl-f12"},
        {0x6800, "alt-f1"},
        {0x7100, "alt-f10"},
        {0x8C00, "alt-f12"},
        {0x4800, "uar"},
        {0x5100, "pgdn"},
        {0x8D00, "ctrl-uar"},
        {0x7600, "ctrl-pgdn"},
        {0x9800, "alt-uar"},
        {0xA000, "alt-dar"},
        {0xA100, "alt-pgdn"},
        {0x011B, "esc"},
        {0x0F09, "tab"},
        {0x0E08, "bksp"},
        {0x1C0D, "cr"},
        {0xE00D, "cr"},
        {0x5300, "del"},
        {0x5200, "ins"},
        {0x9400, "ctrl-tab"},
        {0x0E7F, "ctrl-bksp"},
        {0x1C0A, "ctrl-rc"},
        {0xE00A, "ctrl-rc"},
        {0x0100, "alt-esc"},
        {0xA600, "alt-rc"},
        {0xA200, "alt-ins"},
        {0x3C00, "f2"},
        {0x4300, "f9"},
        {0x5500, "shift-f2"},
        {0x5C00, "shift-f9"},
        {0x8700, "shift-f11"},
        {0x5F00, "ctrl-f2"},
        {0x6600, "ctrl-f9"},
        {0x8900, "ctrl-f11"},
        {0x6900, "alt-f2"},
        {0x7000, "alt-f9"},
        {0x8B00, "alt-f11"},
        {0x4B00, "lar"},
        {0x5000, "dar"},
        {0x4D00, "rar"},
        {0x4700, "home"},
        {0x4F00, "end"},
        {0x4900, "pgup"},
        {0x7300, "ctrl-lar"},
        {0x9100, "ctrl-dar"},
        {0x7400, "ctrl-rar"},
        {0x7700, "ctrl-home"},
        {0x7500, "ctrl-end"},
        {0x8400, "ctrl-pgup"},
        {0x9B00, "alt-lar"},
        {0x9D00, "alt-rar"},
        {0x9700, "alt-home"},
        {0x9F00, "alt-end"},
        {0x9900, "alt-pgup"},
        {0x9300, "ctrl-del"},
        {0x9200, "ctrl-ins"},
        {0xA500, "alt-tab"},
        {0x0E00, "alt-bksp"},
        {0x1C00, "alt-rc"},
        {0xA300, "alt-del"},
        // Codes no entry holds: the character of the low byte.
        {0x1E61, "a"},
        {0x3042, "B"},
        {0x0231, "1"},
        {0x3B01, "\x01"},
        {0x2B5C, "\\"},
        {0x0082, "\x82"},
    };
    // The code is printed in hexadecimal on failure, to match the notation of the rows above.
    for (const auto& c : cases)
        EXPECT_EQ(KeyName(c.code), c.name) << std::hex << c.code;
}

TEST(KeyNameTest, FunctionKeysOneToTenRunOnConsecutiveScanCodes) {
    const struct {
        // The scan code of F1 in this run; the others follow by addition. For plain keys F10 is
        // 3Bh + 10 - 1 = 44h, hence code 4400h. F11 and F12 don't continue the run (plain F11 is
        // 8500h), so the loop stops at ten.
        std::uint8_t firstScanCode;
        std::string prefix;
    } runs[] = {{0x3B, "f"}, {0x54, "shift-f"}, {0x5E, "ctrl-f"}, {0x68, "alt-f"}};
    for (const auto& run : runs)
        for (int i = 1; i <= 10; ++i)
            EXPECT_EQ(KeyName(static_cast<std::uint16_t>((run.firstScanCode + i - 1) << 8)),
                      run.prefix + std::to_string(i));
}

TEST(KeyNameTest, TableHoldsNinetyTwoShortEntries) {
    // The views point into KeyNameTable itself, so the set copies no text.
    std::set<std::string_view> codes;
    for (const KeyNameEntry& entry : KeyNameTable) {
        EXPECT_LE(entry.code.size(), 15u);
        EXPECT_LE(entry.name.size(), 15u);
        // Codes are held as text that starts with a dollar sign, not as numbers.
        EXPECT_EQ(entry.code.front(), '$');
        codes.insert(entry.code);
    }
    // A repeated code would enter the set once and lower this count.
    EXPECT_EQ(codes.size(), 92u) << "every code once";
    EXPECT_EQ(KeyNameTable.front().name, "f1");
    EXPECT_EQ(KeyNameTable.back().name, "alt-ins");
}

TEST(MacroKeysTest, StopsAtTheFirstZeroKeystrokeAndFoldsGreyKeys) {
    // Both numbers count from 1. A macro takes 32 bytes, sixteen keystrokes of two bytes, and the
    // first macro starts at offset 2. Within a keystroke the scan code comes first and the
    // character second, which is why some entries below add 1.
    const auto at = [](int macro, int keystroke) {
        return profile::MacroKeystrokeOffset(macro, keystroke);
    };
    // Macro 1 ("q"): empty although later slots hold codes.
    // Macro 2 ("w"): f1, grey up arrow (48h, E0h), then a zero keystroke.
    // Macro 30 ("/"): the zero in slot 3 hides slots 4-16.
    ProfileRecord record = MakeProfile({{at(1, 2), 0x3B},
                                        {at(2, 1), 0x3B},
                                        {at(2, 2), 0x48},
                                        {at(2, 2) + 1, 0xE0},
                                        {at(30, 1), 0x1E},
                                        {at(30, 1) + 1, 0x61},
                                        {at(30, 2), 0x50},
                                        {at(30, 4), 0x3B},
                                        {at(30, 16), 0x3C}});
    EXPECT_EQ(at(1, 1), 2u);
    // The last keystroke of the last macro: 29 macros of 32 bytes and 15 keystrokes of 2 bytes lie
    // before it, which gives offset 960.
    EXPECT_EQ(at(30, 16), 2u + 29 * 32 + 30);
    EXPECT_TRUE(MacroKeys(record, 1).empty());
    // The E0h of the grey arrow is dropped, so its code comes out as 4800h, the same as on the
    // keypad.
    EXPECT_EQ(MacroKeys(record, 2), (std::vector<std::uint16_t>{0x3B00, 0x4800}));
    EXPECT_EQ(MacroKeys(record, 30), (std::vector<std::uint16_t>{0x1E61, 0x5000}));

    // A keystroke of E0h alone (scan code 0) is a zero keystroke.
    record = MakeProfile({{at(3, 1) + 1, 0xE0}, {at(3, 2), 0x3B}});
    EXPECT_TRUE(MacroKeys(record, 3).empty());

    // Sixteen keys: all are taken.
    record = MakeProfile();
    // A full macro has no zero keystroke to end it, so reading must stop by count. The bytes after
    // keystroke 16 of macro 5, at offset 162, already belong to macro 6.
    for (int k = 1; k <= 16; ++k)
        record.bytes[at(5, k)] = 0x3B;
    EXPECT_EQ(MacroKeys(record, 5).size(), 16u);
}

TEST(KeystrokeCodeTest, GreyKeysCountAsTheirKeypadTwins) {
    // E0h as the character marks a grey key and is replaced by zero.
    EXPECT_EQ(KeystrokeCode(0x48, 0xE0), KeystrokeCode(0x48, 0x00));
    EXPECT_EQ(KeystrokeCode(0x1C, 0x0D), 0x1C0D);
    // E0h as the scan code is kept, since folding concerns the character byte alone; KeyName knows
    // E00Dh as "cr".
    EXPECT_EQ(KeystrokeCode(0xE0, 0x0D), 0xE00D);
    EXPECT_EQ(KeyName(KeystrokeCode(0x48, 0xE0)), "uar");
}

TEST(BitTest, ExtractsFieldsAndBits) {
    // The two positions are the lowest and highest bit, both included, and the result is shifted
    // down to bit 0. 1Eh is 00011110b: bits 0 to 2 are 110b = 6, bits 4 to 6 are 001b = 1.
    EXPECT_EQ(BitField(0x1E, 0, 2), 6);
    EXPECT_EQ(BitField(0x1E, 4, 6), 1);
    EXPECT_EQ(BitField(0x1E, 3, 3), 1);
    EXPECT_EQ(BitField(0xF0, 4, 7), 15);
    EXPECT_EQ(BitField(0xFF, 0, 7), 255);
    EXPECT_EQ(Bit(0x80, 7), 1);
    EXPECT_EQ(Bit(0x7F, 7), 0);
    EXPECT_EQ(Bit(0x04, 2), 1);
}

TEST(AttributeTextTest, DecodesEachPartUnderItsMaskBit) {
    // A set mask bit makes a part unknown: bit 0 the foreground, bit 2 both background and
    // brightness, bit 3 the blinking. In CDh, 11001101b, bits 0 to 2 give 5 (Magenta), bits 4 to 6
    // give 4 (Red), bit 3 gives Bright and bit 7 Blinking.
    const struct {
        std::uint8_t attribute, mask;
        std::array<std::string, 4> parts;
    } cases[] = {
        {0x70, 0x00, {"Black", "White", "Normal", "Unblinking"}},
        {0x70, 0x0F, {"Unknown", "Unknown", "Unknown", "Unknown"}},
        {0x1F, 0x04, {"White", "Unknown", "Unknown", "Unblinking"}},
        {0x1E, 0x00, {"Yellow", "Blue", "Bright", "Unblinking"}},
        {0xCD, 0x00, {"Magenta", "Red", "Bright", "Blinking"}},
        {0xCD, 0x02, {"Magenta", "Red", "Bright", "Blinking"}}, // bit 1 is never consulted
        {0xCD, 0x01, {"Unknown", "Red", "Bright", "Blinking"}},
        {0xCD, 0x08, {"Magenta", "Red", "Bright", "Unknown"}},
        {0xCD, 0xF0, {"Magenta", "Red", "Bright", "Blinking"}}, // high mask bits neither
        {0x23, 0x00, {"Cyan", "Green", "Normal", "Unblinking"}},
        {0x00, 0x00, {"Black", "Black", "Normal", "Unblinking"}},
    };
    for (const auto& c : cases)
        for (int part = 1; part <= 4; ++part)
            EXPECT_EQ(AttributeText(c.attribute, c.mask, part), c.parts[part - 1])
                << std::hex << int(c.attribute) << "/" << int(c.mask) << " part " << part;
    // Parts are numbered from 1 to 4; a number on either side of that gives "Unknown" even with an
    // empty mask.
    EXPECT_EQ(AttributeText(0x70, 0, 0), "Unknown");
    EXPECT_EQ(AttributeText(0x70, 0, 5), "Unknown");
}

TEST(LabelTest, GivesTheEntryOrNamesAValueOutsideTheTable) {
    EXPECT_EQ(Label(RegionNames, 0), "Screen");
    EXPECT_EQ(Label(RegionNames, 9), "Dynamic window");
    // Labels are indexed from 0, and a value beyond the table is named in decimal instead of being
    // used as an index.
    EXPECT_EQ(Label(RegionNames, 12), "Unknown value 12");
    EXPECT_EQ(Label(OnOffNames, 1), "on");
    EXPECT_EQ(Label(OnOffNames, 2), "Unknown value 2");
    EXPECT_EQ(Label(MatchModeNames, 0), "Attriute and code");
    EXPECT_EQ(Label(MatchModeNames, 7), "Unknown value 7");
    // The largest value a byte of a profile can hold.
    EXPECT_EQ(Label(ActivationKeyNames, 255), "Unknown value 255");
    // The comparison is letter for letter, including the blank at the front.
    EXPECT_EQ(Label(MovementLevelNames, 1), " medium");
}

TEST(ToggleTest, EveryToggleHasItsOwnByte) {
    EXPECT_EQ(ToggleNames.size(), 34u);
    EXPECT_EQ(MacroKeyRow.size(), 30u);
    // A set drops duplicates, so 34 offsets remaining out of the table means that no two toggles
    // share a byte.
    std::set<std::size_t> offsets(profile::toggleOffsets.begin(), profile::toggleOffsets.end());
    EXPECT_EQ(offsets.size(), 34u);
    // Toggle 7 lies after toggle 8.
    EXPECT_EQ(profile::toggleOffsets[6], 969u);
    EXPECT_EQ(profile::toggleOffsets[7], 968u);
}

TEST(OffsetTest, GroupsAreStoredFieldByField) {
    // The two colour bar checks are the ends of the group: 992 to 1021 is 30 bytes, one for each
    // pair of 1 to 6 and 1 to 5.
    EXPECT_EQ(profile::ColourBarOffset(1, 1), 992u);
    EXPECT_EQ(profile::ColourBarOffset(6, 5), 1021u);
    EXPECT_EQ(profile::ColourBarDelimiterOffset(2, 1), 1028u);
    EXPECT_EQ(profile::ColourBarDelimiterOffset(5, 6), 1051u);
    EXPECT_EQ(profile::PortionOffset(22, 2), 1163u);
    EXPECT_EQ(profile::PortionOffset(24, 5), 1176u);
    EXPECT_EQ(profile::WindowOffset(4, 8), 1212u);
    EXPECT_EQ(profile::SurveillanceOffset(7, 2), 1228u);
    EXPECT_EQ(profile::SelectionTableOffset(13, 5), 1298u);
    // The + 1 reaches the byte after the one at which marker 9 begins, so the marker itself starts
    // at 1325.
    EXPECT_EQ(profile::MonitorMarkerOffset(9) + 1, 1326u);
}

} // namespace
