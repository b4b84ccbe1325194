// The state machine of the two settings dialogs and their control tables.
#include "configtool/model/dialogs.h"

#include <algorithm>

namespace config {

// Holds the presets, the control tables and the transitions between the two settings dialogs.
// Command sends a click to the dialog that is open; clicks change the values in memory, and only
// End hands them to the store. The check marks of the configuration dialog are rebuilt from the
// values at each opening, then change together with them. ApplyPreset works on a copy, so fields
// outside its rows survive, and an index outside the three presets returns the settings unchanged.
VideoSettings ApplyPreset(VideoSettings s, int preset) {
  struct Row {
    int depth, particles, texture, background;
    bool lighting;
  };
  // The preset number indexes this table directly, so the rows must stay in the order high,
  // medium, low. The low row still uses medium textures, and only the high row turns lighting on.
  static constexpr Row kRows[] = {
      {32, kLevelHigh, kLevelHigh, kBackgroundVideo, true},
      {32, kLevelMedium, kLevelMedium, kBackgroundVideo, false},
      {16, kLevelLow, kLevelMedium, kBackgroundVideo, false},
  };
  if (preset < kPresetHigh || preset > kPresetLow) return s;
  const Row& r = kRows[preset];
  s.colourDepth = r.depth;
  s.particleLevel = r.particles;
  s.textureLevel = r.texture;
  s.background = r.background;
  s.setLighting(r.lighting);
  return s;
}

const DialogDef& QualityDialog() {
  using K = ControlKind;
  // Built on the first call and kept until the program ends, so callers may hold the reference. In
  // the texts, \xC3\xA9 is a UTF-8 e acute; a hex escape swallows any hex digits after it, so the
  // next character must not be 0-9 or a-f.
  static const DialogDef kDialog{
      kDialogQuality,
      "Qualit\xC3\xA9/Performance",
      301,
      188,
      {
          {kIdOk, K::DefaultButton, "OK", 7, 167, 50, 14, kBothTabs},
          {kIdCancel, K::Button, "Annuler", 61, 167, 50, 14, kBothTabs},
          {kIdAdvanced, K::Button, "Configuration complexe", 195, 168, 99, 13, kBothTabs},
          {kIdPicture, K::Picture, "", 120, 7, 174, 160, kBothTabs},
          {kIdPresetHigh, K::Radio, "Qualit\xC3\xA9 haute", 15, 36, 79, 10, kBothTabs},
          {kIdPresetMedium, K::Radio, "Qualit\xC3\xA9 moyenne", 15, 55, 87, 10, kBothTabs},
          {kIdPresetLow, K::Radio, "Qualit\xC3\xA9 basse", 15, 72, 79, 10, kBothTabs},
      }};
  return kDialog;
}

const DialogDef& ConfigurationDialog() {
  using K = ControlKind;
  // The last number of each row is its tab. Groups of tab 0 and tab 1 occupy nearly the same
  // rectangles, so this number alone keeps them from covering each other.
  static const DialogDef kDialog{
      kDialogConfiguration,
      "Configuration",
      285,
      205,
      {
          {kIdConfigOk, K::Button, "Ok", 5, 187, 33, 14, kBothTabs},
          {kIdConfigCancel, K::Button, "Annuler", 39, 187, 36, 14, kBothTabs},
          {kIdPicture, K::Picture, "", 105, 23, 177, 148, kBothTabs},
          {kIdTab, K::Tab, "", 0, 7, 282, 14, kBothTabs},
          {kIdGroupEffects, K::GroupBox, "Effets", 5, 98, 89, 69, 0},
          {kIdLighting, K::PushCheck, "Luminosite", 15, 110, 69, 12, 0},
          {kIdGroupParticles, K::GroupBox, "Particules", 5, 27, 89, 69, 0},
          {kIdParticlesHigh, K::PushCheck, "Haut", 13, 44, 69, 12, 0},
          {kIdParticlesMedium, K::PushCheck, "Moyen", 14, 60, 69, 12, 0},
          {kIdParticlesLow, K::PushCheck, "Bas", 14, 77, 69, 12, 0},
          {kIdGroupTexture, K::GroupBox, "Qualit\xC3\xA9 des textures", 5, 99, 89, 69, 1},
          {kIdTextureHigh, K::PushCheck, "Haut", 15, 110, 69, 12, 1},
          {kIdTextureMedium, K::PushCheck, "Moyen", 15, 127, 69, 12, 1},
          {kIdTextureLow, K::PushCheck, "Bas", 15, 146, 69, 12, 1},
          {kIdGroupBackground, K::GroupBox, "Image du fond", 5, 28, 89, 69, 1},
          {kIdBackgroundVideo, K::PushCheck, "Video", 15, 47, 69, 12, 1},
          {kIdBackgroundSystem, K::PushCheck, "Systeme", 13, 70, 69, 12, 1},
          {kIdGroupDepth, K::GroupBox, "Video/Texture", 103, 177, 80, 24, kBothTabs},
          {kIdDepth16, K::Check, "16 bits", 107, 187, 56, 10, kBothTabs},
      }};
  return kDialog;
}

const char* TabText(int tab) { return tab == 0 ? "Effet" : "Qualit\xC3\xA9/Performance"; }

namespace {

// Both arrays are indexed by level - 1, high first. The particle ids rise from high to low while
// the texture ids fall (1036, 1035, 1034), hence the tables.
constexpr int kParticleIds[] = {kIdParticlesHigh, kIdParticlesMedium, kIdParticlesLow};
constexpr int kTextureIds[] = {kIdTextureHigh, kIdTextureMedium, kIdTextureLow};

}  // namespace

// The store is held by reference and must outlive this object. The file's values are taken as they
// are: the initial preset is selected but not yet applied.
ConfigDialogs::ConfigDialogs(const VideoSettings& fromFile, SettingsStore& store,
                             std::function<bool()> enumerate)
    : values_(fromFile), store_(store), enumerate_(std::move(enumerate)) {}

void ConfigDialogs::ApplyCurrentPreset() { values_ = ApplyPreset(values_, preset_); }

// Radio buttons are derived from the preset and never enter checked_. Id 1057 gives 1057 - 1056 =
// 1, the medium preset, which relies on consecutive ids.
bool ConfigDialogs::Checked(int id) const {
  switch (id) {
    case kIdPresetHigh:
    case kIdPresetMedium:
    case kIdPresetLow:
      return id - kIdPresetHigh == preset_;
    default:
      return std::find(checked_.begin(), checked_.end(), id) != checked_.end();
  }
}

bool ConfigDialogs::Visible(int id) const {
  for (const ControlDef& c : ConfigurationDialog().controls) {
    if (c.id == id) return c.tab == kBothTabs || c.tab == tab_;
  }
  // Ids that the configuration dialog does not have count as visible.
  return true;
}

// Keeps each id in the list at most once, so a single erase is enough to uncheck it.
void ConfigDialogs::SetCheck(int id, bool on) {
  auto it = std::find(checked_.begin(), checked_.end(), id);
  if (on && it == checked_.end()) checked_.push_back(id);
  if (!on && it != checked_.end()) checked_.erase(it);
}

// Makes check boxes act like radio buttons: clicking the one already checked leaves it checked.
void ConfigDialogs::CheckOnly(int id, std::initializer_list<int> group) {
  for (int member : group) SetCheck(member, member == id);
}

void ConfigDialogs::OpenConfiguration() {
  open_ = Open::Configuration;
  tab_ = 0;
  // Marks left from an earlier opening must go, since the values may have changed in between.
  checked_.clear();
  const VideoSettings& v = values_;
  // The range test keeps the array index valid; a level outside it leaves the whole group
  // unchecked.
  if (v.particleLevel >= kLevelHigh && v.particleLevel <= kLevelLow)
    SetCheck(kParticleIds[v.particleLevel - 1], true);
  if (v.textureLevel >= kLevelHigh && v.textureLevel <= kLevelLow)
    SetCheck(kTextureIds[v.textureLevel - 1], true);
  if (v.background == kBackgroundSystem) SetCheck(kIdBackgroundSystem, true);
  if (v.background == kBackgroundVideo) SetCheck(kIdBackgroundVideo, true);
  SetCheck(kIdLighting, v.lighting());
  SetCheck(kIdDepth16, v.colourDepth == 16);
  // An empty callback is skipped, since calling it would throw. The counter includes failed
  // attempts.
  if (!enumerated_ && enumerate_) {
    ++enumerations_;
    enumerated_ = enumerate_();
  }
}

// The dialogs close even when the write fails; the failure remains only in the outcome.
void ConfigDialogs::End(bool write) {
  if (write) {
    outcome_ = store_.Write(values_) ? Outcome::Written : Outcome::WriteFailed;
  } else {
    outcome_ = Outcome::Kept;
  }
  open_ = Open::None;
}

void ConfigDialogs::Command(int id) {
  if (open_ == Open::Configuration) {
    ConfigurationCommand(id);
    return;
  }
  if (open_ != Open::Quality) return;
  switch (id) {
    case kIdPresetHigh:
    case kIdPresetMedium:
    case kIdPresetLow:
      preset_ = id - kIdPresetHigh;
      ApplyCurrentPreset();
      break;
    case kIdAdvanced:
      // The preset goes in before the details open, so they show its values. With no radio button
      // clicked this is the low preset, so 16 bits appears checked whatever the file said.
      ApplyCurrentPreset();
      OpenConfiguration();
      break;
    case kIdOk:
      End(true);
      break;
    case kIdCancel:
      // Cancel still writes the current values when no settings exist yet; otherwise the stored
      // ones are kept.
      End(!store_.Exists());
      break;
    default:
      break;
  }
}

void ConfigDialogs::ConfigurationCommand(int id) {
  switch (id) {
    case kIdLighting:
      // The mark is flipped first, because the next line reads the new state back.
      SetCheck(id, !Checked(id));
      values_.setLighting(Checked(id));
      break;
    case kIdDepth16:
      SetCheck(id, !Checked(id));
      values_.colourDepth = Checked(id) ? 16 : 32;
      break;
    case kIdParticlesHigh:
    case kIdParticlesMedium:
    case kIdParticlesLow:
      CheckOnly(id, {kIdParticlesHigh, kIdParticlesMedium, kIdParticlesLow});
      values_.particleLevel = kLevelHigh + (id - kIdParticlesHigh);
      break;
    case kIdTextureHigh:
    case kIdTextureMedium:
    case kIdTextureLow:
      CheckOnly(id, {kIdTextureHigh, kIdTextureMedium, kIdTextureLow});
      // The subtraction is reversed compared with the particles because these ids fall: low gives
      // 1036 - 1034 = 2 steps below high.
      values_.textureLevel = kLevelHigh + (kIdTextureHigh - id);
      break;
    case kIdBackgroundVideo:
      CheckOnly(id, {kIdBackgroundVideo, kIdBackgroundSystem});
      values_.background = kBackgroundVideo;
      break;
    case kIdBackgroundSystem:
      CheckOnly(id, {kIdBackgroundVideo, kIdBackgroundSystem});
      values_.background = kBackgroundSystem;
      break;
    case kIdConfigOk:
      // Ends both dialogs at once, without returning to the quality dialog.
      End(true);
      break;
    case kIdConfigCancel:
      open_ = Open::Quality;
      // Reapplying the preset discards what was changed in the details.
      ApplyCurrentPreset();
      break;
    default:  // the cancel command (Escape) and everything else do nothing here
      break;
  }
}

// Differs from the cancel buttons: detail changes stay in the values, so a later OK in the quality
// dialog writes them, and leaving the quality dialog this way never writes. Once the dialogs have
// ended it does nothing, so the outcome stands.
void ConfigDialogs::EscapeReleased() {
  if (open_ == Open::Configuration) {
    open_ = Open::Quality;  // closed without reapplying the preset
  } else if (open_ == Open::Quality) {
    End(false);
  }
}

void ConfigDialogs::SelectTab(int tab) {
  // Other tab numbers are ignored; check marks on the hidden tab are kept.
  if (open_ == Open::Configuration && (tab == 0 || tab == 1)) tab_ = tab;
}

}  // namespace config
