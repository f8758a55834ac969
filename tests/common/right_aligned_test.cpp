// Numbers right-aligned in their field.
#include "common/screen_helpers.h"

#include <gtest/gtest.h>

namespace {

// The width is a minimum: 65535 in 10 gets five blanks, while 123456 in 5 and 7 in 0 come out
// whole.
TEST(RightAligned, BlanksBeforeTheDigits) {
    const struct {
        std::uint32_t value;
        std::size_t width;
        const char* text;
    } cases[] = {{1, 10, "         1"}, {65535, 10, "     65535"}, {12, 5, "   12"},
                 {0, 1, "0"},           {123456, 5, "123456"},     {7, 0, "7"}};
    for (const auto& c : cases)
        EXPECT_EQ(RightAligned(c.value, c.width), c.text) << c.value << " in " << c.width;
}

} // namespace
