// A render surface for the helper tests: no pixels, and the names of the screenshots asked of it.
#pragma once

#include <string>
#include <vector>

#include "engine3d/model/device.h"

namespace libstest {

class Surface : public TDeviceSurface {
 public:
  int SetRenderTarget() override { return 0; }
  int BeginUse() override { return 0; }
  int EndUse() override { return 0; }
  void SetSurface(IDirectDrawSurface7*) override {}
  IDirectDrawSurface7* GetSurface() override { return nullptr; }
  int ReleaseSurface() override { return 1; }
  int SaveScreenshot(const char* name) override {
    shots.push_back(name);
    return 0;
  }
  std::vector<std::string> shots;
};

}  // namespace libstest
