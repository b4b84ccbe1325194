/*
 * Answers ray queries against one bound collision space, finds a bone's world position, fills the
 * random table and turns queued pushes into sideways movement. RayCollision needs SetSpace first
 * and keeps its result in the hit list until the next query. Pushes are shared by all movers:
 * AddPush collects them, Displacement sums them for a point, and EndFrame drops them.
 */
#include "game/engine/3d/character/CollisionWrap.h"

#include <cmath>

#include "engine3d/dynamics/collisionspace.h"
#include "engine3d/globals/random.h"
#include "game/engine/3d/model/M3dModel.h"

bool CollisionWrap::SetSpace(TCollisionSpace* s) {
    space = s;
    return s != nullptr;
}

bool CollisionWrap::SetSpace(int id) { return SetSpace(pCollisionDirector->FindSpace(id)); }

int CollisionWrap::RayCollision(const TVector& start, const TVector& direction, float length, int flags) {
    // Cleared before the checks, so a refused or missed query leaves no hit from an earlier one.
    hits.clear();
    TVector d = direction;
    // The negated comparisons also refuse NaN, which would pass a plain "<= 0" test.
    if (!space || !(d.Slength() > 0.0f) || !std::isfinite(d.Slength()) || !(length > 0.0f)) return 0;
    d.Normalize();
    TCollisionHit hit;
    if (!space->RayCollision(start, d, length, flags ? flags : kQueryAll, hit)) return 0;
    CollisionWrapHit h;
    h.point = hit.point, h.normal = hit.normal, h.distance = hit.distance;
    h.collider = hit.collider, h.mesh = hit.mesh;
    h.colliderFlags = hit.collider ? hit.collider->flags : hit.flags;
    h.ownerId = hit.collider ? hit.collider->id : hit.ownerId;
    hits.push_back(h);
    return 1;
}

void aUtility::GetBonePosition(float out[4], const M3dCharacter* c, int bone) {
    out[0] = out[1] = out[2] = 0.0f, out[3] = 1.0f;
    if (!c) return;
    TVector p(0, 0, 0);
    // An index outside the bone list keeps the local origin, which the world matrix turns into the
    // character's own position.
    if (bone >= 0 && size_t(bone) < c->bones.size()) p = c->bones[size_t(bone)].matrix.GetRow(3);
    const TMatrix world = c->matrixClean ? c->world : c->PlacementMatrix();
    const TVector w = world.VectorTransform(TVector(p.x, p.y, p.z));
    out[0] = w.x, out[1] = w.y, out[2] = w.z;
}

void Fastrnd::Fill() {
    for (float& f : table) f = float(MorvRand()) / 32767.0f;
}

void TCollisionMover::AddPush(const TVector& position, float strength, float radius) {
    if (!std::isfinite(strength) || !(radius > 0.0f)) return;
    pushes.push_back({position, strength, radius});
}

TVector TCollisionMover::Displacement(const TVector& at, float seconds) {
    TVector total(0, 0, 0);
    for (const Push& p : pushes) {
        TVector away(at.x - p.position.x, 0, at.z - p.position.z);
        const float d = away.Length();
        if (d >= p.radius || d <= 1e-4f) continue;  // out of reach, or no way to tell which side
        away *= 1.0f / d;
        // The push fades linearly: strength 2, radius 4, distance 1 and 0.5 seconds give 2 * 0.75
        // * 0.5 = 0.75 units.
        total += away * (p.strength * (1.0f - d / p.radius) * seconds);
    }
    return total;
}

void TCollisionMover::EndFrame(float) { pushes.clear(); }
