#include "game/engine/base/aErr.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class aErrQuiet : public ::testing::Test {
protected:
    void SetUp() override { gErr.echo = 0; }
    void TearDown() override { gErr.echo = 1; }
};

TEST_F(aErrQuiet, ReportsKeepTheTextAndItsValues) {
    const unsigned before = aErr::ReportCount();
    aErr::Log(0, "aEventHandler::Init -> queue1 == NULL");
    EXPECT_STREQ(aErr::LastText(), "aEventHandler::Init -> queue1 == NULL");
    aErr::Log1(0, "aDynArray<T>::LoadSave -> Reading error -> howMany != GetTop() -> ", 3);
    EXPECT_STREQ(aErr::LastText(), "aDynArray<T>::LoadSave -> Reading error -> howMany != GetTop() -> 3");
    aErr::Log1(0, "aFileIoBuf::Init Mem Lock falied -> ", "DATA\\x.bin");
    EXPECT_STREQ(aErr::LastText(), "aFileIoBuf::Init Mem Lock falied -> DATA\\x.bin");
    aErr::Log2(10000, "aFileIoBuf::ReadBuf -> Size iz longer than buffer -> ", 9000, 4096);
    EXPECT_STREQ(aErr::LastText(), "aFileIoBuf::ReadBuf -> Size iz longer than buffer -> 9000 4096");
    aErr::Log3(0, "pos", 1, -2, 3);
    EXPECT_STREQ(aErr::LastText(), "pos 1 -2 3");
    aErr::Log4(0, "rect", 0, 0, 800, 600);
    EXPECT_STREQ(aErr::LastText(), "rect 0 0 800 600");
    aErr::Log(0, nullptr);
    EXPECT_STREQ(aErr::LastText(), "(null)");
    EXPECT_EQ(aErr::ReportCount(), before + 7);

    const std::string longText(700, 'x');
    aErr::Log1(0, longText.c_str(), 5);  // cut to the line size, no overrun
    EXPECT_EQ(std::string(aErr::LastText()), longText.substr(0, 511));
}

TEST_F(aErrQuiet, FormatDropsItsResult) {
    aErr::Log(0, "before");
    EXPECT_EQ(aErr::Format(7, "%s -> %d", "abc", 42), 9);
    EXPECT_EQ(aErr::Format2("%04i", 98), 4);
    EXPECT_STREQ(aErr::LastText(), "before");  // formatting reports nothing
    const std::string longText(2000, 'y');
    EXPECT_EQ(aErr::Format2("%s", longText.c_str()), 511);
}

}  // namespace
