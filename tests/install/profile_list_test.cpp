// The profile list of the first diskette: its entries, order, shown names
// and the grid's places and moves.
#include "install/profile_grid.h"
#include "install/profile_list.h"

#include "platform/keyboard.h"
#include "tests/install/install_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tmbinstall::ProfileEntry;

// Drops the attributes, so a comparison through this cannot tell entries of the same name apart.
std::vector<std::string> Names(const std::vector<ProfileEntry>& list) {
    std::vector<std::string> names;
    for (const ProfileEntry& e : list)
        names.push_back(e.entryName);
    return names;
}

// The pattern is lower case and the host names upper case, and X.PFL is a directory, yet all four
// .PFL names must be found while A.DIC and A-FR.DTN stay out. A-FR.PFL sorts before A.PFL because
// '-' (2Dh) is below '.' (2Eh).
TEST(ProfileList, FilesAndDirectoriesSortedByteWise) {
    installtest::InstallFixture fixture;
    std::filesystem::create_directories(fixture.disk() / "annexe" / "X.PFL");
    for (const char* name : {"B.PFL", "A-FR.PFL", "A.PFL", "A.DIC", "A-FR.DTN"})
        testsupport::WriteBytes(fixture.disk() / "annexe" / name, "p");
    std::vector<ProfileEntry> list = tmbinstall::ReadProfileList("c:\\annexe\\*.pfl");
    ASSERT_EQ(list.size(), 4u);
    tmbinstall::SortProfileList(list);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"A-FR.PFL", "A.PFL", "B.PFL", "X.PFL"}));
    EXPECT_FALSE(tmbinstall::IsProfileDirectory(list[0]));
    EXPECT_TRUE(tmbinstall::IsProfileDirectory(list[3]));
}

// One file more than the limit is written, and the surplus must be dropped without an error. 84 is
// also what the grid holds, 7 columns of 12. A missing directory gives an empty list.
TEST(ProfileList, AtMost84Entries) {
    installtest::InstallFixture fixture;
    std::filesystem::create_directories(fixture.disk() / "annexe");
    for (int i = 0; i < 85; ++i)
        testsupport::WriteBytes(fixture.disk() / "annexe" / ("P" + std::to_string(i) + ".PFL"), "");
    EXPECT_EQ(tmbinstall::ReadProfileList("c:\\annexe\\*.pfl").size(), 84u);
    EXPECT_TRUE(tmbinstall::ReadProfileList("c:\\nowhere\\*.pfl").empty());
}

// \x82 must come after 'Z' (5Ah); compared as signed char it would be negative and come first. The
// two "A" entries differ in attributes, but Names hides that, so their order is left to the next
// test.
TEST(ProfileList, SortIsByUnsignedBytesShorterFirst) {
    std::vector<ProfileEntry> list{
        {"\x82T.PFL", 0x20}, {"AB", 0x20}, {"A", 0x20}, {"Z.PFL", 0x20}, {"A", 0x10}};
    tmbinstall::SortProfileList(list);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"A", "A", "AB", "Z.PFL", "\x82T.PFL"}));
}

// The sort is not stable, and the exact order it leaves among equal names is pinned here, so
// replacing it with std::sort or std::stable_sort can break this test. For B1 B2 A0, exchanging B1
// with the lower A0 gives A0 B2 B1, with the two B entries turned round.
TEST(ProfileList, SortLeavesEntriesWhereItsExchangesPutThem) {
    using namespace std::string_literals;
    struct Case {
        std::vector<ProfileEntry> given, sorted;
    };
    // The number in each entry is a tag stored as its attributes, to follow equal names through
    // the sort. The s suffix keeps the NUL in "ABCDEFG\0", making it eight bytes long; as a plain
    // literal it would end at the NUL and equal "ABCDEFG".
    const Case cases[] = {
        // Names alike in their first eight bytes, one of them with a NUL.
        {{{"ABCDEFGHJ", 1}, {"ABCDEFGHI", 2}, {"ABCDEFGH", 3}, {"ABCDEFG\0"s, 4}, {"ABCDEFG", 5}},
         {{"ABCDEFG", 5}, {"ABCDEFG\0"s, 4}, {"ABCDEFGH", 3}, {"ABCDEFGHI", 2}, {"ABCDEFGHJ", 1}}},
        // Equal names stay unexchanged: the exchange with the later "A" takes
        // the first "B" past the second.
        {{{"B", 1}, {"B", 2}, {"A", 0}}, {{"A", 0}, {"B", 2}, {"B", 1}}},
        {{{"B", 1}, {"A", 2}, {"C", 0}, {"A", 1}}, {{"A", 2}, {"A", 1}, {"B", 1}, {"C", 0}}},
        // Each lower name turns the entries of a name before it: the first of
        // them goes past the others.
        {{{"B", 1},
          {"B", 2},
          {"A", 1},
          {"B", 3},
          {"C", 1},
          {"A", 2},
          {"B", 4},
          {"ABCDEFGHI", 1},
          {"ABCDEFGH", 1},
          {"ABCDEFGHI", 2},
          {"A", 3},
          {"ABCDEFGHI", 3}},
         {{"A", 1},
          {"A", 2},
          {"A", 3},
          {"ABCDEFGH", 1},
          {"ABCDEFGHI", 2},
          {"ABCDEFGHI", 1},
          {"ABCDEFGHI", 3},
          {"B", 3},
          {"B", 2},
          {"B", 4},
          {"B", 1},
          {"C", 1}}},
        // Bytes from 80h after the others, long names after their beginnings.
        {{{"\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 0},
          {"\x7F\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 1},
          {"", 2}},
         {{"", 2},
          {"\x7F\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 1},
          {"\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 0}}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        // The sort works in place and the cases are const, so it gets a copy.
        std::vector<ProfileEntry> list = c.given;
        tmbinstall::SortProfileList(list);
        // An ASSERT, since the loop below indexes both lists by the same i.
        ASSERT_EQ(list.size(), c.sorted.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i].entryName, c.sorted[i].entryName) << i;
            EXPECT_EQ(list[i].entryAttributes, c.sorted[i].entryAttributes) << i;
        }
    }
}

// The shown name ends at the first hyphen, or at the extension when there is no hyphen; the stem
// ends at the dot and keeps hyphens. So "A-FR.PFL" is shown as "A" with the stem "A-FR", while
// "A.B-C", whose hyphen comes after the dot, is shown as "A.B" with the stem "A".
TEST(ProfileList, ShownNamesAndStems) {
    struct Case {
        std::string name, shown, stem;
    };
    const Case cases[] = {
        {"A-FR.PFL", "A", "A-FR"},
        {"A.PFL", "A", "A"},
        {"B.PFL", "B", "B"},
        {"X.PFL", "X", "X"},
        {"AB-C-D.PFL", "AB", "AB-C-D"},
        {"NOEXT", "NOEXT", "NOEXT"},
        {"A.B-C", "A.B", "A"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tmbinstall::ShownName(c.name), c.shown) << c.name;
        EXPECT_EQ(tmbinstall::ProfileStem(c.name), c.stem) << c.name;
    }
}

// Numbers start at 1 and run down each column, and columns are 10 characters apart: column = 1 +
// 10 * ((n - 1) / 12), row = 1 + (n - 1) % 12. For 84 that is 1 + 10 * 6 = 61 and 1 + 11 = 12.
TEST(ProfileGrid, PlacesAreSevenColumnsOfTwelve) {
    EXPECT_EQ(tmbinstall::GridPlaceOf(1).column, 1);
    EXPECT_EQ(tmbinstall::GridPlaceOf(1).row, 1);
    EXPECT_EQ(tmbinstall::GridPlaceOf(12).row, 12);
    EXPECT_EQ(tmbinstall::GridPlaceOf(13).column, 11);
    EXPECT_EQ(tmbinstall::GridPlaceOf(13).row, 1);
    EXPECT_EQ(tmbinstall::GridPlaceOf(84).column, 61);
    EXPECT_EQ(tmbinstall::GridPlaceOf(84).row, 12);
}

// A result of 0 means the move is refused, which is free to use since entries count from 1. Left
// and right move by 12, up and down by 1.
TEST(ProfileGrid, ArrowsMoveOrRefuse) {
    namespace scan = platform::scan;
    struct Case {
        int cur, count;
        std::uint8_t arrow;
        int to;
    };
    // With 20 entries, right from 8 reaches 20, but from 9 it would reach 21 and is refused. Down
    // from 12 goes on to 13, the top of the next column, and neither end of the list wraps round.
    const Case cases[] = {
        {9, 20, scan::right, 0}, {15, 20, scan::left, 3}, {8, 20, scan::right, 20},
        {1, 20, scan::up, 0},    {20, 20, scan::down, 0}, {12, 20, scan::down, 13},
        {12, 20, scan::left, 0}, {13, 20, scan::left, 1}, {5, 20, scan::up, 4},
        {1, 1, scan::right, 0},  {1, 1, scan::down, 0},   {72, 84, scan::right, 84},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tmbinstall::GridMove(c.cur, c.count, c.arrow), c.to)
            << c.cur << " " << int(c.arrow);
}

} // namespace
