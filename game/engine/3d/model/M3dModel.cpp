/*
 * Animates, skins and draws model instances. A source animation is sampled into pose, UpdateBones
 * chains the pose into bone matrices, and UpdateSkin moves a private working mesh that the draw
 * model reads. Animation can come from the model itself or from an M3dAnimation that poses its
 * list of targets; both only mark the skin dirty, and the model's next Update does the work.
 * Characters add a talking mouth and a driver that runs ahead of the model's step.
 */
#include "game/engine/3d/model/M3dModel.h"

#include <cmath>

#include "engine3d/globals/random.h"
#include "game/engine/3d/W3d.h"
#include "game/engine/3d/character/M3dCharacterBody.h"
#include "game/engine/3d/model/M3dSource.h"
#include "game/engine/3d/xStream.h"
#include "game/engine/videodevice/ekglobDebug.h"
#include "game/engine/videodevice/ekglobModel.h"

// At 0 this overrides each model's own setting and makes GetDetailLevel return 1.
int gW3dCharacterDetail = 1;

// Returns true only on the step where a non-looping animation reaches its end; a looping one never
// reports an end.
bool M3dAnimationState::Advance(const M3dAnimationSource& a, float seconds) {
    if (!playing) return false;
    const float length = a.Duration();
    time += seconds * speed;
    if (!std::isfinite(time)) time = 0.0f;
    if (loop) {
        // fmod keeps the sign, so a backwards loop needs the correction below: with length 2, a
        // time of -0.5 becomes 1.5. A zero length stays at 0 instead of dividing by it.
        time = length > 0.0f ? std::fmod(time, length) : 0.0f;
        if (time < 0.0f) time += length;
        return false;
    }
    // The end itself counts as ended, so an animation of zero length finishes on its first step.
    if (time >= 0.0f && time < length) return false;
    time = time < 0.0f ? 0.0f : length;  // a backwards animation ends at its start
    playing = 0;
    ended = 1;
    return true;
}

M3dModel::M3dModel(int32_t id, int32_t kind, int32_t source, std::string name)
    : M3dInstance(id, kind, source, std::move(name)) {}

M3dModel::~M3dModel() { M3dModel::Deactivate(); }

bool M3dModel::Activate() {
    M3dInstance::Activate();
    if (!model) {
        model = W3dGetModelSource(sourceId);
        // Remembered so that MakeWorking does not ask for a missing source again on every frame;
        // Unload clears it.
        sourceFailed = model == nullptr;
        if (!model) return false;  // logged by the source
        bones.assign(model->joints.size(), M3dBone{});
        // One entry per joint, parallel to bones; joints that no animation touches keep this
        // identity turn.
        pose.assign(model->joints.size(), TQuaternion(1.0f));
        points.clear();
        const M3dMesh& m = model->levels[0];
        if (m.PositionCount() > 0) {
            // The bound points come from level 0 only. Bits of k pick the side per axis: k = 5
            // takes max x, min y and max z.
            TBox box;
            box.Empty();
            for (int i = 0; i < m.PositionCount(); ++i) {
                const float* p = m.positions.Data() + 3 * i;
                box += TVector(p[0], p[1], p[2]);
            }
            // The eight corners of the model's box.
            for (int k = 0; k < 8; ++k)
                points.emplace_back(k & 1 ? box.max.x : box.min.x, k & 2 ? box.max.y : box.min.y, k & 4 ? box.max.z : box.min.z);
        }
        // No level has this number, so the next MakeWorking is sure to copy the mesh.
        workingLevel = -1;
        skinDirty = true;
    }
    return true;
}

void M3dModel::Deactivate() {
    // The source and the working mesh survive, so a later Activate only has to make the frame
    // again.
    drawModel.reset();
    M3dInstance::Deactivate();
}

void M3dModel::Unload() {
    drawModel.reset();
    working = M3dMesh();
    workingLevel = -1;
    model = nullptr;
    sourceFailed = false;
}

void M3dModel::SetDetailLevel(int level) { detail = level == 1 ? 1 : 0; }

int M3dModel::GetDetailLevel() const { return gW3dCharacterDetail == 0 ? 1 : detail; }

int M3dModel::MaterialCount() const { return model ? model->materialCount : 0; }

// Loads the source on demand, then copies the mesh only when the effective detail level has
// changed. Update, UpdateSkin and Draw call it first, so a change of the global detail takes
// effect without further calls.
void M3dModel::MakeWorking() {
    if (!model && !sourceFailed) Activate();
    const int level = GetDetailLevel();
    if (!model || workingLevel == level) return;
    working = model->levels[level].MakeWorkingCopy();
    workingLevel = level;
    // The draw model was built over the previous level's arrays and has to be made anew.
    drawModel.reset();
    skinDirty = true;
}

void M3dModel::PlayAnimation(int32_t source, uint8_t loop, float speed) {
    // Starts over from time 0, even if the same animation is playing. The source is not looked up
    // here; Update stops the animation if there is none.
    animation = M3dAnimationState{};
    animation.source = source;
    animation.loop = loop;
    animation.speed = speed;
    animation.playing = 1;
}

void M3dModel::ApplyAnimation(const M3dAnimationSource& a, float seconds, float weight, const aSharedArray<int32_t>* mask) {
    // The negated test also turns away a NaN weight.
    if (!model || !(weight > 0.0f)) return;
    for (size_t j = 0; j < model->joints.size() && j < pose.size(); ++j) {
        if (mask) {
            bool listed = false;
            for (int k = 0; k < mask->Count() && !listed; ++k) listed = mask->Data()[k] == int32_t(j);
            if (!listed) continue;
        }
        const int k = a.JointIndex(model->joints[j].name.c_str());
        // Joints the animation does not know keep their pose, so animations covering different
        // joints can be layered.
        if (k < 0) continue;
        const TQuaternion q = a.Sample(k, seconds);
        // Blends from the pose left by earlier calls, so the order of calls matters; a weight of 1
        // or more replaces it outright.
        pose[j] = weight >= 1.0f ? q : TQuaternion::Slerp(weight, pose[j], q);
    }
    skinDirty = true;
}

void M3dModel::UpdateBones() {
    if (!model) return;
    const size_t n = std::min(model->joints.size(), bones.size());
    for (size_t j = 0; j < n; ++j) {
        const M3dJoint& joint = model->joints[j];
        TMatrix local = joint.rest;
        if (j < pose.size()) {
            const TMatrix turn = pose[j].ToMatrix();
            // Only the 3x3 part is replaced: the pose takes the place of the rest rotation, while
            // the joint's rest offset from its parent stays.
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c) local.at(r, c) = turn.at(r, c);
        }
        bones[j].parent = joint.parent;
        // Reads the parent's matrix from this same pass, so parents must come before their
        // children in the joint list.
        bones[j].matrix = joint.parent < 0 ? local : local * bones[size_t(joint.parent)].matrix;
    }
}

void M3dModel::UpdateSkin() {
    MakeWorking();
    if (!model || working.bones.IsNull() || bones.empty()) return;
    // Skinning starts from the source's rest mesh each time; starting from the working positions
    // would pile one deformation on another.
    const M3dMesh& rest = model->levels[workingLevel];
    const int n = working.PositionCount();
    const int32_t* b = working.bones.Data();
    std::vector<TMatrix> skin(bones.size());
    for (size_t j = 0; j < bones.size(); ++j) {
        TMatrix inv(1.0f);
        // The inverse rest matrix takes a vertex into its bone's space and the current matrix
        // brings it back out. For a bone moved from height 10 to 12 without turning, a vertex at
        // 11 becomes 1 and then 13.
        inv.InverseExact(model->joints[j].restModel);
        skin[j].Multiply(inv, bones[j].matrix);
    }
    for (int i = 0; i < n; ++i) {
        // Vertices without a valid bone keep the rest position copied by MakeWorkingCopy.
        if (b[i] < 0 || size_t(b[i]) >= skin.size()) continue;
        const TMatrix& m = skin[size_t(b[i])];
        const float* p = rest.positions.Data() + 3 * i;
        const TVector q = m.VectorTransform(TVector(p[0], p[1], p[2]));
        float* out = working.positions.Data() + 3 * i;
        out[0] = q.x, out[1] = q.y, out[2] = q.z;
        if (!rest.normals.IsNull() && 3 * i + 2 < rest.normals.Count()) {
            const float* nr = rest.normals.Data() + 3 * i;
            // Subtracting the moved origin removes the translation, leaving only the matrix's turn
            // and scale on the normal.
            const TVector o = m.VectorTransform(TVector(0, 0, 0));
            const TVector t = m.VectorTransform(TVector(nr[0], nr[1], nr[2])) - o;
            float* no = working.normals.Data() + 3 * i;
            no[0] = t.x, no[1] = t.y, no[2] = t.z;
        }
    }
    // The arrays changed beneath the draw model, so it must be told to take them up again.
    if (drawModel) drawModel->Invalidate();
    skinDirty = false;
}

void M3dModel::Update(float seconds) {
    UpdateMatrix();
    MakeWorking();
    if (animation.playing) {
        if (M3dAnimationSource* a = W3dGetAnimationSource(animation.source)) {
            // The return value is not needed: on the ending step time is already clamped, so the
            // final pose is still applied below.
            animation.Advance(*a, seconds);
            ApplyAnimation(*a, animation.time);
        } else {
            animation.playing = 0;
        }
    }
    // Runs after all posing, so several ApplyAnimation calls cost one skinning pass.
    if (skinDirty) {
        UpdateBones();
        UpdateSkin();
    }
}

void M3dModel::Draw(CeKGLDevice& ctx, const aModelShading* record) {
    if (!visible) return;
    MakeWorking();
    // Holds a pointer to the working member, so it must be dropped before that mesh goes away.
    if (!drawModel) drawModel = std::make_unique<ekglobModel>(&working);
    if (!record) return drawModel->Draw(ctx);
    // The visual's shading description decides every part, also of a model without materials:
    // a part it has no reference for takes the default shader, or without one the description's
    // material, so the main material and the location's lights reach the model.
    drawModel->DrawWithShader(ctx, *record);
    const float origin[3] = {0, 0, 0};
    ekglobDebug::DrawLine(&ctx, origin, origin, 0);
}

bool M3dModel::Save(xStream& s) {
    return M3dInstance::Save(s) && s.WriteU8(visible) && s.WriteI32(detail) && s.WriteI32(animation.source) &&
           s.WriteF32(animation.time) && s.WriteF32(animation.speed) && s.WriteU8(animation.loop) &&
           s.WriteU8(animation.playing);
}

bool M3dModel::Load(xStream& s) {
    uint8_t v = 0, loop = 0, playing = 0;
    int32_t d = 0, source = 0;
    float time = 0, speed = 0;
    // The base part applies its placement as soon as it succeeds, so a failure in the later fields
    // leaves the placement loaded and the model's own fields untouched.
    if (!M3dInstance::Load(s) || !s.ReadU8(v) || !s.ReadI32(d) || !s.ReadI32(source) || !s.ReadF32(time) ||
        !s.ReadF32(speed) || !s.ReadU8(loop) || !s.ReadU8(playing))
        return false;
    visible = v;
    SetDetailLevel(d);
    animation = M3dAnimationState{source, std::isfinite(time) ? time : 0.0f, std::isfinite(speed) ? speed : 1.0f, loop, playing, 0};
    skinDirty = true;
    return true;
}

void M3dAnimation::AddTarget(M3dModel* model) {
    // A model added twice is posed twice per step.
    if (model) targets.push_back(model);
}

void M3dAnimation::Play(uint8_t loop, float speed) {
    state = M3dAnimationState{};
    state.source = sourceId;
    state.loop = loop;
    state.speed = speed;
    state.playing = 1;
}

void M3dAnimation::Stop(int notify) {
    state.playing = 0;
    // Targets last for one run only and must be added again before the next Play. The trigger
    // comes after, so whatever it sets off finds the animation already stopped.
    targets.clear();
    if (notify == 1) W3dTrigger(5, id, 2);
}

void M3dAnimation::Update(float seconds) {
    if (!state.playing) return;
    M3dAnimationSource* a = W3dGetAnimationSource(state.source);
    if (!a) {
        state.playing = 0;
        return;
    }
    const bool ended = state.Advance(*a, seconds);
    // Must come before Stop, which empties the target list; otherwise the targets would miss the
    // end pose.
    for (M3dModel* m : targets) m->ApplyAnimation(*a, state.time);
    if (ended) Stop(1);
}

bool M3dAnimation::Save(xStream& s) {
    return M3dInstance::Save(s) && s.WriteF32(state.time) && s.WriteF32(state.speed) && s.WriteU8(state.loop) &&
           s.WriteU8(state.playing);
}

bool M3dAnimation::Load(xStream& s) {
    float time = 0, speed = 0;
    uint8_t loop = 0, playing = 0;
    if (!M3dInstance::Load(s) || !s.ReadF32(time) || !s.ReadF32(speed) || !s.ReadU8(loop) || !s.ReadU8(playing)) return false;
    // The source comes from sourceId rather than the stream, and targets are not saved, so they
    // have to be added again after loading.
    state = M3dAnimationState{sourceId, std::isfinite(time) ? time : 0.0f, std::isfinite(speed) ? speed : 1.0f, loop, playing, 0};
    return true;
}

// The character owns its driver.
M3dCharacter::~M3dCharacter() { delete driver; }

void M3dCharacter::Reset() {
    talkTimer = 0.0f;
    morphEnabled = 1;
}

void M3dCharacter::Update(float seconds) {
    if (morphEnabled && talking) {
        // The mouth gets a new random opening when the timer runs out, not on every frame; the
        // fixed 0.08 s is added to the random wait.
        talkTimer -= seconds;
        if (talkTimer <= 0.0f) {
            mouthOpen = fRandomf(1.0f);
            talkTimer = 0.08f + fRandomf(0.12f);
        }
    } else {
        mouthOpen = 0.0f;
    }
    // The driver goes first so that placement or animation it sets is taken up by the model's
    // update in the same step.
    if (driver) driver->Step(*this, seconds);
    M3dModel::Update(seconds);
}

bool M3dCharacter::Save(xStream& s) {
    if (!M3dModel::Save(s) || !s.WriteU8(talking) || !s.WriteU8(morphEnabled) || !s.WriteF32(talkTimer)) return false;
    // Only a driver of this type is saved; with another driver or none, the flag is 0 and nothing
    // follows it.
    const auto* body = dynamic_cast<const M3dCharacterBody*>(driver);
    if (!s.WriteU8(body ? 1 : 0)) return false;
    return !body || (s.WriteI32(body->mover.objectId) && body->Save(s));
}

bool M3dCharacter::Load(xStream& s) {
    uint8_t t = 0, m = 0, hasBody = 0;
    float timer = 0;
    // A flag above 1 cannot come from Save, so the stream is rejected before a body is looked for.
    if (!M3dModel::Load(s) || !s.ReadU8(t) || !s.ReadU8(m) || !s.ReadF32(timer) || !s.ReadU8(hasBody) || hasBody > 1)
        return false;
    talking = t, morphEnabled = m, talkTimer = std::isfinite(timer) ? timer : 0.0f;
    if (!hasBody) return true;
    int32_t objectId = 0;
    if (!s.ReadI32(objectId)) return false;
    // The object id precedes the body's data in the stream because the body must be obtained with
    // it before it can load the rest.
    M3dCharacterBody* body = M3dBodyOf(this, objectId);
    return body && body->Load(s);
}
