// Space 10's remarks and reports: the remark lines spoken while the mouse rests on a hot spot
// (and silenced on the page background), the frame animations' frames, and the end of the
// lines of the mynah's timed talk.
#include "game/script/10/zone10Families.h"

namespace space10 {
namespace {

struct aRemark {
    int object, spot, line;
};
constexpr aRemark kRemarks[] = {{100001, 6, 100802}, {100003, 1, 100803}, {100008, 1, 100804},
                                {100010, 4, 100809}, {100019, 1, 100810}, {100023, 2, 100806},
                                {100029, 2, 100807}, {100030, 2, 100808}, {100044, 2, 100801}};

// The remark lines the page background silences, by the page shown (the first row whose page
// is active decides, so a close-up and the page under it agree).
struct aSilence {
    int pages[6];
    int lines[2];
};
constexpr aSilence kSilences[] = {
    {{109604}, {100809}},
    {{109605, 109609, 109641, 109642, 109901, 109902}, {100807, 100808}},
    {{109610, 109907}, {100801}},
    {{109611, 109910}, {100804, 100810}},
    {{109618, 109643, 109905}, {100803, 100802}},
    {{109638}, {100012, 100013}},
    {{109906}, {100806}},
};

void Silence(aStoryApi& s) {
    for (const aSilence& row : kSilences)
        for (int page : row.pages) {
            if (page == 0 || !s.LocIsAct(page)) continue;
            for (int line : row.lines)
                if (line) StopIfPlaying(s, line);
            return;
        }
}

void DoorCloses(aStoryApi& s) { Sound(s, 372 + s.GetRandom(2)); }

}  // namespace

void Hover(aStoryApi& s, const aHit& h) {
    if (h.object == kPageBackground) {
        Silence(s);
        return;
    }
    if (h.object == 105027) {
        Lens(s, h);
        return;
    }
    for (const aRemark& r : kRemarks)
        if (r.object == h.object && r.spot == h.index) SayUnlessPlaying(s, r.line);
}

void FrameAnimation(aStoryApi& s, int animation, int frame, int last) {
    switch (animation) {
        case 100001:
            s.ObjPreSho(100035, 2);
            s.ObjPreSho(100035, 3);
            break;
        case 100003:
            if (frame == 15) DoorCloses(s);
            break;
        case 100004:
            if (frame == 1) DoorCloses(s);
            break;
        case 100006:
            if (frame == 4) SpotOn(s, 100007, 0);  // the returned coin can be taken
            break;
        case 100011:
            // AANI_A10_ConfessDoor_Priest_01
            if (frame == last) {
                DoorCloses(s);
                s.ObjPreHid(100038);
            }
            break;
        default: break;
    }
}

void TalkLineEnded(aStoryApi& s, int line) {
    if (line == 100003) {
        s.SedSto();
        s.ObjPreSetAsyKeyFocOn(kPlayer, 0);
        s.ObjPreSet3DAni(kMynah, 0, 0x310000cd, 1.0f);
        s.SedSto();
        LeaveSpace(s, 5110401);
    } else if (line == 100005) {
        s.ActorPlayAnimation(kMynah, 0x310000c2 + s.GetRandom(7), 1, 1.0f, 0, 0, 0, kMynah, 1002);
    }
}

}  // namespace space10

int aGameZone_10::GameMouseLeftMove(void* object, void* access, void* location, aEvent e) {
    space10::Hover(*this, space10::ReadHit(object, access, location, e));
    return 0;
}

int aGameZone_10::Game2DAnimation(aEvent e) {
    space10::FrameAnimation(*this, e.p1, e.p4, e.p5);
    return 0;
}

int aGameZone_10::GameSeduction(aEvent e) {
    constexpr int kSoundEnd = 16;
    if (e.p1 == kSoundEnd) space10::TalkLineEnded(*this, e.p3);
    return 0;
}
