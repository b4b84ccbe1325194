// One frame of the game's 3D layer with eight characters: each walks through a room of 20,000
// triangles with 200 colliders (its command agent and mover, one sphere sweep against the
// room's mesh and colliders), and each is a skinned model of 43 bones posed by two blended
// animation channels. Beside it, the plain walk: the same eight spheres tested against every
// triangle of the room. The frame's target is under 1 ms on one core.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine3d/dynamics/collision.h"
#include "engine3d/dynamics/collisionspace.h"
#include "engine3d/globals/random.h"
#include "engine3d/model/frame.h"
#include "engine3d/model/mesh.h"
#include "bench/common/floor_room.h"
#include "game/engine/3d/W3d.h"
#include "game/engine/3d/character/M3dCharacterBody.h"
#include "game/engine/3d/character/M3dCollider.h"
#include "game/engine/3d/model/M3dModel.h"
#include "game/engine/3d/model/M3dSource.h"
#include "platform/kernel/path.h"
#include "tests/engine3d/loader/loader_files.h"

namespace {

// Measures a frame of eight walking, animated characters and, for comparison, a brute-force sphere
// test against the whole room. Both benchmarks share one world, built on first use: it writes a
// model and two animations to a temporary folder, fills the collision space, registers the
// characters and starts their animations. The frame benchmark moves the characters, and the
// reference reads whatever positions they have reached by then.
constexpr int kGrid = 100;        // 2 x 100 x 100 = 20,000 floor triangles
constexpr float kCell = 40.0f;    // scene units between grid lines
constexpr int kColliders = 200;
constexpr int kCharacters = 8;
// Figure and Swing both loop to this count and build the same "bone%02d" names, so the animations
// fit the model only while the two stay in step.
constexpr int kBones = 43;
constexpr int kVerticesPerBone = 30;

using loadertest::Bytes;

// A figure of 43 bones in a chain, each with a mesh of 30 vertices bound to it.
std::string Figure() {
    Bytes f;
    f.Raw("modelPCK").Raw("SKE0").I32(kBones).Zero(28);
    for (int b = 0; b < kBones; ++b) {
        char name[16];
        std::snprintf(name, sizeof name, "bone%02d", b);
        // The parent index is b - 1, so bone 0 gets -1 as the root and bone 42 hangs from bone 41.
        f.Name(name, 16).I32(b - 1).I32(0).Matrix(0, b ? 4.0f : 0.0f, 0).Matrix();
    }
    f.Raw("OBS0").I32(kBones);
    for (int b = 0; b < kBones; ++b) {
        char name[16];
        std::snprintf(name, sizeof name, "bone%02d", b);
        loadertest::MeshLayout m;
        m.vertices = kVerticesPerBone;
        m.surfaces[0] = {-1, 0, 1, 0, kVerticesPerBone};
        f.Append(loadertest::Entry("OBJ0", name, loadertest::MeshRecord(m)));
    }
    return f.s;
}

// Thirty frames of every bone swinging about one axis.
std::string Swing(const char* name, const TVector& axis, float amplitude) {
    Bytes a;
    a.Raw("ANI0").Zero(4).Name(name, 16).I32(0).F32(30.0f).I32(30).I32(kBones).I32(0).I32(0).I32(0).Zero(16);
    for (int b = 0; b < kBones; ++b) {
        char n[16];
        std::snprintf(n, sizeof n, "bone%02d", b);
        // Links run forward here, unlike in Figure: bone 41 names 42, and bone 42 ends the chain
        // with -1.
        a.Name(n, 16).I32(b + 1 < kBones ? b + 1 : -1);
    }
    for (int f = 0; f < 30; ++f) {
        a.Vector(0, 0, 0).Vector(0, 0, 0);
        TQuaternion q;
        // The angle follows a sine of the frame number. With amplitude 0.6, frame 0 gives 0 and
        // frame 8 gives 0.6 * sin(1.6), about 0.6 radians. A full cycle takes about 31.4 frames,
        // slightly more than the 30 written.
        q.FromAngleAxis(amplitude * std::sin(float(f) * 0.2f), axis);
        uint8_t key[6];
        M3dEncodeKey(q, key);
        // The key is encoded once per frame and repeated for every bone, 43 * 6 = 258 bytes.
        for (int b = 0; b < kBones; ++b)
            for (uint8_t k : key) a.U8(k);
    }
    return a.s;
}

void Write(const std::filesystem::path& p, const std::string& bytes) {
    FILE* f = std::fopen(p.string().c_str(), "wb");
    if (!f) return;
    // The length comes from the string, not from a terminator, because the records contain zero
    // bytes.
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

struct World {
    // The order matters: the files exist and the game folder points at them before the tables name
    // them, and the tables are set before any character is looked up.
    World() {
        // The process id keeps two runs at the same time out of each other's folder, which the
        // destructor deletes.
        folder = std::filesystem::temp_directory_path() / ("w3d-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        platform::SetGameFolder(folder.string());
        Write(folder / "figure.a3m", Figure());
        Write(folder / "walk.a3a", Swing("walk", TVector(1, 0, 0), 0.6f));
        Write(folder / "wave.a3a", Swing("wave", TVector(0, 0, 1), 0.9f));

        // A gently uneven floor under the whole room.
        room = benchroom::MakeFloorRoom(kGrid, kCell, 2.0f, &mesh);
        TCollisionSpace* space = pCollisionDirector->AddSpace(1);
        pCollisionDirector->SetCurrentSpace(1);
        space->AddMesh(pCollisionMng->CreateMeshCollision(room, 16), -1);
        // A fixed seed before the first draw gives every run the same collider layout, so timings
        // stay comparable.
        MorvSrand(3);
        for (int k = 0; k < kColliders; ++k) {
            const float x = fRandomf(kGrid * kCell), z = fRandomf(kGrid * kCell);
            // Odd k makes a sphere and even k the other shape, 100 of each, with ids 60000 to
            // 60199.
            colliders.AddCollider(k % 2 ? M3dCollider::Sphere(60000 + k, x, 40, z, 30, 0)
                                        : std::make_unique<M3dCollider>(60000 + k, x, 40, z, 60, 80, 60, 15, 0),
                                  "benchcollider");
        }

        std::vector<W3dSourceRow> sources = {{kW3dSourceBase + 1, kW3dKindModel, "figure.a3m"},
                                             {kW3dSourceBase + 2, kW3dKindAnimation, "walk.a3a"},
                                             {kW3dSourceBase + 3, kW3dKindAnimation, "wave.a3a"}};
        std::vector<W3dInstanceRow> instances;
        for (int c = 0; c < kCharacters; ++c) instances.push_back({kW3dInstanceBase + 1 + c, kW3dKindCharacter, kW3dSourceBase + 1, "walker"});
        W3dSetTables(sources, instances);
        for (int c = 0; c < kCharacters; ++c) {
            M3dCharacter* ch = W3dGetCharacter(kW3dInstanceBase + 1 + c);
            M3dCharacterBody* body = M3dBodyOf(ch, 5001 + c);
            // Starting points lie 450 apart along x, from 200 to 3350, inside the room's 4000
            // units.
            body->mover.SetPosition(200.0f + 450.0f * float(c), 0, 200.0f);
            for (int layer = 0; layer < 2; ++layer) {
                // Layer 0 takes the walk source (base + 2) and layer 1 the wave source (base + 3),
                // in the order of the source table.
                body->mover.channels[layer].SetSource(kW3dSourceBase + 2 + layer);
                M3dAnimationRecord r;
                r.item[0] = -1;
                body->mover.PlayAnimation(layer, r);
            }
            body->mover.layerWeights[1] = 0.5f;
            bodies.push_back(body);
        }
    }
    // The default tables go back in before the folder that the bench tables refer to is removed.
    // The error_code overload keeps a failed delete from throwing out of the destructor.
    ~World() {
        W3dSetTables(W3dDefaultSources(), W3dDefaultInstances());
        platform::SetGameFolder("");
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    // Keeps every character walking: a new far target whenever one arrives.
    void Steer() {
        for (size_t c = 0; c < bodies.size(); ++c)
            if (!bodies[c]->agent.IsBusy()) {
                // The target is the far end from the current half: from z = 200 a character heads
                // for 3800, and from there back to 200.
                const float z = bodies[c]->mover.position[2] < 2000 ? 3800.0f : 200.0f;
                bodies[c]->agent.AddWalk(200.0f + 450.0f * float(c) + 30.0f, 0, z, 0);
            }
    }

    std::filesystem::path folder;
    TMesh* mesh = nullptr;
    TFrame* room = nullptr;
    M3dCollisionSpace colliders;
    std::vector<M3dCharacterBody*> bodies;
};

// Both benchmarks call this before their timed loop, so construction is not measured. The world
// outlives each call, so positions carry over from one run to the next.
World& TheWorld() {
    static World w;
    return w;
}

void BM_CharacterFrame(benchmark::State& state) {
    World& w = TheWorld();
    double walked = 0;
    for (auto _ : state) {
        w.Steer();
        const float z = w.bodies[0]->mover.position[2];
        W3dUpdate(16);
        // Only the first character's z travel is summed, as an absolute value, so that walking
        // back does not cancel walking out.
        walked += std::fabs(w.bodies[0]->mover.position[2] - z);
    }
    state.counters["target_ms"] = 1.0;
    state.counters["units_per_frame"] = walked / double(state.iterations());
    // 8 * 43 * 30 = 10,320 vertices.
    state.counters["skinned_vertices"] = double(kCharacters * kBones * kVerticesPerBone);
    state.counters["triangles"] = 2.0 * kGrid * kGrid;
    state.counters["characters"] = kCharacters;
}
// Times print in microseconds, so the 1 ms target reads as 1000.
BENCHMARK(BM_CharacterFrame)->Unit(benchmark::kMicrosecond);

// The plain walk: every character's sphere against every triangle of the room.
void BM_PlainWalkReference(benchmark::State& state) {
    World& w = TheWorld();
    const TMesh* m = w.mesh;
    for (auto _ : state) {
        int touching = 0;
        for (const M3dCharacterBody* b : w.bodies) {
            // The centre is raised by one radius, so the sphere rests on the mover's position
            // instead of being cut in half by the floor.
            const TVector centre(b->mover.position[0], b->mover.position[1] + M3dMover::kRadius, b->mover.position[2]);
            // Nothing is skipped: eight characters times 20,000 triangles make 160,000 tests per
            // iteration.
            for (int f = 0; f < m->faceCount; ++f) {
                const TFace& t = m->faces[f];
                const TVector p = ClosestPointOnTriangle(centre, m->vertices[t.a].position, m->vertices[t.b].position,
                                                         m->vertices[t.c].position);
                // Comparing with the squared radius avoids a square root; a triangle exactly one
                // radius away does not count.
                touching += (p - centre).Slength() < M3dMover::kRadius * M3dMover::kRadius ? 1 : 0;
            }
        }
        // Without a use of the count the compiler could drop the loops being timed.
        benchmark::DoNotOptimize(touching);
    }
    state.counters["target_ms"] = 1.0;
}
BENCHMARK(BM_PlainWalkReference)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
