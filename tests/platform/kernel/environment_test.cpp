/*
 * Tests how strictly whole numbers are read from text and from environment variables. A table
 * checks both the result of ParseWholeNumber and the reason it gives, and a second test sets,
 * corrects and removes one variable to see when EnvironmentNumber writes to standard error.
 */
#include "platform/kernel/environment.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// 4294967295 is the upper limit and still fits, while 4294967296 is one too many. The long row of
// nines exceeds even a uint64_t and must be reported as out of range instead of wrapping around to
// some accepted value.
TEST(WholeNumber, OnlyDigitsInsideTheRangeAreTaken) {
  struct Case {
    const char* text;
    std::optional<uint64_t> value;
    const char* why;  // a part of the reason given
  } cases[] = {
      {"40", 40, ""},
      {"0040", 40, ""},
      {"1", 1, ""},
      {"4294967295", 4294967295u, ""},
      {"4294967296", std::nullopt, "from 1 to 4294967295"},
      {"99999999999999999999999", std::nullopt, "from 1 to 4294967295"},
      {"0", std::nullopt, "from 1 to 4294967295"},
      {"-1", std::nullopt, "digits only"},
      {"+5", std::nullopt, "digits only"},
      {"", std::nullopt, "empty"},
      {"abc", std::nullopt, "digits only"},
      {"40x", std::nullopt, "digits only"},
      {" 40", std::nullopt, "digits only"},
      {"40 ", std::nullopt, "digits only"},
      {"0x10", std::nullopt, "digits only"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(platform::ParseWholeNumber(c.text, 1, UINT32_MAX, &why), c.value) << '"' << c.text << '"';
    // An empty c.why is found in any string, so the accepted rows demand nothing of the reason.
    EXPECT_NE(why.find(c.why), std::string::npos) << '"' << c.text << "\": " << why;
  }
}

TEST(WholeNumber, AnIgnoredVariableIsNamedOnStandardError) {
  setenv("BW_TEST_NUMBER", "12abc", 1);
  testing::internal::CaptureStderr();
  EXPECT_EQ(platform::EnvironmentNumber("BW_TEST_NUMBER", 1, 100), std::nullopt);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("BW_TEST_NUMBER=\"12abc\" is ignored"), std::string::npos) << said;
  setenv("BW_TEST_NUMBER", "12", 1);
  testing::internal::CaptureStderr();
  EXPECT_EQ(platform::EnvironmentNumber("BW_TEST_NUMBER", 1, 100), 12u);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // Sets up the last case and also keeps the variable from reaching other tests.
  unsetenv("BW_TEST_NUMBER");
  testing::internal::CaptureStderr();
  EXPECT_EQ(platform::EnvironmentNumber("BW_TEST_NUMBER", 1, 100), std::nullopt);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "an unset variable is not reported";
}

}  // namespace
