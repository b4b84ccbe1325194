/*
 * Checks how Windows-style names become host paths below a game folder, and that the Win32-like
 * file calls follow the same rules. Tests build throw-away trees with TempGameFolder, then call
 * TranslatePath directly or go through calls such as CreateFileA and fopen_win, comparing paths,
 * failure kinds and what is left on disk. The current game folder, the BRACKWOOD_DISC setting and
 * the cached folder listings outlive a single call, so tests that make a second TempGameFolder set
 * the game folder again where they need the first. The order of steps matters: many checks depend
 * on whether a folder was listed before or after a change on disk.
 */
#include "platform/kernel/path.h"

#include <gtest/gtest.h>
#include <cstring>
#include <functional>
#include <map>
#include <stdlib.h>
#include <unistd.h>

#include "platform/kernel/file.h"
#include "platform/kernel/profile_write.h"
#include "temp_folder.h"

namespace {

// A tree as copied from a Windows installation: upper-case folders, mixed-case files.
void MakeWindowsTree(const TempGameFolder& t) {
  t.Put("DATA/03/IMAGE/Door.TGA", "door");
  t.Put("DATA/Cache/a.vis", "vis");
  // Lower-case folders, asked for below in upper case: simply upper-casing each requested folder
  // name would find DATA but miss this one.
  t.Put("data2/lower/file.txt", "low");
  t.Put("fl.ini", "ini");
}

// Each component is matched by itself against what the disk holds, and the result carries the
// spelling on disk. Repeated separators and "." components add nothing: DATA, an empty part, 03,
// ".", IMAGE, door.tga still gives DATA/03/IMAGE/Door.TGA. A trailing separator names the folder
// itself, without a slash at the end of the result.
TEST(PathTranslation, MatchesEachComponentWithoutRegardToCase) {
  TempGameFolder t;
  MakeWindowsTree(t);
  struct Case {
    const char* given;
    const char* expected;  // below the root, "" when it must fail
  } cases[] = {
      {"DATA\\03\\IMAGE\\door.tga", "DATA/03/IMAGE/Door.TGA"},
      {"data\\03\\image\\DOOR.TGA", "DATA/03/IMAGE/Door.TGA"},
      {"Data/03/Image/Door.Tga", "DATA/03/IMAGE/Door.TGA"},
      {"DATA2\\LOWER\\FILE.TXT", "data2/lower/file.txt"},
      {"data\\cache\\A.VIS", "DATA/Cache/a.vis"},
      {".\\FL.INI", "fl.ini"},
      {"./fl.ini", "fl.ini"},
      {"DATA\\\\03\\.\\IMAGE\\door.tga", "DATA/03/IMAGE/Door.TGA"},
      {"DATA\\03\\IMAGE\\", "DATA/03/IMAGE"},
      {"DATA\\03\\IMAGE\\window.tga", ""},
      {"DATA\\04\\IMAGE\\door.tga", ""},
  };
  for (const Case& c : cases) {
    platform::HostPath p = platform::TranslatePath(c.given);
    if (*c.expected == '\0') {
      EXPECT_FALSE(p.ok) << c.given;
      // The message must quote the name exactly as the caller wrote it, so that a failed look-up
      // can be traced back to the request.
      EXPECT_NE(p.error.find(c.given), std::string::npos) << p.error;
    } else {
      // Stops the test on failure, because the path means nothing when ok is false.
      ASSERT_TRUE(p.ok) << c.given << ": " << p.error;
      EXPECT_EQ(p.path, t.Root() + "/" + c.expected) << c.given;
    }
  }
}

// A ".." is refused for being there, not for where it ends up: DATA\..\fl.ini would come back to
// an existing file of the root and is still refused. A leading separator, a host path elsewhere
// and the empty name are refused as well.
TEST(PathTranslation, RefusesNamesThatLeaveTheGameFolder) {
  TempGameFolder t;
  MakeWindowsTree(t);
  const char* refused[] = {
      "..\\fl.ini",           "DATA\\..\\fl.ini",   "DATA\\03\\..\\..\\x", "\\DATA\\03\\IMAGE\\door.tga",
      "\\\\server\\share\\x", "/etc/passwd",        "D:\\..\\etc\\passwd", "",
  };
  for (const char* given : refused) {
    // Create accepts a last name that does not exist yet, so a merely missing file cannot be what
    // makes these names fail.
    platform::HostPath p = platform::TranslatePath(given, platform::PathUse::Create);
    EXPECT_FALSE(p.ok) << given;
    EXPECT_EQ(p.failure, platform::PathFailure::Refused) << given;
  }
  EXPECT_EQ(fopen_win("..\\fl.ini", "rb"), nullptr);
  // DATA\..\.. climbs one level above the root. CREATE_ALWAYS would make the file if the name got
  // past the translation.
  EXPECT_EQ(CreateFileA("DATA\\..\\..\\escape.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr),
            INVALID_HANDLE_VALUE);
  // A refused name reaches callers of the Win32 calls as this error code, which sets it apart from
  // a file that is just not there.
  EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME);
}

TEST(PathTranslation, LinksAreFollowedOnlyWhereTheyStayInsideTheGameFolder) {
  TempGameFolder t;
  MakeWindowsTree(t);
  TempGameFolder outside;  // another folder; the game folder is set back to the first below
  outside.Put("secret.txt", "secret");
  outside.Put("SAVE/x.vsv", "other");
  platform::SetGameFolder(t.Root());
  const std::string root = t.Root();
  // The first link leads to another folder of the game, the next two to a file and a folder
  // outside, and the last to a name that does not exist. All the targets are absolute, so a link
  // has to be judged by where it leads and not by how its target is written.
  ASSERT_EQ(symlink((root + "/DATA/03").c_str(), (root + "/DATA/Alias").c_str()), 0);
  ASSERT_EQ(symlink((outside.Root() + "/secret.txt").c_str(), (root + "/DATA/Leak.txt").c_str()), 0);
  ASSERT_EQ(symlink(outside.Root().c_str(), (root + "/DATA/Out").c_str()), 0);
  ASSERT_EQ(symlink((root + "/nowhere").c_str(), (root + "/DATA/Dangling").c_str()), 0);
  // The links were made with symlink() and not through the file calls, so listings kept from
  // before are dropped to have the look-ups start from the disk.
  platform::ClearPathCache();

  // The link is matched without regard to case like any other entry, and the look-up goes on below
  // it: alias leads to DATA/03, which holds IMAGE/Door.TGA.
  platform::HostPath inside = platform::TranslatePath("data\\alias\\image\\door.tga");
  ASSERT_TRUE(inside.ok) << inside.error;
  struct Case {
    const char* given;
    platform::PathUse use;
    // The exact end of the error text. It tells a link that is the last component ("it is a link")
    // from one further up ("a link on its way"), so changing the wording in the path layer means
    // changing it here.
    const char* why;
  } refused[] = {
      {"DATA\\leak.txt", platform::PathUse::Open, "it is a link that leads outside the game folder"},
      {"DATA\\Out\\secret.txt", platform::PathUse::Open, "a link on its way leads outside the game folder"},
      {"DATA\\OUT\\SAVE\\x.vsv", platform::PathUse::Create, "a link on its way leads outside the game folder"},
      {"DATA\\Out\\new.vsv", platform::PathUse::Create, "a link on its way leads outside the game folder"},
      {"DATA\\Dangling", platform::PathUse::Create, "it is a link that leads to nothing"},
      {"DATA\\Dangling\\x.vsv", platform::PathUse::Create, "a link on its way leads to nothing"},
  };
  // Dangling is refused even for Create, though its target would lie inside the game folder: a
  // link to nothing is not taken as a free name for a new file.
  for (const Case& c : refused) {
    platform::HostPath p = platform::TranslatePath(c.given, c.use);
    EXPECT_FALSE(p.ok) << c.given;
    EXPECT_EQ(p.failure, platform::PathFailure::Refused) << c.given;
    EXPECT_EQ(p.error, std::string("path \"") + c.given + "\": " + c.why);
    // LastRefusal gives the reason alone, without the quoted name that p.error puts in front of
    // it.
    EXPECT_EQ(platform::LastRefusal(), c.why) << c.given;
  }
  EXPECT_EQ(fopen_win("DATA\\Leak.txt", "rb"), nullptr);
  EXPECT_EQ(CreateFileA("DATA\\Out\\made.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr),
            INVALID_HANDLE_VALUE);
  // The invalid handle alone would not show whether the file had been created before the call gave
  // up.
  EXPECT_FALSE(outside.Exists("made.txt"));
}

// Entries replaced by links after their folder was listed: the listing still shows the old
// entries, and the open itself must not be led outside.
TEST(PathTranslation, LinksSwappedInAfterTheListingAreCheckedAsTheFileOpens) {
  TempGameFolder t;
  t.Put("fl.ini", "ini");
  TempGameFolder outside;
  platform::SetGameFolder(t.Root());
  platform::ClearPathCache();
  auto readsSecret = [](FILE* f) {
    char text[16] = {};
    const bool secret = f && fread(text, 1, sizeof text - 1, f) > 0 && std::string(text) == "secret";
    if (f) fclose(f);
    return secret;
  };
  // Does nothing on an invalid handle, since a refused open is the wanted outcome. The result of
  // the write is not looked at here; the callers judge by the bytes in the outside folder.
  auto writes = [](HANDLE h) {
    if (h == INVALID_HANDLE_VALUE) return;
    DWORD n = 0;
    WriteFile(h, "bad", 3, &n, nullptr);
    CloseHandle(h);
  };
  // Checks for a changed victim.txt and for a new made.txt, so one helper serves both links to a
  // file and links to a folder. Truncation alone counts too: an emptied victim.txt no longer reads
  // "keep".
  auto create = [&](const char* name, DWORD disposition) {
    writes(CreateFileA(name, GENERIC_WRITE, 0, nullptr, disposition, 0, nullptr));
    return outside.Get("victim.txt") != "keep" || outside.Exists("made.txt");
  };
  auto put = [&](const char* name, const char* mode) {
    // The comma keeps the write and the close in the one statement governed by the if, so neither
    // runs on a null file.
    if (FILE* f = fopen_win(name, mode)) fputs("bad", f), fclose(f);
    return outside.Get("victim.txt") != "keep";
  };
  struct Case {
    const char* what;
    const char* entry;   // below DATA; a folder when the name has no dot
    const char* target;  // what the link leads to below the outside folder ("": the folder itself)
    const char* given;
    // True when the call went through the link: read or wrote there, or did what it was asked.
    std::function<bool(const char*)> getsThrough;
    // Set to false for the calls where only the reported failure and the untouched outside folder
    // are checked, not the error code.
    bool refusalNamed = true;  // the last error is the path layer's refusal
  };
  // Handed to RewriteProfileSection together with the new section text, which sets this same key.
  const std::string_view keys[] = {"x"};
  // GetTempFileNameA takes no buffer size and expects room for MAX_PATH characters.
  char tempName[MAX_PATH];
  // The lambdas hold t, outside and the helpers by reference, so all of those must be declared
  // before this table. Every case has an entry name of its own, because the game folder is not
  // rebuilt between cases and keeps the links of the earlier ones.
  const Case cases[] = {
      {"fopen_win read", "a.txt", "secret.txt", "DATA\\a.txt", [&](const char* n) { return readsSecret(fopen_win(n, "rb")); }},
      {"CreateFileA read", "b.txt", "secret.txt", "DATA\\b.txt",
       [&](const char* n) {
         HANDLE h = CreateFileA(n, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
         char text[8] = {};
         DWORD got = 0;
         // The outside file is six bytes long, so a complete read of six counts as having gone
         // through the link.
         const bool secret = h != INVALID_HANDLE_VALUE && ReadFile(h, text, 6, &got, nullptr) && got == 6;
         if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
         return secret;
       }},
      {"CREATE_ALWAYS", "c.txt", "victim.txt", "DATA\\c.txt", [&](const char* n) { return create(n, CREATE_ALWAYS); }},
      {"OPEN_EXISTING write", "d.txt", "victim.txt", "DATA\\d.txt", [&](const char* n) { return create(n, OPEN_EXISTING); }},
      {"OPEN_ALWAYS", "e.txt", "victim.txt", "DATA\\e.txt", [&](const char* n) { return create(n, OPEN_ALWAYS); }},
      {"TRUNCATE_EXISTING", "f.txt", "victim.txt", "DATA\\f.txt",
       [&](const char* n) { return create(n, TRUNCATE_EXISTING); }},
      {"fopen_win wb", "g.txt", "victim.txt", "DATA\\g.txt", [&](const char* n) { return put(n, "wb"); }},
      {"fopen_win r+b", "h.txt", "victim.txt", "DATA\\h.txt", [&](const char* n) { return put(n, "r+b"); }},
      {"fopen_win a", "i.txt", "victim.txt", "DATA\\i.txt", [&](const char* n) { return put(n, "a"); }},
      {"settings rewrite", "j.ini", "j.ini", "DATA\\j.ini",
       [&](const char* n) { return RewriteProfileSection(n, "Mine", "[Mine]\nx=2\n", keys) != FALSE; }, false},
      {"read in a folder", "K", "", "DATA\\K\\secret.txt", [&](const char* n) { return readsSecret(fopen_win(n, "rb")); }},
      {"new file in a folder", "L", "", "DATA\\L\\made.txt", [&](const char* n) { return create(n, CREATE_ALWAYS); }},
      // The calls that act on the entry itself, by their folder.
      {"DeleteFileA", "m.txt", "victim.txt", "DATA\\m.txt", [&](const char* n) { return DeleteFileA(n) != FALSE; }},
      {"DeleteFileA in a folder", "M", "", "DATA\\M\\victim.txt", [&](const char* n) { return DeleteFileA(n) != FALSE; }},
      {"remove_win in a folder", "N", "", "DATA\\N\\victim.txt", [&](const char* n) { return remove_win(n) == 0; }},
      {"CreateDirectoryA in a folder", "O", "", "DATA\\O\\newdir",
       [&](const char* n) { return CreateDirectoryA(n, nullptr) != FALSE; }},
      {"RemoveDirectoryA in a folder", "P", "", "DATA\\P\\empty", [&](const char* n) { return RemoveDirectoryA(n) != FALSE; }},
      {"MoveFileExA from a folder", "Q", "", "DATA\\Q\\victim.txt",
       [&](const char* n) { return MoveFileExA(n, "DATA\\moved.txt", MOVEFILE_WRITE_THROUGH) != FALSE; }},
      {"MoveFileExA into a folder", "R", "", "DATA\\R\\victim.txt",
       [&](const char* n) {
         t.Put("source.txt", "bad");  // beside DATA: its listing stays as it was
         // victim.txt exists in the outside folder, and the replace flag rules out a failure
         // merely because the destination is taken.
         return MoveFileExA("source.txt", n, MOVEFILE_REPLACE_EXISTING) != FALSE;
       }},
      {"MoveFileA into a folder", "S", "", "DATA\\S\\made.txt",
       [&](const char* n) {
         t.Put("source.txt", "bad");  // beside DATA: its listing stays as it was
         // MoveFileA fails when the destination exists. made.txt does not exist in the outside
         // folder, so that cannot be the reason for the failure.
         return MoveFileA("source.txt", n) != FALSE;
       }},
      {"GetTempFileNameA in a folder", "T", "", "DATA\\T",
       [&](const char* n) { return GetTempFileNameA(n, "vsv", 0, tempName) != 0; }},
      {"GetFileAttributesA", "u.txt", "locked.txt", "DATA\\u.txt",
       [&](const char* n) { return GetFileAttributesA(n) != INVALID_FILE_ATTRIBUTES; }},
      {"GetFileAttributesA in a folder", "U", "", "DATA\\U\\locked.txt",
       [&](const char* n) { return GetFileAttributesA(n) != INVALID_FILE_ATTRIBUTES; }},
      {"stat_win", "v.txt", "secret.txt", "DATA\\v.txt",
       [&](const char* n) {
         StatWin st;
         return stat_win(n, &st) == 0;
       }},
      {"access_win in a folder", "W", "", "DATA\\W\\secret.txt", [&](const char* n) { return access_win(n, 0) == 0; }},
      {"left-over temporary files in a folder", "X", "", "DATA\\X",
       [&](const char* n) { return RemoveLeftoverTempFiles(n, "vsv") != 0; }, false},
      {"settings rewrite in a folder", "Y", "", "DATA\\Y\\j.ini",
       [&](const char* n) { return RewriteProfileSection(n, "Mine", "[Mine]\nx=2\n", keys) != FALSE; }, false},
  };
  // Everything below the outside folder, with the bytes of each file.
  auto snapshot = [&] {
    std::map<std::string, std::string> all;
    for (const auto& e : std::filesystem::recursive_directory_iterator(outside.Root())) {
      // The name keeps its leading slash, as in "/secret.txt"; the slash is cut off again below
      // because Get takes names relative to the root.
      const std::string name = e.path().string().substr(outside.Root().size());
      // Folders are recorded as well, so a newdir that was made or an empty that was removed
      // changes the map even though no file did.
      all[name] = e.is_regular_file() ? outside.Get(name.substr(1)) : "(folder)";
    }
    return all;
  };
  // Each round puts a real entry into DATA, has it listed, swaps it for a link behind the path
  // layer's back and only then makes the call. The call must report failure and leave both the
  // outside folder and the link as they were.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // This removes the outside root itself along with its contents, which is why it is created
    // again before anything is put into it.
    std::filesystem::remove_all(outside.Root());
    std::filesystem::create_directory(outside.Root());
    outside.Put("secret.txt", "secret");
    outside.Put("victim.txt", "keep");
    outside.Put("locked.txt", "locked");
    // The name has the form the left-over clean-up looks for: the prefix given to it, then a
    // number, then .tmp.
    outside.Put("vsv1.tmp", "left");
    outside.Put("j.ini", "[Hidden]\nkey=hidden\n");
    // RemoveDirectoryA takes only empty folders, so this one gives it nothing else to fail on.
    std::filesystem::create_directory(std::filesystem::path(outside.Root()) / "empty");
    std::filesystem::permissions(std::filesystem::path(outside.Root()) / "locked.txt", std::filesystem::perms::owner_read);
    const std::string entry = t.Root() + "/DATA/" + c.entry;
    // The dot decides the kind of entry: "a.txt" is replaced by a link to a file, "K" by a link to
    // the outside folder. A new folder case must therefore have a name without a dot.
    const bool folder = std::strchr(c.entry, '.') == nullptr;
    t.Put(folder ? std::string("DATA/") + c.entry + "/secret.txt" : std::string("DATA/") + c.entry, "[Mine]\nx=1\n");
    // Lists the folders while the entry is still real; without this the link would be met at the
    // first look, which is not what this test is about. Folder cases ask for secret.txt and not
    // for the given name, which may be one that does not exist yet, such as DATA\L\made.txt.
    ASSERT_TRUE(platform::TranslatePath(folder ? std::string("DATA\\") + c.entry + "\\secret.txt" : c.given).ok);
    // Renamed with the standard library and not with MoveFileA, so the path layer is not told
    // about the change.
    std::filesystem::rename(entry, entry + ".old");
    // An empty target adds no slash, so the link leads to the outside folder itself.
    ASSERT_EQ(symlink((outside.Root() + (*c.target ? "/" : "") + c.target).c_str(), entry.c_str()), 0);
    const auto before = snapshot();
    // An error left over from an earlier case must not satisfy the check of the code below.
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(c.getsThrough(c.given));
    if (c.refusalNamed) {
      EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_NAME));
    }
    EXPECT_EQ(snapshot(), before);
    // The outside folder would also stay unchanged if the call had deleted the link or put a file
    // in its place, so the entry is checked separately.
    EXPECT_TRUE(std::filesystem::is_symlink(entry)) << "the link itself is left too";
  }
  // A link that stays inside is followed, for reading and for writing in place.
  ASSERT_TRUE(platform::TranslatePath("fl.ini").ok);
  // The same swap as in the table, but with a target inside the game folder. The file first holds
  // five bytes and fl.ini three, so the count read below shows which of the two was opened.
  t.Put("DATA/alias.txt", "alias");
  ASSERT_TRUE(platform::TranslatePath("DATA\\alias.txt").ok);
  std::filesystem::remove(t.Root() + "/DATA/alias.txt");
  ASSERT_EQ(symlink((t.Root() + "/fl.ini").c_str(), (t.Root() + "/DATA/alias.txt").c_str()), 0);
  FILE* f = fopen_win("DATA\\alias.txt", "rb");
  ASSERT_NE(f, nullptr);
  char text[8] = {};
  EXPECT_EQ(fread(text, 1, sizeof text, f), 3u);
  fclose(f);
  EXPECT_STREQ(text, "ini");
  // CREATE_ALWAYS empties the target through the link and does not replace the link with a new
  // file, so the new bytes must turn up in fl.ini.
  HANDLE h = CreateFileA("DATA\\alias.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  EXPECT_TRUE(WriteFile(h, "new", 3, &written, nullptr));
  CloseHandle(h);
  EXPECT_EQ(t.Get("fl.ini"), "new");
}

// The calls that act on an entry by its folder still do their work, on plain names and through
// links that stay inside (a folder link is gone through; a file link is itself removed or
// replaced, and followed for its attributes).
TEST(PathTranslation, EntryCallsWorkOnPlainNamesAndThroughLinksThatStayInside) {
  TempGameFolder t;
  const std::string_view keys[] = {"x"};
  char tempName[MAX_PATH] = {};
  struct Case {
    const char* what;
    std::function<bool()> call;        // true when the call reports success
    std::function<void()> checkAfter;  // what the call left in the game folder
  };
  // The returned check runs long after this helper has ended, so it copies the name pointer, which
  // points to a literal, and refers only to t, which lives until the end of the test.
  auto gone = [&](const char* name) { return [&t, name] { EXPECT_FALSE(t.Exists(name)) << name; }; };
  auto has = [&](const char* name, const char* bytes) {
    return [&t, name, bytes] { EXPECT_EQ(t.Get(name), bytes) << name; };
  };
  const Case cases[] = {
      {"DeleteFileA", [] { return DeleteFileA("data\\real\\A.TXT"); }, gone("DATA/Real/a.txt")},
      {"DeleteFileA through a folder link", [] { return DeleteFileA("DATA\\Alias\\a.txt"); }, gone("DATA/Real/a.txt")},
      {"DeleteFileA of a file link", [] { return DeleteFileA("DATA\\link.txt"); },
       [&] {
         // is_symlink looks at the entry without following it. It must be gone, while the file it
         // led to keeps its bytes.
         EXPECT_FALSE(std::filesystem::is_symlink(t.Root() + "/DATA/link.txt"));
         EXPECT_EQ(t.Get("DATA/Real/file.txt"), "file");
       }},
      {"remove_win of a folder", [] { return remove_win("DATA\\Alias\\empty") == 0; }, gone("DATA/Real/empty")},
      {"remove_win of a file", [] { return remove_win("DATA\\Alias\\a.txt") == 0; }, gone("DATA/Real/a.txt")},
      {"CreateDirectoryA", [] { return CreateDirectoryA("DATA\\Alias\\New", nullptr); },
       [&] { EXPECT_TRUE(std::filesystem::is_directory(t.Root() + "/DATA/Real/New")); }},
      {"RemoveDirectoryA", [] { return RemoveDirectoryA("DATA\\Alias\\EMPTY"); }, gone("DATA/Real/empty")},
      {"MoveFileA", [] { return MoveFileA("DATA\\Alias\\a.txt", "DATA\\b.txt"); }, has("DATA/b.txt", "a")},
      {"MoveFileExA over a file, written through",
       [] { return MoveFileExA("DATA\\Alias\\a.txt", "DATA\\Real\\File.txt", MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH); },
       has("DATA/Real/file.txt", "a")},
      {"MoveFileExA over a file link replaces the link",
       [] { return MoveFileExA("DATA\\Real\\a.txt", "DATA\\link.txt", MOVEFILE_REPLACE_EXISTING); },
       [&] {
         // The moved file takes the place of the link: link.txt is now an ordinary file holding
         // "a", and the former target still holds "file".
         EXPECT_FALSE(std::filesystem::is_symlink(t.Root() + "/DATA/link.txt"));
         EXPECT_EQ(t.Get("DATA/link.txt"), "a");
         EXPECT_EQ(t.Get("DATA/Real/file.txt"), "file");
       }},
      {"GetTempFileNameA", [&] { return GetTempFileNameA("DATA\\Alias", "vsv", 0, tempName) != 0; },
       [&] {
         const std::string made = std::string(tempName).substr(std::strlen("DATA\\Alias\\"));
         EXPECT_TRUE(t.Exists("DATA/Real/" + made)) << tempName;
       }},
      {"GetFileAttributesA of a file link", [] { return GetFileAttributesA("DATA\\link.txt") == FILE_ATTRIBUTE_ARCHIVE; },
       [] {}},
      {"GetFileAttributesA of a folder link", [] { return GetFileAttributesA("DATA\\alias") == FILE_ATTRIBUTE_DIRECTORY; },
       [] {}},
      {"GetFileAttributesA of the game folder", [] { return GetFileAttributesA(".") == FILE_ATTRIBUTE_DIRECTORY; },
       [] {}},
      {"stat_win of a file link",
       [] {
         StatWin st;
         // Four is the length of "file", so the size is that of the target and not of the link.
         // The mode must be exactly the regular-file flag.
         return stat_win("DATA\\LINK.txt", &st) == 0 && st.size == 4 && st.mode == STATWIN_IFREG;
       },
       [] {}},
      {"access_win", [] { return access_win("DATA\\Alias\\file.txt", 6) == 0; }, [] {}},
      {"left-over temporary files", [] { return RemoveLeftoverTempFiles("DATA\\Alias", "pre") == 1; },
       gone("DATA/Real/pre1F.tmp")},
      {"settings rewrite through a folder link",
       [&] { return RewriteProfileSection("DATA\\Alias\\set.ini", "Mine", "[Mine]\nx=2\n", keys); },
       has("DATA/Real/set.ini", "[Mine]\nx=2\n[Other]\ny=1\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // remove_all deletes the two links as entries and does not follow them. The whole tree is
    // rebuilt because most calls of the table change it.
    std::filesystem::remove_all(t.Root() + "/DATA");
    t.Put("DATA/Real/a.txt", "a");
    t.Put("DATA/Real/file.txt", "file");
    t.Put("DATA/Real/pre1F.tmp", "half");
    // The second section is there to show that a rewrite of [Mine] leaves the rest alone: the
    // result must still end with [Other] and y=1.
    t.Put("DATA/Real/set.ini", "[Mine]\nx=1\n[Other]\ny=1\n");
    std::filesystem::create_directory(t.Root() + "/DATA/Real/empty");
    ASSERT_EQ(symlink((t.Root() + "/DATA/Real").c_str(), (t.Root() + "/DATA/Alias").c_str()), 0);
    ASSERT_EQ(symlink((t.Root() + "/DATA/Real/file.txt").c_str(), (t.Root() + "/DATA/link.txt").c_str()), 0);
    // The tree was rebuilt with direct file system calls, so listings from the case before must
    // not be used for it.
    platform::ClearPathCache();
    EXPECT_TRUE(c.call());
    c.checkAfter();
  }
}

// A disc folder that contains the game folder would open everything beside the game to drive
// paths. Such a setting is not used at all, and drive paths then fail instead of falling back to
// the game folder; the game folder itself is accepted as the disc.
TEST(PathTranslation, ADiscFolderThatIsTheRootOrHoldsTheGameFolderIsRefused) {
  TempGameFolder t;
  t.Put("DATA/x.bin", "x");
  const std::string parent = std::filesystem::path(t.Root()).parent_path().string();
  struct Case {
    std::string disc;
    bool used;
  } cases[] = {{"/", false}, {parent, false}, {parent + "/", false}, {t.Root(), true}};
  for (const Case& c : cases) {
    // All look-ups are made while the variable is set, and it is removed before the first check,
    // so the checks work on stored results.
    setenv("BRACKWOOD_DISC", c.disc.c_str(), 1);
    platform::ClearPathCache();
    // The game folder's own name followed by the file. With a root of /tmp/g and a parent of /tmp
    // this gives g\DATA\x.bin, which a disc folder of /tmp would lead to an existing file.
    const std::string relative = t.Root().substr(parent.size() + 1) + "\\DATA\\x.bin";
    platform::HostPath drive = platform::TranslatePath(c.used ? "E:\\DATA\\x.bin" : "E:\\etc\\passwd");
    platform::HostPath beside = platform::TranslatePath("E:\\" + relative);
    platform::HostPath host = platform::TranslatePath("/etc/passwd");
    const std::string disc = platform::DiscFolder();
    unsetenv("BRACKWOOD_DISC");
    EXPECT_FALSE(host.ok) << c.disc;
    if (c.used) {
      EXPECT_TRUE(drive.ok) << c.disc << ": " << drive.error;
      EXPECT_EQ(disc, t.Root());
      continue;
    }
    EXPECT_FALSE(drive.ok) << c.disc;
    EXPECT_FALSE(beside.ok) << c.disc;
    EXPECT_EQ(drive.failure, platform::PathFailure::Refused) << c.disc;
    // The setting is quoted as it was given, including the trailing slash of the third case.
    EXPECT_NE(drive.error.find("BRACKWOOD_DISC=" + c.disc + " is not used"), std::string::npos) << drive.error;
    EXPECT_EQ(disc, "") << c.disc;
  }
}

// An absolute host path is accepted when it begins with the game folder, even with a backslash
// after it. The rest is matched without regard to case like a relative name.
TEST(PathTranslation, AcceptsHostPathsOfTheGameFolderAsTheRootPathBuildsThem) {
  TempGameFolder t;
  MakeWindowsTree(t);
  std::string root = t.Root() + "\\";  // current folder + backslash
  platform::HostPath p = platform::TranslatePath(root + "DATA\\03\\IMAGE\\door.tga");
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ(p.path, t.Root() + "/DATA/03/IMAGE/Door.TGA");
}

TEST(PathTranslation, DrivePathsGoToTheDiscFolder) {
  TempGameFolder game;
  TempGameFolder disc;  // made second, so the game folder must be set again
  platform::SetGameFolder(game.Root());
  disc.Put("DATA/10/SOUND/Rain.wav", "r");
  setenv("BRACKWOOD_DISC", disc.Root().c_str(), 1);
  platform::HostPath p = platform::TranslatePath("E:\\data\\10\\sound\\rain.WAV");
  // A host path that begins with the disc folder is accepted too while the setting is in force,
  // although it lies outside the game folder.
  platform::HostPath q = platform::TranslatePath(disc.Root() + "\\DATA\\10\\SOUND\\rain.wav");
  // Removed before the first ASSERT, which would leave the test at once and pass the setting on to
  // later tests.
  unsetenv("BRACKWOOD_DISC");
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ(p.path, disc.Root() + "/DATA/10/SOUND/Rain.wav");
  ASSERT_TRUE(q.ok) << q.error;
  EXPECT_EQ(q.path, p.path);
  // Without the setting the disc is the game folder.
  game.Put("DATA/x.bin", "x");
  // The drive letter may be lower case, and the name after the colon needs no backslash: it is
  // taken from the top of the disc folder, as there is no current folder for each drive.
  platform::HostPath g = platform::TranslatePath("d:DATA\\X.BIN");
  ASSERT_TRUE(g.ok) << g.error;
  EXPECT_EQ(g.path, game.Root() + "/DATA/x.bin");
}

TEST(PathTranslation, NewFilesKeepTheirNameAndReplaceDifferentlyCasedOnes) {
  TempGameFolder t;
  t.Put("DATA/SAVE/SAVE1.vsv", "old");
  // The folders take their spelling from the disk, but a last name that matches nothing is kept as
  // the caller wrote it.
  platform::HostPath fresh = platform::TranslatePath("data\\save\\save2.vsv", platform::PathUse::Create);
  ASSERT_TRUE(fresh.ok);
  EXPECT_EQ(fresh.path, t.Root() + "/DATA/SAVE/save2.vsv");
  // A match in another case yields the existing name, so saving again overwrites SAVE1.vsv and
  // does not leave a second file that differs only in case.
  platform::HostPath again = platform::TranslatePath("data\\save\\save1.VSV", platform::PathUse::Create);
  ASSERT_TRUE(again.ok);
  EXPECT_EQ(again.path, t.Root() + "/DATA/SAVE/SAVE1.vsv");
  // Create excuses only a missing last component; a missing folder on the way is still a failure.
  EXPECT_FALSE(platform::TranslatePath("DATA\\NOFOLDER\\x.vsv", platform::PathUse::Create).ok);
}

TEST(PathTranslation, SeesFilesCreatedAfterTheFolderWasListed) {
  TempGameFolder t;
  t.Put("DATA/a.txt", "a");
  ASSERT_TRUE(platform::TranslatePath("DATA\\A.TXT").ok);  // lists DATA
  // Created through the file calls: the listing is dropped at once.
  HANDLE h = CreateFileA("DATA\\New.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  CloseHandle(h);
  EXPECT_TRUE(platform::TranslatePath("data\\NEW.TXT").ok);
  // Created by another program: found because the folder changed.
  t.Put("DATA/Other.txt", "o");
  EXPECT_TRUE(platform::TranslatePath("DATA\\other.TXT").ok);
  // Removed by another program behind the listing: opening fails cleanly.
  std::filesystem::remove(std::filesystem::path(t.Root()) / "DATA/a.txt");
  EXPECT_EQ(fopen_win("DATA\\a.txt", "rb"), nullptr);
  // The new folder is asked for in another case right afterwards, so making it must take effect on
  // the listing of DATA as creating a file does.
  EXPECT_TRUE(CreateDirectoryA("data\\Sub", nullptr));
  EXPECT_EQ(GetFileAttributesA("DATA\\SUB"), FILE_ATTRIBUTE_DIRECTORY);
}

// Within a run of trusted look-ups a folder is looked at once: a name it did not hold then is
// not found though another program made it since, until the run ends; what the file calls make
// is found at once; a folder that changed before the run is looked at again at its first miss.
TEST(PathTranslation, TrustedListingsLookAtAFolderOnceARun) {
  TempGameFolder t;
  t.Put("DATA/a.txt", "a");
  ASSERT_TRUE(platform::TranslatePath("DATA\\A.TXT").ok);  // lists DATA
  t.Put("DATA/before.txt", "b");  // made before the run, after the listing
  {
    // The object's lifetime is the run: it begins here and ends at the closing brace of the block.
    platform::TrustedListings run;
    EXPECT_FALSE(platform::TranslatePath("DATA\\A.TXT").listed) << "listed before the run";
    EXPECT_TRUE(platform::TranslatePath("DATA\\BEFORE.TXT").ok) << "the first miss of the run looks";
    // listed is true only for an answer from a listing read within this run. The same name gave
    // false two checks earlier, before the miss of BEFORE.TXT made the folder be read again.
    EXPECT_TRUE(platform::TranslatePath("DATA\\A.TXT").listed);
    EXPECT_EQ(access_win("DATA\\a.txt", 0), 0);
    EXPECT_EQ(access_win("DATA\\none.txt", 0), -1);
    std::filesystem::remove(std::filesystem::path(t.Root()) / "DATA/before.txt");
    // access_win is answered from the run's listing, whereas an open has to go to the disk and
    // finds the file gone.
    EXPECT_EQ(access_win("DATA\\before.txt", 0), 0) << "there as far as the run goes";
    EXPECT_EQ(fopen_win("DATA\\before.txt", "rb"), nullptr) << "opening it fails cleanly";
    EXPECT_FALSE(platform::TranslatePath("DATA\\none.txt").ok);
    t.Put("DATA/Other.txt", "o");
    EXPECT_FALSE(platform::TranslatePath("DATA\\other.TXT").ok) << "taken as listed";
    {
      platform::TrustedListings inner;
      EXPECT_FALSE(platform::TranslatePath("DATA\\other.TXT").ok) << "a nested run is the same run";
    }
    // The end of the inner object must not end the outer run, or the folder would be looked at
    // again here and the file found.
    EXPECT_FALSE(platform::TranslatePath("DATA\\other.TXT").ok);
    HANDLE h = CreateFileA("DATA\\New.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
    EXPECT_TRUE(platform::TranslatePath("data\\NEW.TXT").ok) << "made through the file calls";
    // Creating New.txt dropped the listing, so the next look-up read the whole folder again and
    // took in Other.txt as well.
    EXPECT_TRUE(platform::TranslatePath("DATA\\other.TXT").ok) << "listed again with it";
    t.Put("DATA/Third.txt", "3");
    EXPECT_FALSE(platform::TranslatePath("DATA\\third.txt").ok);
  }
  EXPECT_TRUE(platform::TranslatePath("DATA\\third.txt").ok) << "after the run the folder is looked at";
  EXPECT_FALSE(platform::TranslatePath("DATA\\third.txt").listed);
  EXPECT_EQ(access_win("DATA\\before.txt", 0), -1);
  {
    // What counts is the first miss, not the start of the run: the file is put there after the run
    // has begun and is still found.
    platform::TrustedListings again;  // a new run looks again at its first miss
    t.Put("DATA/Fourth.txt", "4");
    EXPECT_TRUE(platform::TranslatePath("DATA\\fourth.txt").ok);
  }
}

// Names in a folder found before are looked up there again without walking the folders above;
// when a folder is renamed or made through the file calls, the names follow at once.
TEST(PathTranslation, FoldersFoundBeforeFollowRenamesAndNewFolders) {
  TempGameFolder t;
  t.Put("DATA/01/SOUND/a.wav", "a");
  t.Put("DATA/01/SOUND/b.wav", "b");
  // The first round walks the folders and the later ones can use what it found, so repeating the
  // names checks that both ways give the same answers, failures included.
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(platform::TranslatePath("data\\01\\sound\\A.WAV").ok);
    EXPECT_TRUE(platform::TranslatePath("DATA\\01\\Sound\\b.wav").ok);
    // The folder was found and only the file is absent. The failure kind keeps this apart from the
    // missing folder checked after the rename.
    EXPECT_EQ(platform::TranslatePath("DATA\\01\\SOUND\\c.wav").failure, platform::PathFailure::FileMissing);
    EXPECT_TRUE(platform::TranslatePath("DATA/01/./sound//a.wav").ok);
    // ".." as the last component must not be looked up as an ordinary name in a folder that is
    // already known.
    EXPECT_EQ(platform::TranslatePath("DATA\\01\\SOUND\\..").failure, platform::PathFailure::Refused);
    EXPECT_EQ(platform::TranslatePath("DATA\\01\\SOUND\\..\\..\\x").failure, platform::PathFailure::Refused);
  }
  ASSERT_TRUE(MoveFileA("DATA\\01\\SOUND", "DATA\\01\\OLD"));
  // FolderMissing shows that the remembered folder was dropped by the rename; had it been kept,
  // the failure would be of another kind or the name would be found.
  EXPECT_EQ(platform::TranslatePath("data\\01\\sound\\A.WAV").failure, platform::PathFailure::FolderMissing);
  const platform::HostPath moved = platform::TranslatePath("data\\01\\old\\A.WAV");
  ASSERT_TRUE(moved.ok);
  EXPECT_NE(moved.path.find("/DATA/01/OLD/a.wav"), std::string::npos) << moved.path;
  // Made with a different spelling than the first folder, so the path checked below shows that the
  // new name is read from the disk and not recalled.
  ASSERT_TRUE(CreateDirectoryA("DATA\\01\\Sound", nullptr));
  HANDLE h = CreateFileA("DATA\\01\\SOUND\\c.wav", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  CloseHandle(h);
  const platform::HostPath made = platform::TranslatePath("data\\01\\sound\\C.WAV");
  ASSERT_TRUE(made.ok);
  EXPECT_NE(made.path.find("/DATA/01/Sound/c.wav"), std::string::npos) << made.path;
  // a.wav moved away with the old folder, so finding it under sound would mean that the old
  // listing was still in use.
  EXPECT_FALSE(platform::TranslatePath("data\\01\\sound\\A.WAV").ok);
}

// Host paths as the root path builds them (the game folder, a backslash, the name): a folder
// found before is looked up again by its text, and what the file system did since still shows:
// files added, removed or renamed by another program, a folder replaced by a link that leads
// outside, and another game or disc folder.
TEST(PathTranslation, HostPathsInAFolderFoundBeforeFollowChangesAndTheFolders) {
  TempGameFolder t;
  t.Put("DATA/01/SOUND/a.wav", "a");
  t.Put("DATA/01/SOUND/b.wav", "b");
  const std::string root = t.Root() + "\\";
  const std::string sound = root + "DATA\\01\\SOUND\\";
  for (int i = 0; i < 3; ++i) {
    const platform::HostPath a = platform::TranslatePath(sound + "A.WAV");
    ASSERT_TRUE(a.ok) << a.error;
    EXPECT_EQ(a.path, t.Root() + "/DATA/01/SOUND/a.wav");
    // The same folder in another spelling, as a folder remembered by its text must not depend on
    // one way of writing it.
    EXPECT_EQ(access_win((root + "data\\01\\sound\\b.wav").c_str(), 0), 0);
    const platform::HostPath c = platform::TranslatePath(sound + "c.wav");
    EXPECT_EQ(c.failure, platform::PathFailure::FileMissing);
    // The message quotes the whole host path as given, not just the part below the game folder.
    EXPECT_NE(c.error.find(sound + "c.wav"), std::string::npos) << c.error;
    EXPECT_EQ(platform::TranslatePath(sound + "..").failure, platform::PathFailure::Refused);
    EXPECT_EQ(platform::TranslatePath(sound + "..\\..\\x").failure, platform::PathFailure::Refused);
  }
  // Added, removed and renamed by another program.
  t.Put("DATA/01/SOUND/c.wav", "c");
  EXPECT_EQ(access_win((sound + "C.wav").c_str(), 0), 0);
  std::filesystem::remove(std::filesystem::path(t.Root()) / "DATA/01/SOUND/a.wav");
  // Outside a TrustedListings run a removed file is noticed by access_win too, not only when it is
  // opened.
  EXPECT_EQ(access_win((sound + "a.wav").c_str(), 0), -1);
  EXPECT_EQ(fopen_win((sound + "a.wav").c_str(), "rb"), nullptr);
  std::filesystem::rename(std::filesystem::path(t.Root()) / "DATA/01/SOUND/b.wav",
                          std::filesystem::path(t.Root()) / "DATA/01/SOUND/d.wav");
  EXPECT_EQ(access_win((sound + "b.wav").c_str(), 0), -1);
  EXPECT_EQ(access_win((sound + "D.WAV").c_str(), 0), 0);
  // The folder replaced by a link to a folder outside that holds the same names.
  TempGameFolder outside;
  outside.Put("c.wav", "secret");
  outside.Put("d.wav", "secret");
  // Making the outside folder moved the game folder to it, so it is set back before the names are
  // looked up.
  platform::SetGameFolder(t.Root());
  ASSERT_EQ(access_win((sound + "c.wav").c_str(), 0), 0);  // listed while the folder is real
  std::filesystem::rename(std::filesystem::path(t.Root()) / "DATA/01/SOUND",
                          std::filesystem::path(t.Root()) / "DATA/01/KEPT");
  ASSERT_EQ(symlink(outside.Root().c_str(), (t.Root() + "/DATA/01/SOUND").c_str()), 0);
  for (const char* name : {"c.wav", "d.wav"}) {
    EXPECT_EQ(access_win((sound + name).c_str(), 0), -1) << name;
    EXPECT_EQ(fopen_win((sound + name).c_str(), "rb"), nullptr) << name;
    // The outside folder holds both names, so a remembered folder text that was used without
    // checking the link would find them. The failure must be a refusal and not a missing file.
    EXPECT_EQ(platform::TranslatePath(sound + name).failure, platform::PathFailure::Refused) << name;
  }
  EXPECT_EQ(access_win((root + "DATA\\01\\KEPT\\c.wav").c_str(), 0), 0);
  // Another game folder: the first one's names lie outside it, unless it is the disc folder.
  TempGameFolder other;
  // The other folder holds the same relative name, so the refusal below cannot come from a missing
  // file.
  other.Put("DATA/01/KEPT/c.wav", "other");
  platform::SetGameFolder(t.Root());
  // Has the name found under the first game folder, so that the switch is tested against a folder
  // already remembered.
  ASSERT_TRUE(platform::TranslatePath(root + "DATA\\01\\KEPT\\c.wav").ok);
  platform::SetGameFolder(other.Root());
  EXPECT_EQ(platform::TranslatePath(root + "DATA\\01\\KEPT\\c.wav").failure, platform::PathFailure::Refused);
  setenv("BRACKWOOD_DISC", t.Root().c_str(), 1);
  // The same text is accepted while its folder is the disc folder and refused again once the
  // setting is gone: the answer follows the folders in force at the call, not an earlier result.
  const platform::HostPath disc = platform::TranslatePath(root + "DATA\\01\\KEPT\\c.wav");
  unsetenv("BRACKWOOD_DISC");
  ASSERT_TRUE(disc.ok) << disc.error;
  EXPECT_EQ(disc.path, t.Root() + "/DATA/01/KEPT/c.wav");
  EXPECT_EQ(platform::TranslatePath(root + "DATA\\01\\KEPT\\c.wav").failure, platform::PathFailure::Refused);
}

}  // namespace
