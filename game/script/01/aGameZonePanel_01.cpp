// The manor's light-tuning panel: its rows 15115, value lines 15118 and the position marker
// 15116, built hidden with the rows switched off; a developer tool that no rule brings up.
#include "game/script/01/aGameZone_01.h"
#include "game/script/aLightTuning.h"

namespace space01 {
namespace {

constexpr int kMarker = 15116;
constexpr int kMarkerModel = 0x32000005;

// The manor's own panel record: the point-light defaults, changed only by the panel.
aVisObjFXRecord gPanelRecord = LightTemplate();

}  // namespace

aLightPanel& LightPanel() {
    static aLightPanel panel({15115, 15118, kMarker, 10000, 0, true, false}, &gPanelRecord);
    return panel;
}

void DeclarePanelMarker(aStoryApi& s) {
    s.AddObj(kMarker, 0);
    s.ObjAddPre(kMarker);
    s.ObjPreAdd3D(kMarker, 0, kMarkerModel, 10000, 10000, 19999);
    s.ObjPreSetPos(kMarker, 0, -1610.0f, 300.0f, -110.0f);
}

void DeclarePanel(aStoryApi& s) { LightPanel().Build(s); }

}  // namespace space01
