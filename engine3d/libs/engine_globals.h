// The drawing device, the debug canvas and the texture and material managers are defined with
// the Direct3D classes. The helpers of this folder refer to them weakly, so that they also link
// into programs built without those classes; there they see no device, canvas or manager.
#pragma once

#include "engine3d/model/device.h"
#include "engine3d/model/texture.h"

#pragma weak pDevice
#pragma weak pCanvas
#pragma weak pTextureMng
#pragma weak pMaterialMng

namespace enginelibs {

inline TDevice* Device() { return &pDevice ? pDevice : nullptr; }
inline TCanvas* DefaultCanvas() { return &pCanvas ? pCanvas : nullptr; }
inline TTextureManager* Textures() { return &pTextureMng ? pTextureMng : nullptr; }
inline TMaterialManager* Materials() { return &pMaterialMng ? pMaterialMng : nullptr; }

}  // namespace enginelibs
