// The particle system and the particle effect: births per update, the full pool, the atlas
// cells, the emitters' places, drawing as points and quads, and the effect's pre-warm and colours.
#include <gtest/gtest.h>

#include <cmath>

#include "engine3d/globals/random.h"
#include "game/engine/videodevice/ekfxParticle.h"
#include "game/engine/visualObject/aVisualObjectFX.h"
#include "recording_driver.h"

namespace {

// Drives particle pools by hand, with the random generator seeded so that runs repeat, and checks
// the records, the counts and the vertices sent to the recording driver. Setup sizes the pool and
// picks points or quads; Update then takes the time and the step, ages and kills the living, and
// fills free records with new births; Render writes out the living. Live() lists indices into
// Pool(), so a particle is reached through both. The effect wraps such a system, builds it from a
// template and may run updates while it is being constructed. Tests that need a device get it
// here, with the recorder emptied first.
std::unique_ptr<CeKGLDevice> Context() {
    RecordingDriver::Get().Clear();
    return std::make_unique<CeKGLDevice>(ekglPrimaryPortDesc());
}

TEST(ParticleSystem, BirthsPerUpdate) {
    // Births are rate times elapsed, at least one when both are above 0, and at most the free
    // records. So 10 x 0.001 = 0.01 still gives 1, 10 x 0.5 gives 5, and 1000 x 1 is cut to the
    // capacity of 20. A rate or step of 0 gives none, so the minimum of one does not apply there.
    const struct {
        double rate, elapsed;
        int capacity, born;
    } cases[] = {
        {10, 0.001, 50, 1},   // however small the step, one is born
        {10, 0.5, 50, 5},
        {1000, 1.0, 20, 20},  // no more than the free records
        {3, 1.0, 50, 3},
        {0, 1.0, 50, 0},
        {10, 0.0, 50, 0},
        {10, 1.0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate * 1000 + c.elapsed);
        MorvSrand(3);
        ekglobParticleDefault s;
        s.emissionRate = c.rate;
        s.Setup(c.capacity, kParticlePoints);
        s.Update(0, c.elapsed);
        EXPECT_EQ(s.LiveCount(), c.born);
        // A record is either living or free, so the two counts add up to the capacity.
        EXPECT_EQ(s.FreeCount(), c.capacity - c.born);
    }
}

TEST(ParticleSystem, AFullPoolBirthsNothingUntilAParticleDies) {
    MorvSrand(11);
    ekglobParticleDefault s;
    // 1000 x 0.01 asks for 10 births, more than the 4 records, so the first update fills the pool.
    s.emissionRate = 1000;
    s.fadeRate[0] = s.fadeRate[1] = 0;  // live by their life alone
    s.Setup(4, kParticlePoints);
    s.Update(0, 0.01);
    ASSERT_EQ(s.LiveCount(), 4);
    // A copy, because the next update changes the records in place.
    const std::vector<ekglobParticleRecord> before = s.Pool();
    s.Update(0.01, 0.01);
    EXPECT_EQ(s.LiveCount(), 4);
    EXPECT_EQ(s.FreeCount(), 0);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(s.Pool()[i].life, before[i].life - 0.01f) << "aged, not born again: " << i;

    s.Pool()[2].life = 0;  // dies at the next update, and its record is born again at once
    s.Update(0.02, 0.01);
    EXPECT_EQ(s.LiveCount(), 4);
    // The full 1000 shows two things: deaths are handled before births within one update, and a
    // newborn is not aged by the step that bears it.
    EXPECT_FLOAT_EQ(s.Pool()[2].life, 1000.0f);
    // The live list runs in order of birth, not of record: the reused record 2 goes to the end.
    EXPECT_EQ(s.Live().back(), 2);
}

TEST(ParticleSystem, FadingAndShrinkingKill) {
    const struct {
        float fadeRate, sizeRate, life;
        bool alive;
    } cases[] = {
        {0.0f, 0.0f, 1000.0f, true},  // the built-in life outlasts any test
        {5.0f, 0.0f, 1000.0f, false},  // the fade value falls below 0
        {0.0f, -50.0f, 1000.0f, false},  // the size falls below 0
        {0.0f, 0.0f, 0.05f, true},  // the step that takes the life below 0 keeps it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fadeRate + c.sizeRate + c.life);
        MorvSrand(2);
        ekglobParticleDefault s;
        s.emissionRate = 1;
        // Both entries are set alike, here and for the rates and the life, so the random draw
        // cannot change the outcome.
        s.fadeStart[0] = s.fadeStart[1] = 0.5f;
        s.fadeRate[0] = s.fadeRate[1] = c.fadeRate;
        for (int k = 0; k < 3; ++k) s.sizeRateA[k] = s.sizeRateB[k] = c.sizeRate;
        s.life[0] = s.life[1] = c.life;
        s.Setup(1, kParticlePoints);
        s.Update(0, 0.01);
        ASSERT_EQ(s.LiveCount(), 1);
        // Births must stop first: the second update would otherwise fill the freed record at once,
        // and the count would be 1 even after a death.
        s.emissionRate = 0;
        s.Update(0.01, 0.1);
        EXPECT_EQ(s.LiveCount() == 1, c.alive);
    }
}

TEST(ParticleAtlas, FramesWrapIntoTheirCells) {
    // Columns and rows are powers of two, so 2 and 2 mean 4 x 4 = 16 cells, counted row by row.
    // Frame 17.5 wraps to 1.5, cell 1, left 1/4. With 1 and 2 there are 2 columns and 4 rows:
    // frame 5 is column 1, row 2, so left 0.5 and top 0.5.
    const struct {
        float frame;
        int columns, rows;
        float wrapped;
        int cell;
        float left, top;
    } cases[] = {
        {17.5f, 2, 2, 1.5f, 1, 0.25f, 0.0f},
        {3.0f, 2, 2, 3.0f, 3, 0.75f, 0.0f},
        {4.9f, 2, 2, 4.9f, 4, 0.0f, 0.25f},
        {16.0f, 2, 2, 0.0f, 0, 0.0f, 0.0f},
        {5.0f, 1, 2, 5.0f, 5, 0.5f, 0.5f},   // 2 columns, 4 rows
        {9.0f, 1, 2, 1.0f, 1, 0.5f, 0.0f},
        {-3.0f, 2, 2, 0.0f, 0, 0.0f, 0.0f},  // a negative frame shows the first cell
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        // A local copy, because the look-up takes the frame by reference and writes the wrapped
        // value back, fraction included.
        float frame = c.frame;
        const ekglobAtlasCell cell = ekglobAtlasLookUp(frame, c.columns, c.rows);
        EXPECT_FLOAT_EQ(frame, c.wrapped);
        EXPECT_EQ(cell.cell, c.cell);
        EXPECT_FLOAT_EQ(cell.left, c.left);
        EXPECT_FLOAT_EQ(cell.top, c.top);
        EXPECT_FLOAT_EQ(cell.right - cell.left, 1.0f / float(1 << c.columns));
        EXPECT_FLOAT_EQ(cell.bottom - cell.top, 1.0f / float(1 << c.rows));
    }
    // Without an atlas the whole texture; powers beyond the cap are taken at the cap.
    for (auto powers : {std::pair{0, 2}, std::pair{2, 0}, std::pair{-1, 3}}) {
        // One power of 0 or less is enough to switch the atlas off, even when the other is valid.
        float frame = 7;
        const ekglobAtlasCell none = ekglobAtlasLookUp(frame, powers.first, powers.second);
        EXPECT_EQ(none.cell, 0);
        EXPECT_EQ(none.left, 0); EXPECT_EQ(none.right, 1); EXPECT_EQ(none.top, 0); EXPECT_EQ(none.bottom, 1);
    }
    float huge = 1e9f;
    // A power of 40 would shift past the width of an int. The cap is 8, which gives 256 columns
    // and 256 rows, 65536 cells in all, and so the bounds below.
    const ekglobAtlasCell capped = ekglobAtlasLookUp(huge, 40, 40);
    EXPECT_GE(huge, 0.0f);
    EXPECT_LT(huge, 65536.0f);
    EXPECT_LT(capped.cell, 65536);
    EXPECT_FLOAT_EQ(capped.right - capped.left, 1.0f / 256);
}

TEST(ParticleSystem, BoxEmitterBornInThePlacedBoxWithTurnedVelocity) {
    MorvSrand(9);
    ekglobParticleBox s;
    s.emissionRate = 200;
    // Velocity 1 to 2 times speed 3 gives 3 to 6 on each axis before the turn.
    for (int k = 0; k < 3; ++k) s.positionMin[k] = 0, s.positionMax[k] = 1, s.velocityMin[k] = 1, s.velocityMax[k] = 2;
    s.speed[0] = s.speed[1] = 3;
    // A quarter turn about z (x goes to y), then a move by (10, 20, 30).
    const float placed[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1};
    std::copy(placed, placed + 16, s.placement);
    s.Setup(100, kParticlePoints);
    // 200 x 0.5 = 100 births fill the pool exactly, so the loop over the whole pool meets only
    // living records.
    s.Update(0, 0.5);
    ASSERT_EQ(s.LiveCount(), 100);
    for (const ekglobParticleRecord& p : s.Pool()) {
        // The turn sends x to y and y to -x. Position x is therefore 10 - y, from 9 to 10, and
        // position y is 20 + x, from 20 to 21. Velocity is turned but not moved: its x becomes -6
        // to -3, with no trace of the 10, 20, 30.
        EXPECT_GE(p.position[0], 9.0f); EXPECT_LE(p.position[0], 10.0f);
        EXPECT_GE(p.position[1], 20.0f); EXPECT_LE(p.position[1], 21.0f);
        EXPECT_GE(p.position[2], 30.0f); EXPECT_LE(p.position[2], 31.0f);
        EXPECT_GE(p.velocity[0], -6.0f); EXPECT_LE(p.velocity[0], -3.0f);
        EXPECT_GE(p.velocity[1], 3.0f); EXPECT_LE(p.velocity[1], 6.0f);
        EXPECT_GE(p.velocity[2], 3.0f); EXPECT_LE(p.velocity[2], 6.0f);
    }
}

TEST(ParticleSystem, SetupKeepsTheLivingInOrder) {
    MorvSrand(4);
    ekglobParticleDefault s;
    s.emissionRate = 1000;
    s.fadeRate[0] = s.fadeRate[1] = 0;
    s.Setup(6, kParticlePoints);
    s.Update(0, 0.01);
    s.Pool()[0].life = 0, s.Pool()[1].life = 0;
    // Keeps the two records freed by the next update empty, which leaves the living in records 2
    // to 5.
    s.emissionRate = 0;
    s.Update(0.01, 0.01);
    ASSERT_EQ(s.LiveCount(), 4);
    const float third = s.Pool()[2].position[0];
    // Setup packs the living to the front in their order, so record 2 becomes record 0 and the
    // fourth survivor no longer fits. An index into the pool taken before Setup does not name the
    // same particle afterwards.
    s.Setup(3, kParticlePoints);
    ASSERT_EQ(s.Capacity(), 3);
    EXPECT_FLOAT_EQ(s.Pool()[0].position[0], third);
    for (const ekglobParticleRecord& p : s.Pool()) EXPECT_EQ(p.alive, 1);
    // Growing adds records that are not alive; they wait for births.
    s.Setup(70, kParticlePoints);
    EXPECT_EQ(s.Capacity(), 70);
    EXPECT_EQ(s.Pool()[69].alive, 0);
}

TEST(ParticleSystem, DrawsPointsAndQuadsOfTheLiving) {
    auto ctx = Context();
    RecordingDriver& d = RecordingDriver::Get();
    for (int mode : {kParticlePoints, kParticleQuads}) {
        SCOPED_TRACE(mode);
        MorvSrand(6);
        ekglobParticleDefault s;
        s.emissionRate = 3;
        s.atlasColumns = s.atlasRows = 2;
        s.Setup(10, mode);
        d.Clear();
        s.Render(*ctx);
        EXPECT_TRUE(d.elements.empty()) << "nothing alive, nothing drawn";
        s.Update(0, 1.0);
        ASSERT_EQ(s.LiveCount(), 3);
        // Set by hand so that the quad pass has a frame to wrap: 17.5 in a 4 x 4 atlas becomes
        // 1.5, and the draw stores that back in the record.
        s.Pool()[s.Live()[0]].atlasFrame = 17.5f;
        d.Clear();
        s.Render(*ctx);
        // Three particles make 3 x 4 = 12 vertices as quads, or one each as points.
        const size_t vertices = mode == kParticleQuads ? 12 : 3;
        ASSERT_EQ(d.elements[tk_pprt.value].size(), vertices);
        ASSERT_EQ(d.elements[tk_rgba.value].size(), vertices);
        const ekglobParticleRecord& first = s.Pool()[s.Live()[0]];
        const std::vector<float>& colour = d.elements[tk_rgba.value][0];
        // Entry 0 of a recorded element is the vertex number, so the colour starts at entry 1 and
        // its alpha is entry 4.
        EXPECT_FLOAT_EQ(colour[1], first.colour[0] * first.fade) << "premultiplied";
        EXPECT_FLOAT_EQ(colour[4], first.fade);
        if (mode == kParticleQuads) {
            const std::vector<float>& corner = d.elements[tk_pprt.value][0];
            // The position is the centre of the quad, and the first corner lies half a size below
            // it in both x and y.
            EXPECT_FLOAT_EQ(corner[1], first.position[0] - first.size[0] / 2);
            EXPECT_FLOAT_EQ(corner[2], first.position[1] - first.size[1] / 2);
            EXPECT_FLOAT_EQ(first.atlasFrame, 1.5f);
            const std::vector<float>& uv = d.elements[tk_pabu.value][0];  // left, bottom of cell 1
            EXPECT_FLOAT_EQ(uv[1], 0.25f);
            EXPECT_FLOAT_EQ(uv[2], 0.25f);
        } else {
            EXPECT_EQ(d.elements[tk_pnor.value].size(), vertices);
        }
    }
}

TEST(ParticleEffect, TheFlameIsPreWarmedForFiftySteps) {
    auto ctx = Context();
    ekfxParticleTemplate t;
    ekfxParticleTemplate::Build(&t, 0);
    ASSERT_EQ(t.prewarmSteps, 50);
    // Seeded right before the construction, since the pre-warm already draws random numbers in the
    // constructor. The second effect needs the same seed at the same point to match.
    MorvSrand(21);
    ekfxParticle flame(t, nullptr);
    EXPECT_EQ(flame.prewarmed, 50);
    // The same fifty steps by hand give the same particles.
    MorvSrand(21);
    // The same template with the pre-warm switched off, so the loop below can make those steps
    // itself, each with the time i x step.
    ekfxParticle cold([&] {
        ekfxParticleTemplate c = t;
        c.prewarmSteps = 0;
        return c;
    }(), nullptr);
    for (int i = 0; i < 50; ++i) cold.system->Update(i * double(t.prewarmStep), t.prewarmStep);
    // Without this check, two empty systems would pass as equal.
    EXPECT_GT(flame.system->LiveCount(), 0);
    EXPECT_EQ(flame.system->LiveCount(), cold.system->LiveCount());
    EXPECT_EQ(flame.system->Pool()[0].position[0], cold.system->Pool()[0].position[0]);
    t.ReleaseData();
}

TEST(ParticleEffect, NoCapacityNoBirthsAndColoursForTheNewBorn) {
    auto ctx = Context();
    ekfxParticleTemplate t;
    t.capacity = 0;
    t.emissionRate = 100;
    ekfxParticle empty(t, nullptr);
    // The rate asks for 100 x 0.5 = 50 births each time, but with no records none can happen.
    // Drawing the empty effect must simply return.
    for (int i = 0; i < 5; ++i) empty.Update(float(i), 0.5f);
    EXPECT_EQ(empty.system->LiveCount(), 0);
    empty.Render(*ctx);

    t.capacity = 10;
    t.emissionRate = 1;
    t.colourA = t.colourB = ekfxVec3f{1, 0, 0};
    // No fading, so the first particle is still there to compare after the second update.
    t.fadeRate = {0, 0};
    ekfxParticle effect(t, nullptr);
    effect.Update(0, 1.0f);
    ASSERT_EQ(effect.system->LiveCount(), 1);
    const float green[4] = {0, 1, 0, 1};
    // New colours apply to later births only. At rate 1 and step 1 each update bears one particle:
    // the first stays red and the second is green. Both ends are green, so a mix of them is green
    // too.
    effect.SetColors(green, green);
    effect.Update(1, 1.0f);
    ASSERT_EQ(effect.system->LiveCount(), 2);
    const ekglobParticleRecord& old = effect.system->Pool()[effect.system->Live()[0]];
    const ekglobParticleRecord& young = effect.system->Pool()[effect.system->Live()[1]];
    EXPECT_EQ(old.colour[0], 1.0f);
    EXPECT_EQ(young.colour[0], 0.0f);
    EXPECT_EQ(young.colour[1], 1.0f);
    RecordingDriver::Get().Clear();
    effect.Render(*ctx);
    ASSERT_EQ(RecordingDriver::Get().draws.size(), 1u);
    EXPECT_EQ(RecordingDriver::Get().draws[0].primitive, tk_poin);
    EXPECT_EQ(RecordingDriver::Get().draws[0].blendMode, t.stateWord);
    t.ReleaseData();
}

TEST(ParticleEffect, TheFactoryBuildsItWhenTheParticleLevelAllows) {
    auto ctx = Context();
    int32_t* q = aVisualObject3DBase::GetGlobalParams();
    // The level lives in a global array shared with other tests, so the old value is put back at
    // the end.
    const int32_t kept = q[kRqParticles];
    aVisObjFXParams params(kFxParticles);
    const float placed[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
    for (int level : {0, 1, 2}) {
        q[kRqParticles] = level;
        std::unique_ptr<aVisObjFXHandler> built = params.CreateEffect(placed);
        // The cast gives null for a null pointer as well as for another type of effect, so level 0
        // passes either way.
        auto* effect = dynamic_cast<ekfxParticle*>(built.get());
        EXPECT_EQ(effect != nullptr, level >= 1) << level;
        // Element 12 is the x of the translation, 5 in the matrix handed to the factory, which
        // shows that the placement reaches the system.
        if (effect) { EXPECT_EQ(effect->system->placement[12], 5.0f); }
    }
    q[kRqParticles] = kept;
}

}  // namespace
