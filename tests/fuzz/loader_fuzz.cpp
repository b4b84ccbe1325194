// The engine's loader: the input is read as a model file, a scene file, an animation file and
// a shader text, each into a frame (or shader) made for it and released afterwards, so that
// what a damaged file leaves behind shows as growth of the managers.
#include <cstdint>

#include "engine3d/animation/animation.h"
#include "engine3d/loader/loader.h"
#include "engine3d/model/frame.h"
#include "engine3d/model/texture.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietEngineLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Scratch::Get().Put("input.bin", data, size);
  TFrame* target = pFrameMng->CreateFrame("fuzz");
  pFrameMng->root->AddChild(target);
  pLoader->LoadModel("input.bin", target);
  pLoader->LoadScene("input.bin", target);
  pFrameMng->DeleteFrame(target, 1);

  TAnimationData animation;
  TLoader::ReadAnimation(data, int64_t(size), "input.bin", animation);

  static TShader* shader = pShaderMng->CreateShader("$fuzz");
  pLoader->LoadShader("input.bin", shader);
  return 0;
}
