/*
 * Checks the text of kernel messages, its cut to a fixed buffer, and that a warning returns while
 * an abort ends the process.
 */
#include "engine3d/globals/macros.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(KernelMessages, WarningShowsTheCallSiteAndReturns) {
  ::testing::internal::CaptureStderr();
  KernelWarning("a", "b", "x", 7);
  const std::string shown = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(shown, "Error: ab (file 'x' line: 7)\n");  // no display: the box goes to standard error

  char text[256];
  const std::string longText(400, 'w');
  FormatKernelMessage(text, longText.c_str(), "", "f.cpp", 1);
  EXPECT_EQ(std::string(text), std::string(255, 'w'));  // cut at 255 characters
}

TEST(KernelMessagesDeathTest, AbortShowsTheBoxThenEndsTheProcess) {
  // The pattern is a regular expression, so the one backslash in the path is escaped again.
  EXPECT_DEATH(KernelAbort("Stop here.", "", "globals\\unit", 12), "Stop here\\. \\(file 'globals\\\\unit' line: 12\\)");
}

}  // namespace
