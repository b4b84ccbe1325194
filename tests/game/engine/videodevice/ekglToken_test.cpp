/*
 * Checks the four-character tokens: how they are made from numbers, texts and single characters,
 * and the shared constants. Each test turns tokens back into text with Chars, so it checks the
 * bytes as they lie in memory and not the number they form. The constants are also checked as a
 * set, since two equal tokens could not be told apart where they serve as keys.
 */
#include "game/engine/videodevice/ekglToken.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

// The length is given outright, so that a zero byte stays in the string instead of ending it.
std::string Chars(ekglToken t) {
    char c[4];
    std::memcpy(c, &t.value, 4);  // the four bytes in memory order
    return std::string(c, 4);
}

TEST(ekglToken, FromNumberClampsAndPads) {
    // Out-of-range numbers are clamped and do not lose digits: 12345 gives 9999, not 2345. The
    // last case is the smallest int, which cannot be negated without overflow; it is written as a
    // difference because its digits alone do not fit an int.
    const struct { int n; const char* text; } cases[] = {
        {-5, "0000"}, {0, "0000"}, {7, "0007"}, {98, "0098"}, {110, "0110"},
        {9999, "9999"}, {10000, "9999"}, {12345, "9999"}, {-2147483647 - 1, "0000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Chars(ekglToken::FromNumber(c.n)), c.text) << c.n;
        EXPECT_EQ(ekglToken::FromNumber(c.n), ekglToken::FromText(c.text)) << c.n;
    }
}

TEST(ekglToken, FromTextPadsWithBlanksAndCutsAtFour) {
    const struct { const char* in; const char* out; } cases[] = {
        {"uv", "uv  "}, {"", "    "}, {"rgb", "rgb "}, {"rgba", "rgba"}, {"rgbaxyz", "rgba"},
        {nullptr, "    "},
    };
    for (const auto& c : cases) EXPECT_EQ(Chars(ekglToken::FromText(c.in)), c.out) << (c.in ? c.in : "null");
    EXPECT_EQ(ekglToken::FromText("uv"), ekglToken::FromChars('u', 'v', ' ', ' '));
}

TEST(ekglToken, FromCharsKeepsBytesInMemoryOrder) {
    const ekglToken t = ekglToken::FromChars('a', 'b', 'c', '\0');
    EXPECT_EQ(Chars(t), std::string("abc\0", 4));
    EXPECT_EQ(t.At(0), 'a');
    EXPECT_EQ(t.At(3), '\0');
    EXPECT_NE(ekglToken::FromText("abc"), t);  // FromText pads with a blank, not a zero
}

TEST(ekglToken, SharedConstants) {
    EXPECT_EQ(ekglToken::FromText("nils"), tk_nils);
    EXPECT_EQ(Chars(tk_nils), "nils");
    EXPECT_EQ(Chars(tk_uv), "uv  ");
    EXPECT_EQ(Chars(tk_cfo), "cfo ");
    EXPECT_EQ(Chars(tk_0110), "0110");

    // 81 distinct text tokens, none of them the null token.
    std::set<uint32_t> seen;
    int n = 0;
// The expected text comes from the constant's own name, padded with blanks and cut at four, so uv
// must hold two letters and two blanks.
#define COUNT_TOKEN(name, text)                                               \
    ++n;                                                                      \
    seen.insert(tk_##name.value);                                             \
    EXPECT_EQ(Chars(tk_##name), (std::string(#name) + "    ").substr(0, 4)) << #name;
    EKGL_TOKEN_LIST(COUNT_TOKEN)
#undef COUNT_TOKEN
    EXPECT_EQ(n, 81);
    // The set drops duplicates, so its size equals the count only if no two tokens are alike.
    EXPECT_EQ(seen.size(), 81u);
    EXPECT_EQ(seen.count(tk_nils.value), 0u);

    // 0110, 0102 and 0104 each occur twice, so the position in the table matters and not just the
    // set of values.
    const char* numbers[13] = {"0110", "0102", "0122", "0104", "0116", "0114", "0110",
                               "0104", "0101", "0105", "0111", "0098", "0102"};
    for (int i = 0; i < 13; ++i) EXPECT_EQ(Chars(ekglNumberTokens[i]), numbers[i]) << i;

    EXPECT_DOUBLE_EQ(ekglHalfPi * 2, ekglPi);
    EXPECT_DOUBLE_EQ(ekglTwoPi, 2 * ekglPi);
    // EXPECT_DOUBLE_EQ allows a few units in the last place, which the square of a rounded root
    // needs.
    EXPECT_DOUBLE_EQ(ekglSqrt2 * ekglSqrt2, 2.0);
}

}  // namespace
