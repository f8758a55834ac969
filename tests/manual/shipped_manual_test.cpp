// The suite's own manual as the build writes it: 21 files of code page 850
// text with CR LF line ends and lines of at most 80 characters, twenty
// headings, and every contents entry leading to its section in both memory
// modes.
#include "tests/manual/manual_fixture.h"

namespace manual_test {
namespace {

const std::filesystem::path shipped = TIMBRALE_MANUAL_DIR;

class ShippedManual : public ManualFixture {
  protected:
    void SetUp() override {
        ManualFixture::SetUp();
        for (const tmbdoc::ManualFileEntry& entry : tmbdoc::ManualFileTable) {
            const std::string name(entry.fileName);
            std::filesystem::copy_file(shipped / name, dir / name);
        }
    }
    void Read(bool whole) {
        tmbdoc::ReckonMemory(manual);
        manual.wholeManual = whole;
        ASSERT_TRUE(tmbdoc::LoadContents(manual));
        tmbdoc::LoadWholeManual(manual);
    }
    // Every entry of chapter k leads to a line of file k equal to it.
    void ExpectLinked(std::uint8_t k) {
        for (std::uint16_t n = 1; n <= manual.contentsLineCount; ++n) {
            const tmbdoc::ContentsLine& line = manual.contents[n];
            if (line.chapter != k)
                continue;
            ASSERT_NE(line.firstLine, nullptr)
                << "contents line " << n << ": " << tmbdoc::View(line.text);
            EXPECT_EQ(tmbdoc::View(line.firstLine->label), tmbdoc::ManualFileTable[k].label)
                << "contents line " << n;
            EXPECT_EQ(tmbdoc::MatchKey(tmbdoc::View(line.firstLine->text)),
                      tmbdoc::MatchKey(tmbdoc::View(line.text)));
        }
    }
};

TEST_F(ShippedManual, FilesAreCodePage850TextWithCrLf) {
    bool accented = false;
    for (const tmbdoc::ManualFileEntry& entry : tmbdoc::ManualFileTable) {
        const std::string name(entry.fileName);
        const std::string bytes = testsupport::ReadBytes(shipped / name);
        ASSERT_FALSE(bytes.empty()) << name;
        EXPECT_TRUE(bytes.ends_with("\r\n")) << name;
        std::string rest;
        const std::vector<std::string> lines = testsupport::SplitCrLfLines(bytes, &rest);
        EXPECT_EQ(rest, "") << name << ": a line without CR LF";
        std::size_t number = 0;
        for (const std::string& line : lines) {
            ++number;
            EXPECT_LE(line.size(), 80u) << name << ":" << number;
            for (unsigned char c : line) {
                EXPECT_GE(c, 0x20) << name << ":" << number;
                accented = accented || c >= 0x80;
            }
        }
    }
    EXPECT_TRUE(accented) << "the manual shows no letter of code page 850 beyond ASCII";
}

TEST_F(ShippedManual, EveryEntryLeadsToItsSectionInTheWholeManual) {
    ASSERT_NO_FATAL_FAILURE(Read(true));
    for (std::uint8_t k = 1; k <= 20; ++k) {
        EXPECT_NE(manual.headingLine[k], 0) << "heading " << int(k);
        ExpectLinked(k);
    }
}

TEST_F(ShippedManual, EveryEntryLeadsToItsSectionChapterByChapter) {
    ASSERT_NO_FATAL_FAILURE(Read(false));
    for (std::uint8_t k = 1; k <= 20; ++k) {
        tmbdoc::EnsureChapterLoaded(manual, k);
        ExpectLinked(k);
    }
}

} // namespace
} // namespace manual_test
