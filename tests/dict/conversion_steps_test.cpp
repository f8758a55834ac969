// The four steps on their own: the failures they catch, and what each one
// leaves on the disk.
#include "dict/conversion_steps.h"

#include "platform/dos_error.h"

#include "tests/dict/dict_fixture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

using namespace tmbdicnv;

using dicttest::TestEntry;
using namespace std::string_literals;

// Calls the steps directly, without the flow that announces them. They report through
// state.conversionOk, which a failing step clears, so it is set to true beforehand.
class ConversionStepsTest : public ::testing::Test {
  protected:
    void SetUp() override { state.conversionOk = true; }
    dicttest::MappedDrive drive;
    ConversionState state;
};

TEST_F(ConversionStepsTest, EachStepFailsWhenItsFileIsMissing) {
    for (void (*step)(ConversionState&, const std::string&) :
         {CreateTempFile, SortTempFile, BuildDictionaryFile, DeleteTempFile}) {
        // A fresh state for each step, or the failure of the one before would hide a step that
        // wrongly succeeds.
        state = ConversionState{};
        state.conversionOk = true;
        step(state, "absent");
        EXPECT_FALSE(state.conversionOk);
    }
    // Checked once after the loop: no step, CreateTempFile included, leaves an empty file behind
    // when its input is missing.
    EXPECT_TRUE(dicttest::FileNames(drive.path()).empty());
}

TEST_F(ConversionStepsTest, ASourceThatIsADirectoryCannotBeOpened) {
    std::filesystem::create_directory(drive.path() / "DOSSIER.DIC");
    CreateTempFile(state, "dossier");
    EXPECT_FALSE(state.conversionOk);
    // The source is opened before any temporary file appears, since no DOSSIER.TPR is left.
    EXPECT_EQ(dicttest::FileNames(drive.path()), std::vector<std::string>{"DOSSIER.DIC"});
}

TEST_F(ConversionStepsTest, StepsOneAfterTheOther) {
    testsupport::WriteBytes(drive.path() / "MOTS.DIC", "Zut=flute\r\nAh=oh\r\nabc\r\n");
    CreateTempFile(state, "mots");
    ASSERT_TRUE(state.conversionOk);
    const auto temp = dicttest::FindFile(drive.path(), "MOTS.TPR");
    ASSERT_FALSE(temp.empty());
    // Keys are put in lower case and keep the order of the source; a line without "=" becomes a
    // key with an empty value.
    EXPECT_EQ(dicttest::EntriesOf(testsupport::ReadBytes(temp)),
              (std::vector<TestEntry>{{"zut", "flute"}, {"ah", "oh"}, {"abc", ""}}));
    // A record takes 512 bytes whatever the length of its texts.
    EXPECT_EQ(testsupport::ReadBytes(temp).size(), 3u * 512);

    SortTempFile(state, "mots");
    ASSERT_TRUE(state.conversionOk);
    // The same path is read again: the sort rewrites the temporary file under its own name.
    EXPECT_EQ(dicttest::EntriesOf(testsupport::ReadBytes(temp)),
              (std::vector<TestEntry>{{"abc", ""}, {"ah", "oh"}, {"zut", "flute"}}));

    BuildDictionaryFile(state, "mots");
    ASSERT_TRUE(state.conversionOk);
    const auto result = dicttest::FindFile(drive.path(), "MOTS----.DTN");
    ASSERT_FALSE(result.empty());
    // An empty value leaves 0 and 0xFF side by side. "abc" and "ah" share a group, closed by the
    // 0x0D before "zut". The literal is broken after "\xFF" because the "a" that follows would be
    // read as another hex digit, and the s suffix keeps the zero bytes.
    EXPECT_EQ(testsupport::ReadBytes(result), "abc\0\xFF"
                                              "ah\0oh\xFF"
                                              "\rzut\0flute\xFF"
                                              "\r"s);

    DeleteTempFile(state, "mots");
    EXPECT_TRUE(state.conversionOk);
    EXPECT_EQ(dicttest::FileNames(drive.path()),
              (std::vector<std::string>{"MOTS----.DTN", "MOTS.DIC"}));
}

TEST_F(ConversionStepsTest, AnExistingTempFileIsReplaced) {
    testsupport::WriteBytes(drive.path() / "MOTS.DIC", "a=1\r\n");
    testsupport::WriteBytes(drive.path() / "MOTS.TPR", std::string(5000, 'x'));
    CreateTempFile(state, "mots");
    ASSERT_TRUE(state.conversionOk);
    EXPECT_EQ(dicttest::EntriesOf(testsupport::ReadBytes(drive.path() / "MOTS.TPR")),
              (std::vector<TestEntry>{{"a", "1"}}));
    // One record and nothing else: none of the 5000 old bytes remain after it.
    EXPECT_EQ(testsupport::ReadBytes(drive.path() / "MOTS.TPR").size(), 512u);
}

// More records than one block of the temporary file holds (128), and a
// number that fills no block exactly: written, sorted and read back whole.
TEST_F(ConversionStepsTest, RecordsGoInAndOutInBlocks) {
    std::vector<TestEntry> entries;
    std::string source;
    for (int k = 0; k < 300; ++k) {
        // 7919 and 300 have no common factor, so the keys are k0 to k299 once each, out of order:
        // k0, k119, k238, k57 and so on. With no duplicates, the sorted order has no ties.
        entries.push_back({"k" + std::to_string(k * 7919 % 300), std::to_string(k)});
        source += entries.back().key + "=" + entries.back().value + "\r\n";
    }
    // 300 records make two full blocks of 128 and one of 44.
    testsupport::WriteBytes(drive.path() / "BLOCS.DIC", source);
    CreateTempFile(state, "blocs");
    ASSERT_TRUE(state.conversionOk);
    const auto temp = dicttest::FindFile(drive.path(), "BLOCS.TPR");
    ASSERT_FALSE(temp.empty());
    EXPECT_TRUE(testsupport::ReadBytes(temp) == dicttest::TempFileBytes(entries));
    SortTempFile(state, "blocs");
    ASSERT_TRUE(state.conversionOk);
    std::vector<TestEntry> sorted = entries;
    dicttest::ReferenceStats stats;
    dicttest::ReferenceSort(sorted, stats);
    EXPECT_TRUE(dicttest::EntriesOf(testsupport::ReadBytes(temp)) == sorted);
    BuildDictionaryFile(state, "blocs");
    ASSERT_TRUE(state.conversionOk);
    std::string expected;
    // Adding '\0' as a character stores the zero byte; adding it as a string literal would add
    // nothing.
    for (const TestEntry& entry : sorted)
        expected += entry.key + '\0' + entry.value + '\xFF';
    expected += '\r';
    const auto result = dicttest::FindFile(drive.path(), "BLOCS---.DTN");
    ASSERT_FALSE(result.empty());
    EXPECT_TRUE(testsupport::ReadBytes(result) == expected) << "every key begins with k: one group";
}

TEST_F(ConversionStepsTest, ATempFileCutShortIsAReadErrorOfTheBuild) {
    std::string bytes = dicttest::TempFileBytes({{"a", "1"}, {"b", "2"}, {"c", "3"}});
    // Two whole records and 300 bytes of the third.
    bytes.resize(2 * 512 + 300);
    testsupport::WriteBytes(drive.path() / "COURT.TPR", bytes);
    // The step runs in a child process, because this error ends the program instead of clearing
    // conversionOk. The empty pattern accepts any error output.
    EXPECT_EXIT(BuildDictionaryFile(state, "court"),
                ::testing::ExitedWithCode(platform::rtDiskReadError), "");
}

} // namespace
