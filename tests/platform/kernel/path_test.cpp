#include "platform/kernel/path.h"

#include <gtest/gtest.h>
#include <cstring>
#include <functional>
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
  t.Put("data2/lower/file.txt", "low");
  t.Put("fl.ini", "ini");
}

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
      EXPECT_NE(p.error.find(c.given), std::string::npos) << p.error;
    } else {
      ASSERT_TRUE(p.ok) << c.given << ": " << p.error;
      EXPECT_EQ(p.path, t.Root() + "/" + c.expected) << c.given;
    }
  }
}

TEST(PathTranslation, RefusesNamesThatLeaveTheGameFolder) {
  TempGameFolder t;
  MakeWindowsTree(t);
  const char* refused[] = {
      "..\\fl.ini",           "DATA\\..\\fl.ini",   "DATA\\03\\..\\..\\x", "\\DATA\\03\\IMAGE\\door.tga",
      "\\\\server\\share\\x", "/etc/passwd",        "D:\\..\\etc\\passwd", "",
  };
  for (const char* given : refused) {
    platform::HostPath p = platform::TranslatePath(given, platform::PathUse::Create);
    EXPECT_FALSE(p.ok) << given;
    EXPECT_EQ(p.failure, platform::PathFailure::Refused) << given;
  }
  EXPECT_EQ(fopen_win("..\\fl.ini", "rb"), nullptr);
  EXPECT_EQ(CreateFileA("DATA\\..\\..\\escape.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr),
            INVALID_HANDLE_VALUE);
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
  ASSERT_EQ(symlink((root + "/DATA/03").c_str(), (root + "/DATA/Alias").c_str()), 0);
  ASSERT_EQ(symlink((outside.Root() + "/secret.txt").c_str(), (root + "/DATA/Leak.txt").c_str()), 0);
  ASSERT_EQ(symlink(outside.Root().c_str(), (root + "/DATA/Out").c_str()), 0);
  ASSERT_EQ(symlink((root + "/nowhere").c_str(), (root + "/DATA/Dangling").c_str()), 0);
  platform::ClearPathCache();

  platform::HostPath inside = platform::TranslatePath("data\\alias\\image\\door.tga");
  ASSERT_TRUE(inside.ok) << inside.error;
  struct Case {
    const char* given;
    platform::PathUse use;
  } refused[] = {
      {"DATA\\leak.txt", platform::PathUse::Open},  {"DATA\\Out\\secret.txt", platform::PathUse::Open},
      {"DATA\\OUT\\SAVE\\x.vsv", platform::PathUse::Create}, {"DATA\\Out\\new.vsv", platform::PathUse::Create},
      {"DATA\\Dangling", platform::PathUse::Create},
  };
  for (const Case& c : refused) {
    platform::HostPath p = platform::TranslatePath(c.given, c.use);
    EXPECT_FALSE(p.ok) << c.given;
    EXPECT_EQ(p.failure, platform::PathFailure::Refused) << c.given;
    EXPECT_NE(p.error.find("outside the game folder"), std::string::npos) << p.error;
  }
  EXPECT_EQ(fopen_win("DATA\\Leak.txt", "rb"), nullptr);
  EXPECT_EQ(CreateFileA("DATA\\Out\\made.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr),
            INVALID_HANDLE_VALUE);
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
  auto writes = [](HANDLE h) {
    if (h == INVALID_HANDLE_VALUE) return;
    DWORD n = 0;
    WriteFile(h, "bad", 3, &n, nullptr);
    CloseHandle(h);
  };
  auto create = [&](const char* name, DWORD disposition) {
    writes(CreateFileA(name, GENERIC_WRITE, 0, nullptr, disposition, 0, nullptr));
    return outside.Get("victim.txt") != "keep" || outside.Exists("made.txt");
  };
  auto put = [&](const char* name, const char* mode) {
    if (FILE* f = fopen_win(name, mode)) fputs("bad", f), fclose(f);
    return outside.Get("victim.txt") != "keep";
  };
  struct Case {
    const char* what;
    const char* entry;  // below DATA; a folder when the name has no dot
    const char* given;
    std::function<bool(const char*)> reachesOutside;
  };
  const std::string_view keys[] = {"x"};
  const Case cases[] = {
      {"fopen_win read", "a.txt", "DATA\\a.txt", [&](const char* n) { return readsSecret(fopen_win(n, "rb")); }},
      {"CreateFileA read", "b.txt", "DATA\\b.txt",
       [&](const char* n) {
         HANDLE h = CreateFileA(n, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
         char text[8] = {};
         DWORD got = 0;
         const bool secret = h != INVALID_HANDLE_VALUE && ReadFile(h, text, 6, &got, nullptr) && got == 6;
         if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
         return secret;
       }},
      {"CREATE_ALWAYS", "c.txt", "DATA\\c.txt", [&](const char* n) { return create(n, CREATE_ALWAYS); }},
      {"OPEN_EXISTING write", "d.txt", "DATA\\d.txt", [&](const char* n) { return create(n, OPEN_EXISTING); }},
      {"OPEN_ALWAYS", "e.txt", "DATA\\e.txt", [&](const char* n) { return create(n, OPEN_ALWAYS); }},
      {"TRUNCATE_EXISTING", "f.txt", "DATA\\f.txt", [&](const char* n) { return create(n, TRUNCATE_EXISTING); }},
      {"fopen_win wb", "g.txt", "DATA\\g.txt", [&](const char* n) { return put(n, "wb"); }},
      {"fopen_win r+b", "h.txt", "DATA\\h.txt", [&](const char* n) { return put(n, "r+b"); }},
      {"fopen_win a", "i.txt", "DATA\\i.txt", [&](const char* n) { return put(n, "a"); }},
      {"settings rewrite", "j.ini", "DATA\\j.ini",
       [&](const char* n) {
         RewriteProfileSection(n, "Mine", "[Mine]\nx=2\n", keys);
         return t.Get("DATA/j.ini").find("hidden") != std::string::npos;
       }},
      {"read in a folder", "K", "DATA\\K\\secret.txt", [&](const char* n) { return readsSecret(fopen_win(n, "rb")); }},
      {"new file in a folder", "L", "DATA\\L\\made.txt", [&](const char* n) { return create(n, CREATE_ALWAYS); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    outside.Put("secret.txt", "secret");
    outside.Put("victim.txt", "keep");
    outside.Put("j.ini", "[Hidden]\nkey=hidden\n");
    std::filesystem::remove(std::filesystem::path(outside.Root()) / "made.txt");
    const std::string entry = t.Root() + "/DATA/" + c.entry;
    const bool folder = std::strchr(c.entry, '.') == nullptr;
    t.Put(folder ? std::string("DATA/") + c.entry + "/secret.txt" : std::string("DATA/") + c.entry, "[Mine]\nx=1\n");
    ASSERT_TRUE(platform::TranslatePath(folder ? std::string("DATA\\") + c.entry + "\\secret.txt" : c.given).ok);
    std::filesystem::rename(entry, entry + ".old");
    const std::string target = outside.Root() + (folder ? "" : std::strstr(c.what, "read") ? "/secret.txt"
                                                             : std::strstr(c.what, "settings") ? "/j.ini"
                                                                                               : "/victim.txt");
    ASSERT_EQ(symlink(target.c_str(), entry.c_str()), 0);
    EXPECT_FALSE(c.reachesOutside(c.given));
    EXPECT_EQ(outside.Get("victim.txt"), "keep");
    EXPECT_FALSE(outside.Exists("made.txt"));
  }

  // A link that stays inside is followed, for reading and for writing in place.
  ASSERT_TRUE(platform::TranslatePath("fl.ini").ok);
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
  HANDLE h = CreateFileA("DATA\\alias.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  EXPECT_TRUE(WriteFile(h, "new", 3, &written, nullptr));
  CloseHandle(h);
  EXPECT_EQ(t.Get("fl.ini"), "new");
}

TEST(PathTranslation, ADiscFolderThatIsTheRootOrHoldsTheGameFolderIsRefused) {
  TempGameFolder t;
  t.Put("DATA/x.bin", "x");
  const std::string parent = std::filesystem::path(t.Root()).parent_path().string();
  struct Case {
    std::string disc;
    bool used;
  } cases[] = {{"/", false}, {parent, false}, {parent + "/", false}, {t.Root(), true}};
  for (const Case& c : cases) {
    setenv("BRACKWOOD_DISC", c.disc.c_str(), 1);
    platform::ClearPathCache();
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
    EXPECT_NE(drive.error.find("BRACKWOOD_DISC=" + c.disc + " is not used"), std::string::npos) << drive.error;
    EXPECT_EQ(disc, "") << c.disc;
  }
}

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
  platform::HostPath q = platform::TranslatePath(disc.Root() + "\\DATA\\10\\SOUND\\rain.wav");
  unsetenv("BRACKWOOD_DISC");
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ(p.path, disc.Root() + "/DATA/10/SOUND/Rain.wav");
  ASSERT_TRUE(q.ok) << q.error;
  EXPECT_EQ(q.path, p.path);
  // Without the setting the disc is the game folder.
  game.Put("DATA/x.bin", "x");
  platform::HostPath g = platform::TranslatePath("d:DATA\\X.BIN");
  ASSERT_TRUE(g.ok) << g.error;
  EXPECT_EQ(g.path, game.Root() + "/DATA/x.bin");
}

TEST(PathTranslation, NewFilesKeepTheirNameAndReplaceDifferentlyCasedOnes) {
  TempGameFolder t;
  t.Put("DATA/SAVE/SAVE1.vsv", "old");
  platform::HostPath fresh = platform::TranslatePath("data\\save\\save2.vsv", platform::PathUse::Create);
  ASSERT_TRUE(fresh.ok);
  EXPECT_EQ(fresh.path, t.Root() + "/DATA/SAVE/save2.vsv");
  platform::HostPath again = platform::TranslatePath("data\\save\\save1.VSV", platform::PathUse::Create);
  ASSERT_TRUE(again.ok);
  EXPECT_EQ(again.path, t.Root() + "/DATA/SAVE/SAVE1.vsv");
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
  EXPECT_TRUE(CreateDirectoryA("data\\Sub", nullptr));
  EXPECT_EQ(GetFileAttributesA("DATA\\SUB"), FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace
