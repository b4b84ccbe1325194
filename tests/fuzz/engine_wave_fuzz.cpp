// The engine's wave reader, which loads a sound's samples whole. Its corpus is the sound
// target's.
#include <cstdint>

#include "engine3d/win/dxsound.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietEngineLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Scratch::Get().Put("sound.wav", data, size);
  TDxSoundData sound;
  ReadWave("sound.wav", &sound);
  return 0;
}
