// The settings that config keeps for the video settings file "video.cfg", and their reading
// and writing. Plain code with no user interface: the dialogs and the tests share it.
#pragma once

#include <string>
#include <vector>

namespace config {

// Section and key names of the file.
inline constexpr const char* kSection = "Settings";
inline constexpr const char* kKeyBits = "VIDEO BITS";
inline constexpr const char* kKeyParticles = "VIDEO PARTICLES";
inline constexpr const char* kKeyIllumination = "EFFECTS ILUMINATION";
inline constexpr const char* kKeyTexture = "TEXTURE QUALITY";
inline constexpr const char* kKeyBackground = "BACKGROUND";
inline constexpr const char* kKeyBackBuffers = "BACKBUFFERS";
inline constexpr const char* kKeyWidth = "VIDEO WIDTH";
inline constexpr const char* kKeyHeight = "VIDEO HEIGHT";

// Levels of the particle and texture choices; 0 means no level (nothing matched).
inline constexpr int kLevelHigh = 1;
inline constexpr int kLevelMedium = 2;
inline constexpr int kLevelLow = 3;
// Background image choices.
inline constexpr int kBackgroundSystem = 1;
inline constexpr int kBackgroundVideo = 2;
// Bit of the effect switches that holds the lighting switch.
inline constexpr unsigned kEffectLighting = 4;

// The working values, in the form the dialogs keep them.
struct VideoSettings {
  int colourDepth = 0;    // 16 or 32; any other number is kept but not written
  int particleLevel = 0;  // kLevelHigh..kLevelLow
  int textureLevel = 0;   // kLevelHigh..kLevelLow
  int background = 0;     // kBackgroundSystem or kBackgroundVideo
  unsigned effects = 0;   // kEffectLighting
  int preferredWidth = 0;   // preferred display mode, used by the display list only
  int preferredHeight = 0;

  bool lighting() const { return (effects & kEffectLighting) != 0; }
  void setLighting(bool on) { effects = on ? (effects | kEffectLighting) : (effects & ~kEffectLighting); }
  bool operator==(const VideoSettings&) const = default;
};

// The path of "video.cfg" in the current folder: the folder, a backslash unless it already
// ends with one, and the file name.
std::string VideoCfgPath();

// Reads the working values from the profile file at `path` (section "Settings"); a missing
// file or key gives the default of each key, a text that matches none of a key's values 0.
VideoSettings ReadVideoSettings(const std::string& path);

// The exact bytes that config writes for `s` (CRLF line ends).
std::string FormatVideoSettings(const VideoSettings& s);

// Writes the file at `path`: the formatted lines first, then every line of an existing file
// whose key is none of the six this program writes, unchanged. The file is replaced through a temporary file, so a
// failure leaves the old one whole. Returns false when the file could not be written.
bool WriteVideoSettings(const std::string& path, const VideoSettings& s);

// Whether the file at `path` can be opened for reading.
bool VideoSettingsExist(const std::string& path);

}  // namespace config
