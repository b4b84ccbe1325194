// The effect parameter record and the particle template: defaults by kind and variant, and the
// saved forms, byte for byte, with their damaged cases.
#include <gtest/gtest.h>

#include <cstring>

#include "game/engine/3d/xStream.h"
#include "game/engine/videodevice/ekfxTemplates.h"

namespace {

// Copies the four bytes, because many fields of the saved forms lie at offsets such as 150 that
// are not aligned for a float. The caller must see to it that at + 4 stays within the bytes.
float F32At(const std::vector<uint8_t>& b, size_t at) {
    float f;
    std::memcpy(&f, &b[at], 4);  // the test machine is little-endian, as the format
    return f;
}
int32_t I32At(const std::vector<uint8_t>& b, size_t at) {
    int32_t v;
    std::memcpy(&v, &b[at], 4);
    return v;
}

}  // namespace

TEST(EffectRecord, DefaultsTakeTheModeFromTheKind) {
    // Kinds 6, 7 and 8 each have their own light mode; 9 and 0 stand for the kinds that fall back
    // to a point light.
    const std::pair<int, int> cases[] = {{6, kLightPoint}, {7, kLightDirectional}, {8, kLightSpot}, {9, kLightPoint}, {0, kLightPoint}};
    for (auto [kind, mode] : cases) {
        aVisObjFXRecord r;
        // Each value differs from its default, so the checks below pass only if SetDefaults writes
        // the field.
        r.mode = 5, r.light = 0, r.range = 3;
        EXPECT_EQ(aVisObjFXRecord::SetDefaults(&r, kind), &r);
        EXPECT_EQ(r.mode, mode) << kind;
        EXPECT_EQ(r.light, 1);
        EXPECT_EQ(r.listed, 0);
        EXPECT_EQ(r.range, -1.0f);
        EXPECT_EQ(r.gridX, 8);
        EXPECT_EQ(r.gridY, 8);
    }
}

TEST(EffectRecord, SavedFieldByFieldInNinetyTwoBytesAndReadBack) {
    aVisObjFXRecord r;
    r.listed = 1;
    r.colour1[2] = 0.25f;
    r.colour3[3] = 0.5f;
    r.attenuation[1] = 0.01f;
    r.range = 120;
    r.scale[2] = 7;
    r.mode = kLightSpot;
    r.gridY = 3;
    xMemoryStream out;
    ASSERT_TRUE(r.Write(out));
    const std::vector<uint8_t>& b = out.bytes;
    ASSERT_EQ(b.size(), 92u);
    EXPECT_EQ(b[0], 1);
    EXPECT_EQ(b[1], 1);
    // The offsets follow from the field sizes: colours of 16 bytes start at 4, 20 and 36, the
    // attenuation at 52, the range at 64, the scale at 68 and three integers at 80, which ends the
    // record at 92. Component 2 of the first colour is therefore at 4 + 8.
    EXPECT_EQ(F32At(b, 4 + 8), 0.25f);
    EXPECT_EQ(F32At(b, 36 + 12), 0.5f);
    EXPECT_EQ(F32At(b, 56), 0.01f);
    EXPECT_EQ(F32At(b, 64), 120.0f);
    EXPECT_EQ(F32At(b, 76), 7.0f);
    EXPECT_EQ(I32At(b, 80), kLightSpot);
    EXPECT_EQ(I32At(b, 88), 3);

    xMemoryStream in(b.data(), b.size());
    aVisObjFXRecord back;
    // The target starts with the defaults of another kind, so that equality afterwards can only
    // come from Read.
    aVisObjFXRecord::SetDefaults(&back, 7);
    ASSERT_TRUE(back.Read(in));
    // Compares the whole object as bytes, so a field left out of Write or Read shows even if no
    // line above names it.
    EXPECT_EQ(std::memcmp(&back, &r, sizeof r), 0);

    // One byte less than the 92 of a full record.
    xMemoryStream shortIn(b.data(), 91);
    aVisObjFXRecord untouched;
    EXPECT_FALSE(untouched.Read(shortIn));
    EXPECT_EQ(untouched.range, -1.0f) << "a failed read leaves the record as it was";
}

TEST(ParticleTemplate, BuiltInVariants) {
    ekfxParticleTemplate t;
    ekfxParticleTemplate::Build(&t, 0);
    EXPECT_STREQ(t.name.Text(), "particle_Flame");
    EXPECT_EQ(t.emitterKind, 1);
    EXPECT_EQ(t.drawMode, 0);
    // The rate is held as a double, so it equals 0.3 exactly; a value that had passed through a
    // float would not.
    EXPECT_EQ(t.emissionRate, 0.3);
    EXPECT_EQ(t.capacity, 500);
    EXPECT_EQ(t.stateWord, 1);
    EXPECT_EQ(t.positionMin.x, -1.0f);
    EXPECT_EQ(t.speed.max, 2.0f);
    EXPECT_EQ(t.prewarmSteps, 50);
    // The same template is built over and over, so Build must replace what the former variant
    // left. Variants 1 to 7 share the sphere and only 7 differs, in the premultiply flag, the
    // state word and the camera flag.
    for (int variant = 1; variant <= 7; ++variant) {
        ekfxParticleTemplate::Build(&t, variant);
        EXPECT_STREQ(t.name.Text(), "particle_Sphere") << variant;
        EXPECT_EQ(t.emitterKind, 0);
        EXPECT_EQ(t.capacity, 5000);
        EXPECT_EQ(t.premultiply, variant == 7 ? 1 : 0) << variant;
        EXPECT_EQ(t.stateWord, variant == 7 ? 11 : 12) << variant;
        EXPECT_EQ(t.cameraFlag, variant == 7 ? 1 : 0) << variant;
        EXPECT_EQ(t.velocityMin.y, 1.0f);
        EXPECT_EQ(t.prewarmStep, 0.04f);
    }
    t.ReleaseData();
}

TEST(ParticleTemplate, SavedFormHasItsFixedPartsAroundTheName) {
    // The empty name is the edge case: its length field is 0 and the tail follows at once.
    for (const char* name : {"particle_Flame", ""}) {
        ekfxParticleTemplate t;
        ekfxParticleTemplate::Build(&t, 0);
        t.name.Assign(name);
        t.atlasColumns = 2;
        t.prewarmStep = 0.5f;
        xMemoryStream out;
        ASSERT_TRUE(t.Write(out));
        const std::vector<uint8_t>& b = out.bytes;
        const size_t n = std::strlen(name);
        // 206 fixed bytes, a length of 4, the name without a terminator and a tail of 16: 240
        // bytes for the 14 letters of particle_Flame, 226 for the empty name.
        ASSERT_EQ(b.size(), 206 + 4 + n + 16) << name;
        EXPECT_EQ(int(b.size()), t.SavedSize());
        double rate;
        std::memcpy(&rate, &b[9], 8);
        EXPECT_EQ(rate, 0.3) << "the emission rate is the double at offset 9";
        EXPECT_EQ(I32At(b, 17), 500);
        EXPECT_EQ(I32At(b, 21), 1);
        EXPECT_EQ(b[25], 1);
        EXPECT_EQ(F32At(b, 150), -1.0f) << "position box minimum";
        EXPECT_EQ(F32At(b, 202), 2.0f) << "speed factor maximum";
        EXPECT_EQ(I32At(b, 206), int32_t(n));
        EXPECT_EQ(std::string(b.begin() + 210, b.begin() + 210 + long(n)), name);
        EXPECT_EQ(I32At(b, 210 + n), 2);
        // The last four bytes of the save, as 222 + n + 4 is its full size.
        EXPECT_EQ(F32At(b, 222 + n), 0.5f);

        xMemoryStream in(b.data(), b.size());
        ekfxParticleTemplate back;
        ASSERT_TRUE(back.Read(in)) << name;
        EXPECT_STREQ(back.name.Text(), name);
        EXPECT_EQ(back.emissionRate, 0.3);
        EXPECT_EQ(back.positionMax.z, 1.0f);
        EXPECT_EQ(back.atlasColumns, 2);
        EXPECT_EQ(back.prewarmStep, 0.5f);
        // Read must stop exactly at the end of the template, or whatever follows in a stream would
        // be read from the wrong place.
        EXPECT_EQ(in.Left(), 0u);
        back.ReleaseData();
        t.ReleaseData();
    }
}

TEST(ParticleTemplate, DamagedSavesFail) {
    ekfxParticleTemplate t;
    ekfxParticleTemplate::Build(&t, 1);
    xMemoryStream out;
    ASSERT_TRUE(t.Write(out));
    std::vector<uint8_t> good = out.bytes;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> huge = good, negative = good;
    // One more than the longest name allowed is the smallest length that is too long, and -1 would
    // turn into a huge count if it were taken as unsigned.
    const int32_t big = ekfxParticleTemplate::kMaxNameLength + 1, minus = -1;
    std::memcpy(&huge[206], &big, 4);
    std::memcpy(&negative[206], &minus, 4);
    // The cuts fall in each of the three parts: byte 100 is in the fixed part, byte 212 is two
    // letters into the name that starts at 210, and the last leaves the tail one byte short.
    const Case cases[] = {
        {"cut in the fixed part", std::vector<uint8_t>(good.begin(), good.begin() + 100)},
        {"cut in the name", std::vector<uint8_t>(good.begin(), good.begin() + 212)},
        {"cut in the tail", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"a name longer than any template's", huge},
        {"a negative name length", negative},
    };
    for (const Case& c : cases) {
        xMemoryStream in(c.bytes.data(), c.bytes.size());
        ekfxParticleTemplate back;
        EXPECT_FALSE(back.Read(in)) << c.what;
        // Released after a failed Read too, as Read may have got part of the way.
        back.ReleaseData();
    }
    t.ReleaseData();
}

TEST(EffectTables, TrigTablesAndPlanarSettings) {
    ekfxTemplates::InitTrigTables();
    // Entry 180 is the angle 0, entry 270 is 90 degrees with sine 1, and entry 0 is -180 degrees
    // with cosine -1.
    EXPECT_NEAR(ekfxSinTable[180], 0.0f, 1e-6f);
    EXPECT_NEAR(ekfxCosTable[180], 1.0f, 1e-6f);
    EXPECT_NEAR(ekfxSinTable[270], 1.0f, 1e-6f) << "entry i is the angle i - 180";
    EXPECT_NEAR(ekfxCosTable[0], -1.0f, 1e-6f);
    // Changed beforehand, so that the check for 0 below shows that ResetGlobals clears it.
    ekfxPlanarSettings[5].enable = 1;
    ekfxTemplates::ResetGlobals();
    EXPECT_EQ(ekfxPlanarSettings[0].enable, 1);
    EXPECT_EQ(ekfxPlanarSettings[0].selector, 0);
    EXPECT_EQ(ekfxPlanarSettings[0].intensity, 0.6f);
    EXPECT_EQ(ekfxPlanarSettings[0].colour[1], 0.5f);
    EXPECT_EQ(ekfxPlanarSettings[0].colour[3], 1.0f) << "the fourth component stays";
    EXPECT_EQ(ekfxPlanarSettings[5].enable, 0);
    EXPECT_EQ(ekfxPlanarSettings[99].selector, 1);
    EXPECT_EQ(ekfxPlanarSettings[99].last, 1.0f);
}
