/*
 * Each frame Prepare loads the model, lets a parent's bone place it, runs the base step, and then
 * advances the animation player and poses the skeleton from it. Attach only records the link; the
 * parent is looked up by object id during Prepare, so the order in which the two objects are
 * created does not matter. The player is stopped and cleared before the base lets go of the model.
 * A save holds the base record first, then the attachment and the player, and reading keeps that
 * order.
 */
#include "game/engine/visualObject/aVisualObject3DModel.h"

#include <cmath>
#include <cstring>

#include "game/engine/3d/W3d.h"
#include "game/engine/3d/mMatrix.h"
#include "game/engine/3d/model/M3dModel.h"
#include "game/engine/application/aApplication.h"
#include "game/engine/application/aSaveGame.h"
#include "game/engine/base/aErr.h"

aVisualObject3D::~aVisualObject3D() { player.Clear(); }

int aVisualObject3D::Init(int id3d, int z, int root, int from, int f, int lay) {
    aVisualObject3DBase::Init(id3d, z, root, from, f, lay);
    type = kVisual3D;
    return 1;
}

int aVisualObject3D::Free3D() {
    if (!loaded) return -1;
    player.endEvent.cause = 0;
    player.Stop(0);
    player.Clear();
    return aVisualObject3DBase::Free3D();
}

int aVisualObject3D::PlayAnimation(int32_t source, const M3dAnimationRecord& record) {
    if (!Load3D()) return -1;
    player.endEvent.cause = 0;
    player.SetSource(source);
    player.Play(record);
    resetRoot = 0;
    return 1;
}

void aVisualObject3D::Attach(int parent, int b, const float block[8]) {
    parentId = parent;
    attached = parent != 0 ? 1 : 0;
    bone = parent != 0 ? b : -1;
    // Parent 0 zeroes the block even when one is passed, so no old offset survives a detach.
    if (block && parent != 0)
        std::memcpy(attach, block, sizeof attach);
    else
        std::memset(attach, 0, sizeof attach);
}

void aVisualObject3D::FollowParent() {
    // The parent is found by its object id every frame: a parent deleted with its space leaves
    // the model where it was instead of a dangling reference.
    aVisualObject* p = VisObjGet(parentId);
    // The cast below is valid only for these two types, so any other parent is ignored.
    if (!p || (p->GetType() != kVisual3D && p->GetType() != kVisualCharacter)) return;
    auto* parent = static_cast<aVisualObject3DBase*>(p);
    parent->Load3D();
    M3dInstance* body = parent->instance;
    if (!body || bone < 0 || size_t(bone) >= body->bones.size()) {
        TVector at;
        parent->GetPosition(&at);
        SetPosition(at.x, at.y, at.z);
        return;
    }
    mMatrix b;
    std::memcpy(b.m, body->bones[size_t(bone)].matrix.m, sizeof b.m);
    // Each row is brought to length 1 to remove the bone's own scale: (0, 2, 0) becomes (0, 1, 0).
    // A zero row is left alone, as dividing it would give NaN.
    for (int r = 0; r < 3; ++r) {
        const float len = std::sqrt(b.at(r, 0) * b.at(r, 0) + b.at(r, 1) * b.at(r, 1) + b.at(r, 2) * b.at(r, 2));
        if (len > 0)
            for (int c = 0; c < 3; ++c) b.at(r, c) /= len;
    }
    mMatrix m;
    m.Transpose3(b);
    if (attach[0] != 0 || attach[1] != 0 || attach[2] != 0) {
        mMatrix r;
        r.RotateEuler2(attach[0], attach[1], attach[2]);
        m.PreMultiply(r);
    }
    if (attach[3] != 0 || attach[4] != 0 || attach[5] != 0) m.Translate(attach[3], attach[4], attach[5]);
    // Only the 3x3 part is scaled, so the offset set just before keeps its length.
    if (attach[7] != 0)
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) m.at(r, c) *= attach[7];
    mMatrix world;
    std::memcpy(world.m, body->world.m, sizeof world.m);
    m.PostMultiplyBy(world);
    std::memcpy(instance->world.m, m.m, sizeof m.m);
    instance->matrixClean = 1;
}

int aVisualObject3D::Prepare() {
    if (!Load3D()) return -1;
    // While the world is stopped the model is loaded but neither follows nor animates.
    if (gApplication && !gApplication->IsWorldRunning()) return 1;
    M3dModel* model = dynamic_cast<M3dModel*>(instance);
    if (attached && parentId) {
        FollowParent();
        if (model) model->Update(0);
    }
    aVisualObject3DBase::Prepare();
    // These returns leave resetRoot set, so it waits for a frame in which the player is playing.
    if (!instance || !player.playing || instance->alwaysVisible) return 1;
    player.Update(W3dFrameTime);
    // Playing is tested again because Update may have ended the animation; the pose is still
    // applied below in that case.
    if (player.playing && instance->pose.size() > 1) {
        instance->moved = 1;
    } else if (resetRoot) {
        instance->world.at(3, 0) = instance->world.at(3, 1) = instance->world.at(3, 2) = 0;
        float p[4];
        instance->GetPosition(p);
        instance->SetYaw(instance->GetYaw());
    }
    resetRoot = 0;
    if (model) {
        player.Apply(*model, 1.0f);
        model->UpdateSkin();
        model->UpdateBones();
    }
    return 1;
}

bool aVisualObject3D::LoadSave(aFileIo* file, int mode, int tick) {
    if (!aVisualObject3DBase::LoadSave(file, mode, tick)) {
        aErr::Log(0, "aVisualObject3D::LoadSave -> Base FAILED");
        return false;
    }
    aFileIoStream s(file, mode);
    if (mode == 1) {
        float block[8];
        int32_t b = -1, parent = 0;
        uint8_t reset = 0, att = 0;
        if (!s.ReadFloats(block, 8) || !player.Read(s) || !s.ReadU8(reset) || !s.ReadU8(att) || !s.ReadI32(b) ||
            !s.ReadI32(parent))
            return false;
        std::memcpy(attach, block, sizeof attach);
        resetRoot = reset, attached = att, bone = b;
        // A parent id that finds no object becomes 0. The attached flag keeps its saved value, but
        // Prepare needs both to follow.
        parentId = parent != 0 && VisObjGet(parent) ? parent : 0;
        return true;
    }
    return s.WriteFloats(attach, 8) && player.Write(s) && s.WriteU8(resetRoot) && s.WriteU8(attached) && s.WriteI32(bone) &&
           s.WriteI32(parentId);
}
