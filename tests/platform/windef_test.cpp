/*
 * Checks integer widths at compile time, then result-code macros and word packing, where MAKELONG
 * takes the low half first.
 */
#include <gtest/gtest.h>

#include "platform/windef.h"

TEST(WinDef, FixedWidthTypesAndResultCodes) {
  static_assert(sizeof(DWORD) == 4 && sizeof(WORD) == 2 && sizeof(LONG) == 4);
  EXPECT_TRUE(FAILED(E_FAIL));
  EXPECT_TRUE(SUCCEEDED(S_FALSE));
  EXPECT_EQ(static_cast<uint32_t>(E_FAIL), 0x80004005u);
  EXPECT_EQ(MAKELONG(0x1234, 0xABCD), 0xABCD1234u);
  EXPECT_EQ(HIWORD(0xABCD1234u), 0xABCD);
}
