/*
 * Runs the reader's own page procedures on a text written to a temporary directory, with the free
 * heap cut down first when a test limits the window. Open has to come before AllScreenLines, as
 * both work on the one reader state that TearDown closes.
 */
#include "tests/textread/text_fixture.h"

#include "platform/memory.h"

namespace textread_test {

void TextFixture::SetUp() {
    previousDir = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
}

void TextFixture::TearDown() {
    if (opened)
        CloseText(reader);
    if (ballast)
        platform::HeapRelease(ballast, ballastSize);
    std::filesystem::current_path(previousDir);
}

void TextFixture::Open(const std::string& bytes, std::uint16_t records) {
    testsupport::WriteBytes(dir / "TEXT.TXT", bytes);
    reader.textName = "TEXT.TXT";
    // What the heap holds beyond `records` pages is taken away first, so the
    // window is built from the same free-memory figure as in the program.
    if (records > 0) {
        // The half record keeps the free heap between two whole counts: for 3 records, 3.5 stay
        // free, room for 3 but not for 4.
        const std::size_t keep = records * sizeof(PageRecord) + sizeof(PageRecord) / 2;
        ASSERT_GT(platform::FreeHeap(), keep);
        ballastSize = platform::FreeHeap() - keep;
        ballast = platform::HeapAllocate(ballastSize);
        ASSERT_NE(ballast, nullptr);
    }
    reader.totalPages = CountPages(reader);
    BuildPages(reader);
    // Set last, since a failed assertion above returns early and TearDown must then skip
    // CloseText.
    opened = true;
}

std::vector<std::string> TextFixture::AllScreenLines() {
    std::vector<std::string> lines;
    for (std::uint16_t n = 1; n <= reader.totalPages; ++n) {
        // Moves the shared window, so the reader is left on the last page.
        GoToPage(reader, n);
        for (auto& line : PageLines(*reader.window.current))
            lines.push_back(line);
    }
    return lines;
}

std::string CrLfText(const std::vector<std::string>& lines) {
    std::string text;
    for (auto& line : lines)
        text += line + "\r\n";
    return text;
}

std::vector<std::string> PageLines(const PageRecord& page) {
    std::vector<std::string> lines;
    for (int i = 1; i <= pageLines; ++i)
        lines.emplace_back(PageLine(page, i));
    return lines;
}

} // namespace textread_test
