// The converter's title: a text centred in a box of three rows.
#pragma once

#include <cstdint>
#include <string>

namespace tmbdicnv {

// Draws text on row + 1, between a space and a vertical line on each side,
// in a single (style 1) or double (style 2) box on rows row to row + 2,
// starting at column (76 - length) / 2, in the given attribute. The current
// attribute is put back; the cursor stands after the bottom-right corner.
void DrawTitleBox(int row, const std::string& text, std::uint8_t style, std::uint8_t attribute);

} // namespace tmbdicnv
