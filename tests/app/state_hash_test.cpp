#include "app/state_hash.h"

#include <gtest/gtest.h>

namespace {

TEST(StateHashTest, IsFnv1a64OverTheEncodedBytes) {
    // The published FNV-1a 64 values of "" and "a".
    EXPECT_EQ(app::StateHash().value(), 0xcbf29ce484222325ull);
    app::StateHash a;
    a.Byte('a');
    EXPECT_EQ(a.value(), 0xaf63dc4c8601ec8cull);
    // Numbers go in little-endian, texts with their length first.
    app::StateHash n, bytes;
    n.U32(0x04030201u);
    for (uint8_t b : {1, 2, 3, 4}) bytes.Byte(b);
    EXPECT_EQ(n.value(), bytes.value());
    app::StateHash ab, a_b;
    ab.Text("ab");
    a_b.Text("a");
    a_b.Text("b");
    EXPECT_NE(ab.value(), a_b.value());
}

TEST(StateHashTest, HexIsSixteenLowerCaseDigits) {
    EXPECT_EQ(app::StateHash::Hex(0x0123456789abcdefull), "0123456789abcdef");
    EXPECT_EQ(app::StateHash::Hex(0), "0000000000000000");
    EXPECT_EQ(app::StateHash::Hex(0xaf63dc4c8601ec8cull), "af63dc4c8601ec8c");
}

}  // namespace
