/*
 * Exercises the aErr reporter by sending reports and reading the kept text back through LastText()
 * and the tally through ReportCount(). Format and Format2 are checked apart from that, since they
 * return a length and leave the kept text alone. The last test points the shared log's stream at
 * its own file and compares the line written there with the text kept in memory.
 */
#include "game/engine/base/aErr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "engine3d/system/log.h"

namespace {

// The echo switch sits in the global gErr, so it is set back to 1 after each test; otherwise later
// suites in the same process would run with it off.
class aErrQuiet : public ::testing::Test {
protected:
    void SetUp() override { gErr.echo = 0; }
    void TearDown() override { gErr.echo = 1; }
};

TEST_F(aErrQuiet, ReportsKeepTheTextAndItsValues) {
    // The counter runs on across tests, so only the difference counts: seven reports are made up
    // to the check below.
    const unsigned before = aErr::ReportCount();
    aErr::Log(0, "aEventHandler::Init -> queue1 == NULL");
    EXPECT_STREQ(aErr::LastText(), "aEventHandler::Init -> queue1 == NULL");
    aErr::Log1(0, "aDynArray<T>::LoadSave -> Reading error -> howMany != GetTop() -> ", 3);
    EXPECT_STREQ(aErr::LastText(), "aDynArray<T>::LoadSave -> Reading error -> howMany != GetTop() -> 3");
    aErr::Log1(0, "aFileIoBuf::Init Mem Lock falied -> ", "DATA\\x.bin");
    EXPECT_STREQ(aErr::LastText(), "aFileIoBuf::Init Mem Lock falied -> DATA\\x.bin");
    aErr::Log2(10000, "aFileIoBuf::ReadBuf -> Size iz longer than buffer -> ", 9000, 4096);
    EXPECT_STREQ(aErr::LastText(), "aFileIoBuf::ReadBuf -> Size iz longer than buffer -> 9000 4096");
    // This text ends without a space, yet one appears before the first value.
    aErr::Log3(0, "pos", 1, -2, 3);
    EXPECT_STREQ(aErr::LastText(), "pos 1 -2 3");
    aErr::Log4(0, "rect", 0, 0, 800, 600);
    EXPECT_STREQ(aErr::LastText(), "rect 0 0 800 600");
    aErr::Log(0, nullptr);
    EXPECT_STREQ(aErr::LastText(), "(null)");
    EXPECT_EQ(aErr::ReportCount(), before + 7);

    const std::string longText(700, 'x');
    aErr::Log1(0, longText.c_str(), 5);  // cut to the line size, no overrun
    // The 511 characters are all 'x', so the value 5 is cut away too.
    EXPECT_EQ(std::string(aErr::LastText()), longText.substr(0, 511));
}

TEST_F(aErrQuiet, FormatDropsItsResult) {
    aErr::Log(0, "before");
    // "abc -> 42" has 3 + 4 + 2 = 9 characters.
    EXPECT_EQ(aErr::Format(7, "%s -> %d", "abc", 42), 9);
    EXPECT_EQ(aErr::Format2("%04i", 98), 4);
    EXPECT_STREQ(aErr::LastText(), "before");  // formatting reports nothing
    const std::string longText(2000, 'y');
    // The result is the length after the cut, not the 2000 that snprintf would return.
    EXPECT_EQ(aErr::Format2("%s", longText.c_str()), 511);
}

// The log shows host paths with '/' (the game builds them with '\\'); the kept text is as given.
TEST(aErrLog, TheLogShowsPathsWithSlashes) {
    // The process id keeps test processes running side by side from sharing a file.
    const std::string file = "aerr-log-" + std::to_string(::getpid()) + ".log";  // in the game folder
    TSysLog* log = static_cast<TSysLog*>(pLog);
    ASSERT_EQ(log->stream.Open(file.c_str(), smWrite), 0);
    aErr::Log1(0, "aFileIo::Open -> Can not open file -> ", "/games/bw\\DATA\\CURSOR\\a.tga");
    // Closed before reading, so that the whole line is in the file.
    log->stream.Close();
    EXPECT_STREQ(aErr::LastText(), "aFileIo::Open -> Can not open file -> /games/bw\\DATA\\CURSOR\\a.tga");
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "aErr(0): aFileIo::Open -> Can not open file -> /games/bw/DATA/CURSOR/a.tga\n");
    std::filesystem::remove(file);
}

}  // namespace
