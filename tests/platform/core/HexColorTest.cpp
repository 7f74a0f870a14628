/*
 * Checks that hex text and hex numbers become colours with each byte divided by 255, and that text
 * of any other shape gives no colour.
 */
#include "platform/core/HexColor.h"

#include <gtest/gtest.h>

namespace ms {
namespace {

TEST(HexColor, ParsesSixAndEightDigitsWithOrWithoutTheHash) {
    struct Case {
        const char* text;
        std::optional<Color> colour;
    };
    const Case cases[] = {
        {"#ff8800", Color{1, 136 / 255.0f, 0, 1}},
        {"FF8800", Color{1, 136 / 255.0f, 0, 1}},
        {"#0000ff80", Color{0, 0, 1, 128 / 255.0f}},
        {"#aBcDeF", Color{171 / 255.0f, 205 / 255.0f, 239 / 255.0f, 1}},
        {"#fff", std::nullopt},
        {"#ff88001", std::nullopt},
        {"#gg8800", std::nullopt},
        {"", std::nullopt},
        {"##ff8800", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseHexColor(c.text), c.colour);
    }
    // Evaluated at compile time, so HexColor must stay constexpr; here alpha is passed separately
    // and is not part of the number.
    static_assert(HexColor(0x336699, 0.5f) == Color{0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 0.5f});
}

}  // namespace
}  // namespace ms
