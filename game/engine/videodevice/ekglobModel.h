// Model draw records: one mesh detail level of a 3D model turned into driver vertex buffers,
// one per face group, drawn through the render context plainly, with the default material
// (optionally through a shader) or with a shading description. Vertex data reaches the driver
// only when a part's buffer was made or marked: colours, texture coordinates and normals once,
// positions again after every Invalidate.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/engine/3d/model/M3dMesh.h"
#include "game/engine/base/aSharedArray.h"
#include "game/engine/videodevice/ekglVertexBuffer.h"
#include "game/engine/videodevice/ekglobMaterial.h"
#include "game/engine/videodevice/ekglobShader.h"

class CeKGLDevice;
class ekglobImage;

// The shading description of a 3D visual object, as far as model draws read it.
struct aModelShading {
    std::vector<ekglobShaderRef> parts;
    ekglobShader* defaultShader = nullptr;
    int32_t unused = 0;
    uint8_t materialOn = 0;
    uint8_t oneShader = 0;
    ekglobMaterial material;
};

struct ekglobModelPart {
    std::unique_ptr<ekglVertexBuffer> buffer = std::make_unique<ekglVertexBuffer>();
    aSharedArray<uint32_t> vertexIndices;
    aSharedArray<uint32_t> normalIndices;
    aSharedArray<uint32_t> texIndices;
    ekglobImage* image = nullptr;
};

class ekglobModel {
public:
    explicit ekglobModel(const M3dMesh* mesh);
    ekglobModel(const ekglobModel&) = delete;
    ekglobModel& operator=(const ekglobModel&) = delete;

    void Draw(CeKGLDevice& ctx);
    void DrawWithMaterial(CeKGLDevice& ctx, ekglobShader* shader);
    void DrawWithShader(CeKGLDevice& ctx, const aModelShading& shading);
    void FillPart(int i, ekglSlotBinding& vertices);
    void Invalidate();
    void ReleaseParts() { parts.clear(); }

    const M3dMesh* mesh = nullptr;
    std::vector<ekglobModelPart> parts;

private:
    // A part drawn without shader: its texture in slot 0, its vertices, one flush.
    void DrawPlainPart(CeKGLDevice& ctx, int i, ekglSlotBinding& vertices);
};
