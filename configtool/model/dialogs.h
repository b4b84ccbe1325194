// The two settings dialogs of config as a state machine over their control ids: the quality
// dialog (153) with its three presets, and the detailed "Configuration" dialog (148) with its
// two tabs. The user interface forwards every click, tab change and Escape key to it and shows
// the check states and visibility it reports; nothing here draws.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "configtool/model/video_settings.h"

namespace config {

// Dialog ids.
inline constexpr int kDialogQuality = 153;
inline constexpr int kDialogConfiguration = 148;

// Control ids of the quality dialog.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;  // also the cancel command that Escape sends
inline constexpr int kIdAdvanced = 1055;
inline constexpr int kIdPicture = 1044;
inline constexpr int kIdPresetHigh = 1056;
inline constexpr int kIdPresetMedium = 1057;
inline constexpr int kIdPresetLow = 1058;

// Control ids of the configuration dialog.
inline constexpr int kIdConfigOk = 1018;
inline constexpr int kIdConfigCancel = 1019;
inline constexpr int kIdTab = 1040;
inline constexpr int kIdGroupEffects = 1042;
inline constexpr int kIdLighting = 1028;
inline constexpr int kIdGroupParticles = 1043;
inline constexpr int kIdParticlesHigh = 1030;
inline constexpr int kIdParticlesMedium = 1031;
inline constexpr int kIdParticlesLow = 1032;
inline constexpr int kIdGroupTexture = 1051;
inline constexpr int kIdTextureHigh = 1036;
inline constexpr int kIdTextureMedium = 1035;
inline constexpr int kIdTextureLow = 1034;
inline constexpr int kIdGroupBackground = 1054;
inline constexpr int kIdBackgroundVideo = 1039;
inline constexpr int kIdBackgroundSystem = 1046;
inline constexpr int kIdGroupDepth = 1063;
inline constexpr int kIdDepth16 = 1062;

// Exit code of the program whenever a dialog ends it.
inline constexpr int kExitCode = 1;

// Preset indices and their rows.
inline constexpr int kPresetHigh = 0;
inline constexpr int kPresetMedium = 1;
inline constexpr int kPresetLow = 2;
VideoSettings ApplyPreset(VideoSettings s, int preset);

// Kinds of control, as the dialogs draw them.
enum class ControlKind {
  DefaultButton,
  Button,
  Picture,
  Radio,        // auto radio button
  PushCheck,    // check box drawn as a push button
  Check,        // auto check box
  GroupBox,
  Tab,
};

// Which tab of the configuration dialog shows a control.
inline constexpr int kBothTabs = -1;

// One control of a dialog: id, kind, the text it shows, its rectangle in dialog units and the
// tab it belongs to.
struct ControlDef {
  int id;
  ControlKind kind;
  const char* text;
  int x, y, width, height;
  int tab;
};

struct DialogDef {
  int id;
  const char* caption;
  int width, height;  // client size in dialog units
  std::vector<ControlDef> controls;
};

// The two dialogs with the texts they show once opened.
const DialogDef& QualityDialog();
const DialogDef& ConfigurationDialog();
// Texts of the two tabs of the configuration dialog.
const char* TabText(int tab);

// Dialog units of the dialogs' 8-point font to pixels: 6 x 13 pixels per 4 x 8 units.
inline int DialogUnitsToPixelsX(int units) { return (units * 6 + 2) / 4; }
inline int DialogUnitsToPixelsY(int units) { return (units * 13 + 4) / 8; }

// Where the settings are stored. The real one is the file; tests may use it on a temporary
// folder.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual bool Exists() = 0;
  virtual bool Write(const VideoSettings& s) = 0;
};

class FileSettingsStore : public SettingsStore {
 public:
  explicit FileSettingsStore(std::string path) : path_(std::move(path)) {}
  bool Exists() override { return VideoSettingsExist(path_); }
  bool Write(const VideoSettings& s) override { return WriteVideoSettings(path_, s); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

class ConfigDialogs {
 public:
  enum class Open { Quality, Configuration, None };
  enum class Outcome { Running, Written, WriteFailed, Kept };

  // `enumerate` runs the display enumeration when the configuration dialog opens; it answers
  // whether it succeeded (a success is kept, a failure runs it again at the next opening).
  ConfigDialogs(const VideoSettings& fromFile, SettingsStore& store,
                std::function<bool()> enumerate = {});

  // A click on control `id` of the open dialog (buttons, radio buttons, check boxes), or a
  // command with that id (Escape sends kIdCancel). Ids of the other dialog are ignored.
  void Command(int id);
  // A release of Escape that reaches the window of the open dialog itself.
  void EscapeReleased();
  // Selection of tab 0 or 1 of the configuration dialog.
  void SelectTab(int tab);

  Open open() const { return open_; }
  bool ended() const { return open_ == Open::None; }
  Outcome outcome() const { return outcome_; }
  int exitCode() const { return kExitCode; }

  const VideoSettings& values() const { return values_; }
  int preset() const { return preset_; }
  int tab() const { return tab_; }
  // Check state of a radio button or check box of either dialog.
  bool Checked(int id) const;
  // Whether a control of the configuration dialog is shown on the selected tab.
  bool Visible(int id) const;
  int enumerations() const { return enumerations_; }

 private:
  void ApplyCurrentPreset();
  void OpenConfiguration();
  void End(bool write);
  void ConfigurationCommand(int id);
  void CheckOnly(int id, std::initializer_list<int> group);
  void SetCheck(int id, bool on);

  VideoSettings values_;
  SettingsStore& store_;
  std::function<bool()> enumerate_;
  bool enumerated_ = false;
  int enumerations_ = 0;
  int preset_ = kPresetLow;
  int tab_ = 0;
  Open open_ = Open::Quality;
  Outcome outcome_ = Outcome::Running;
  std::vector<int> checked_;
};

}  // namespace config
