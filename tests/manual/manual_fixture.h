// Small manuals written into a temporary directory (the current directory
// while a test runs) and read with the reader's own procedures.
#pragma once

#include "manual/manual_text.h"
#include "tests/support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace manual_test {

// File name (as in the manual's file table) to its lines.
using ManualFiles = std::map<std::string, std::vector<std::string>>;

// The lines ended by CR LF.
std::string CrLfText(const std::vector<std::string>& lines);
// Writes each file of the manual into dir.
void WriteManual(const std::filesystem::path& dir, const ManualFiles& files);

class ManualFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the files, reads the contents, and loads the whole manual when
    // whole is true (with room for maxLines lines).
    void Load(const ManualFiles& files, bool whole, std::uint16_t maxLines = 65535);
    // The free heap figure made exactly `bytes` (less cannot be given back).
    void LeaveFreeHeap(std::uint32_t bytes);

    // The text of the line contents line n leads to; "-" when unlinked.
    std::string LinkedText(std::uint16_t n) const;
    // The file label and line number of that line, as "II:3"; "-" unlinked.
    std::string LinkedPlace(std::uint16_t n) const;
    // The lines of the text list, as "label:lineNo".
    std::vector<std::string> TextPlaces() const;
    std::size_t TextLineCount() const;

    testsupport::TempDir dir;
    tmbdoc::ManualText manual; // the reader's state at start

  private:
    std::filesystem::path previousDir;
    void* ballast = nullptr;
    std::size_t ballastCounted = 0;
};

} // namespace manual_test
