// A text file in a temporary directory (the current directory while the test
// runs), opened with the reader's procedures under a chosen window capacity.
#pragma once

#include "tests/support/temp_dir.h"
#include "textread/text_pages.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace textread_test {

using namespace tmbtexte;

class TextFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes TEXT.TXT, counts its pages and builds the window with room for
    // `records` pages (0: as much as the heap gives).
    void Open(const std::string& bytes, std::uint16_t records = 0);
    // Every page of the text, read through a window big enough for all.
    std::vector<std::string> AllScreenLines();

    testsupport::TempDir dir;
    // A fresh state of the reader for each test.
    ReaderState reader;

  private:
    std::filesystem::path previousDir;
    void* ballast = nullptr;
    std::size_t ballastSize = 0;
    bool opened = false;
};

// Lines ended by CR LF.
std::string CrLfText(const std::vector<std::string>& lines);
// The 23 lines of a page.
std::vector<std::string> PageLines(const PageRecord& page);

} // namespace textread_test
