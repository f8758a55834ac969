// Single and double line frames on the text screen.
#include "common/screen_helpers.h"

#include "platform/console.h"

namespace {

struct FrameChars {
    std::uint8_t topLeft, horizontal, topRight, vertical, bottomLeft, bottomRight;
};

constexpr std::array<FrameChars, 2> frameStyles = {{
    {0xDA, 0xC4, 0xBF, 0xB3, 0xC0, 0xD9}, // single
    {0xC9, 0xCD, 0xBB, 0xBA, 0xC8, 0xBC}, // double
}};

// Writes one horizontal edge in a single run from the cursor; a width of 0 or less gives just the
// two corner characters.
void WriteRow(std::uint8_t first, std::uint8_t line, int width, std::uint8_t last) {
    platform::WriteChar(first);
    for (int i = 0; i < width; ++i)
        platform::WriteChar(line);
    platform::WriteChar(last);
}

} // namespace

void DrawFrame(int top, int left, int bottom, int right, std::uint8_t style,
               std::uint8_t attribute) {
    // Styles 0 and 1 share the first entry and all higher values take the second, so the index
    // stays inside the table whatever the caller passes.
    const FrameChars& chars = frameStyles[style >= 2 ? 1 : 0];
    const std::uint8_t previous = platform::TextAttribute();
    platform::SetTextAttribute(attribute);

    // Counts only the columns between the corners: left 1 and right 80 give 78.
    const int width = right - left - 1;
    const int height = bottom - top - 1;
    platform::GotoXY(left, top);
    WriteRow(chars.topLeft, chars.horizontal, width, chars.topRight);
    // Row top + i runs from just below the top edge to just above the bottom one; with no rows
    // between them the loop does nothing.
    for (int i = 1; i <= height; ++i) {
        platform::GotoXY(left, top + i);
        platform::WriteChar(chars.vertical);
        platform::GotoXY(right, top + i);
        platform::WriteChar(chars.vertical);
    }
    platform::GotoXY(left, bottom);
    WriteRow(chars.bottomLeft, chars.horizontal, width, chars.bottomRight);

    platform::SetTextAttribute(previous);
}
