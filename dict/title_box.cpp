// The title box.
#include "dict/title_box.h"

#include "common/screen_helpers.h"
#include "platform/console.h"

namespace tmbdicnv {

// Writes the padded text first and the frame around it next, both in the given attribute, then
// restores the caller's.
void DrawTitleBox(int row, const std::string& text, std::uint8_t style, std::uint8_t attribute) {
    const int length = static_cast<int>(text.size());
    // A text of 20 characters gives 28: the sides stand in columns 28 and 51, the text with its
    // blanks fills 29 to 50.
    const int column = (76 - length) / 2;
    const std::uint8_t previous = platform::TextAttribute();
    platform::SetTextAttribute(attribute);
    platform::GotoXY(column + 1, row + 1);
    platform::Write(" " + text + " ");
    DrawFrame(row, column, row + 2, column + length + 3, style, attribute);
    platform::SetTextAttribute(previous);
}

} // namespace tmbdicnv
