// The title box on its own: its place, its frame characters in both styles,
// its attribute and where it leaves the cursor.
#include "dict/title_box.h"

#include "platform/console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace tmbdicnv;

// Both end columns are included. The cells come back as raw bytes, so frame characters compare
// directly with the escapes in the cases.
std::string RowCells(int row, int from, int to) {
    std::string text;
    for (int c = from; c <= to; ++c)
        text.push_back(static_cast<char>(platform::CellChar(c, row)));
    return text;
}

struct BoxCase {
    std::string text;
    std::uint8_t style;
    int column; // (76 - length) / 2, the integer part
    std::string top, middle, bottom;
};

TEST(TitleBox, PlaceFrameAttributeAndCursor) {
    // The odd length shows the rounding down: "abc" gives (76 - 3) / 2 = 36, "ab" gives 37 and the
    // empty text 38. The empty box still has its two inner spaces.
    const std::vector<BoxCase> cases = {
        {"abc", 1, 36, "\xDA\xC4\xC4\xC4\xC4\xC4\xBF", "\xB3 abc \xB3",
         "\xC0\xC4\xC4\xC4\xC4\xC4\xD9"},
        {"ab", 2, 37, "\xC9\xCD\xCD\xCD\xCD\xBB", "\xBA ab \xBA", "\xC8\xCD\xCD\xCD\xCD\xBC"},
        {"", 2, 38, "\xC9\xCD\xCD\xBB", "\xBA  \xBA", "\xC8\xCD\xCD\xBC"},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.text);
        // The console keeps its state between cases, so each one starts from the full window,
        // blank in 0x07.
        platform::SetWindow(1, 1, platform::screenColumns, platform::screenRows);
        platform::SetTextAttribute(0x07);
        platform::ClearScreen();
        // A third attribute, neither the background's nor the box's, shows that the box is drawn
        // in 0x1F and the caller's attribute is given back.
        platform::SetTextAttribute(0x4E);
        DrawTitleBox(10, c.text, c.style, 0x1F);
        // The box is four cells wider than its text, a frame character and a space on each side:
        // "abc" spans columns 36 to 42.
        const int right = c.column + static_cast<int>(c.text.size()) + 3;
        EXPECT_EQ(RowCells(10, c.column, right), c.top);
        EXPECT_EQ(RowCells(11, c.column, right), c.middle);
        EXPECT_EQ(RowCells(12, c.column, right), c.bottom);
        // Nothing outside the box.
        EXPECT_EQ(platform::CellChar(c.column - 1, 11), ' ');
        EXPECT_EQ(platform::CellChar(right + 1, 11), ' ');
        EXPECT_EQ(RowCells(9, 1, 80), std::string(80, ' '));
        EXPECT_EQ(RowCells(13, 1, 80), std::string(80, ' '));
        for (int row = 10; row <= 12; ++row) {
            for (int col = c.column; col <= right; ++col)
                EXPECT_EQ(platform::CellAttribute(col, row), 0x1F) << col << "," << row;
        }
        EXPECT_EQ(platform::CellAttribute(right + 1, 11), 0x07);
        EXPECT_EQ(platform::TextAttribute(), 0x4E);
        // The cursor rests just after the bottom right corner, at column 43 for "abc".
        EXPECT_EQ(platform::WhereX(), right + 1);
        EXPECT_EQ(platform::WhereY(), 12);
    }
}

} // namespace
