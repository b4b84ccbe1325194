/*
 * Passes the water and the environment sprites on to the Effects drawings, advancing the sway once
 * per environment draw, and gives shared models their first position.
 */
#include "game/engine/videodevice/ekfxWater.h"

#include <algorithm>
#include <cmath>

#include "engine3d/globals/random.h"
#include "game/engine/3d/Containers.h"
#include "game/engine/3d/character/Effects.h"

void ekfxWater::Render(CeKGLDevice& ctx) { Effects::DrawWater(ctx, Container::ForGroup(5), data.record, 0.5f); }

void ekfxEnvironmentData::Sway(float u) {
    // The clamp comes before the nudge, so a rate of 1 with u = 1 gives 1.033 until the next call.
    swayRate = std::clamp(swayRate, -1.0f, 1.0f) + (2 * u - 1) * (1.0f / 30.0f);
    swayAngle = std::clamp(swayAngle + swayRate, -20.0f, 20.0f);
    // The 90 degrees make angle 0 point along the second axis: offset (0, radius).
    const float a = (swayAngle + 90) * 0.017453292f;
    sway[0] = std::cos(a) * radius;
    sway[1] = std::sin(a) * radius;
}

void ekfxEnvironment::Render(CeKGLDevice& ctx) {
    if (!data) return;
    data->Sway(float(MorvRand()) / 32767.0f);
    float at[4];
    for (int i = 0; i < 4; ++i) at[i] = data->sway[i] + data->base[i];
    Effects::DrawEnvironment(ctx, at, data->sprites);
}

void ekfxAnimationData::PlaceOnce(const float* placement) {
    if (words[1] != 1 || !model || !placement) return;
    // All three must be -1; once placed, the model is normally left alone.
    if (model[2] != -1.0f || model[3] != -1.0f || model[4] != -1.0f) return;
    model[2] = placement[12], model[3] = placement[13], model[4] = placement[14];
    model[5] = 0;
}
