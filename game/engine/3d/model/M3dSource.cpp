/*
 * Reads engine model and animation files into the plain arrays that the 3D layer poses and draws
 * from. A model load hangs the file's frames under a hidden library frame, copies the skeleton
 * into joints and then flattens the meshes into two detail levels; the joints must come first,
 * because each mesh looks up its bone among them. An animation load parses the whole file from
 * memory and keeps one row of rotations and one root position per frame, which sampling
 * interpolates. Both loads return at once when already loaded, and a failed load leaves loaded
 * false, so a later call tries again.
 */
#include "game/engine/3d/model/M3dSource.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine3d/animation/animation.h"
#include "engine3d/animation/skeleton.h"
#include "engine3d/loader/loader.h"
#include "engine3d/model/frame.h"
#include "engine3d/model/mesh.h"
#include "engine3d/stream/stream.h"
#include "engine3d/system/log.h"

namespace {

// Looked up each time: the engine may have deleted the whole tree since.
TFrame* SourceLibrary() {
    TFrame* library = nullptr;
    for (TFrame* c = pFrameMng->root->firstChild; c && !library; c = c->next)
        if (std::strcmp(c->name, "$w3dsources") == 0) library = c;
    if (!library) {
        library = pFrameMng->CreateFrame("$w3dsources");
        library->flags |= kFrameHidden;
        pFrameMng->root->AddChild(library);
    }
    return library;
}

const char* LoadFault(int code) {
    return code == kLoadCannotOpen ? "cannot be opened" : "is damaged or of an unknown format";
}

// Appends the meshes of frame's subtree, in frame order, placed relative to top.
void Collect(M3dModelSource& s, TFrame* top, TFrame* frame) {
    for (TFrameObject* o = frame->objects; o; o = o->next) {
        if (o->GetType() != ftMeshInstance) continue;
        auto* inst = static_cast<TMeshInstance*>(o);
        if (!inst->mesh) continue;
        // Multiplying by the inverse of top's matrix removes top's own placement: with plain
        // shifts of 5 for top and 7 for frame, rel is a shift of 2.
        TMatrix place, inv, topWorld;
        frame->GetMatrix(nullptr, place);
        top->GetMatrix(nullptr, topWorld);
        inv.Inverse(topWorld);
        TMatrix rel;
        rel.Multiply(place, inv);
        // A mesh belongs to the joint named like its own frame, or else to the one named like the
        // parent frame; with neither, bone stays -1.
        int bone = s.JointIndex(frame->name);
        if (bone < 0 && frame->parent) bone = s.JointIndex(frame->parent->name);
        // The full mesh stands in where no lower one exists, so both levels receive one Append per
        // instance, in the same order.
        const TMesh* lower = inst->mesh->lowerDetail ? inst->mesh->lowerDetail : inst->mesh;
        s.levels[0].Append(*inst->mesh, &rel, bone);
        s.levels[1].Append(*lower, &rel, bone);
    }
    // Children are listed newest first: the file's order is the reverse.
    std::vector<TFrame*> children;
    for (TFrame* c = frame->firstChild; c; c = c->next) children.push_back(c);
    for (auto c = children.rbegin(); c != children.rend(); ++c) Collect(s, top, *c);
}

}  // namespace

int M3dModelSource::JointIndex(const char* n) const {
    for (size_t i = 0; i < joints.size(); ++i)
        if (joints[i].name == n) return int(i);
    return -1;
}

bool M3dModelSource::Load(std::string* error) {
    if (loaded) return true;
    // Collect and the joint loop only append, so they must start from empty arrays.
    Unload();
    frame = pFrameMng->CreateFrame(path.c_str());
    SourceLibrary()->AddChild(frame);
    const int code = pLoader->LoadModel(path.c_str(), frame);
    if (code != kLoadOk) {
        if (error) *error = "model file '" + path + "' " + LoadFault(code);
        // A file that cannot be opened the loader has told already, naming it.
        if (code != kLoadCannotOpen)
            pLog->Add("M3dModelSource::Load error: model file '%s' %s.", path.c_str(), LoadFault(code));
        // Also drops the frame made above, with whatever the loader had put into it.
        Unload();
        return false;
    }
    // The loader attaches the file's skeleton to the frame it loads into.
    const auto* skeleton = static_cast<TSkeleton*>(frame->GetObject(ftSkeleton, 0));
    // Without a skeleton the loop does not run: joints stays empty and each mesh gets bone -1.
    for (int i = 0; skeleton && i < skeleton->joints.count; ++i) {
        const TSkeletonJoint& j = skeleton->joints[i];
        M3dJoint joint;
        joint.name = j.name;
        // A parent index that is not earlier than the joint is turned into a root. The next step
        // reads the parent's restModel, which exists only for joints already pushed.
        joint.parent = j.parent >= 0 && j.parent < i ? j.parent : -1;
        joint.rest = j.first;
        // The joint's own matrix stands left and the parent's right, as in Collect; swapping them
        // would misplace joints under a rotated parent.
        joint.restModel = joint.parent < 0 ? j.first : j.first * joints[size_t(joint.parent)].restModel;
        joints.push_back(joint);
    }
    // Collect reads the frames' matrices, so they are brought up to date first.
    frame->UpdateWorld();
    Collect(*this, frame, frame);
    materialCount = int(levels[0].groups.size());
    loaded = true;
    return true;
}

void M3dModelSource::Unload() {
    levels[0] = M3dMesh();
    levels[1] = M3dMesh();
    joints.clear();
    if (frame) pFrameMng->DeleteFrame(frame, 1);
    frame = nullptr;
    materialCount = 0;
    loaded = false;
}

TQuaternion M3dDecodeKey(const uint8_t k[6]) {
    TAnimationKey key;
    std::memcpy(key.bytes, k, 6);
    return DecodeKey(key);
}

void M3dEncodeKey(const TQuaternion& q, uint8_t k[6]) { std::memcpy(k, EncodeKey(q).bytes, 6); }

bool M3dAnimationSource::Take(const TAnimationData& a) {
    const int n = a.FrameCount(), j = a.JointCount();
    if (n <= 0) return false;
    name = a.name;
    // Duration divides by the rate and Frames multiplies by it, so zero, negative, infinite and
    // NaN rates become 60.
    framesPerSecond = a.framesPerSecond > 0.0f && std::isfinite(a.framesPerSecond) ? a.framesPerSecond : 60.0f;
    rootJoint = a.rootJoint >= 0 && a.rootJoint < j ? a.rootJoint : -1;
    jointNames.clear();
    for (int i = 0; i < j; ++i) jointNames.emplace_back(a.joints[i].name);
    frameCount = n;
    rotations.resize(size_t(n) * size_t(j));
    // Bounded by both counts: a file with fewer keys than frames times joints is not read past its
    // end.
    for (size_t i = 0; i < rotations.size() && int(i) < a.keys.count; ++i) rotations[i] = DecodeKey(a.keys[int(i)]);
    rootPositions.resize(size_t(n));
    for (int f = 0; f < n; ++f) rootPositions[size_t(f)] = a.frames[f].rootPosition;
    return true;
}

bool M3dAnimationSource::Load(std::string* error) {
    if (loaded) return true;
    std::vector<uint8_t> data;
    TFileStream file;
    // Stays in force when the open fails or the size is outside 0 to kLoaderMaxFileSize, so those
    // cases report that the file cannot be opened.
    int code = kLoadCannotOpen;
    std::unique_ptr<TAnimationData> a;
    if (file.Open(path.c_str(), smRead) == 0 && file.Opened()) {
        const int size = file.GetSize();
        if (size >= 0 && size <= kLoaderMaxFileSize) {
            data.resize(size_t(size));
            const int got = size > 0 ? file.Read(data.data(), size) : 0;
            // After a short read only the bytes that arrived are parsed.
            data.resize(got > 0 ? size_t(got) : 0);
            a = std::make_unique<TAnimationData>();
            code = TLoader::ReadAnimation(data.data(), int64_t(data.size()), path.c_str(), *a);
        }
        file.Close();
    }
    if (code == kLoadOk && (!a || !Take(*a))) code = kLoadBadFormat;
    if (code != kLoadOk) {
        const char* why = code == kLoadCannotOpen ? "cannot be opened" : "is damaged or has no frames";
        if (error) *error = "animation file '" + path + "' " + why;
        pLog->Add("M3dAnimationSource::Load error: animation file '%s' %s.", path.c_str(), why);
        return false;
    }
    loaded = true;
    return true;
}

void M3dAnimationSource::Unload() {
    rotations.clear();
    rootPositions.clear();
    jointNames.clear();
    frameCount = 0;
    loaded = false;
}

// The last frame ends the animation, so 31 frames at 30 per second last 1 second; a single frame
// lasts 0.
float M3dAnimationSource::Duration() const { return frameCount > 1 ? float(frameCount - 1) / framesPerSecond : 0.0f; }

int M3dAnimationSource::JointIndex(const char* n) const {
    for (size_t i = 0; i < jointNames.size(); ++i)
        if (jointNames[i] == n) return int(i);
    return -1;
}

// Needs frameCount of at least 1, which both callers check first. With 11 frames at 30 per second,
// 0.25 seconds gives f = 7.5, hence a = 7, b = 8 and t = 0.5; 1 second gives f = 10, where a and b
// are both 10 and t is 0.
void M3dAnimationSource::Frames(float seconds, int& a, int& b, float& t) const {
    float f = std::isfinite(seconds) ? seconds * framesPerSecond : 0.0f;
    f = std::clamp(f, 0.0f, float(frameCount - 1));
    a = int(std::floor(f));
    b = std::min(a + 1, frameCount - 1);
    t = f - float(a);
}

TQuaternion M3dAnimationSource::Sample(int joint, float seconds) const {
    const int j = int(jointNames.size());
    if (joint < 0 || joint >= j || frameCount <= 0) return TQuaternion(1.0f);
    int a, b;
    float t;
    Frames(seconds, a, b, t);
    // Rows are frames and columns joints: with 20 joints, joint 3 of frame 7 is entry 7 * 20 + 3 =
    // 143.
    const TQuaternion& p = rotations[size_t(a) * size_t(j) + size_t(joint)];
    const TQuaternion& q = rotations[size_t(b) * size_t(j) + size_t(joint)];
    if (t <= 0.0f || a == b) return p;
    return TQuaternion::Slerp(t, p, q);
}

TVector M3dAnimationSource::RootPosition(float seconds) const {
    if (frameCount <= 0) return TVector(0, 0, 0);
    int a, b;
    float t;
    Frames(seconds, a, b, t);
    const TVector& p = rootPositions[size_t(a)];
    const TVector& q = rootPositions[size_t(b)];
    return p + (q - p) * t;
}
