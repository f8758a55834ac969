/*
 * Puts a small manual on disk and runs the reader's loading code on it, with the free heap figure
 * under the test's control. SetUp moves the process into the temporary directory, and TearDown
 * moves it back. Load fills the manual state, which the queries below then read through pointers
 * to its text lines, so they must come before FreeText.
 */
#include "tests/manual/manual_fixture.h"

#include "platform/memory.h"

namespace manual_test {

std::string CrLfText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

void WriteManual(const std::filesystem::path& dir, const ManualFiles& files) {
    for (const auto& [name, lines] : files)
        testsupport::WriteBytes(dir / name, CrLfText(lines));
}

void ManualFixture::SetUp() {
    previousDir = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
}

void ManualFixture::TearDown() {
    tmbdoc::FreeText(manual);
    if (ballast)
        platform::HeapRelease(ballast, ballastCounted);
    std::filesystem::current_path(previousDir);
}

void ManualFixture::Load(const ManualFiles& files, bool whole, std::uint16_t maxLines) {
    WriteManual(dir.path(), files);
    // Reckoning sets the mode and the line limit from the free heap, so the caller's values must
    // be assigned after it.
    tmbdoc::ReckonMemory(manual);
    manual.wholeManual = whole;
    manual.maxTextLines = maxLines;
    ASSERT_TRUE(tmbdoc::LoadContents(manual));
    tmbdoc::LoadWholeManual(manual);
}

void ManualFixture::LeaveFreeHeap(std::uint32_t bytes) {
    if (ballast)
        platform::HeapRelease(ballast, ballastCounted);
    // Cleared before the first assertion, which returns early on failure; otherwise TearDown would
    // release the same block again.
    ballast = nullptr;
    ASSERT_GE(platform::FreeHeap(), bytes);
    // One byte is requested but the whole surplus is counted: with 700000 free and 612001 wanted,
    // the ballast counts 87999.
    ballastCounted = platform::FreeHeap() - bytes;
    ballast = platform::HeapAllocate(1, ballastCounted);
    ASSERT_NE(ballast, nullptr);
    ASSERT_EQ(platform::FreeHeap(), bytes);
}

std::string ManualFixture::LinkedText(std::uint16_t n) const {
    const tmbdoc::TextLine* line = manual.contents[n].firstLine;
    return line ? std::string(tmbdoc::View(line->text)) : "-";
}

namespace {

std::string Place(const tmbdoc::TextLine& line) {
    return std::string(tmbdoc::View(line.label)) + ":" + std::to_string(line.lineNo);
}

} // namespace

std::string ManualFixture::LinkedPlace(std::uint16_t n) const {
    const tmbdoc::TextLine* line = manual.contents[n].firstLine;
    return line ? Place(*line) : "-";
}

std::vector<std::string> ManualFixture::TextPlaces() const {
    std::vector<std::string> places;
    for (const tmbdoc::TextLine* line = manual.textHead; line; line = line->next)
        places.push_back(Place(*line));
    return places;
}

std::size_t ManualFixture::TextLineCount() const {
    std::size_t count = 0;
    for (const tmbdoc::TextLine* line = manual.textHead; line; line = line->next)
        ++count;
    return count;
}

} // namespace manual_test
