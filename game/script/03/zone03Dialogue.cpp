// The motel's dialogue-choice rules: the conversations chain into one another, the codes that
// lead out of a conversation start their scenes and rewards, and after each line the player
// is set where the conversation goes on.
#include <initializer_list>

#include "game/engine/application/aApplication.h"
#include "game/script/03/aGameZoneRules_03.h"

namespace space03 {
namespace {

// Answers the dialogue events of the zone. GameSeduction switches on the event's first parameter
// and hands the second or third to a handler: conversation ends and user codes are settled on the
// spot, codes leading out start scenes, and choices and ended lines go through two tables that set
// the player and the view. Progress is kept in story bytes shared with the door and action-key
// rules, so a byte written here changes what a door or an area does later. The event kinds are
// compared whole, not as bits: a first parameter of 24 would match no case.
constexpr int kDialogueEnd = 1, kUserCode = 2, kCodeLeadingOut = 4, kChoiceMade = 8, kLineEnded = 16;
// Story bytes, two of them shared: the action key reads 30008 to decide what area 30202 does and
// sets 30020 itself, and a door step reads 30008 as well.
constexpr int kFirstTalk = 30008, kContinuation = 30017, kNoRestart = 30020, kClipScene = 30022;

enum aStand { kNoStand, kStandA, kStandB };
// A single line is written as a pair with equal ends. RunLineRow takes the first row that holds
// the line, so a line listed in two rows of one table would obey the upper one.
struct aLineRow {
    std::initializer_list<int> lines;  // pairs of first and last line
    aStand stand;
    bool hideIcon;
    int view;
};
// The lines of a choice made, then of a line ended.
const aLineRow kChoices[] = {
    {{30006, 30006, 30020, 30021, 30023, 30023, 30026, 30026, 30031, 30032, 30069, 30069}, kStandA, false, 30082},
    {{30024, 30024, 30030, 30030, 30033, 30033}, kStandA, false, 30079},
    {{30002, 30004, 30007, 30007, 30022, 30022, 30025, 30025, 30027, 30029, 30034, 30035, 30040, 30040, 30065, 30065},
     kNoStand, false, 30081},
};
// LineEnded deals with 30069 and 30074 to 30091 before it looks here, so a row naming one of those
// would have no effect.
const aLineRow kEndedLines[] = {
    {{30004, 30004, 30008, 30008}, kNoStand, false, 30015},
    {{30010, 30010}, kStandB, false, 30014},
    {{30011, 30011}, kNoStand, true, 30081},
    {{30012, 30012}, kNoStand, false, 30011},
    {{30014, 30017, 30026, 30026, 30056, 30056, 30058, 30058, 30066, 30066, 30072, 30072}, kNoStand, false, 30081},
    {{30018, 30018, 30055, 30055, 30057, 30057, 30065, 30065, 30067, 30067, 30073, 30073}, kStandA, false, 30082},
    {{30021, 30021}, kStandB, true, 30080},
    {{30006, 30006, 30020, 30020, 30023, 30024, 30030, 30033, 30036, 30036, 30038, 30038, 30062, 30062, 30064, 30064,
      30071, 30071},
     kStandB, false, 30080},
    {{30001, 30003, 30005, 30005, 30007, 30007, 30009, 30009, 30022, 30022, 30025, 30025, 30027, 30029, 30034, 30035,
      30037, 30037, 30039, 30039, 30063, 30063, 30070, 30070},
     kNoStand, false, 30080},
    {{30041, 30054, 30059, 30061, 30068, 30068}, kNoStand, false, 30014},
};

bool Holds(const aLineRow& r, int line) {
    const int* p = r.lines.begin();
    for (size_t k = 0; k + 1 < r.lines.size(); k += 2)
        if (line >= p[k] && line <= p[k + 1]) return true;
    return false;
}

// kNoStand passes neither test, so the player stays where he is and only the view changes.
void Stand(aStoryApi& s, aStand stand) {
    if (stand == kStandA) Place(s, kPlayer, -662.1f, 181.9f, -4.8f, 174.5f);
    if (stand == kStandB) Place(s, kPlayer, -663.0f, 181.0f, -8.5f, 173.0f);
}

// A line that no row holds leaves the icon, the player and the view as they were.
bool RunLineRow(aStoryApi& s, const aLineRow* first, const aLineRow* last, int line) {
    for (const aLineRow* r = first; r != last; ++r) {
        if (!Holds(*r, line)) continue;
        if (r->hideIcon) ActionIconHide();
        Stand(s, r->stand);
        s.LocSetAct(r->view, 0);
        return true;
    }
    return false;
}

void ClipScene(aStoryApi& s) {
    SetByte(s, kClipScene, 1);
    s.LocSetAct(39604);
    FadeIn(2.0f);
    s.MoviePlay("A03S03P02_E02A03S03AN06", 169, 328, 1, 0.0f);
    FadeOut(2.0f);
    s.LocSetAct(30012, 0);
    FadeIn(1.0f);
    s.SedSta(3040);
    s.LocSetAct(30012, 0);
}

void MotelScene(aStoryApi& s) {
    s.SouSetVol(432, 100);
    s.MoviePlay("E03A03S01AN01C", 0, 0.0f);
    s.LocSetAct(30043, 0);
    s.SouSetVol(432, 85);
    s.AccSetOff(30042);
    s.ActorSetJump(kPlayer, 1);
    ZoneFlag(true);
    for (int area : {30239, 30039, 30040}) s.AccSetOn(area);
    s.SetAutoCamerasOff();
    // Area 30122 is the one where the action key plays sequence 3517.
    s.AccSetOn(30122);
    s.ObjPreSho(35025);
    s.LocSetAct(30045, 0);
    Place(s, kPlayer, -585.0f, 140.0f, -98.0f, 0.0f);
    s.ActorSeqPlay(kPlayer, 3516);
}

void CodeLeadingOut(aStoryApi& s, int code) {
    switch (code) {
        case 30019:
            SetByte(s, kFirstTalk, 1);
            s.AccSetOn(30201);
            s.AccSetOn(30202);
            s.ActorSeqPlay(kPlayer, 3535);
            break;
        case 30041:
            // The action key in area 30202 sets this byte to 1 and starts 3020 itself; the test
            // keeps this code from starting it a second time.
            if (Byte(s, kNoRestart) == 0) s.SedSta(3020);
            break;
        case 30059:
            s.ObjSetAccOff(kBackStrip);
            s.LocSetAct(39604);
            Sound(s, 30095);
            s.ObjPreSho(35042);
            break;
        case 30068: ClipScene(s); break;
        case 30074:
            s.AccSetOn(30051);
            s.AccSetOn(30201);
            SetByte(s, kFirstTalk, 2);
            // With this byte at 1 the door of sequence 3020 stays locked from its first side,
            // since its progress test asks for 0.
            SetByte(s, 30021, 1);
            break;
        case 30078:
            // A byte other than 0 or 1 starts no conversation.
            if (Byte(s, kContinuation) == 1) s.SedReSta(3051);
            else if (Byte(s, kContinuation) == 0) s.SedReSta(3052);
            break;
        case 30080: s.SedSta(3052); break;
        case 30082: MotelScene(s); break;
        case 30090: s.ActorSeqPlay(kPlayer, 3518); break;
        default: break;
    }
}

void LineEnded(aStoryApi& s, int line) {
    if (line == 30069) {
        SetByte(s, kClipScene, 0);
        s.LocSetAct(30080, 0);
    } else if (line == 30074) {
        Sound(s, 30148);
        // Both objects matter to the doors: 5042 is the key for the door of sequence 3130, 5044
        // must be in the bag for that of 3070.
        s.BagAdd(5042, 0);
        s.BagAdd(5044, 0);
        Topics({1400903, 1400804, 1400403, 1400710});
        s.LocSetAct(30014, 0);
        s.ObjPreSetAsyKeyFocOn(kPlayer);
        s.AccSetOn(30051);
    } else if (line == 30075 || line == 30076 || line == 30081) {
        s.ObjPreHid(35027);
    } else if ((line >= 30077 && line <= 30080) || line == 30082) {
        s.ObjPreHid(35027);
        s.LocSetAct(30054, 0);
    } else if (line >= 30083 && line <= 30091) {
        s.ObjPreSho(35027);
        s.LocSetAct(30061, 0);
    } else {
        RunLineRow(s, std::begin(kEndedLines), std::end(kEndedLines), line);
    }
}

}  // namespace
}  // namespace space03

int aGameZone_03::GameSeduction(aEvent e) {
    using namespace space03;
    switch (e.p1) {
        case kDialogueEnd:
            if (e.p2 == 3019) {
                // The signed reading makes a stored 200 count as -56, thus below 2. Code 30019
                // writes 1 and code 30074 writes 2, so only after the latter does the end of 3019
                // give the keys back instead of leading into 3020.
                if (static_cast<int8_t>(Byte(*this, kFirstTalk)) < 2) {
                    SedSta(3020);
                    ActionIconHide();
                } else {
                    ObjPreSetAsyKeyFocOn(kPlayer);
                }
            } else if (e.p2 == 3020) {
                // The finished conversation is stopped and the view set before 3021 starts, so the
                // new one begins in view 30082.
                SedSto();
                LocSetAct(30082, 0);
                SedSta(3021);
            }
            break;
        case kUserCode:
            if (e.p2 == 30051) {
                Sound(*this, 30148);
                BagAdd(5059, 0);
                SedSta(3020);
                ActionIconHide();
            }
            break;
        case kCodeLeadingOut: CodeLeadingOut(*this, e.p2); break;
        case kChoiceMade: RunLineRow(*this, std::begin(kChoices), std::end(kChoices), e.p3); break;
        case kLineEnded: LineEnded(*this, e.p3); break;
        default: break;
    }
    return 0;
}
