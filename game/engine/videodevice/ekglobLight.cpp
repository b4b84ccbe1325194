/*
 * Turns a light record and its placement P into driver state, or into an entry of a fixed-capacity
 * point-light list. Both ways read the position from elements 12 to 14 of P; Set also needs the
 * direction in 8 to 10 and a view slot with a driver, without which it does nothing.
 */
#include "game/engine/videodevice/ekglobLight.h"

#include <cmath>

#include "game/engine/videodevice/ekfxTemplates.h"
#include "game/engine/videodevice/ekglDevice.h"
#include "game/engine/videodevice/ekglDriver.h"

ekfxPointLightList gScenePointLights;

void ekglobLight::Set(const aVisObjFXRecord& l, ekglSlotBinding& view, const float* P) {
    ekglHandle* slot = view.Slot();
    ekglDriver* driver = slot ? slot->owner : nullptr;
    if (!driver) return;
    // Position: the placement's translation row; direction: its third row (the point (0, 0, 1)
    // less the position), normalised unless it has no length at all.
    const float p[3] = {P[12], P[13], P[14]};
    float d[3] = {P[8], P[9], P[10]};
    const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (length != 0)
        for (float& v : d) v /= length;
    // The colours go out as colour2, colour1, colour3, not in the order of their numbers.
    const float colours[16] = {l.colour2[0], l.colour2[1], l.colour2[2], 1.0f, l.colour1[0], l.colour1[1],
                               l.colour1[2], 1.0f,         l.colour3[0], l.colour3[1], l.colour3[2], 1.0f,
                               0,            0,            0,            0};
    driver->SetState(*slot, tk_clic, -2, colours);
    const float place[16] = {p[0], p[1], p[2], l.range, d[0], d[1], d[2], 0, l.attenuation[0], l.attenuation[1],
                             l.attenuation[2], 0, l.scale[2], l.scale[1], l.scale[0], 0};
    // A mode other than directional or spot is sent as a point light.
    const ekglToken token = l.mode == kLightDirectional ? tk_cldi : l.mode == kLightSpot ? tk_clsp : tk_clpn;
    driver->SetState(*slot, token, -1, place);
}

bool ekfxPointLightList::Append(const aVisObjFXRecord& l, const float* P) {
    if (count >= kCapacity) return false;
    ekfxPointLight& e = entries[count];
    e = ekfxPointLight{};
    e.x = P[12];
    e.y = P[13];
    e.z = P[14];
    // A negative range selects the default of 80, while zero is kept.
    e.range = l.range >= 0 ? l.range : 80.0f;
    // The mean of the three channels: 0.9, 0.6, 0.3 gives 0.6.
    e.intensity = (l.colour1[0] + l.colour1[1] + l.colour1[2]) / 3.0f;
    e.red = l.colour1[0];
    e.green = l.colour1[1];
    e.blue = l.colour1[2];
    ++count;
    return true;
}
