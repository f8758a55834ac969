// The manual pages of the seven commands: each renders without a warning,
// is found by man's index, and tells what a user looks for.
#include "tests/packaging/packaging_fixture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace packagingtest {
namespace {

// A command marked readsKeys must also have a KEYS section in its page.
struct PageCase {
    const char* command;
    bool readsKeys;
};

// The tests below run once for each row, so a new command's page is tested only after it gets a
// row here.
const PageCase pages[] = {{"tmbtexte", true},  {"tmbraprt", false}, {"tmbcnv20", false},
                          {"tmbdicnv", false}, {"tmbdoc", true},    {"tmbinstall", true},
                          {"tmbspeak", false}};

class ManPage : public ::testing::TestWithParam<PageCase> {
  protected:
    std::filesystem::path Page() const {
        return ManDir() / (std::string(GetParam().command) + ".1");
    }
    std::string Text() const { return testsupport::ReadBytes(Page()); }
};

TEST_P(ManPage, RendersWithoutAWarning) {
    ASSERT_TRUE(std::filesystem::exists(Page())) << Page();
    // -ww turns on all of groff's warnings and -z drops the formatted page, so what is left to
    // check is standard error.
    auto groff = RunTool("groff", {"-ww", "-man", "-Tutf8", "-z", Page().string()});
    // RunTool gives -1 for a tool that is not installed. The test then stops as failed, not
    // skipped, and err names the tool.
    ASSERT_NE(groff.exitCode, -1) << groff.err;
    EXPECT_EQ(groff.exitCode, 0) << groff.err;
    EXPECT_EQ(groff.err, "");
    // As the user reads it: man -l, at the width of a text screen.
    testsupport::RunOptions reading;
    // With cat as the pager the page goes straight to the output, where the test can read it.
    reading.env = {{"MANWIDTH", "80"}, {"MANPAGER", "cat"}, {"LC_ALL", "C.UTF-8"}};
    auto man = RunTool("man", {"--warnings", "-l", Page().string()}, reading);
    ASSERT_NE(man.exitCode, -1) << man.err;
    EXPECT_EQ(man.exitCode, 0) << man.err;
    EXPECT_EQ(man.err, "");
    // A page that renders to nothing gives no warning either, so some of its text is asked for.
    EXPECT_NE(man.out.find("SYNOPSIS"), std::string::npos);
}

TEST_P(ManPage, HasTheNameLineOfMansIndex) {
    auto lexgrog = RunTool("lexgrog", {Page().string()});
    ASSERT_NE(lexgrog.exitCode, -1) << lexgrog.err;
    EXPECT_EQ(lexgrog.exitCode, 0) << lexgrog.out << lexgrog.err;
    // lexgrog prints the entry it found in quotes. The opening quote ties the match to the start
    // of the entry, as in "tmbdoc - for tmbdoc.
    EXPECT_NE(lexgrog.out.find(std::string("\"") + GetParam().command + " - "), std::string::npos)
        << lexgrog.out;
}

// This reads the page's source, not the rendered text, hence the .SH before the headings. EXIT
// STATUS and SEE ALSO are sought without it, so a heading written in quotes matches too.
TEST_P(ManPage, HoldsTheSectionsAndSettingsAUserLooksFor) {
    std::string text = Text();
    std::vector<std::string> sections = {".SH NAME",        ".SH SYNOPSIS", ".SH DESCRIPTION",
                                         ".SH ENVIRONMENT", ".SH FILES",    "EXIT STATUS",
                                         ".SH EXAMPLES",    "SEE ALSO"};
    if (GetParam().readsKeys)
        sections.push_back(".SH KEYS");
    for (const auto& section : sections)
        EXPECT_NE(text.find(section), std::string::npos) << section;
    for (const char* setting :
         {"TIMBRALE_DRIVES", "TIMBRALE_HEAP", "TIMBRALE_RUNTIME_DIR", "TIMBRALE_CONSOLE_LOG"})
        EXPECT_NE(text.find(setting), std::string::npos) << setting;
    EXPECT_NE(text.find(std::string("TIMBRALE utilities ") + TIMBRALE_VERSION), std::string::npos)
        << "the page's header names the package's version";
    // No "@" at all may stand in the page, not even in an address or an example.
    EXPECT_EQ(text.find('@'), std::string::npos) << "a placeholder left in the page";
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, ManPage, ::testing::ValuesIn(pages),
                         [](const auto& info) { return std::string(info.param.command); });

} // namespace
} // namespace packagingtest
