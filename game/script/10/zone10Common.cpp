// The shared parts of space 10's rules: the pointer hit, the held object, the fade and clock
// hooks, the script words and the light panel's read-out.
#include <chrono>
#include <cstdio>

#include "game/engine/proj/ekWinMain.h"
#include "game/script/10/zone10Rules.h"
#include "game/script/aLightTuning.h"

namespace space10 {
namespace {

void ScreenFade(bool out, float seconds, int wait) {
    if (out) ScreenFadeOut(0, 0, 0, seconds, wait);
    else ScreenFadeIn(0, 0, 0, seconds, wait);
}

// Milliseconds of a clock that never goes back.
unsigned SteadyMilliseconds() {
    using namespace std::chrono;
    return static_cast<unsigned>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

aFadeHook gFade = ScreenFade;
aClockHook gClock = SteadyMilliseconds;
aWords gWords;

void ResetWords() { gWords = aWords{}; }

aHit ReadHit(void* object, void* access, void* location, const aEvent& e) {
    aHit h;
    h.object = FirstWord(object);
    h.index = access ? HotSpotParam(access) : -1;
    h.spot = HotSpotIndex(access);
    h.location = FirstWord(location);
    h.x = e.p1;
    h.y = e.p2;
    return h;
}

int Held(aStoryApi& s) { return s.ObjIsTakFroBag() ? s.BagGetObj() : 0; }

aVisObjFXRecord& PanelRecord() {
    static aVisObjFXRecord record = LightTemplate();
    return record;
}

aLightPanel& LightPanel() {
    // The space rewrites the read-out lines itself; the marker is made with the props.
    static aLightPanel panel({105017, 105014, 105019, kSpaceBase, 0, false, false, 109599, 9599}, &PanelRecord());
    return panel;
}

void PanelReadOut(aStoryApi& s) {
    const aLightTuning& v = dMag;
    const float* own = v.further;
    char line[256];
    auto write = [&](int k) { s.ObjPreSetTxt(105014, k, 0, line); };
    std::snprintf(line, sizeof line, "> cdr: %f, cdg: %f, cdb: %f", v.ColorDiffuse[DCRed], v.ColorDiffuse[DCGreen],
                  v.ColorDiffuse[DCBlue]);
    write(0);
    std::snprintf(line, sizeof line, "> cd: %f", own[kHeadingA]);
    write(1);
    std::snprintf(line, sizeof line, "> car: %f, cag: %f, cab: %f", v.ColorAmbient[DCRed], v.ColorAmbient[DCGreen],
                  v.ColorAmbient[DCBlue]);
    write(2);
    std::snprintf(line, sizeof line, "> ca: %f", own[kFreeValue]);
    write(3);
    std::snprintf(line, sizeof line, "> at0: %f, at1: %f, at2: %f", v.Attenuation[0], v.Attenuation[1],
                  v.Attenuation[2]);
    write(4);
    std::snprintf(line, sizeof line, "> range: %f", own[kHeadingB]);
    write(5);
    std::snprintf(line, sizeof line, "> x: %f, y: %f, z: %f", own[kPanelX], own[kPanelY], own[kPanelZ]);
    write(6);
    std::snprintf(line, sizeof line, "> Object: %d, pres: %d", v.targetObject, v.targetPresentation);
    write(7);
}

}  // namespace space10
