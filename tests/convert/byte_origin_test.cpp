// Where every byte of a converted profile comes from, as one table written
// from the two layouts, checked against what the real tmbcnv20 writes.
//
// Each row covers a run of 2.00 offsets: a fixed value, a 1.50 byte copied,
// or a 1.50 region value (5, the dynamic window, becomes 9). Copied runs may
// step through the old file (the windows were stored window by window).
#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t oldSize = 1133;
constexpr std::size_t newSize = 1400;

enum class From { fixed, copy, region };

struct Origin {
    std::size_t newOffset;
    std::size_t count;
    From from;
    std::size_t value; // From::fixed: the byte; otherwise the first 1.50 offset
    std::size_t step = 1;
};

constexpr std::size_t F(char c) {
    return static_cast<std::uint8_t>(c);
}

const std::vector<Origin> origins = {
    // Header word 1398, little-endian.
    {0, 1, From::fixed, 0x76},
    {1, 1, From::fixed, 0x05},
    // Macros; keystroke 2 of macro 2 ("w") becomes scan 49h, character "9".
    {2, 34, From::copy, 2},
    {36, 1, From::fixed, 0x49},
    {37, 1, From::fixed, F('9')},
    // Rest of the macros, first toggle group, soft-cursor match, reading level.
    {38, 941, From::copy, 38},
    // Soft cursor, keys, colour-bar toggles and fields 1-4 (1.50 offsets 1011-1043).
    {979, 33, From::copy, 1011},
    {1012, 5, From::region, 1044}, // colour-bar regions
    // Delimiter sides, delimiters, portion toggles, portion fields 1-6.
    {1017, 70, From::copy, 1049},
    {1087, 5, From::region, 1119}, // portion regions
    {1092, 5, From::copy, 1124},   // portion directions
    // Portion fields 9-15: cursor relation, markers, message box, its co-ordinates.
    {1097, 35, From::fixed, 0},
    {1132, 5, From::fixed, 0x70},  // message box attribute
    {1137, 5, From::fixed, 0x0F},  // its mask
    {1142, 5, From::fixed, 0xFF},  // field 18
    {1147, 5, From::fixed, 0x70},  // linked cursor attribute
    {1152, 5, From::fixed, 0x0F},  // its mask
    {1157, 5, From::fixed, 0xFF},  // field 21
    {1162, 10, From::fixed, 0},    // co-ordinate mode, beginning-character mode
    {1172, 5, From::fixed, 0xC4},  // beginning character
    {1177, 1, From::copy, 1129},   // system-cursor toggle
    {1178, 1, From::copy, 1130},   // the byte beside it
    {1179, 1, From::region, 1131}, // active window
    {1180, 1, From::copy, 1132},   // outer processing
    // Windows, co-ordinate by co-ordinate: 1-4 from the old file, 5-8 whole screen.
    {1181, 4, From::copy, 995, 4},
    {1185, 4, From::fixed, 0},
    {1189, 4, From::copy, 996, 4},
    {1193, 4, From::fixed, 0},
    {1197, 4, From::copy, 997, 4},
    {1201, 4, From::fixed, 24},
    {1205, 4, From::copy, 998, 4},
    {1209, 4, From::fixed, 79},
    // Surveillance areas: toggle, fields 1-7, area 1 then area 2.
    {1213, 1, From::copy, 979},
    {1214, 1, From::copy, 987},
    {1215, 1, From::copy, 980}, // relative to cursor
    {1216, 1, From::copy, 994},
    {1217, 1, From::copy, 984}, // lines below
    {1218, 1, From::copy, 992},
    {1219, 1, From::copy, 985}, // lines above
    {1220, 1, From::copy, 993},
    {1221, 1, From::copy, 981}, // line
    {1222, 1, From::copy, 988},
    {1223, 1, From::copy, 982}, // second co-ordinate
    {1224, 1, From::copy, 989},
    {1225, 1, From::copy, 983}, // third co-ordinate
    {1226, 1, From::copy, 990},
    {1227, 1, From::copy, 986}, // stability
    {1228, 1, From::copy, 991},
    // Selection tables.
    {1229, 5, From::fixed, 0},      // toggles off
    {1234, 15, From::fixed, 0x70},  // first, ticked, last attributes
    {1249, 5, From::fixed, F('[')}, // first character
    {1254, 5, From::fixed, F('X')}, // ticked character
    {1259, 5, From::fixed, F(']')}, // last character
    {1264, 15, From::fixed, 2},     // match modes: code only
    {1279, 10, From::fixed, 0},     // region screen, direction downward
    {1289, 4, From::fixed, 1},      // tables 1-4 with the cursor
    {1293, 1, From::fixed, 0},      // table 5 off the cursor
    {1294, 5, From::fixed, 1},      // excluding markers
    // Cursor tracking, document reading, control area.
    {1299, 1, From::fixed, 0},
    {1300, 1, From::fixed, 2},
    {1301, 1, From::fixed, 0},
    {1302, 1, From::fixed, 0},
    {1303, 1, From::fixed, 6},
    {1304, 2, From::fixed, 0},
    {1306, 1, From::fixed, 80},
    // Monitor markers and the bytes after them.
    {1307, 93, From::fixed, 0},
};

std::uint8_t Byte(const std::string& bytes, std::size_t offset) {
    return static_cast<std::uint8_t>(bytes.at(offset));
}

// The 2.00 bytes the table gives for a 1.50 profile.
std::string Expected(const std::string& old) {
    std::string out(newSize, '\0');
    for (const Origin& o : origins)
        for (std::size_t i = 0; i < o.count; ++i) {
            std::uint8_t value = 0;
            if (o.from == From::fixed) {
                value = static_cast<std::uint8_t>(o.value);
            } else {
                value = Byte(old, o.value + i * o.step);
                if (o.from == From::region && value == 5)
                    value = 9;
            }
            out[o.newOffset + i] = static_cast<char>(value);
        }
    return out;
}

TEST(ByteOrigin, TheTableCoversEachNewByteOnceAndUsesEachOldByteOnce) {
    std::array<int, newSize> written{};
    std::array<int, oldSize> read{};
    for (const Origin& o : origins)
        for (std::size_t i = 0; i < o.count; ++i) {
            ++written.at(o.newOffset + i);
            if (o.from != From::fixed)
                ++read.at(o.value + i * o.step);
        }
    for (std::size_t i = 0; i < newSize; ++i)
        EXPECT_EQ(written[i], 1) << "2.00 offset " << i;
    // Only the header word and the patched keystroke of the old file are dropped.
    for (std::size_t i = 0; i < oldSize; ++i)
        EXPECT_EQ(read[i], (i <= 1 || i == 36 || i == 37) ? 0 : 1) << "1.50 offset " << i;
}

std::string Filled(std::uint8_t value) {
    return std::string(oldSize, static_cast<char>(value));
}

std::string ByOffset() {
    std::string bytes(oldSize, '\0');
    for (std::size_t i = 0; i < oldSize; ++i)
        bytes[i] = static_cast<char>(i % 251 + 1);
    return bytes;
}

// Every region byte of the old file holds the same value.
std::string Regions(std::uint8_t value) {
    std::string bytes = ByOffset();
    for (std::size_t i : {1044, 1045, 1046, 1047, 1048, 1119, 1120, 1121, 1122, 1123, 1131})
        bytes[i] = static_cast<char>(value);
    return bytes;
}

// Surveillance areas and windows all distinct, and distinct from the rest.
std::string MovedGroups() {
    std::string bytes(oldSize, '\x11');
    for (std::size_t i = 979; i <= 1010; ++i)
        bytes[i] = static_cast<char>(0xA0 + (i - 979));
    return bytes;
}

struct Input {
    std::string what;
    std::string bytes;
};

std::vector<Input> Inputs() {
    std::vector<Input> inputs = {{"all zeros", Filled(0)},
                                 {"all fives", Filled(5)},
                                 {"all FFh", Filled(0xFF)},
                                 {"offset mod 251 + 1", ByOffset()},
                                 {"surveillance areas and windows distinct", MovedGroups()}};
    for (int value = 0; value <= 9; ++value)
        inputs.push_back({"regions " + std::to_string(value), Regions(value)});
    return inputs;
}

std::string FirstDifference(const std::string& got, const std::string& want) {
    for (std::size_t i = 0; i < std::min(got.size(), want.size()); ++i)
        if (got[i] != want[i])
            return "first difference at 2.00 offset " + std::to_string(i) + ": got " +
                   std::to_string(Byte(got, i)) + ", want " + std::to_string(Byte(want, i));
    return "sizes " + std::to_string(got.size()) + " and " + std::to_string(want.size());
}

TEST(ByteOrigin, TheProgramWritesWhatTheTableGives) {
    // All profiles of one directory in one run, in whatever order it finds them.
    testsupport::TempDir dir;
    const std::vector<Input> inputs = Inputs();
    for (std::size_t i = 0; i < inputs.size(); ++i)
        testsupport::WriteBytes(dir / ("P" + std::to_string(i) + ".PFL"), inputs[i].bytes);

    testsupport::RunOptions options;
    options.workDir = dir.path();
    const auto run = testsupport::RunBinary(testsupport::Program("tmbcnv20"), {"P*"}, options);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find(std::to_string(inputs.size()) + " profile(s) converted."),
              std::string::npos);

    for (std::size_t i = 0; i < inputs.size(); ++i) {
        SCOPED_TRACE(inputs[i].what);
        const std::string base = "P" + std::to_string(i);
        EXPECT_EQ(testsupport::ReadBytes(dir / (base + ".150")), inputs[i].bytes);
        const std::string got = testsupport::ReadBytes(dir / (base + ".PFL"));
        const std::string want = Expected(inputs[i].bytes);
        EXPECT_EQ(got, want) << FirstDifference(got, want);
    }
    EXPECT_FALSE(fs::exists(dir / "P0.$$$"));
}

} // namespace
