// The pointer and key rules of space 1 besides the clicks: the spoken comments of the pages
// while the pointer rests on a thing (hover lines), the two magnifying glasses, the twin spots
// swapped with the Tab key and the sound machine's effects stopped with Escape.
#include "game/script/01/aGameZoneRules_01.h"
#include "game/script/aGameDef.h"

namespace {

using space01::selection;

constexpr int kAny = -1000;  // a hover row for every parameter
// Hover-row flags.
constexpr int kPlain = 1;        // played without forced subtitles
constexpr int kByIndex = 2;      // chosen by the hot-spot index instead of its parameter
constexpr int kQuietOnly = 4;    // only while no voice line plays
constexpr int kTopicAfter = 8;   // adds the topic of the line when it starts

constexpr int kVoiceKind = 5;
constexpr int kFirstHoverLine = 10007, kLastHoverLine = 10089;
constexpr int kStopReason = 1024;
constexpr int kEmptyPageArea = 15124, kBackBand = 15125;
constexpr int kDocumentOpen = 10045;  // 1 while a document of page 12080 is open
constexpr int kDocuments = 15099;
constexpr int kDocumentTimer = 108;
constexpr int kLensReach = 136;  // the lens picture's top-left corner lies this far from the pointer
constexpr int kLensScale = 3;    // the second presentation holds the page three times larger
constexpr int kTab = 9, kEscape = 27;
constexpr int kKeyPressed = 2;

struct aHoverRow {
    int object, param, sound, flags;
};
// First matching row wins; objects and parameters not listed have no line.
constexpr aHoverRow kHoverLines[] = {
    {15034, 2, 10017, kByIndex | kTopicAfter},
    {15042, 12, 10067, 0}, {15042, 13, 10068, 0}, {15042, 24, 10064, 0}, {15042, 25, 10065, 0},
    {15042, 27, 10066, 0}, {15042, 32, 10060, 0}, {15042, 33, 10061, 0}, {15042, 42, 10062, 0},
    {15042, 43, 10063, 0},
    {15043, 0, 10044, 0}, {15043, 1, 10045, 0}, {15043, 2, 10046, 0}, {15043, 3, 10047, 0},
    {15045, 11, 10054, 0}, {15045, 12, 10055, 0}, {15045, 13, 10056, 0}, {15045, 14, 10057, 0},
    {15045, 15, 10058, 0}, {15045, 16, 10059, 0},
    {15049, 0, 10042, 0}, {15049, 1, 10043, 0}, {15049, 2, 10050, 0}, {15049, 3, 10051, 0},
    {15050, 2, 10048, 0}, {15050, 3, 10049, 0},
    {15051, 2, 10052, 0}, {15051, 3, 10053, 0},
    {15052, 2, 10037, 0},
    {15053, 1, 10039, 0}, {15053, 2, 10038, 0},
    {15054, kAny, 10040, kPlain},
    {15055, kAny, 10041, 0},
    {15075, kAny, 10007, 0},
    {15079, kAny, 10008, 0},
    {15087, 0, 10014, 0}, {15087, 1, 10015, 0}, {15087, 2, 10016, 0},
    {15089, 0, 10011, 0}, {15089, 7, 10084, kPlain}, {15089, 10, 10085, kPlain}, {15089, 11, 10086, kPlain},
    {15090, 0, 10013, 0}, {15090, kAny, 10012, 0},
    {15091, 2, 10010, kPlain},
    {15092, 0, 10009, kQuietOnly},
    {15096, 0, 10079, 0},
    {15099, 0, 10069, 0}, {15099, 1, 10070, 0}, {15099, 2, 10070, 0}, {15099, 4, 10082, 0},
    {15099, 5, 10083, 0}, {15099, 6, 10080, 0}, {15099, 7, 10088, 0}, {15099, 8, 10081, 0},
    {15099, 9, 10072, 0}, {15099, 10, 10076, 0}, {15099, 11, 10074, 0}, {15099, 12, 10073, 0},
    {15099, 13, 10075, 0}, {15099, 14, 10071, 0}, {15099, 16, 10077, 0}, {15099, 17, 10078, 0},
    {15100, 0, 10023, 0},
    {15101, 2, 10573, kPlain}, {15101, 3, 10024, 0},
    {15103, 0, 10025, 0}, {15103, 1, 10021, 0}, {15103, 2, 10027, 0}, {15103, 3, 10026, 0},
    {15103, 5, 10022, 0},
    {15104, 3, 10019, 0}, {15104, 6, 10020, 0},
    {15107, 2, 10034, 0}, {15107, 5, 10032, 0}, {15107, 6, 10033, 0},
    {15109, 0, 10028, 0}, {15109, 1, 10029, 0}, {15109, 3, 10030, 0}, {15109, 4, 10031, 0},
    {15111, kAny, 10036, 0},
    {15112, 1, 10089, 0},
    {15114, kAny, 10035, 0},
};

const aHoverRow* HoverLine(int object, int index, int param) {
    for (const aHoverRow& row : kHoverLines) {
        if (row.object != object) continue;
        const int key = (row.flags & kByIndex) ? index : param;
        if (row.param == kAny || row.param == key) return &row;
    }
    return nullptr;
}

// A line plays once: resting on its spot does not restart it while it plays.
void PlayHoverLine(aStoryApi& s, const aHoverRow& row) {
    if (s.SouIsPla(row.sound)) return;
    if ((row.flags & kQuietOnly) && s.SouKinIsPla(kVoiceKind)) return;
    if (row.flags & kPlain) s.SouPlaImm(row.sound, 1);
    else s.SouPlaSubImm(row.sound, 1);
    if (row.flags & kTopicAfter) AddTopic(1400402);
}

// The lens follows the pointer and shows the part of the large picture around the magnified
// pointer position (the paste clamps a start left of or above the picture to its edge).
void Magnify(aStoryApi& s, int page, int lens, int object, int x, int y) {
    if (!s.LocIsAct(page) || object != lens) return;
    MoveLens(s, lens, x, y, kLensReach, kLensScale);
}

void SwapTwinsByKey(aStoryApi& s) {
    switch (selection) {
        case 10056: space01::SwapTwinSpot(s, 10056, 10058); break;
        case 10058: space01::SwapTwinSpot(s, 10058, 10056); break;
        case 10159: space01::SwapTwinSpot(s, 10159, 10160); break;
        case 10160:
            s.AccSetOff(10160);
            s.AccSetOn(10159);
            s.AccSetLookAtOn(10159);
            break;
        case 10133:
            s.AccSetLookAtOff(10133);
            s.AccSetLookAtOn(10141);
            s.AccSetOff(10132);
            s.AccSetOff(10133);
            s.AccSetOn(10140);
            s.AccSetOn(10141);
            break;
        case 10141:
            s.AccSetLookAtOff(10141);
            s.AccSetLookAtOn(10133);
            s.AccSetOn(10132);
            s.AccSetOn(10133);
            s.AccSetOff(10140);
            s.AccSetOff(10141);
            break;
        default: break;
    }
}

}  // namespace

int aGameZone_01::GameMouseLeftDown(void*, void*, void*, aEvent) { return 0; }

int aGameZone_01::GameMouseLeftMove(void* object, void* access, void* location, aEvent e) {
    const space01::aHit h = space01::ReadHit(object, access, location, e);
    Magnify(*this, 12029, 15071, h.object, h.x, h.y);
    Magnify(*this, 12027, 15069, h.object, h.x, h.y);
    if ((h.object == kEmptyPageArea || h.object == kBackBand) && VarGetByte(kDocumentOpen) <= 0) {
        TimSto(kDocumentTimer);
        ObjPreHid(kDocuments);
        for (int line = kFirstHoverLine; line <= kLastHoverLine; ++line) SouSto(line, kStopReason);
    }
    if (const aHoverRow* row = HoverLine(h.object, h.index, h.param)) PlayHoverLine(*this, *row);
    space01::TilePick(*this, h);  // the six-tile board's pick
    return 0;
}

int aGameZone_01::GameKeyPress(void* object, void* access, void* location, aEvent e) {
    TraceKeyPress(object, access, location, e);
    if (e.p5 != kKeyPressed) return 0;
    if (e.p3 == kTab) SwapTwinsByKey(*this);
    const int where = FirstWord(location);
    if (e.p3 == kEscape && where >= 11101 && where <= 11103)
        for (int effect : {376, 391, 385, 374}) SouSto(effect, kStopReason);
    return 0;
}
