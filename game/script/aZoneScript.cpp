// The shared parts of every space script.
#include "game/script/aZoneScript.h"

#include <cstdint>
#include <cstdio>

#include "game/engine/base/aErr.h"
#include "game/engine/control/aAccesibility.h"
#include "game/engine/image/aImg.h"
#include "game/engine/visualObject/aVisualObjectImage.h"
#include "platform/kernel/time.h"

namespace {
// Value-initialised, so every byte is zero and both rows read as empty strings.
const char kTwoEmptyRows[2][64] = {};
}  // namespace

const aZoneNameTable kEmptyZoneNames{kTwoEmptyRows, 2};

const char* aZoneNameTable::Row(int id, int base) const {
    // Widened before subtracting, so an extreme id cannot overflow int. With base 30000, id 30002
    // gives row 2, and id 29999 gives -1, which yields an empty name.
    const long long row = static_cast<long long>(id) - base;
    if (!rows || row < 0 || row >= count) return "";
    return rows[row];
}

int HotSpotIndex(const void* access) {
    return access ? static_cast<const aAccesibility*>(access)->index : -1;
}

int HotSpotParam(const void* access) {
    const auto* a = static_cast<const aAccesibility*>(access);
    return a && a->hotSpot ? a->hotSpot->GetParam1() : 0;
}

int PassOnEvent(aEvent) { return 0; }

int ReturnZero() { return 0; }

int TraceKeyPress(void* object, void* access, void* location, aEvent e) {
    char line[256];
    std::snprintf(line, sizeof line, "KEY: %d %d LOC: %d OBJ: %d %d\n", e.p3, e.p4,
                  FirstWord(location), FirstWord(object), FirstWord(access));
    aErr::Log(0, line);
    return 0;
}

void TraceColliderReport(const aEvent& e) {
    if (e.p6 != 1) return;
    char line[128];
    std::snprintf(line, sizeof line, "COLLISION SEEN --- LOC: %d CLD: %d OBJ: %d UT: %d TR: %d", e.p1, e.p2, e.p3, e.p4,
                  e.p5);
    aErr::Log(0, line);
}

void MoveLens(aStoryApi& s, int lens, int x, int y, int reach, int scale, int big, int glassPresentation) {
    // The lens moves before the pictures are looked up, so it still follows the pointer when the
    // early return below is taken.
    s.ObjPreSetImgPos(lens, glassPresentation, x - reach, y - reach);
    auto* glass = dynamic_cast<aVisualObjectImage*>(s.GetVisObjPtr(lens, glassPresentation, 0));
    auto* large = dynamic_cast<aVisualObjectImage*>(s.GetVisObjPtr(lens, big, 0));
    if (!glass || !large || !glass->GetImage() || !large->GetImage()) return;
    // With scale 3, reach 50 and the pointer at (100, 80), the offsets passed are 250 and 190: the
    // scaled pointer less the reach.
    glass->GetImage()->Paste(large->GetImage(), scale * x - reach, scale * y - reach);
    glass->SetChanged();
}

bool InsideReportTooSoon(int phase, unsigned& lastTick) {
    // Other phases leave before lastTick is touched, so they neither get dropped nor delay the
    // next inside report.
    if (phase != kColliderInside) return false;
    const unsigned now = GetTickCount();
    // The unsigned difference stays right when the tick counter wraps to 0. A dropped report does
    // not renew lastTick, so a steady stream still gets one through about every 250 ms.
    if (now - lastTick < 250) return true;
    lastTick = now;
    return false;
}

int WatchDoorFrames(aStoryApi& s, int actor, int mark, int source, int stopFirst) {
    constexpr int kFirstMark = 40, kSecondMark = 70;
    // The byte is read as signed, so a stored 200 becomes -56 and counts as no watch.
    const int frameMark = static_cast<int8_t>(s.VarGetByte(mark));
    if (frameMark <= 0) return 0;
    int animation = 0, frame = 0;
    s.ActorGetAnimationState(actor, 0, 1, &animation, &frame);
    // The comparison is strict: with mark 40, frame 40 still waits and frame 41 passes.
    if (frame <= frameMark || animation != source) return 0;
    const bool first = frameMark == kFirstMark;
    if (!first && stopFirst) s.ActorSeqStop(actor, stopFirst);
    s.VarSetByte(mark, first ? kSecondMark : 0);
    return first ? 1 : 2;
}

void SwitchToActor(aStoryApi& s, int actor, int stackState) {
    s.SwitchAutoActor(actor, 1);
    s.ActorSetStackState(actor, stackState);
    s.ActorAdvance(actor);
    s.ActorBlendingBreak(actor);
}
