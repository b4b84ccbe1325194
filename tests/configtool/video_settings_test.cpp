// Reading and writing of "video.cfg": exact bytes per preset, kept lines of an existing file,
// the reading defaults and the replacement through a temporary file.
#include "configtool/model/video_settings.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <filesystem>

#include "configtool/model/dialogs.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/profile_write.h"
#include "temp_folder.h"

namespace {

using config::VideoSettings;

// Drives the settings' reader, formatter and writer, mostly on real files. Tests that touch a file
// create a TempFolder first, because VideoCfgPath depends on the current folder. Expected texts
// are spelled out with their tabs and blanks, and the written file is also read through the
// profile functions, so both the exact bytes and their meaning are checked.
const std::string kHigh =
    "[Settings]\r\n VIDEO BITS\t\t= 32\r\n VIDEO PARTICLES= HIGH\r\n EFFECTS ILUMINATION = 1\r\n"
    " TEXTURE QUALITY= HIGH\r\n BACKGROUND= VIDEO\r\n BACKBUFFERS = DOUBLE\r\n";
const std::string kMedium =
    "[Settings]\r\n VIDEO BITS\t\t= 32\r\n VIDEO PARTICLES= MEDIUM\r\n EFFECTS ILUMINATION = 0\r\n"
    " TEXTURE QUALITY= MEDIUM\r\n BACKGROUND= VIDEO\r\n BACKBUFFERS = DOUBLE\r\n";
// Differs from the medium text only in depth and particles; the texture quality stays MEDIUM.
const std::string kLow =
    "[Settings]\r\n VIDEO BITS\t\t= 16\r\n VIDEO PARTICLES= LOW\r\n EFFECTS ILUMINATION = 0\r\n"
    " TEXTURE QUALITY= MEDIUM\r\n BACKGROUND= VIDEO\r\n BACKBUFFERS = DOUBLE\r\n";

TEST(VideoSettingsFile, EachPresetWritesItsExactBytes) {
  const struct {
    int preset;
    const std::string& bytes;
  } cases[] = {{config::kPresetHigh, kHigh}, {config::kPresetMedium, kMedium}, {config::kPresetLow, kLow}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.preset);
    TempFolder folder;
    const VideoSettings s = config::ApplyPreset(VideoSettings{}, c.preset);
    ASSERT_TRUE(config::WriteVideoSettings(config::VideoCfgPath(), s));
    EXPECT_EQ(folder.Get("video.cfg"), c.bytes);
    EXPECT_EQ(folder.Entries(), 1u) << "no temporary file may stay behind";
    // Read back by config, the file gives the same working values.
    VideoSettings back = config::ReadVideoSettings(config::VideoCfgPath());
    // The file carries no preferred size, so reading fills in 800 x 600 while s still holds 0 x 0.
    // Without this reset the comparison would fail.
    back.preferredWidth = back.preferredHeight = 0;
    EXPECT_EQ(back, s);
  }
}

TEST(VideoSettingsFile, ValuesOutsideTheChoicesWriteNoLine) {
  VideoSettings s;  // all 0: no level, no background
  // 24 is neither 16 nor 32, so it gets no line, just as the zero levels and background get none.
  // Lighting has a line even when it is off.
  s.colourDepth = 24;
  EXPECT_EQ(config::FormatVideoSettings(s), "[Settings]\r\n EFFECTS ILUMINATION = 0\r\n BACKBUFFERS = DOUBLE\r\n");
  s = config::ApplyPreset(s, config::kPresetMedium);
  s.background = config::kBackgroundSystem;
  s.textureLevel = config::kLevelLow;
  EXPECT_EQ(config::FormatVideoSettings(s),
            "[Settings]\r\n VIDEO BITS\t\t= 32\r\n VIDEO PARTICLES= MEDIUM\r\n EFFECTS ILUMINATION = 0\r\n"
            " TEXTURE QUALITY= LOW\r\n BACKGROUND= SYSTEM\r\n BACKBUFFERS = DOUBLE\r\n");
}

TEST(VideoSettingsFile, TheGameReadsTheWrittenFile) {
  TempFolder folder;
  ASSERT_TRUE(config::WriteVideoSettings(config::VideoCfgPath(), config::ApplyPreset({}, config::kPresetHigh)));
  const std::string path = config::VideoCfgPath();
  // The default "missing" tells an absent key from one with an empty value.
  auto text = [&](const char* key) {
    char buffer[1024];
    GetPrivateProfileStringA("Settings", key, "missing", buffer, sizeof buffer, path.c_str());
    return std::string(buffer);
  };
  EXPECT_EQ(GetPrivateProfileIntA("Settings", "VIDEO BITS", 0, path.c_str()), 32u);
  EXPECT_EQ(text("VIDEO PARTICLES"), "HIGH");
  // The default 7 is a value the tool does not write, so a result of 1 must come from the file.
  EXPECT_EQ(GetPrivateProfileIntA("Settings", "EFFECTS ILUMINATION", 7, path.c_str()), 1u);
  EXPECT_EQ(text("TEXTURE QUALITY"), "HIGH");
  EXPECT_EQ(text("BACKGROUND"), "VIDEO");
  EXPECT_EQ(text("BACKBUFFERS"), "DOUBLE");
  EXPECT_EQ(text("WINDOW MODE"), "missing");
}

TEST(VideoSettingsFile, LinesTheToolDoesNotWriteSurviveAfterItsOwn) {
  TempFolder folder;
  folder.Put("video.cfg",
             "[Settings]\r\n"
             " WINDOW MODE = 1\r\n"
             "video bits=24\r\n"          // replaced, whatever the case
             "  Video Particles\t= LOW\r\n"  // replaced, whatever the blanks
             " EFFECTS SKY = 0\r\n"
             "; a remark\r\n"
             " VIDEO SHADOWS = LOWSHADOWS\r\n"
             "[Other]\r\n"
             "BACKGROUND=kept in its own section\r\n");
  ASSERT_TRUE(config::WriteVideoSettings(config::VideoCfgPath(), config::ApplyPreset({}, config::kPresetLow)));
  EXPECT_EQ(folder.Get("video.cfg"), kLow +
                                         " WINDOW MODE = 1\r\n"
                                         " EFFECTS SKY = 0\r\n"
                                         "; a remark\r\n"
                                         " VIDEO SHADOWS = LOWSHADOWS\r\n"
                                         "[Other]\r\n"
                                         "BACKGROUND=kept in its own section\r\n");
  // The kept line has to stand before [Other], or it would no longer be read as part of
  // [Settings].
  EXPECT_EQ(GetPrivateProfileIntA("Settings", "WINDOW MODE", 0, config::VideoCfgPath().c_str()), 1u);
}

TEST(VideoSettingsFile, ADepthTheToolDoesNotWriteLosesItsOldLine) {
  TempFolder folder;
  folder.Put("video.cfg", "[Settings]\r\nVIDEO BITS=24\r\nWINDOW MODE=1\r\n");
  VideoSettings s = config::ReadVideoSettings(config::VideoCfgPath());
  // Reading keeps 24, but writing has no line for it. The key still counts as one of the tool's
  // own, so the old line goes too, and the next read would give the default 32.
  ASSERT_EQ(s.colourDepth, 24);
  ASSERT_TRUE(config::WriteVideoSettings(config::VideoCfgPath(), s));
  EXPECT_EQ(folder.Get("video.cfg"),
            "[Settings]\r\n VIDEO PARTICLES= LOW\r\n EFFECTS ILUMINATION = 0\r\n TEXTURE QUALITY= MEDIUM\r\n"
            " BACKGROUND= VIDEO\r\n BACKBUFFERS = DOUBLE\r\nWINDOW MODE=1\r\n");
}

TEST(VideoSettingsFile, ReadingGivesTheDefaultsAndZeroForUnknownTexts) {
  struct Case {
    const char* name;
    const char* file;  // null: no file
    VideoSettings expected;
  };
  // The values in order: depth, particle level, texture level, background, effects, preferred
  // width and height.
  const VideoSettings defaults{32, config::kLevelLow, config::kLevelMedium, config::kBackgroundVideo, 0, 800, 600};
  // An absent key and an unknown text differ: without a TEXTURE QUALITY line the level is medium,
  // with an empty value it is 0. Lighting is compared as text, so "01" leaves it off although its
  // number is 1.
  const Case cases[] = {
      {"no file", nullptr, defaults},
      {"empty file", "", defaults},
      {"other section", "[Video]\r\nVIDEO BITS=16\r\nVIDEO PARTICLES=HIGH\r\n", defaults},
      {"values in any case",
       "[settings]\nvideo bits = 16\nVideo Particles = medium\neffects ilumination=1\n"
       "texture quality=high\nbackground=System\nvideo width=1024\nVIDEO HEIGHT=768\n",
       {16, config::kLevelMedium, config::kLevelHigh, config::kBackgroundSystem, config::kEffectLighting, 1024, 768}},
      {"unknown texts",
       "[Settings]\r\nVIDEO BITS=many\r\nVIDEO PARTICLES=ULTRA\r\nEFFECTS ILUMINATION=2\r\n"
       "TEXTURE QUALITY=\r\nBACKGROUND=NONE\r\n",
       {0, 0, 0, 0, 0, 800, 600}},
      {"lighting only for exactly 1", "[Settings]\r\nEFFECTS ILUMINATION=01\r\n", defaults},
      {"a depth other than 16 or 32 is kept", "[Settings]\r\nVIDEO BITS=24\r\n",
       {24, config::kLevelLow, config::kLevelMedium, config::kBackgroundVideo, 0, 800, 600}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    // An empty text still creates a file, which keeps the "empty file" case apart from "no file".
    if (c.file) folder.Put("video.cfg", c.file);
    EXPECT_EQ(config::ReadVideoSettings(config::VideoCfgPath()), c.expected);
  }
}

TEST(VideoSettingsFile, PathIsTheCurrentFolderAndTheFileName) {
  TempFolder folder;
  // The path ends in a backslash and the name, yet the writer and the profile functions reach the
  // same file that TempFolder opens with a slash.
  EXPECT_EQ(config::VideoCfgPath(), folder.path() + "\\video.cfg");
}

TEST(VideoSettingsFile, AFailedWriteLeavesTheOldFileWhole) {
  TempFolder folder;
  // The long remark is a line the merge keeps, so the new text also exceeds the 1000 bytes allowed
  // below; the tool's own lines alone would fit.
  const std::string old = "[Settings]\r\n WINDOW MODE = 1\r\n" + std::string(4000, ';') + "\r\n";
  folder.Put("video.cfg", old);
  ::chmod(folder.File("video.cfg").c_str(), 0640);
  // In a child process, limit the size of the files it may write below the new text's size.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // By default this signal ends the process. Ignored, it lets the oversized write fail with an
    // error that WriteVideoSettings can report.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{1000, 1000};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // Exit code 0 stands for the expected failure. The child must not return from the test: its
    // copy of the TempFolder would delete the folder the parent still examines.
    const bool written = config::WriteVideoSettings(config::VideoCfgPath(), config::ApplyPreset({}, 0));
    ::_exit(written ? 1 : 0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // Separates a child that died of a signal from one that reported a result.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the write must report the failure";
  EXPECT_EQ(folder.Get("video.cfg"), old);
  EXPECT_EQ(folder.Entries(), 1u) << "the temporary file must be removed";

  // A successful write keeps the file's permissions.
  ASSERT_TRUE(config::WriteVideoSettings(config::VideoCfgPath(), config::ApplyPreset({}, 0)));
  struct stat st {};
  ASSERT_EQ(::stat(folder.File("video.cfg").c_str(), &st), 0);
  // The mask removes the file type bits. The file was replaced, not overwritten, so 0640 is there
  // only if the writer carried it over.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(VideoSettingsFile, TemporaryFilesThatStoppedWritersLeftAreRemovedUnlessOneIsWriting) {
  namespace fs = std::filesystem;
  TempFolder folder;
  folder.Put("video.cfg", "[Settings]\r\n");
  // A leftover is named after the settings file, then a dot, six characters and ".tmp".
  const char* const left[] = {"video.cfg.AbC123.tmp", "video.cfg.000000.tmp"};
  // Each misses that pattern in one way: another ending, five characters instead of six, another
  // file's name.
  const char* const kept[] = {"video.cfg.backup", "video.cfg.AbC12.tmp", "other.cfg.AbC123.tmp"};
  // Used twice, as the first round removes the leftovers. Their times are set back because a
  // recent file is spared.
  auto put = [&] {
    for (const char* name : left) folder.Put(name, "half");
    for (const char* name : kept) folder.Put(name, "kept");
    // Left by a crash a while ago.
    for (const char* name : left) fs::last_write_time(folder.File(name), fs::file_time_type::clock::now() - std::chrono::minutes(5));
  };
  auto present = [&](const char* name) { return fs::exists(folder.File(name)); };
  put();
  {
    // A writer at work holds its file's lock; a file made this instant may not be locked yet.
    const int writer = ::open(folder.File(left[0]).c_str(), O_RDONLY);
    ASSERT_GE(writer, 0);
    // The lock belongs to this one opening of the file, so it also holds off a second opening
    // within the same process. Closing the descriptor releases it.
    ASSERT_EQ(::flock(writer, LOCK_EX), 0);
    // "Fresh1" has six characters and fits the pattern, so its age alone protects it.
    folder.Put("video.cfg.Fresh1.tmp", "being made");
    // The result counts removed files: here left[1] only, as left[0] is locked and the fresh one
    // too new.
    EXPECT_EQ(RemoveLeftoverProfileTemps(config::VideoCfgPath().c_str()), 1);
    EXPECT_TRUE(present(left[0]));
    EXPECT_FALSE(present(left[1]));
    EXPECT_TRUE(present("video.cfg.Fresh1.tmp"));
    ::close(writer);
  }
  // With the lock gone left[0] is removed as well; the fresh file is still too new, so the count
  // is 1 again.
  EXPECT_EQ(RemoveLeftoverProfileTemps(config::VideoCfgPath().c_str()), 1);
  for (const char* name : left) EXPECT_FALSE(present(name)) << name;
  for (const char* name : kept) EXPECT_TRUE(present(name)) << name;
  fs::remove(folder.File("video.cfg.Fresh1.tmp"));
  // Writing the file clears them too, and leaves no file of its own.
  put();
  ASSERT_TRUE(config::WriteVideoSettings(config::VideoCfgPath(), config::ApplyPreset({}, 0)));
  for (const char* name : left) EXPECT_FALSE(present(name)) << name;
  for (const char* name : kept) EXPECT_TRUE(present(name)) << name;
  // The settings file and the three kept ones make four; the fresh file was removed above so as
  // not to disturb this count.
  EXPECT_EQ(folder.Entries(), 1u + std::size(kept));
}

TEST(VideoSettingsFile, WritingFailsWhenTheFolderIsMissing) {
  TempFolder folder;
  // The writer does not create the folder and reports the failure by its result.
  EXPECT_FALSE(config::WriteVideoSettings(folder.path() + "\\missing\\video.cfg", config::ApplyPreset({}, 0)));
}

}  // namespace
