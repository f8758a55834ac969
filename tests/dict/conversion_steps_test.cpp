// The four steps on their own: the failures they catch, and what each one
// leaves on the disk.
#include "dict/conversion_steps.h"

#include "tests/dict/dict_fixture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

using namespace tmbdicnv;

using dicttest::TestEntry;
using namespace std::string_literals;

class ConversionStepsTest : public ::testing::Test {
  protected:
    void SetUp() override { conversionOk = true; }
    dicttest::MappedDrive drive;
};

TEST_F(ConversionStepsTest, EachStepFailsWhenItsFileIsMissing) {
    for (void (*step)(const std::string&) :
         {CreateTempFile, SortTempFile, BuildDictionaryFile, DeleteTempFile}) {
        conversionOk = true;
        step("absent");
        EXPECT_FALSE(conversionOk);
    }
    EXPECT_TRUE(dicttest::FileNames(drive.path()).empty());
}

TEST_F(ConversionStepsTest, ASourceThatIsADirectoryCannotBeOpened) {
    std::filesystem::create_directory(drive.path() / "DOSSIER.DIC");
    CreateTempFile("dossier");
    EXPECT_FALSE(conversionOk);
    EXPECT_EQ(dicttest::FileNames(drive.path()), std::vector<std::string>{"DOSSIER.DIC"});
}

TEST_F(ConversionStepsTest, StepsOneAfterTheOther) {
    testsupport::WriteBytes(drive.path() / "MOTS.DIC", "Zut=flute\r\nAh=oh\r\nabc\r\n");
    CreateTempFile("mots");
    ASSERT_TRUE(conversionOk);
    const auto temp = dicttest::FindFile(drive.path(), "MOTS.TPR");
    ASSERT_FALSE(temp.empty());
    EXPECT_EQ(dicttest::EntriesOf(testsupport::ReadBytes(temp)),
              (std::vector<TestEntry>{{"zut", "flute"}, {"ah", "oh"}, {"abc", ""}}));
    EXPECT_EQ(testsupport::ReadBytes(temp).size(), 3u * 512);

    SortTempFile("mots");
    ASSERT_TRUE(conversionOk);
    EXPECT_EQ(dicttest::EntriesOf(testsupport::ReadBytes(temp)),
              (std::vector<TestEntry>{{"abc", ""}, {"ah", "oh"}, {"zut", "flute"}}));

    BuildDictionaryFile("mots");
    ASSERT_TRUE(conversionOk);
    const auto result = dicttest::FindFile(drive.path(), "MOTS----.DTN");
    ASSERT_FALSE(result.empty());
    EXPECT_EQ(testsupport::ReadBytes(result), "abc\0\xFF"
                                              "ah\0oh\xFF"
                                              "\rzut\0flute\xFF"
                                              "\r"s);

    DeleteTempFile("mots");
    EXPECT_TRUE(conversionOk);
    EXPECT_EQ(dicttest::FileNames(drive.path()),
              (std::vector<std::string>{"MOTS----.DTN", "MOTS.DIC"}));
}

TEST_F(ConversionStepsTest, AnExistingTempFileIsReplaced) {
    testsupport::WriteBytes(drive.path() / "MOTS.DIC", "a=1\r\n");
    testsupport::WriteBytes(drive.path() / "MOTS.TPR", std::string(5000, 'x'));
    CreateTempFile("mots");
    ASSERT_TRUE(conversionOk);
    EXPECT_EQ(dicttest::EntriesOf(testsupport::ReadBytes(drive.path() / "MOTS.TPR")),
              (std::vector<TestEntry>{{"a", "1"}}));
    EXPECT_EQ(testsupport::ReadBytes(drive.path() / "MOTS.TPR").size(), 512u);
}

} // namespace
