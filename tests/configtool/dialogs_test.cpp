// The two settings dialogs driven through their model, without a display.
#include "configtool/model/dialogs.h"

#include <gtest/gtest.h>

#include <vector>

#include "temp_folder.h"

namespace {

using namespace config;
using Open = ConfigDialogs::Open;
using Outcome = ConfigDialogs::Outcome;

// Stands in for the settings file. A test sets exists and fail to choose the answers the dialogs
// get, then reads writes to see what was saved and how often.
class FakeStore : public SettingsStore {
 public:
  bool exists = false;
  bool fail = false;
  std::vector<VideoSettings> writes;
  bool Exists() override { return exists; }
  bool Write(const VideoSettings& s) override {
    // Recorded before the result is decided, so a failed attempt counts as a write too.
    writes.push_back(s);
    return !fail;
  }
};

// Differs from the Low preset that the quality dialog starts on, so a test can tell values kept
// from the file from values set by a preset.
const VideoSettings kHighFile = ApplyPreset({}, kPresetHigh);

// The quality dialog opens with Low checked whatever the file holds, but the check alone changes
// no value. A preset is applied when its button is clicked or the configuration dialog is opened,
// so OK straight away writes back what was read.
TEST(SettingsDialogs, OkAtOnceWritesTheFileValuesThoughLowIsChecked) {
  FakeStore store;
  ConfigDialogs d(kHighFile, store);
  EXPECT_EQ(d.open(), Open::Quality);
  EXPECT_TRUE(d.Checked(kIdPresetLow));
  EXPECT_FALSE(d.Checked(kIdPresetHigh));
  d.Command(kIdOk);
  ASSERT_EQ(store.writes.size(), 1u);
  EXPECT_EQ(store.writes[0], kHighFile);
  EXPECT_TRUE(d.ended());
  EXPECT_EQ(d.outcome(), Outcome::Written);
  EXPECT_EQ(d.exitCode(), 1);
  d.Command(kIdOk);  // nothing is open any more
  EXPECT_EQ(store.writes.size(), 1u);
}

TEST(SettingsDialogs, PresetsSetTheirRowAndTheirRadioButton) {
  const struct {
    int id, preset;
  } cases[] = {{kIdPresetHigh, kPresetHigh}, {kIdPresetMedium, kPresetMedium}, {kIdPresetLow, kPresetLow}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    FakeStore store;
    VideoSettings file = kHighFile;
    file.colourDepth = 24;
    ConfigDialogs d(file, store);
    // Low is checked from the start, so clicking it first would prove nothing. Going through
    // another preset also shows that the earlier click leaves no trace: the result equals the
    // preset applied directly to the file's values.
    d.Command(kIdPresetMedium == c.id ? kIdPresetHigh : kIdPresetMedium);  // start from another one
    d.Command(c.id);
    EXPECT_EQ(d.preset(), c.preset);
    for (int id : {kIdPresetHigh, kIdPresetMedium, kIdPresetLow}) EXPECT_EQ(d.Checked(id), id == c.id);
    EXPECT_EQ(d.values(), ApplyPreset(file, c.preset));
    d.Command(kIdOk);
    ASSERT_EQ(store.writes.size(), 1u);
    EXPECT_EQ(store.writes[0], ApplyPreset(file, c.preset));
  }
}

// With a file present, Cancel leaves it alone. Without one, Cancel still saves the current values,
// here including the Medium preset clicked just before, so that a file exists afterwards.
TEST(SettingsDialogs, CancelWritesOnlyWhenThereIsNoFile) {
  for (bool exists : {true, false}) {
    SCOPED_TRACE(exists);
    FakeStore store;
    store.exists = exists;
    ConfigDialogs d(kHighFile, store);
    d.Command(kIdPresetMedium);
    d.Command(kIdCancel);  // the button, and the command that Escape sends
    EXPECT_TRUE(d.ended());
    if (exists) {
      EXPECT_TRUE(store.writes.empty());
      EXPECT_EQ(d.outcome(), Outcome::Kept);
    } else {
      ASSERT_EQ(store.writes.size(), 1u);
      EXPECT_EQ(store.writes[0], ApplyPreset(kHighFile, kPresetMedium));
    }
  }
}

TEST(SettingsDialogs, CancelWithAnExistingFileLeavesItsBytes) {
  TempFolder folder;
  // The line ends and spacing differ from what the store writes (compare the text expected below),
  // so even a rewrite with equal values would show up as changed bytes.
  const std::string bytes = "[Settings]\nVIDEO BITS=16\n WINDOW MODE=1\n";
  folder.Put("video.cfg", bytes);
  FileSettingsStore store(VideoCfgPath());
  ConfigDialogs d(ReadVideoSettings(store.path()), store);
  d.Command(kIdPresetHigh);
  d.Command(kIdCancel);
  EXPECT_EQ(folder.Get("video.cfg"), bytes);

  // The path is asked for again once this folder exists, as the new file is expected here and not
  // in the first folder.
  TempFolder empty;
  FileSettingsStore newStore(VideoCfgPath());
  ConfigDialogs fresh(ReadVideoSettings(newStore.path()), newStore);
  // No preset was clicked, so the file gets the values that reading a missing file yields.
  fresh.Command(kIdCancel);
  EXPECT_EQ(empty.Get("video.cfg"),
            "[Settings]\r\n VIDEO BITS\t\t= 32\r\n VIDEO PARTICLES= LOW\r\n EFFECTS ILUMINATION = 0\r\n"
            " TEXTURE QUALITY= MEDIUM\r\n BACKGROUND= VIDEO\r\n BACKBUFFERS = DOUBLE\r\n");
}

// Unlike the Cancel command, the release of Escape writes nothing even when there is no file.
TEST(SettingsDialogs, EscapeReleasedOnTheQualityDialogEndsWithoutWriting) {
  FakeStore store;  // no file
  ConfigDialogs d(kHighFile, store);
  d.EscapeReleased();
  EXPECT_TRUE(d.ended());
  EXPECT_TRUE(store.writes.empty());
  EXPECT_EQ(d.outcome(), Outcome::Kept);
}

TEST(SettingsDialogs, AdvancedAppliesThePresetAndShowsIt) {
  FakeStore store;
  ConfigDialogs d(kHighFile, store);
  d.Command(kIdAdvanced);
  EXPECT_EQ(d.open(), Open::Configuration);
  // Opening the configuration dialog applies the checked preset, Low here, so the High values from
  // the file are replaced before any choice is made.
  EXPECT_EQ(d.values(), ApplyPreset(kHighFile, kPresetLow));
  EXPECT_EQ(d.tab(), 0);
  // What the Low preset looks like in the controls: low particles but medium texture, the video
  // background, the 16-bit box checked and lighting off.
  const std::vector<int> checked = {kIdParticlesLow, kIdTextureMedium, kIdBackgroundVideo, kIdDepth16};
  for (int id : {kIdParticlesHigh, kIdParticlesMedium, kIdParticlesLow, kIdTextureHigh, kIdTextureMedium,
                 kIdTextureLow, kIdBackgroundVideo, kIdBackgroundSystem, kIdLighting, kIdDepth16}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(d.Checked(id), std::find(checked.begin(), checked.end(), id) != checked.end());
  }
  // The quality dialog's buttons do nothing while this one is open.
  d.Command(kIdOk);
  EXPECT_TRUE(store.writes.empty());
  EXPECT_EQ(d.open(), Open::Configuration);
}

// Within a group a click moves the check and leaves the other two groups as they were. Every case
// starts from the Low preset, which is particles 3, texture 2, background 2. Clicking High then
// Low texture therefore ends at 3, 3, 2.
TEST(SettingsDialogs, OneCheckPerGroupAndTheValuesFollow) {
  struct Case {
    std::vector<int> clicks;
    std::vector<int> checked;  // of the three groups
    int particles, texture, background;
  };
  const Case cases[] = {
      {{kIdParticlesHigh}, {kIdParticlesHigh, kIdTextureMedium, kIdBackgroundVideo}, 1, 2, 2},
      {{kIdParticlesMedium, kIdParticlesMedium}, {kIdParticlesMedium, kIdTextureMedium, kIdBackgroundVideo}, 2, 2, 2},
      {{kIdTextureHigh, kIdTextureLow}, {kIdParticlesLow, kIdTextureLow, kIdBackgroundVideo}, 3, 3, 2},
      {{kIdBackgroundSystem}, {kIdParticlesLow, kIdTextureMedium, kIdBackgroundSystem}, 3, 2, 1},
      {{kIdBackgroundSystem, kIdBackgroundVideo, kIdTextureHigh, kIdParticlesHigh},
       {kIdParticlesHigh, kIdTextureHigh, kIdBackgroundVideo}, 1, 1, 2},
  };
  const int groupIds[] = {kIdParticlesHigh, kIdParticlesMedium, kIdParticlesLow, kIdTextureHigh,
                          kIdTextureMedium, kIdTextureLow, kIdBackgroundVideo, kIdBackgroundSystem};
  for (const Case& c : cases) {
    FakeStore store;
    ConfigDialogs d({}, store);
    d.Command(kIdAdvanced);
    for (int id : c.clicks) d.Command(id);
    for (int id : groupIds) {
      SCOPED_TRACE(id);
      EXPECT_EQ(d.Checked(id), std::find(c.checked.begin(), c.checked.end(), id) != c.checked.end());
    }
    EXPECT_EQ(d.values().particleLevel, c.particles);
    EXPECT_EQ(d.values().textureLevel, c.texture);
    EXPECT_EQ(d.values().background, c.background);
  }
}

// The depth box stands for 16 bits when checked and 32 when not. Low opens with it checked, so the
// first click gives 32 and the second 16 again.
TEST(SettingsDialogs, LightingAndDepthBoxesToggle) {
  FakeStore store;
  ConfigDialogs d({}, store);
  d.Command(kIdAdvanced);
  d.Command(kIdLighting);
  EXPECT_TRUE(d.Checked(kIdLighting));
  EXPECT_TRUE(d.values().lighting());
  d.Command(kIdDepth16);
  EXPECT_FALSE(d.Checked(kIdDepth16));
  EXPECT_EQ(d.values().colourDepth, 32);
  d.Command(kIdDepth16);
  EXPECT_EQ(d.values().colourDepth, 16);
  d.Command(kIdLighting);
  EXPECT_FALSE(d.values().lighting());
  d.Command(kIdLighting);
  // OK in the configuration dialog writes and ends everything; it does not go back to the quality
  // dialog.
  d.Command(kIdConfigOk);
  EXPECT_TRUE(d.ended());
  ASSERT_EQ(store.writes.size(), 1u);
  // Two depth clicks cancel out and three lighting clicks leave it on, so only lighting differs
  // from the Low preset.
  VideoSettings expected = ApplyPreset({}, kPresetLow);
  expected.setLighting(true);
  EXPECT_EQ(store.writes[0], expected);
}

// There are two ways back to the quality dialog. Cancel restores the values to those of the
// checked preset, while releasing Escape returns with the choices made so far.
TEST(SettingsDialogs, ConfigurationCancelDropsTheChoicesEscapeReleaseKeepsThem) {
  FakeStore store;
  ConfigDialogs d({}, store);
  d.Command(kIdPresetMedium);
  d.Command(kIdAdvanced);
  d.Command(kIdParticlesHigh);
  d.Command(kIdConfigCancel);
  EXPECT_EQ(d.open(), Open::Quality);
  EXPECT_EQ(d.values(), ApplyPreset({}, kPresetMedium));

  d.Command(kIdAdvanced);
  d.Command(kIdParticlesHigh);
  d.Command(kIdCancel);  // Escape's cancel command does nothing here
  EXPECT_EQ(d.open(), Open::Configuration);
  d.EscapeReleased();
  EXPECT_EQ(d.open(), Open::Quality);
  EXPECT_EQ(d.values().particleLevel, kLevelHigh);
  // OK does not apply the checked preset again. Medium was the last one clicked, yet the high
  // particle level chosen under it is what gets written.
  d.Command(kIdOk);
  ASSERT_EQ(store.writes.size(), 1u);
  EXPECT_EQ(store.writes[0].particleLevel, kLevelHigh);
}

// A failed write is reported by the outcome alone: the dialogs still end, with the same exit code
// 1 as after a successful write.
TEST(SettingsDialogs, AFailedWriteStillEndsTheProgram) {
  FakeStore store;
  store.fail = true;
  ConfigDialogs d({}, store);
  d.Command(kIdOk);
  EXPECT_TRUE(d.ended());
  EXPECT_EQ(d.outcome(), Outcome::WriteFailed);
  EXPECT_EQ(d.exitCode(), 1);
}

// The callback runs when the configuration dialog opens. Once it has returned true it is not
// called again; after false the next opening tries again. Three openings thus make one run or
// three.
TEST(SettingsDialogs, EnumerationRunsUntilItSucceedsOnce) {
  for (bool works : {true, false}) {
    SCOPED_TRACE(works);
    FakeStore store;
    int runs = 0;
    ConfigDialogs d({}, store, [&] {
      ++runs;
      return works;
    });
    for (int i = 0; i < 3; ++i) {
      d.Command(kIdAdvanced);
      d.Command(kIdConfigCancel);
    }
    EXPECT_EQ(runs, works ? 1 : 3);
    d.Command(kIdOk);
    EXPECT_EQ(store.writes.size(), 1u) << "the dialogs work whatever the enumeration finds";
  }
}

// Strict comparisons, so controls that merely touch do not overlap: with one at x 0 and width 10
// and the next at x 10, the test 10 < 10 fails.
bool Overlap(const ControlDef& a, const ControlDef& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(SettingsDialogs, EachTabShowsItsGroupsAndNoOverlappingControls) {
  FakeStore store;
  ConfigDialogs d({}, store);
  d.Command(kIdAdvanced);
  const std::vector<int> tabGroups[2] = {{kIdGroupEffects, kIdGroupParticles}, {kIdGroupTexture, kIdGroupBackground}};
  // The dialog opens on tab 0, so each step is a real change of tab. Ending on 1 matters to the
  // check after the loop.
  for (int tab : {1, 0, 1}) {
    SCOPED_TRACE(tab);
    d.SelectTab(tab);
    EXPECT_EQ(d.tab(), tab);
    for (int t : {0, 1})
      for (int id : tabGroups[t]) EXPECT_EQ(d.Visible(id), t == tab) << id;
    std::vector<ControlDef> shown;
    for (const ControlDef& c : ConfigurationDialog().controls) {
      // Checked for controls of the hidden tab too, before the visibility test.
      EXPECT_LE(c.x + c.width, ConfigurationDialog().width);
      EXPECT_LE(c.y + c.height, ConfigurationDialog().height);
      if (d.Visible(c.id) && c.kind != ControlKind::Picture && c.kind != ControlKind::Tab) shown.push_back(c);
    }
    // Choices never overlap each other, nor do two groups.
    for (size_t i = 0; i < shown.size(); ++i)
      for (size_t j = i + 1; j < shown.size(); ++j)
        if ((shown[i].kind == ControlKind::GroupBox) == (shown[j].kind == ControlKind::GroupBox)) {
          EXPECT_FALSE(Overlap(shown[i], shown[j])) << shown[i].id << " and " << shown[j].id;
        }
  }
  // An index out of range is ignored and the current tab stays, here 1 from the loop.
  d.SelectTab(2);  // no such tab
  EXPECT_EQ(d.tab(), 1);
  // Reopening starts on the first tab.
  d.Command(kIdConfigCancel);
  d.Command(kIdAdvanced);
  EXPECT_EQ(d.tab(), 0);
}

}  // namespace
