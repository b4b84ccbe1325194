// The settings files: the input is read as "video.cfg" (by the game and by the configuration
// program), as the installation file "fl.ini" with the preferences "aPre.ini", and as a key
// binding file (from memory and from the file, with the action names of the same file).
#include <cstdint>
#include <string>

#include "configtool/model/video_settings.h"
#include "fuzz/fuzz_support.h"
#include "game/engine/application/aConfig.h"
#include "game/engine/base/aErr.h"
#include "game/engine/control/aKeyboardMapper.h"
#include "game/engine/proj/ekWinMain.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gErr.echo = 0;  // a report per damaged file would only slow the run down
  fuzz::QuietEngineLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::Scratch& scratch = fuzz::Scratch::Get();
  const std::string video = scratch.Put("video.cfg", data, size);
  ReadVideoSettings();
  config::ReadVideoSettings(video);

  scratch.Put("fl.ini", data, size);
  scratch.Put("aPre.ini", data, size);
  {
    aConfig block;
    aConfig::Init(&block);
    aConfig::SetActive(nullptr);
  }

  const std::string keys = scratch.Put("keys.ini", data, size);
  aKeyboardMapper mapper;
  std::string error;
  mapper.LoadKeysFromText(reinterpret_cast<const char*>(data), size, "keys.ini", &error);
  mapper.LoadKeys(keys.c_str());
  mapper.KeysText();
  aKeyboardMapper::ReadActionNames(keys.c_str());
  return 0;
}
