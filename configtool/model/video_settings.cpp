// Reading and writing of "video.cfg".
#include "configtool/model/video_settings.h"

#include <string_view>

#include "platform/kernel/file.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/profile_write.h"

namespace config {

namespace {

// Caps both texts read here: a profile value longer than 1023 characters is cut, and a folder that
// does not fit counts as unknown.
constexpr unsigned kTextSize = 1024;

std::string ReadText(const std::string& path, const char* key, const char* fallback) {
  char text[kTextSize] = {};
  GetPrivateProfileStringA(kSection, key, fallback, text, kTextSize, path.c_str());
  return text;
}

// The index (1-based) of `text` among `names`, compared without regard to case; 0 for none.
int Match(std::string_view text, std::initializer_list<std::string_view> names) {
  // Counting from 1 leaves 0 free for "no match". The result is used directly as a level or
  // background constant, so each list must stand in the order of those constants: "medium" among
  // HIGH, MEDIUM, LOW gives 2, which is kLevelMedium.
  int index = 1;
  for (std::string_view name : names) {
    if (platform::EqualsNoCase(text, name)) return index;
    ++index;
  }
  return 0;
}

// The way back from a level to its text. Null for any other number, 0 included, tells
// FormatVideoSettings to leave the line out.
const char* LevelName(int level) {
  switch (level) {
    case kLevelHigh: return "HIGH";
    case kLevelMedium: return "MEDIUM";
    case kLevelLow: return "LOW";
    default: return nullptr;
  }
}

}  // namespace

std::string VideoCfgPath() {
  char folder[kTextSize] = {};
  DWORD n = GetCurrentDirectoryA(kTextSize, folder);
  // On success n is the length without the terminator; for a buffer that is too small it is the
  // size needed, and on failure 0. The last two both give an empty folder, so the result is
  // "\video.cfg".
  std::string path(folder, n < kTextSize ? n : 0);
  if (path.empty() || path.back() != '\\') path += '\\';
  return path + "video.cfg";
}

VideoSettings ReadVideoSettings(const std::string& path) {
  VideoSettings s;
  const char* file = path.c_str();
  s.colourDepth = static_cast<int>(GetPrivateProfileIntA(kSection, kKeyBits, 32, file));
  s.particleLevel = Match(ReadText(path, kKeyParticles, "LOW"), {"HIGH", "MEDIUM", "LOW"});
  // Only the exact text "1" switches the lighting on.
  s.setLighting(ReadText(path, kKeyIllumination, "0") == "1");
  s.textureLevel = Match(ReadText(path, kKeyTexture, "MEDIUM"), {"HIGH", "MEDIUM", "LOW"});
  s.background = Match(ReadText(path, kKeyBackground, "VIDEO"), {"SYSTEM", "VIDEO"});
  // Width and height are only read: FormatVideoSettings has no line for them, and their keys are
  // not in the list of WriteVideoSettings, so lines the user put there outlive a save.
  s.preferredWidth = static_cast<int>(GetPrivateProfileIntA(kSection, kKeyWidth, 800, file));
  s.preferredHeight = static_cast<int>(GetPrivateProfileIntA(kSection, kKeyHeight, 600, file));
  return s;
}

std::string FormatVideoSettings(const VideoSettings& s) {
  std::string out = "[Settings]\r\n";
  if (s.colourDepth == 16) out += " VIDEO BITS\t\t= 16\r\n";
  if (s.colourDepth == 32) out += " VIDEO BITS\t\t= 32\r\n";
  // A level of 0 writes no line, so the next read falls back to the default: an unknown particle
  // text read as 0 comes back as LOW after one save.
  if (const char* level = LevelName(s.particleLevel))
    out += std::string(" VIDEO PARTICLES= ") + level + "\r\n";
  out += s.lighting() ? " EFFECTS ILUMINATION = 1\r\n" : " EFFECTS ILUMINATION = 0\r\n";
  if (const char* level = LevelName(s.textureLevel))
    out += std::string(" TEXTURE QUALITY= ") + level + "\r\n";
  if (s.background == kBackgroundSystem) out += " BACKGROUND= SYSTEM\r\n";
  if (s.background == kBackgroundVideo) out += " BACKGROUND= VIDEO\r\n";
  out += " BACKBUFFERS = DOUBLE\r\n";
  return out;
}

bool WriteVideoSettings(const std::string& path, const VideoSettings& s) {
  // Every old line of a key this program writes goes, also when it writes no line for it (a
  // depth other than 16 or 32); lines of keys it does not write stay.
  const std::string_view own[] = {kKeyBits, kKeyParticles, kKeyIllumination, kKeyTexture, kKeyBackground,
                                  kKeyBackBuffers};
  // The list has to name each key that FormatVideoSettings writes; with one left out, the old line
  // of that key would stay beside the new one.
  return RewriteProfileSection(path.c_str(), kSection, FormatVideoSettings(s), own);
}

bool VideoSettingsExist(const std::string& path) {
  FILE* f = fopen_win(path.c_str(), "rb");
  if (!f) return false;
  std::fclose(f);
  return true;
}

}  // namespace config
