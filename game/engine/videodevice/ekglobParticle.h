// The particle system of the effects: a fixed pool of particles born from an emitter at a given
// rate, moving under a constant acceleration, fading, growing and dying, drawn as camera-facing
// textured quads or as points through one dynamic vertex buffer. Random values come from the
// program's one 15-bit generator (MorvRand), so a seeded run repeats exactly.
#pragma once

#include <cstdint>
#include <vector>

#include "game/engine/videodevice/ekglVertexBuffer.h"

class CeKGLDevice;

struct ekglobParticleRecord {
    uint8_t alive = 0;
    float position[3] = {0, 0, 0};
    float velocity[3] = {0, 0, 0};
    float colour[3] = {0, 0, 0};
    float size[3] = {0, 0, 0};  // x and y are drawn
    float sizeRate[3] = {0, 0, 0};
    float fourth[3] = {0, 0, 0};  // always zero; the points' normal channel
    float fade = 0;               // also the alpha
    float fadeRate = 0;
    float further = 0;            // carried, not simulated
    float life = 0;               // seconds
    float atlasFrame = 0;
    float atlasRate = 0;
};

inline constexpr int kParticleQuads = 0, kParticlePoints = 1;
// Atlas powers above this are taken as this: 256 x 256 cells at most.
inline constexpr int kParticleAtlasPowerMax = 8;

// The atlas texture rectangle of a frame: the frame wraps into [0, cells) (stored back), the
// cell is its integer part, read row by row. Without an atlas (a power 0) the whole texture.
struct ekglobAtlasCell {
    int cell = 0;
    float left = 0, right = 1, top = 0, bottom = 1;
};
ekglobAtlasCell ekglobAtlasLookUp(float& frame, int columnPower, int rowPower);

class ekglobParticle {
public:
    ekglobParticle();
    virtual ~ekglobParticle() = default;
    ekglobParticle(const ekglobParticle&) = delete;
    ekglobParticle& operator=(const ekglobParticle&) = delete;

    // Gives birth to a particle (the base draws colour, size, fades, life, atlas values, then a
    // place and a velocity around the origin).
    virtual void Emit(ekglobParticleRecord& p, double time, double elapsed);
    // A per-particle hook before each move; empty here.
    virtual void Step(ekglobParticleRecord&, double, double) {}

    // Sizes the pool to n records (the living ones kept, in order, as far as they fit) and the
    // vertex buffer for draw mode m.
    void Setup(int n, int m);
    // Moves, ages and kills the particles, then gives birth to at least one (when the rate is
    // above 0 and a record is free).
    void Update(double time, double elapsed);
    void Render(CeKGLDevice& ctx);

    int Capacity() const { return int(pool.size()); }
    int LiveCount() const { return liveCount; }
    int FreeCount() const { return freeCount; }
    const std::vector<ekglobParticleRecord>& Pool() const { return pool; }
    std::vector<ekglobParticleRecord>& Pool() { return pool; }
    const std::vector<int32_t>& Live() const { return live; }

    int32_t drawMode = kParticlePoints;
    double emissionRate = 0;
    uint8_t premultiply = 1;
    int32_t atlasColumns = 0, atlasRows = 0;  // powers of two; 0: no atlas
    ekglVertexBuffer port;
    float colourA[3] = {0, 0, 0}, colourB[3] = {0, 0, 0};
    float fadeStart[2] = {0.1f, 1.0f};
    float fadeRate[2] = {0.1f, 0.1f};
    float further[2] = {0, 0};
    float life[2] = {1000.0f, 1000.0f};
    float sizeA[3] = {0.1f, 0.1f, 0.1f}, sizeB[3] = {1, 1, 1};
    float sizeRateA[3] = {0, 0, 0}, sizeRateB[3] = {0, 0, 0};
    float atlasRate[2] = {0, 0};
    float placement[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float acceleration[3] = {0, 0, 0};

protected:
    // A place and a velocity around the world origin.
    static void DrawPlaceAndVelocity(ekglobParticleRecord& p);

private:
    void RenderQuads(CeKGLDevice& ctx);
    void RenderPoints(CeKGLDevice& ctx);
    void Colour(const ekglobParticleRecord& p, float out[4]) const;

    std::vector<ekglobParticleRecord> pool;
    int32_t liveCount = 0, freeCount = 0;
    std::vector<int32_t> live, free;
    std::vector<float> centres, corners, colours;
    // Scratch of the quads kept from frame to frame: their corners and each corner's particle.
    std::vector<float> quad;
    std::vector<uint32_t> cornerParticle;
    std::vector<ekglobAtlasCell> cells;
    ekglMeshArrays described;  // what Setup asked for
};

// Places and velocities drawn again after the base values.
class ekglobParticleDefault : public ekglobParticle {
public:
    void Emit(ekglobParticleRecord& p, double time, double elapsed) override;
};

// Places and velocities drawn from boxes in the placement's space; the velocity turns with the
// placement and is scaled by a drawn speed factor.
class ekglobParticleBox : public ekglobParticle {
public:
    void Emit(ekglobParticleRecord& p, double time, double elapsed) override;
    float positionMin[3] = {0, 0, 0}, positionMax[3] = {0, 0, 0};
    float velocityMin[3] = {0, 0, 0}, velocityMax[3] = {0, 0, 0};
    float speed[2] = {1, 1};
};
