/*
 * Runs the Windows-style file calls against real files in a temporary game folder. TempGameFolder
 * puts files in place and reads them back as they are on disk, so a test can compare what a call
 * reports with what it did. Many names are asked for with backslashes or in another letter case
 * than on disk, so path translation is tested along the way. Causes of failure are read from
 * GetLastError or errno right after the call, before another call can replace them.
 */
#include "platform/kernel/file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "temp_folder.h"

namespace {

// Reads in pieces of 300 bytes. A return of 0 ends the loop at the end of the file and on an error
// alike.
std::string ReadAll(FILE* f) {
  std::string out;
  char buf[300];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  return out;
}

// A CR is dropped only when an LF follows directly: "x\r\r\ny" loses the second CR and keeps the
// first, and a CR at the very end stays. In text mode the byte 0x1A ends the file. A mode without
// a letter for text or binary counts as text.
TEST(TextMode, ReadingDropsTheCrOfCrLfOnly) {
  TempGameFolder t;
  struct Case {
    const char* mode;
    std::string file;
    std::string read;
  } cases[] = {
      {"rt", "a\r\nb\r\n", "a\nb\n"},
      {"r", "a\r\nb", "a\nb"},
      {"rt", "lone\rcr\n\r", "lone\rcr\n\r"},
      {"rt", "x\r\r\ny", "x\r\ny"},
      {"rt", "before\x1a" "after", "before"},
      {"rb", "a\r\nb\x1a\r\n", "a\r\nb\x1a\r\n"},
  };
  for (const Case& c : cases) {
    t.Put("T.TXT", c.file);
    FILE* f = fopen_win("t.txt", c.mode);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(ReadAll(f), c.read) << c.mode;
    fclose(f);
  }
}

TEST(TextMode, CrLfSplitAcrossReadsAndLinesReadWithFgets) {
  TempGameFolder t;
  std::string file, expected;
  // Lines of 7 to 10 bytes make 28890 bytes in all, so the CR LF pairs fall at ever changing
  // offsets and one can be split between two reads.
  for (int i = 0; i < 3000; ++i) {
    std::string line = "line" + std::to_string(i);
    file += line + "\r\n";
    expected += line + "\n";
  }
  t.Put("big.txt", file);
  FILE* f = fopen_win("BIG.TXT", "rt");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(ReadAll(f), expected);
  // The stream has been read to its end; after rewind, translation has to work again from the
  // first line.
  rewind(f);
  char line[64];
  ASSERT_NE(fgets(line, sizeof line, f), nullptr);
  EXPECT_STREQ(line, "line0\n");
  fclose(f);
}

TEST(TextMode, WritingTurnsLfIntoCrLfAndBinaryStaysRaw) {
  TempGameFolder t;
  FILE* f = fopen_win("out.txt", "wt");
  ASSERT_NE(f, nullptr);
  fprintf(f, "%d %d\n%s", 1, 2, "end");
  fclose(f);
  EXPECT_EQ(t.Get("out.txt"), "1 2\r\nend");
  // Plain "a" is text mode too, and the upper-case name must extend the existing file.
  f = fopen_win("OUT.TXT", "a");
  ASSERT_NE(f, nullptr);
  fputs("\nmore\n", f);
  fclose(f);
  EXPECT_EQ(t.Get("out.txt"), "1 2\r\nend\r\nmore\r\n");
  f = fopen_win("raw.bin", "wb");
  ASSERT_NE(f, nullptr);
  fputs("a\nb", f);
  fclose(f);
  EXPECT_EQ(t.Get("raw.bin"), "a\nb");
}

TEST(Win32Files, CreationDispositions) {
  TempGameFolder t;
  t.Put("DATA/Keep.bin", "12345");
  // The rows run in order on the same file. Only the last one empties it, so the rows before it
  // can all expect "12345".
  struct Case {
    DWORD access, disposition;
    const char* name;
    bool opens;
    // Checked after successful opens too: OPEN_ALWAYS and CREATE_ALWAYS succeed on an existing
    // file and still report ERROR_ALREADY_EXISTS.
    DWORD lastError;
    const char* contentAfter;  // of DATA/Keep.bin
  } cases[] = {
      {GENERIC_READ, OPEN_EXISTING, "data\\keep.bin", true, ERROR_SUCCESS, "12345"},
      {GENERIC_READ, OPEN_EXISTING, "data\\missing.bin", false, ERROR_FILE_NOT_FOUND, "12345"},
      {GENERIC_READ, OPEN_EXISTING, "nofolder\\missing.bin", false, ERROR_PATH_NOT_FOUND, "12345"},
      {GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS, "DATA\\KEEP.BIN", true, ERROR_ALREADY_EXISTS, "12345"},
      {GENERIC_WRITE, CREATE_NEW, "DATA\\keep.bin", false, ERROR_ALREADY_EXISTS, "12345"},
      {GENERIC_WRITE, CREATE_ALWAYS, "DATA\\keep.BIN", true, ERROR_ALREADY_EXISTS, ""},
  };
  for (const Case& c : cases) {
    HANDLE h = CreateFileA(c.name, c.access, 0, nullptr, c.disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.opens) << c.name;
    EXPECT_EQ(GetLastError(), c.lastError) << c.name;
    if (h != INVALID_HANDLE_VALUE) {
      EXPECT_TRUE(CloseHandle(h));
    }
    EXPECT_EQ(t.Get("DATA/Keep.bin"), c.contentAfter) << c.name;
  }
  EXPECT_FALSE(t.Exists("DATA/keep.BIN"));  // replaced in place, not a second file
}

TEST(Win32Files, ReadWriteSeekAndEndOfFile) {
  TempGameFolder t;
  HANDLE h = CreateFileA("f.bin", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD n = 0;
  ASSERT_TRUE(WriteFile(h, "0123456789", 10, &n, nullptr));
  EXPECT_EQ(n, 10u);
  EXPECT_EQ(GetFileSize(h, nullptr), 10u);
  // With 10 bytes in the file, 4 back from the end is 6, and 2 back from there is 4. The next read
  // therefore gets the six bytes "456789".
  EXPECT_EQ(SetFilePointer(h, -4, nullptr, FILE_END), 6u);
  EXPECT_EQ(SetFilePointer(h, -2, nullptr, FILE_CURRENT), 4u);
  // Filled with zeros, so the six bytes read are followed by a terminator for the string
  // comparison.
  char buf[16] = {};
  ASSERT_TRUE(ReadFile(h, buf, 16, &n, nullptr));
  EXPECT_EQ(n, 6u);
  EXPECT_STREQ(buf, "456789");
  ASSERT_TRUE(ReadFile(h, buf, 16, &n, nullptr));  // at the end: success with nothing read
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(SetFilePointer(h, -1, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), ERROR_NEGATIVE_SEEK);
  EXPECT_EQ(SetFilePointer(h, 0, nullptr, FILE_CURRENT), 10u);  // unchanged by the failed seek
  EXPECT_TRUE(CloseHandle(h));
  EXPECT_FALSE(CloseHandle(h));
  EXPECT_FALSE(ReadFile(h, buf, 1, &n, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST(Win32Files, MoveDeleteAndHelpers) {
  TempGameFolder t;
  t.Put("SAVE/a.tmp", "new");
  t.Put("SAVE/A.vsv", "old");
  // Without the replace flag an existing target, here found despite its different letter case,
  // refuses the move.
  EXPECT_FALSE(MoveFileA("save\\a.tmp", "save\\a.vsv"));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_TRUE(MoveFileExA("save\\a.tmp", "save\\a.vsv", MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
  EXPECT_EQ(t.Get("SAVE/A.vsv"), "new");
  EXPECT_FALSE(t.Exists("SAVE/a.tmp"));
  EXPECT_EQ(access_win("save\\A.VSV", 0), 0);
  StatWin st;
  ASSERT_EQ(stat_win("SAVE\\a.vsv", &st), 0);
  EXPECT_EQ(st.size, 3);
  EXPECT_EQ(st.mode, STATWIN_IFREG);
  // Only a lower bound: the file was just written, so a time left at zero would fail.
  EXPECT_GT(st.modifyTime, 1500000000);
  EXPECT_TRUE(DeleteFileA("save\\a.VSV"));
  EXPECT_EQ(access_win("save\\a.vsv", 0), -1);
  EXPECT_FALSE(DeleteFileA("save\\a.vsv"));
  EXPECT_EQ(GetFileAttributesA("nothing"), INVALID_FILE_ATTRIBUTES);
  // Read-only by its mode bits, also for a user (root) whom the permission test always lets write.
  t.Put("SAVE/locked.vsv", "kept");
  EXPECT_EQ(GetFileAttributesA("save\\locked.vsv") & FILE_ATTRIBUTE_READONLY, 0u);
  // std::filesystem does not translate paths, so this needs the real root, forward slashes and the
  // exact letter case.
  std::filesystem::permissions(std::filesystem::path(t.Root()) / "SAVE/locked.vsv",
                               std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                   std::filesystem::perms::others_read);
  EXPECT_EQ(GetFileAttributesA("save\\locked.vsv"), FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(fopen_win("save", "rb"), nullptr);  // a folder
  EXPECT_EQ(CreateFileA("SAVE", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
  std::string bytes, error;
  EXPECT_FALSE(platform::ReadWholeFile("SAVE\\gone.bin", bytes, &error));
  // The message has to quote the name as the caller gave it, backslash included.
  EXPECT_NE(error.find("SAVE\\gone.bin"), std::string::npos);
}

TEST(Win32Files, TemporaryFilesAreUniqueAndCreatedExclusively) {
  TempGameFolder t;
  t.Put("SAVE/keep.vsv", "old");
  char first[MAX_PATH], second[MAX_PATH];
  // The number 0 asks for an unused name and creates the file. Only three letters of the prefix
  // count, so "vsvextra" acts like "vsv", and a backslash after the folder must not be doubled.
  const UINT a = GetTempFileNameA("SAVE", "vsvextra", 0, first);
  const UINT b = GetTempFileNameA("SAVE\\", "vsv", 0, second);
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  EXPECT_STRNE(first, second);
  for (const char* name : {first, second}) {
    // rfind with position 0 can only match at the start, so this tests how the name begins.
    EXPECT_EQ(std::string(name).rfind("SAVE\\vsv", 0), 0u) << name << ": the folder, then three letters";
    StatWin st;
    ASSERT_EQ(stat_win(name, &st), 0) << name;
    EXPECT_EQ(st.size, 0);
  }
  // The name alone, when a number is given.
  char named[MAX_PATH];
  EXPECT_EQ(GetTempFileNameA("SAVE", "ab", 0x12, named), 0x12u);
  // The number is written in hexadecimal: 0x12 becomes "12", not "18".
  EXPECT_STREQ(named, "SAVE\\ab12.tmp");
  EXPECT_EQ(access_win(named, 0), -1);
  EXPECT_EQ(GetTempFileNameA("no such folder", "vsv", 0, named), 0u);

  // A flush before the move that cannot happen (the file is gone) refuses the move.
  ASSERT_TRUE(DeleteFileA(first));
  EXPECT_FALSE(MoveFileExA(first, "SAVE\\keep.vsv", MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
  EXPECT_EQ(t.Get("SAVE/keep.vsv"), "old");
}

TEST(Win32Files, LeftoverTemporaryFilesOfAPrefixAreRemoved) {
  TempGameFolder t;
  t.Put("SAVE/slot.vsv", "kept");
  char made[MAX_PATH];
  ASSERT_NE(GetTempFileNameA("SAVE", "vsv", 0, made), 0u);
  // A leftover is the prefix, one to four hexadecimal digits and .tmp, in any letter case. The
  // names that must survive each miss one point: letters that are not hexadecimal, five digits, no
  // digits, another prefix or another extension.
  const std::string ours[] = {"SAVE/vsv1.tmp", "SAVE/vsvBEEF.tmp", "SAVE/VSVbeef.TMP"};
  const std::string others[] = {"SAVE/vsvnote.tmp", "SAVE/vsv12345.tmp", "SAVE/vsv.tmp", "SAVE/pre12.tmp",
                                "SAVE/vsv12.vsv", "SAVE/slot.vsv"};
  for (const std::string& name : ours) t.Put(name, "half");
  for (const std::string& name : others) t.Put(name, "kept");
  std::filesystem::create_directory(t.Root() + "/SAVE/vsv99.tmp");  // a folder is not a file of ours
  // The three names in ours and the file made by GetTempFileNameA.
  EXPECT_EQ(RemoveLeftoverTempFiles("SAVE", "vsv"), 4);
  EXPECT_EQ(access_win(made, 0), -1);
  for (const std::string& name : ours) EXPECT_FALSE(t.Exists(name)) << name;
  for (const std::string& name : others) EXPECT_TRUE(t.Exists(name)) << name;
  EXPECT_TRUE(t.Exists("SAVE/vsv99.tmp"));
  t.Put("pre0C3D.tmp", "half");
  // "." stands for the game folder itself.
  EXPECT_EQ(RemoveLeftoverTempFiles(".", "pre"), 1);
  EXPECT_FALSE(t.Exists("pre0C3D.tmp"));
  EXPECT_EQ(RemoveLeftoverTempFiles("no such folder", "vsv"), 0);
}

TEST(Win32Files, AFailedOpenNamesItsCause) {
  TempGameFolder t;
  t.Put("folder/inside.txt", "x");
  TempGameFolder outside;  // the game folder is the first one again below
  outside.Put("secret.txt", "x");
  platform::SetGameFolder(t.Root());
  platform::ClearPathCache();
  // The targets of these first two links do exist, so their refusal has to come from where they
  // lead.
  std::filesystem::create_symlink(outside.Root() + "/secret.txt", t.Root() + "/out.txt");
  std::filesystem::create_symlink(outside.Root(), t.Root() + "/outdir");
  // Relative targets that are never created, so these two links lead to nothing.
  std::filesystem::create_symlink("gone.txt", t.Root() + "/dangling.txt");
  std::filesystem::create_symlink("gone", t.Root() + "/danglingdir");
  struct Case {
    const char* path;
    std::string reason;
  } cases[] = {
      {"missing.txt", platform::kFileMissing},
      {"folder", "it is a folder, not a file"},
      {"out.txt", "refused: it is a link that leads outside the game folder"},
      {"outdir\\secret.txt", "refused: a link on its way leads outside the game folder"},
      {"dangling.txt", "refused: it is a link that leads to nothing"},
      {"danglingdir\\inside.txt", "refused: a link on its way leads to nothing"},
  };
  for (const Case& c : cases) {
    // Cleared before each open, so that a value left by the previous one cannot pass for this
    // one's cause.
    errno = 0;
    EXPECT_EQ(fopen_win(c.path, "rb"), nullptr) << c.path;
    EXPECT_EQ(platform::FileFaultReason(errno), c.reason) << c.path;
    errno = 0;
    EXPECT_EQ(CreateFileA(c.path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr),
              INVALID_HANDLE_VALUE)
        << c.path;
    // Both ways of opening must leave the same cause in errno.
    EXPECT_EQ(platform::FileFaultReason(errno), c.reason) << c.path;
  }
}

TEST(Win32Files, ProgramAndCurrentFolder) {
  char buf[4096];
  DWORD n = GetModuleFileNameA(nullptr, buf, sizeof buf);
  ASSERT_GT(n, 0u);
  EXPECT_EQ(buf[0], '/');
  EXPECT_NE(std::string(buf).find("platform_kernel_tests"), std::string::npos);
  char small[4];
  // A buffer that is too small yields its own size as the result and holds three characters and
  // the terminator.
  EXPECT_EQ(GetModuleFileNameA(nullptr, small, sizeof small), 4u);
  EXPECT_EQ(small[3], '\0');
  TempGameFolder t;
  DWORD need = GetCurrentDirectoryA(0, nullptr);
  // Without a buffer the result is the size needed, terminator included. The successful call below
  // returns the length without it, one less.
  ASSERT_EQ(need, t.Root().size() + 1);
  EXPECT_EQ(GetCurrentDirectoryA(sizeof buf, buf), need - 1);
  EXPECT_EQ(std::string(buf), t.Root());
  t.Put("video.cfg", "[Settings]");
  // Joins the absolute folder, which has forward slashes, to a name with a backslash and other
  // letter case; the mixture must still find the file.
  EXPECT_EQ(access_win((std::string(buf) + "\\VIDEO.CFG").c_str(), 0), 0);
}

}  // namespace
