// The byte-level conversion 1.50 -> 2.00, fed one byte at a time.
#include "convert/conversion_stream.h"

#include "tests/convert/profile_fixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace tmbcnv20;

using convert_test::At;
using convert_test::NewProfile;
using convert_test::OldProfile;

// Keeps the converter's verdict beside its bytes, because the two can disagree: an input longer
// than 1133 bytes still gives the right 1400-byte profile, with complete false.
struct Converted {
    std::string bytes;
    bool complete = false;
};

// One stream and one output vector are carried through every call, so whatever state the converter
// holds between bytes is exercised. FinishConversion has to follow the last byte; for an empty
// input it is the first call the stream gets.
Converted Convert(const std::string& old) {
    ConversionStream stream;
    std::vector<std::uint8_t> out;
    for (char c : old)
        ConvertNextByte(stream, static_cast<std::uint8_t>(c), out);
    FinishConversion(stream, out);
    return {std::string(out.begin(), out.end()), ConversionComplete(stream)};
}

TEST(ConversionStream, WholeProfilesComeOutAsLayout200) {
    // In the profile filled with 5, the eleven region bytes must become 9 while the other copied
    // bytes stay 5, so a replacement at a wrong offset shows. The one filled with 0xFF checks that
    // out-of-range regions pass unchanged.
    const std::vector<std::string> olds = {
        OldProfile(11), OldProfile(200), std::string(convert_test::oldSize, '\0'),
        std::string(convert_test::oldSize, '\x05'), std::string(convert_test::oldSize, '\xFF')};
    for (const std::string& old : olds) {
        const Converted converted = Convert(old);
        EXPECT_TRUE(converted.complete);
        ASSERT_EQ(converted.bytes.size(), convert_test::newSize);
        // Byte 0 of the old profile names the failing case: it is the seed itself for OldProfile
        // (0 * 37 + 11 gives 11) and the fill value for the uniform ones. int() prints it as a
        // number instead of a character.
        EXPECT_EQ(converted.bytes, NewProfile(old)) << "seed byte " << int(At(old, 0));
    }
}

// One 1.50 profile with some bytes poked, and the 2.00 bytes it must give.
struct PokeCase {
    const char* what;
    // OldProfile writes these without a bounds check, so offsets must be below 1133; when an
    // offset is listed twice the later value stays.
    std::vector<std::pair<std::size_t, std::uint8_t>> pokes;   // 1.50 offset, value
    std::vector<std::pair<std::size_t, std::uint8_t>> expects; // 2.00 offset, value
};

// Offsets 2-978 keep their place, 1011-1128 move down by 32 (1044 to 1012) and 1129-1132 move up
// by 48 (1131 to 1179). Windows are transposed: co-ordinate c of window w, both counted from 0,
// goes from 995 + 4w + c to 1181 + 8c + w, so 1002 (w 1, c 3) lands on 1206. The two surveillance
// areas are interleaved from 1213 on, area 1 first in each pair.
const std::vector<PokeCase> pokeCases = {
    {"header word replaced", {{0, 0x6B}, {1, 0x04}}, {{0, 0x76}, {1, 0x05}}},
    {"macro w second keystroke patched, its neighbours kept",
     {{34, 0x11}, {35, 0x77}, {36, 0x1E}, {37, 0x61}, {38, 0x30}, {39, 0x62}},
     {{34, 0x11}, {35, 0x77}, {36, 0x49}, {37, 0x39}, {38, 0x30}, {39, 0x62}}},
    {"macro w second keystroke already zero", {{36, 0}, {37, 0}}, {{36, 0x49}, {37, 0x39}}},
    {"first and last bytes of the copied head", {{2, 0xA1}, {978, 0xA2}}, {{2, 0xA1}, {978, 0xA2}}},
    {"colour bar regions 5 become 9",
     {{1044, 5}, {1045, 5}, {1046, 5}, {1047, 5}, {1048, 5}},
     {{1012, 9}, {1013, 9}, {1014, 9}, {1015, 9}, {1016, 9}}},
    {"colour bar regions 0-4 stay",
     {{1044, 0}, {1045, 1}, {1046, 4}, {1047, 3}, {1048, 2}},
     {{1012, 0}, {1013, 1}, {1014, 4}, {1015, 3}, {1016, 2}}},
    {"portion regions 5 become 9",
     {{1119, 5}, {1120, 5}, {1121, 5}, {1122, 5}, {1123, 5}},
     {{1087, 9}, {1088, 9}, {1089, 9}, {1090, 9}, {1091, 9}}},
    {"portion regions 0-4 and out of range stay",
     {{1119, 4}, {1120, 0}, {1121, 6}, {1122, 9}, {1123, 1}},
     {{1087, 4}, {1088, 0}, {1089, 6}, {1090, 9}, {1091, 1}}},
    {"active window 5 becomes 9", {{1131, 5}}, {{1179, 9}}},
    {"active window 4 stays", {{1131, 4}}, {{1179, 4}}},
    {"neighbours of the region bytes are not patched",
     {{1043, 5}, {1049, 5}, {1118, 5}, {1124, 5}, {1130, 5}, {1132, 5}},
     {{1011, 5}, {1017, 5}, {1086, 5}, {1092, 5}, {1178, 5}, {1180, 5}}},
    {"soft cursor to portion field 8 moved up by 32",
     {{1011, 0xB1}, {1012, 0xB2}, {1128, 0xB3}},
     {{979, 0xB1}, {980, 0xB2}, {1096, 0xB3}}},
    {"system cursor toggle, undecoded byte, outer processing after the new portion fields",
     {{1129, 1}, {1130, 0x4E}, {1132, 1}},
     {{1177, 1}, {1178, 0x4E}, {1180, 1}}},
    {"surveillance area 1",
     {{979, 1}, {980, 1}, {981, 22}, {982, 3}, {983, 76}, {984, 2}, {985, 7}, {986, 9}},
     {{1213, 1}, {1215, 1}, {1221, 22}, {1223, 3}, {1225, 76}, {1217, 2}, {1219, 7}, {1227, 9}}},
    {"surveillance area 2, in its own 1.50 order",
     {{987, 1}, {988, 23}, {989, 4}, {990, 77}, {991, 8}, {992, 5}, {993, 6}, {994, 2}},
     {{1214, 1}, {1222, 23}, {1224, 4}, {1226, 77}, {1228, 8}, {1218, 5}, {1220, 6}, {1216, 2}}},
    {"windows 1-4 moved from window by window to field by field",
     {{995, 1},
      {996, 2},
      {997, 3},
      {998, 4}, // window 1
      {999, 5},
      {1000, 6},
      {1001, 7},
      {1002, 8}, // window 2
      {1003, 9},
      {1004, 10},
      {1005, 11},
      {1006, 12}, // window 3
      {1007, 13},
      {1008, 14},
      {1009, 15},
      {1010, 16}}, // window 4
     {{1181, 1},
      {1189, 2},
      {1197, 3},
      {1205, 4},
      {1182, 5},
      {1190, 6},
      {1198, 7},
      {1206, 8},
      {1183, 9},
      {1191, 10},
      {1199, 11},
      {1207, 12},
      {1184, 13},
      {1192, 14},
      {1200, 15},
      {1208, 16}}},
};

TEST(ConversionStream, PokedBytesLandWhereLayout200KeepsThem) {
    for (const PokeCase& c : pokeCases) {
        SCOPED_TRACE(c.what);
        // Bytes not poked keep the seed 11 pattern. A case checks just the offsets it lists; the
        // rest of the layout is compared in the whole-profile test.
        const Converted converted = Convert(OldProfile(11, c.pokes));
        ASSERT_EQ(converted.bytes.size(), convert_test::newSize);
        for (auto [offset, value] : c.expects)
            EXPECT_EQ(At(converted.bytes, offset), value) << "2.00 offset " << offset;
    }
}

// The fields new to layout 2.00 take the same values whatever the old file holds.
struct DefaultRun {
    const char* what;
    std::size_t offset; // 2.00 offset of the first byte
    std::vector<std::uint8_t> bytes;
};

// With the bytes taken from the old file, these runs reach the end of the layout: the first four
// fill 1097-1176, the window runs fill the slots of windows 5-8 after those of windows 1-4, and
// from 1229 on each run starts where the one before ends, up to 1307 + 93 = 1400.
const std::vector<DefaultRun> defaultRuns = {
    {"portion fields 9-15 (cursor relation to message box co-ordinates)", 1097,
     std::vector<std::uint8_t>(35, 0)},
    {"portion message box attribute, mask, spare",
     1132,
     {0x70, 0x70, 0x70, 0x70, 0x70, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    {"portion linked cursor attribute, mask, spare",
     1147,
     {0x70, 0x70, 0x70, 0x70, 0x70, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    {"portion co-ordinate mode, beginning character mode and character",
     1162,
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xC4, 0xC4, 0xC4, 0xC4, 0xC4}},
    {"windows 5-8 top rows", 1185, {0, 0, 0, 0}},
    {"windows 5-8 left columns", 1193, {0, 0, 0, 0}},
    {"windows 5-8 bottom rows", 1201, {24, 24, 24, 24}},
    {"windows 5-8 right columns", 1209, {79, 79, 79, 79}},
    {"selection toggles off", 1229, {0, 0, 0, 0, 0}},
    {"selection attributes", 1234, std::vector<std::uint8_t>(15, 0x70)},
    {"selection characters",
     1249,
     {'[', '[', '[', '[', '[', 'X', 'X', 'X', 'X', 'X', ']', ']', ']', ']', ']'}},
    {"selection match modes: code only", 1264, std::vector<std::uint8_t>(15, 2)},
    {"selection region and direction", 1279, std::vector<std::uint8_t>(10, 0)},
    {"selection cursor relation: tables 1-4 with the cursor", 1289, {1, 1, 1, 1, 0}},
    {"selection markers excluded", 1294, {1, 1, 1, 1, 1}},
    {"movement area and level", 1299, {0, 2}},
    {"automatic reading, stop control, temporization", 1301, {0, 0, 6}},
    {"control area", 1304, {0, 0, 80}},
    {"monitor markers and the tail", 1307, std::vector<std::uint8_t>(93, 0)},
};

TEST(ConversionStream, NewFieldsTakeTheirDefaults) {
    // A default copied from the old file by mistake would change between these inputs.
    for (const std::string& old :
         {OldProfile(11), OldProfile(99), std::string(convert_test::oldSize, '\xFF')}) {
        const Converted converted = Convert(old);
        // substr throws when its offset is past the end, so a short result has to stop the test
        // here.
        ASSERT_EQ(converted.bytes.size(), convert_test::newSize);
        for (const DefaultRun& run : defaultRuns) {
            SCOPED_TRACE(run.what);
            EXPECT_EQ(converted.bytes.substr(run.offset, run.bytes.size()),
                      std::string(run.bytes.begin(), run.bytes.end()));
        }
    }
}

TEST(ConversionStream, OnlyExactlyA150ProfileIsComplete) {
    const std::string old = OldProfile();
    EXPECT_TRUE(Convert(old).complete);
    // One byte short, then cut at 1000 inside the window block 995-1010, whose bytes change order,
    // then empty, then one byte too many.
    EXPECT_FALSE(Convert(old.substr(0, 1132)).complete);
    EXPECT_FALSE(Convert(old.substr(0, 1000)).complete);
    EXPECT_FALSE(Convert("").complete);
    EXPECT_FALSE(Convert(old + "x").complete);
    // Bytes past the 1.50 layout have no place in the new one.
    EXPECT_EQ(Convert(old + "xyz").bytes, NewProfile(old));
}

} // namespace
