/*
 * Keeps an instance's placement and mirrors it into an engine frame. The setters only change
 * values and clear matrixClean; UpdateMatrix later rebuilds the world matrix once, however many
 * setters ran. Activate creates the frame and lists it for rendering, and Deactivate takes both
 * back.
 */
#include "game/engine/3d/model/M3dInstance.h"

#include <cmath>

#include "engine3d/model/frame.h"
#include "game/engine/3d/W3d.h"
#include "game/engine/3d/xStream.h"

M3dInstance::M3dInstance(int32_t id, int32_t kind, int32_t source, std::string name)
    : id(id), kind(kind), sourceId(source), name(std::move(name)) {}

M3dInstance::~M3dInstance() { M3dInstance::Deactivate(); }

bool M3dInstance::Activate() {
    // A second call keeps the existing frame. A new one needs matrixClean cleared, or UpdateMatrix
    // would return early and leave it unplaced.
    if (!frame) {
        frame = pFrameMng->CreateFrame(name.c_str());
        pFrameMng->root->AddChild(frame);
        W3dRenderList.push_back({frame, 0});
        matrixClean = 0;
    }
    active = true;
    return true;
}

void M3dInstance::Deactivate() {
    if (frame) {
        // The list entry goes before the frame is deleted, so the render list keeps no pointer to
        // a dead frame.
        for (size_t i = 0; i < W3dRenderList.size(); ++i)
            if (W3dRenderList[i].frame == frame) {
                W3dRenderList.erase(W3dRenderList.begin() + long(i));
                break;
            }
        // Detaches it too; a frame the engine deleted already is no longer listed and is left.
        pFrameMng->DeleteFrame(frame, 1);
        frame = nullptr;
    }
    active = false;
}

void M3dInstance::Update(float) { UpdateMatrix(); }

void M3dInstance::SetPosition(float x, float y, float z) {
    position[0] = x, position[1] = y, position[2] = z, position[3] = 1.0f;
    matrixClean = 0;
    moved = 1;
}

void M3dInstance::SetYaw(float degrees) {
    rotation[1] = std::isfinite(degrees) ? degrees : 0.0f;
    matrixClean = 0;
    moved = 1;
}

void M3dInstance::SetScale(float x, float y, float z) {
    scale[0] = x, scale[1] = y, scale[2] = z;
    matrixClean = 0;
}

void M3dInstance::GetPosition(float out[4]) const {
    for (int i = 0; i < 4; ++i) out[i] = position[i];
}

TMatrix M3dInstance::PlacementMatrix() const {
    // Only the heading turns the instance; rotation[0] and rotation[2] are stored but not used
    // here. At 90 degrees with scale 1, the x axis maps to (0, 0, -1).
    const float a = rotation[1] * kDegToRad;
    const float c = std::cos(a), s = std::sin(a);
    // Row vectors: scale, then the turn about the vertical axis, then the move.
    return TMatrix(TVector(c * scale[0], 0, -s * scale[0], 0), TVector(0, scale[1], 0, 0),
                   TVector(s * scale[2], 0, c * scale[2], 0), TVector(position[0], position[1], position[2], 1));
}

void M3dInstance::UpdateMatrix() {
    if (matrixClean) return;
    world = PlacementMatrix();
    matrixClean = 1;
    if (frame) frame->SetMatrix(nullptr, world);
}

bool M3dInstance::Save(xStream& s) {
    return s.WriteI32(kind) && s.WriteFloats(position, 3) && s.WriteFloats(rotation, 3) && s.WriteFloats(scale, 3) &&
           s.WriteU8(alwaysVisible);
}

bool M3dInstance::Load(xStream& s) {
    int32_t k = 0;
    float p[3], r[3], sc[3];
    uint8_t always = 0;
    // Everything is read into locals first, so a short stream or another kind leaves the instance
    // unchanged. The read order must match Save.
    if (!s.ReadI32(k) || k != kind || !s.ReadFloats(p, 3) || !s.ReadFloats(r, 3) || !s.ReadFloats(sc, 3) || !s.ReadU8(always))
        return false;
    for (float v : p)
        if (!std::isfinite(v)) return false;
    // Going through the setters clears matrixClean, so the next UpdateMatrix places the loaded
    // state.
    SetPosition(p[0], p[1], p[2]);
    rotation[0] = r[0], rotation[2] = r[2];
    SetYaw(r[1]);
    SetScale(sc[0], sc[1], sc[2]);
    alwaysVisible = always;
    return true;
}
