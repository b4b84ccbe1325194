// Small helpers of the character layer: ray queries bound to one collision space, the world
// position of a character's bone, the table of fast random floats, and pushes that move
// characters aside in the next character step.
#pragma once

#include <cstdint>
#include <vector>

#include "engine3d/globals/math.h"

class TCollider;
class TCollisionSpace;
class TMeshCollisionInstance;
class M3dCharacter;

struct CollisionWrapHit {
    TVector point = TVector(0, 0, 0, 1);
    TVector normal = TVector(0, 1, 0, 1);
    float distance = 0.0f;
    TCollider* collider = nullptr;      // null for a mesh
    TMeshCollisionInstance* mesh = nullptr;
    int32_t colliderFlags = 0;
    int32_t ownerId = 0;
};

class CollisionWrap {
public:
    // Binds the queries to a space; false when it is absent.
    bool SetSpace(TCollisionSpace* space);
    // The space of that id in the collision director.
    bool SetSpace(int id);
    // The ray from start along direction (normalised here) for length units; flags pick
    // meshes (1) and colliders (2), 0 both. The hit list holds the nearest hit; the count.
    int RayCollision(const TVector& start, const TVector& direction, float length, int flags);

    TCollisionSpace* space = nullptr;
    std::vector<CollisionWrapHit> hits;
};

class aUtility {
public:
    // The world position (x, y, z, 1) of a bone of a character instance; the character's own
    // position for a bone it does not have.
    static void GetBonePosition(float out[4], const M3dCharacter* character, int bone);
};

class Fastrnd {
public:
    static constexpr int kSize = 255;
    // Fills the table with random floats 0..1 from the engine's generator.
    static void Fill();
    static float Get(int i) { return table[((i % kSize) + kSize) % kSize]; }
    static inline float table[kSize] = {};
};

class TCollisionMover {
public:
    struct Push {
        TVector position;
        float strength;  // units per second at the centre, none at the radius
        float radius;
    };
    // A push the character steps of this frame apply; the frame's end clears them.
    static void AddPush(const TVector& position, float strength, float radius);
    // How far the pushes move a character standing at a point in seconds (horizontal only).
    static TVector Displacement(const TVector& at, float seconds);
    static void EndFrame(float seconds);
    static inline std::vector<Push> pushes;
};
