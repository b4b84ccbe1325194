// The profile writer's merge of new section lines with an existing file.
#include "platform/kernel/profile_write.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Runs MergeProfileSection over a table of old texts with one fixed head and key list and compares
// the whole result byte for byte. The head leads each expected result, ahead even of lines and
// sections that stood before [S] in the old text.
TEST(ProfileWrite, MergeKeepsWhatTheHeadDoesNotReplace) {
  // The blanks and lower case of " b " must not matter: it still removes "\tB\t=0" from the old
  // text.
  const std::array<std::string_view, 2> keys{"A", " b "};
  const std::string head = "[S]\r\nA=1\r\nB=2\r\n";
  struct Case {
    const char* name;
    const char* old;
    const char* merged;
  };
  // In the last case D=4 has no line end and gains "\n", while the head keeps its "\r\n".
  const Case cases[] = {
      {"no old file", "", "[S]\r\nA=1\r\nB=2\r\n"},
      {"replaced keys in any case and blanks go, others stay in order",
       "[S]\r\n a = 0\r\nC=3\r\n\tB\t=0\r\nD=4\r\n", "[S]\r\nA=1\r\nB=2\r\nC=3\r\nD=4\r\n"},
      {"section name in another case", "[ s ]\r\nC=3\r\n", "[S]\r\nA=1\r\nB=2\r\nC=3\r\n"},
      {"other sections follow unchanged, replaced names included",
       "[T]\r\nA=9\r\n[S]\r\nC=3\r\n[U]\r\nB=8\r\n", "[S]\r\nA=1\r\nB=2\r\nC=3\r\n[T]\r\nA=9\r\n[U]\r\nB=8\r\n"},
      {"lines before the first section", "; note\r\n[S]\r\nA=0\r\n", "[S]\r\nA=1\r\nB=2\r\n; note\r\n"},
      {"a second section of the name stays as it was", "[S]\r\nC=3\r\n[S]\r\nA=7\r\n",
       "[S]\r\nA=1\r\nB=2\r\nC=3\r\n[S]\r\nA=7\r\n"},
      {"comments and lines without a value are no keys", "[S]\r\n;A=0\r\nA\r\n",
       "[S]\r\nA=1\r\nB=2\r\n;A=0\r\nA\r\n"},
      {"kept lines take the old file's line end", "[S]\nC=3\nD=4", "[S]\r\nA=1\r\nB=2\r\nC=3\nD=4\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MergeProfileSection(c.old, "S", head, keys), c.merged);
  }
}

}  // namespace
