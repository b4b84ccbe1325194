/*
 * Saves and loads the effect record and the particle template, fills in the built-in templates and
 * sets up the shared tables. Writing and reading go through the same Walk functions, which visit
 * the fields in saved order and call whichever write or read callbacks they are given. A template
 * is saved as head, name and tail, a record as one run of fields. The trigonometry tables hold
 * zeros until InitTrigTables has run.
 */
#include "game/engine/videodevice/ekfxTemplates.h"

#include <bit>
#include <cmath>
#include <string>

#include "game/engine/3d/xStream.h"

float ekfxSinTable[360];
float ekfxCosTable[360];
ekfxPlanarSetting ekfxPlanarSettings[kPlanarSettings];

namespace {

// The bytes are taken by shifting, lowest first, so the saved order does not depend on the
// machine: 1.0 is written as six zero bytes, then F0 and 3F.
bool WriteF64(xStream& s, double v) {
    const uint64_t u = std::bit_cast<uint64_t>(v);
    uint8_t b[8];
    for (int i = 0; i < 8; ++i) b[i] = uint8_t(u >> (8 * i));
    return s.Write(b, 8);
}

bool ReadF64(xStream& s, double& v) {
    uint8_t b[8];
    if (!s.Read(b, 8)) return false;
    uint64_t u = 0;
    // The byte is widened before the shift; shifts of up to 56 bits would not fit in an int.
    for (int i = 0; i < 8; ++i) u |= uint64_t(b[i]) << (8 * i);
    v = std::bit_cast<double>(u);
    return true;
}

// The template's fixed fields in their saved order; one walker for both directions, so that the
// two can never drift apart.
template <class Stream, class F32, class I32, class U8, class F64>
bool WalkHead(ekfxParticleTemplate& t, Stream& s, F32 f32, I32 i32, U8 u8, F64 f64) {
    auto vec = [&](ekfxVec3f& v) { return f32(s, v.x) && f32(s, v.y) && f32(s, v.z); };
    auto range = [&](ekfxRange& r) { return f32(s, r.min) && f32(s, r.max); };
    // This order is the saved format, so moving or adding a field changes how existing data is
    // read. The sizes add up to kSavedHead: 26 bytes as far as cameraFlag, then eleven vectors of
    // 12 and six ranges of 8, 206 in all. The && chain stops at the first field that fails.
    return i32(s, t.emitterKind) && i32(s, t.drawMode) && u8(s, t.premultiply) && f64(s, t.emissionRate) &&
           i32(s, t.capacity) && i32(s, t.stateWord) && u8(s, t.cameraFlag) && vec(t.acceleration) &&
           vec(t.colourA) && vec(t.colourB) && range(t.fadeStart) && range(t.fadeRate) && range(t.further) &&
           vec(t.sizeA) && vec(t.sizeB) && vec(t.spare[0]) && vec(t.spare[1]) && range(t.life) &&
           range(t.atlasRate) && vec(t.positionMin) && vec(t.positionMax) && vec(t.velocityMin) &&
           vec(t.velocityMax) && range(t.speed);
}

template <class Stream, class F32, class I32>
bool WalkTail(ekfxParticleTemplate& t, Stream& s, F32 f32, I32 i32) {
    return i32(s, t.atlasColumns) && i32(s, t.atlasRows) && i32(s, t.prewarmSteps) && f32(s, t.prewarmStep);
}

// The write callbacks take mutable references just as the read ones do, because one walker has to
// accept both sets.
const auto kWriteF32 = [](xStream& s, float& v) { return s.WriteF32(v); };
const auto kWriteI32 = [](xStream& s, int32_t& v) { return s.WriteI32(v); };
const auto kWriteU8 = [](xStream& s, uint8_t& v) { return s.WriteU8(v); };
const auto kWriteF64 = [](xStream& s, double& v) { return WriteF64(s, v); };
const auto kReadF32 = [](xStream& s, float& v) { return s.ReadF32(v); };
const auto kReadI32 = [](xStream& s, int32_t& v) { return s.ReadI32(v); };
const auto kReadU8 = [](xStream& s, uint8_t& v) { return s.ReadU8(v); };
const auto kReadF64 = [](xStream& s, double& v) { return ReadF64(s, v); };

template <class Stream, class F32, class I32, class U8>
bool WalkRecord(aVisObjFXRecord& r, Stream& s, F32 f32, I32 i32, U8 u8) {
    // The reserved bytes are saved too, which brings the total to 92: 4 flag bytes, 48 of colours,
    // 32 for attenuation, range and scale, and 12 for the three integers.
    bool ok = u8(s, r.light) && u8(s, r.listed) && u8(s, r.reserved[0]) && u8(s, r.reserved[1]);
    // The loops test ok before each field, so nothing more is read or written after a failure.
    for (float* colour : {r.colour1, r.colour2, r.colour3})
        for (int i = 0; ok && i < 4; ++i) ok = f32(s, colour[i]);
    for (int i = 0; ok && i < 3; ++i) ok = f32(s, r.attenuation[i]);
    ok = ok && f32(s, r.range);
    for (int i = 0; ok && i < 3; ++i) ok = f32(s, r.scale[i]);
    return ok && i32(s, r.mode) && i32(s, r.gridX) && i32(s, r.gridY);
}

}  // namespace

aVisObjFXRecord* aVisObjFXRecord::SetDefaults(aVisObjFXRecord* record, int kind) {
    *record = aVisObjFXRecord{};
    record->mode = kind == 7 ? kLightDirectional : kind == 8 ? kLightSpot : kLightPoint;
    return record;
}

bool aVisObjFXRecord::Write(xStream& out) const {
    // The walker needs a mutable record, so a const one is written from a copy.
    aVisObjFXRecord copy = *this;
    return WalkRecord(copy, out, kWriteF32, kWriteI32, kWriteU8);
}

bool aVisObjFXRecord::Read(xStream& in) {
    // Reading goes into a local that replaces this record only on success; a stream that ends
    // early leaves the old values intact.
    aVisObjFXRecord read;
    if (!WalkRecord(read, in, kReadF32, kReadI32, kReadU8)) return false;
    *this = read;
    return true;
}

// Everything is reset first, so a reused template carries nothing over. Variants 1 to 6 give
// identical results, and a variant outside 0 to 6 keeps the common values under the sphere's name.
ekfxParticleTemplate* ekfxParticleTemplate::Build(ekfxParticleTemplate* t, int variant) {
    t->ReleaseData();
    *t = ekfxParticleTemplate{};
    t->name.Assign("particle_Sphere");
    if (variant == 0) {
        t->name.Assign("particle_Flame");
        t->emitterKind = 1;
        t->drawMode = 0;
        t->emissionRate = 0.3;
        t->capacity = 500;
        t->stateWord = 1;
        t->colourA = {0.4f, 0, 0};
        t->colourB = {0.6f, 0.4f, 0};
        t->fadeStart = {0.4f, 1.0f};
        t->fadeRate = {0.2f, 0.6f};
        t->sizeA = {0.3f, 0.3f, 0.3f};
        t->sizeB = {5, 5, 5};
        t->positionMin = {-1, 0, -1};
        t->positionMax = {1, 0, 1};
        // Both velocity bounds are equal, so only the speed range leaves any spread.
        t->velocityMin = {0, 1, 0};
        t->velocityMax = {0, 1, 0};
        t->speed = {1.6f, 2.0f};
        t->prewarmSteps = 50;
    } else if (variant >= 1 && variant <= 6) {
        t->premultiply = 0;
        t->stateWord = 12;
        t->cameraFlag = 0;
    }
    return t;
}

bool ekfxParticleTemplate::Write(xStream& out) const {
    // The cast only satisfies the walker's signature; the write callbacks pass the fields on to
    // the stream.
    ekfxParticleTemplate& t = const_cast<ekfxParticleTemplate&>(*this);
    if (!WalkHead(t, out, kWriteF32, kWriteI32, kWriteU8, kWriteF64)) return false;
    const char* text = name.Text();
    // The length excludes the terminator. For particle_Flame it is 14, and the whole template
    // takes 206 + 4 + 14 + 16 = 240 bytes, as SavedSize reckons.
    const int32_t n = int32_t(std::strlen(text));
    if (!out.WriteI32(n)) return false;
    for (int32_t i = 0; i < n; ++i)
        if (!out.WriteU8(uint8_t(text[i]))) return false;
    return WalkTail(t, out, kWriteF32, kWriteI32);
}

bool ekfxParticleTemplate::Read(xStream& in) {
    // Unlike the record, the template is read in place: after a false return, the fields before
    // the failure already hold new values.
    if (!WalkHead(*this, in, kReadF32, kReadI32, kReadU8, kReadF64)) return false;
    int32_t n = 0;
    // The length is checked before it sizes the buffer, since a negative one would become a huge
    // size_t.
    if (!in.ReadI32(n) || n < 0 || n > kMaxNameLength) return false;
    std::string text(size_t(n), '\0');
    for (int32_t i = 0; i < n; ++i) {
        uint8_t c = 0;
        if (!in.ReadU8(c)) return false;
        text[size_t(i)] = char(c);
    }
    name.Assign(text.c_str(), n);
    return WalkTail(*this, in, kReadF32, kReadI32);
}

void ekfxTemplates::InitTrigTables() {
    for (int i = 0; i < 360; ++i) {
        // The factor is pi / 180. Entry 0 is -180 degrees, entry 180 is 0, and entry 270 is 90
        // degrees with sine 1.
        const float radians = float(i - 180) * 0.017453292f;
        ekfxSinTable[i] = std::sin(radians);
        ekfxCosTable[i] = std::cos(radians);
    }
}

void ekfxTemplates::ResetGlobals() {
    for (ekfxPlanarSetting& s : ekfxPlanarSettings) s = ekfxPlanarSetting{};
    // The fields not named here, among them the fourth colour component of 1, keep their defaults.
    ekfxPlanarSetting& first = ekfxPlanarSettings[0];
    first.colour[0] = 0;
    first.colour[1] = 0.5f;
    first.colour[2] = 1.0f;
    first.intensity = 0.6f;
    first.selector = 0;
    first.enable = 1;
}
