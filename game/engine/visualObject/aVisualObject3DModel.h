// The 3D model visual (type 5): a model instance lying in a location, with an animation player
// the story can play animations on, and an attachment by which the model follows a bone of a
// character (the parent is named by its object id and found again every frame).
#pragma once

#include "game/engine/3d/character/M3dAnimationPlayer.h"
#include "game/engine/visualObject/aVisualObject3D.h"

class aVisualObject3D : public aVisualObject3DBase {
public:
    aVisualObject3D() { type = kVisual3D; }
    ~aVisualObject3D() override;

    int Init(int instanceId, int zone, int rootKind, int loadFrom, int flags, int layer);
    using aVisualObject3DBase::Init;
    int Free3D() override;
    int Prepare() override;
    bool LoadSave(aFileIo* file, int mode, int tick) override;
    // Plays the animation source on the model: 1, or -1 when no model can be loaded.
    int PlayAnimation(int32_t source, const M3dAnimationRecord& record);
    // Follows bone `bone` of the parent object's character (a negative bone or one the parent
    // does not have: its position only); block: rotation x, y, z in degrees, offset x, y, z, a
    // spare value, scale (0 keeps the size). parentId 0 detaches.
    void Attach(int parentId, int bone, const float block[8]);

    M3dAnimationPlayer player;
    uint8_t resetRoot = 0;
    uint8_t attached = 0;
    int32_t parentId = 0;
    int32_t bone = -1;
    float attach[8] = {};

private:
    void FollowParent();
};
