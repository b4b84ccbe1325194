#include "platform/kernel/path.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include "platform/kernel/file.h"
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
