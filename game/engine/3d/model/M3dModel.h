// A model instance: the meshes of its model source at two detail levels, a working mesh that
// skinning writes, bones posed by an animation, and one model draw record made on the first
// draw. Characters and animation instances build on it.
#pragma once

#include <memory>

#include "game/engine/3d/model/M3dInstance.h"
#include "game/engine/3d/model/M3dMesh.h"

class CeKGLDevice;
class ekglobModel;
class M3dModelSource;
class M3dAnimationSource;
struct aModelShading;

// The program's character-detail word: 0 makes every model draw its lower detail level.
extern int gW3dCharacterDetail;

// What drives the bones of a model in the current frame: an animation source, its time,
// speed and looping, and whether it runs.
struct M3dAnimationState {
    int32_t source = 0;
    float time = 0.0f;
    float speed = 1.0f;
    uint8_t loop = 0;
    uint8_t playing = 0;
    uint8_t ended = 0;  // set by the step that reached the end of a non-looping animation

    // Advances by seconds times speed; true once when a non-looping animation reaches its end.
    bool Advance(const M3dAnimationSource& animation, float seconds);
};

class M3dModel : public M3dInstance {
public:
    M3dModel(int32_t id, int32_t kind, int32_t source, std::string name);
    ~M3dModel() override;

    bool Activate() override;
    void Deactivate() override;
    void Unload() override;
    void Update(float seconds) override;
    bool Save(xStream& stream) override;
    bool Load(xStream& stream) override;

    // Level 0 or 1; level 1 whenever the character-detail word is 0.
    void SetDetailLevel(int level);
    int GetDetailLevel() const;
    void SetVisible(uint8_t v) { visible = v; }
    // Bone matrices from the pose (the rest pose where the pose has no entry).
    void UpdateBones();
    // Positions and normals of the working mesh moved by their bones.
    void UpdateSkin();
    // Poses the bones from an animation source at a time (joints matched by name), blended
    // with the current pose by weight; with a mask only the bones it lists.
    void ApplyAnimation(const M3dAnimationSource& animation, float seconds, float weight = 1.0f,
                        const aSharedArray<int32_t>* mask = nullptr);
    // Starts the model's own animation.
    void PlayAnimation(int32_t animationSource, uint8_t loop, float speed);
    // Draws the working mesh of the current level: plainly without a record, otherwise with
    // the record's shaders and material; after a shaded draw a zero-length debug segment at
    // the origin follows.
    virtual void Draw(CeKGLDevice& ctx, const aModelShading* record);
    void Draw(CeKGLDevice& ctx) { Draw(ctx, nullptr); }

    int MaterialCount() const;
    int BoneCount() const { return int(bones.size()); }
    const M3dMesh* WorkingMesh() const { return &working; }
    M3dModelSource* Source() const { return model; }

    uint8_t visible = 1;
    int32_t detail = 0;
    M3dAnimationState animation;

protected:
    void MakeWorking();

    M3dModelSource* model = nullptr;
    M3dMesh working;
    int workingLevel = -1;
    bool skinDirty = true;
    bool sourceFailed = false;  // tried once: not again until unloaded
    std::unique_ptr<ekglobModel> drawModel;
};

// An animation instance: plays an animation source on the models it targets.
class M3dAnimation : public M3dInstance {
public:
    using M3dInstance::M3dInstance;
    void Update(float seconds) override;
    bool Save(xStream& stream) override;
    bool Load(xStream& stream) override;

    void AddTarget(M3dModel* model);
    void Play(uint8_t loop, float speed);
    // Stops and detaches the targets; with notify 1 raises the end event (cause 5 with the
    // instance id and 2).
    void Stop(int notify);

    std::vector<M3dModel*> targets;
    M3dAnimationState state;
};

// A character instance: a model with a talking mouth, morph animation and the per-frame parts
// of the character layer (mover, agent) attached through a driver.
class M3dCharacter;
class M3dCharacterDriver {
public:
    virtual ~M3dCharacterDriver() = default;
    virtual void Step(M3dCharacter& character, float seconds) = 0;
    // The driver's own saved state.
    virtual bool Save(xStream& stream) const = 0;
    virtual bool Load(xStream& stream) = 0;
};

class M3dCharacter : public M3dModel {
public:
    using M3dModel::M3dModel;
    ~M3dCharacter() override;
    // Morphs, driver (mover and agent), animation and skin.
    void Update(float seconds) override;
    bool Save(xStream& stream) override;
    bool Load(xStream& stream) override;

    // Resets the talk timer and enables the morph animation.
    void Reset();
    void SetTalking(int flag) { talking = flag ? 1 : 0; }

    uint8_t talking = 0;
    uint8_t morphEnabled = 1;
    float talkTimer = 0.0f;
    float mouthOpen = 0.0f;  // 0 closed .. 1 open, moved at random while talking
    M3dCharacterDriver* driver = nullptr;  // owned
};
