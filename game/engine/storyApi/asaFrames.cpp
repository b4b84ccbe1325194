// Story operations on engine frames: attach frames to each other, place a frame, move one in a
// straight line over a time, and link a frame to an object whose 3D instance then follows it.
// A space's frame callback calls FrameLinkUpdate every frame while moves or links exist.
#include <cmath>
#include <vector>

#include "engine3d/model/frame.h"
#include "engine3d/system/timer.h"
#include "game/engine/3d/W3d.h"
#include "game/engine/3d/model/M3dInstance.h"
#include "game/engine/base/aErr.h"
#include "game/engine/storyApi/aStoryApi.h"

namespace {

// One running straight move. direction has unit length, speed is distance per second, and
// travelled grows from 0 to distance, at which point the record is removed. The frame is not
// owned.
struct FrameMove {
    TVector direction;
    float distance = 0;
    float speed = 0;
    float travelled = 0;
    TVector start, end;
    float elapsed = 0;
    float duration = 0;
    float further = 0;
    TFrame* frame = nullptr;
};

// Ties a frame to an object id instead of an instance pointer, so the instance is looked up anew
// on each update and may come into being after the link.
struct FrameLinkRecord {
    int objectId = 0;
    int index = 0;
    TFrame* frame = nullptr;
};

// Both lists hold bare frame pointers, so FrameLinkForget has to run before a recorded frame is
// freed.
std::vector<FrameMove> gMoves;
std::vector<FrameLinkRecord> gLinks;

TFrame* Find(const char* name) {
    if (!pFrameMng || !name) return nullptr;
    return pFrameMng->FrameFind(pFrameMng->root, name, 1, 0);
}

// The result 1 is the operations' shared code for a missing frame, which lets them return this
// call directly.
int NotFound(const char* operation, const char* name) {
    aErr::Format2("aStoryApi::%s('%s') unable to find frame.", operation, name ? name : "");
    return 1;
}

void Place(TFrame* frame, const TVector& p) {
    frame->SetPos(p);
    if (W3dRenderEntry* e = W3dFindRenderEntry(frame)) e->flags |= 1;
}

TVector Vec(const aVarVec4& v) { return TVector(v.x, v.y, v.z, v.w); }

}  // namespace

// Drops the moves and links of the given frame and of the frames below it. It climbs from each
// recorded frame through its parents, so the tree must still be intact when this is called.
void FrameLinkForget(const TFrame* tree) {
    if (!tree) return;
    const auto inside = [tree](const TFrame* f) {
        for (; f; f = f->parent)
            if (f == tree) return true;
        return false;
    };
    std::erase_if(gMoves, [&](const FrameMove& m) { return inside(m.frame); });
    std::erase_if(gLinks, [&](const FrameLinkRecord& l) { return inside(l.frame); });
}

void FrameLinkFreeAll() {
    // Swapping with an empty vector also gives the storage back, whereas the clear in
    // FrameLinkInit may keep it for reuse.
    std::vector<FrameMove>().swap(gMoves);
    std::vector<FrameLinkRecord>().swap(gLinks);
}

namespace asa {

void FrameLinkInit() {
    gMoves.clear();
    gLinks.clear();
}

int FrameLink(const char* frameName, int objectId, int index) {
    TFrame* frame = Find(frameName);
    if (!frame) return NotFound("FrameLink", frameName);
    // Duplicates are not filtered: when two links name the same object, the later one is applied
    // last and its frame wins.
    gLinks.push_back(FrameLinkRecord{objectId, index, frame});
    aErr::Format2("aStoryApi::FrameLink('%s',index %d) ok", frameName, index);
    return 0;
}

int FrameLink(const char* parentName, const char* childName) {
    TFrame* parent = Find(parentName);
    if (!parent) return NotFound("FrameLink", parentName);
    TFrame* child = Find(childName);
    if (!child) {
        NotFound("FrameLink", childName);
        // 2 tells the caller that the child is missing, 1 that the parent is.
        return 2;
    }
    parent->AddChild(child);
    return 0;
}

int FrameSetPos(const char* frameName, float x, float y, float z, float w) {
    TFrame* frame = Find(frameName);
    if (!frame) return NotFound("FrameSetPos", frameName);
    Place(frame, TVector(x, y, z, w));
    return 0;
}

int FrameAccMove(const char* frameName, float sx, float sy, float sz, float sw, float ex, float ey, float ez, float ew,
                 float seconds, float further) {
    const aVarVec4 start{sx, sy, sz, sw}, end{ex, ey, ez, ew};
    TFrame* frame = Find(frameName);
    if (!frame) return NotFound("FrameAccMove", frameName);
    // A frame can have one move at a time, as two would both add their steps to its position. This
    // test precedes the immediate placement below, so a zero-time call cannot interrupt a running
    // move either.
    for (const FrameMove& m : gMoves)
        if (m.frame == frame) return 2;
    const float dx = end.x - start.x, dy = end.y - start.y, dz = end.z - start.z;
    const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    // A move without time or without way would have no finite speed or direction: the frame is
    // put at the end at once.
    if (!(seconds > 0) || distance == 0) {
        Place(frame, Vec(end));
        return 0;
    }
    FrameMove m;
    // From (0, 0, 0) to (3, 0, 4) in 2 seconds the distance is 5, the direction (0.6, 0, 0.8) and
    // the speed 2.5.
    m.direction = TVector(dx / distance, dy / distance, dz / distance, 0);
    m.distance = distance;
    m.speed = distance / seconds;
    m.start = Vec(start);
    m.end = Vec(end);
    m.duration = seconds;
    m.further = further;
    m.frame = frame;
    gMoves.push_back(m);
    Place(frame, m.start);
    return 0;
}

M3dInstance* FrameLinkUpdate() {
    const float delta = pTimer ? pTimer->delta : 0.0f;
    for (size_t i = 0; i < gMoves.size();) {
        FrameMove& m = gMoves[i];
        m.elapsed += delta;
        float step = delta * m.speed;
        // The last step is cut to the way that is left, so a long frame time cannot overshoot.
        // With distance 5, speed 2.5 and delta 0.75 the steps are 1.875, 1.875 and then 1.25.
        if (m.travelled + step >= m.distance) {
            step = m.distance - m.travelled;
            m.travelled = m.distance;
        } else {
            m.travelled += step;
        }
        // The step is added to the frame's present position, not computed from the start, so a
        // FrameSetPos during the move shifts the rest of the path.
        const TVector at = m.frame->local.GetRow(3);
        Place(m.frame, TVector(at.x + m.direction.x * step, at.y + m.direction.y * step, at.z + m.direction.z * step, at.w));
        if (m.travelled < m.distance) {
            ++i;
            continue;
        }
        // Arrived: the last move takes its place and is handled next.
        gMoves[i] = gMoves.back();
        // The index stays as it is, because this slot now holds a move that has not been advanced
        // yet. The reference m must not be used after this.
        gMoves.pop_back();
    }
    M3dInstance* last = nullptr;
    for (const FrameLinkRecord& link : gLinks) {
        M3dInstance* instance = GetInstance(link.objectId);
        // An object without an instance is passed over and its link is kept for later updates.
        if (!instance) continue;
        instance->world = link.frame->world;
        instance->matrixClean = 1;
        last = instance;
    }
    // The instance of the last link that had one, or null when none did.
    return last;
}

}  // namespace asa
