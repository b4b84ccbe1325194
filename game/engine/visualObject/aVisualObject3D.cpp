#include "game/engine/visualObject/aVisualObject3D.h"

#include <algorithm>

#include "game/engine/3d/model/M3dModel.h"
#include "game/engine/videodevice/ekglDevice.h"
#include "game/engine/videodevice/ekglDriver.h"

namespace {

int32_t gRenderQuality[kRqWords] = {2, 1, 1, 2, 1, 2, 1, 1, 2, 0, 1, 1, 1, 1, 1, 1, 1, 0, 0};

}  // namespace

int32_t* aVisualObject3DBase::GetGlobalParams() { return gRenderQuality; }

void aVisualObject3DBase::InitGlobals(CeKGLDevice* context, const int32_t* settings) {
    if (!settings) return;
    const ekglCaps caps = context && context->driver ? context->driver->GetCaps() : ekglCaps{};
    const bool capable = caps.stencil != 0;
    const int32_t limits[9] = {2, 1, capable ? 1 : 0, capable ? 3 : 1, 1, 2, 1, 1, 2};
    for (int i = 0; i < 9; ++i) gRenderQuality[i] = std::min(settings[i], limits[i]);
    for (int i = 9; i < kRqWords; ++i) gRenderQuality[i] = i < 17 ? settings[i] : 0;
    gW3dCharacterDetail = gRenderQuality[kRqCharacter];
}
