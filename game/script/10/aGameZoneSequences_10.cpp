// The action sequences of space 10's characters: walks and runs, turns and animations, one
// table of steps in declaration order. A step either reports its end to the space's actor
// callback or stays silent; a sequence is opened where its steps begin (a second opening of
// the same id is refused and its steps join the sequence already there).
#include "game/script/10/aGameZone_10.h"

namespace space10 {
namespace {

// A sequence is keyed by actor and id together, so these ids go into each row beside the sequence
// number. Zefira's sequences have the small ids 1 to 22, while the player's, Jack's and
// Muvellina's start at 10001.
constexpr int kPlayer = 5001, kZefira = 5028, kJack = 5029, kMuvellina = 5031;
// The flag decides whether GameActor hears of a step. In 10043 both steps report, which is why
// GameActor drops the earlier report; in 10053 the first step is silent, so only its animation
// reports and no such check is needed. Changing a flag here changes how often the rules run for
// that sequence.
constexpr int kReports = 2, kSilent = 1;
// These go to ActorSeqAddGoTo as the move kind. Walk and Run fill in the first two; the third
// appears only in the two rows written out by hand, in 10043 and 10053.
constexpr int kWalk = 1, kRun = 2, kAnimationStep = 6;
constexpr int kKneel = 0x31000056, kPointDown = 0x3100004A, kDig = 0x31000079, kWalkAnimation = 0x31000008;

// The kind selects the call made in DeclareSequences. That switch has no default, so a new kind
// without its own case would open its sequence but add no step to it.
enum aKind { kGo, kTurn, kTurnTo, kAnim, kOpen };
// The helpers and the hand-written rows fill this struct by position, so a field that is added or
// moved has to be followed in all of them.
struct aSeqStep {
    int actor, sequence;
    aKind kind;
    int move;        // a go step's move kind, an animation step's source
    float value[3];  // a go step's or a turn-to step's point, a turn's angle
    // kReports or kSilent; an Open row holds 0, which is never passed on.
    int flag;
};

// Silent by default because most runs are way points of a longer route. 10215 has six runs and
// only the last is given kReports, so the rules hear once, on arrival. A route whose last run
// lacks the flag would end without a report.
constexpr aSeqStep Run(int actor, int seq, float x, float y, float z, int flag = kSilent) {
    return {actor, seq, kGo, kRun, {x, y, z}, flag};
}
// Reports by default, the reverse of Run, so way points must be silenced by hand: 10063 silences
// its first two walks and lets the third report. In 10500 and 10510 the walk reports and the turn
// after it is silent, so the report marks the arrival and not the end of the turn.
constexpr aSeqStep Walk(int actor, int seq, float x, float y, float z, int flag = kReports) {
    return {actor, seq, kGo, kWalk, {x, y, z}, flag};
}
// The angle travels in value[0]; the other two stay 0 and are not read for this kind.
constexpr aSeqStep Turn(int actor, int seq, float angle, int flag = kReports) {
    return {actor, seq, kTurn, 0, {angle, 0, 0}, flag};
}
// The source shares the move field with the go steps' move kind. Reporting is the default, so
// repeats within one sequence are silenced by hand: 10240 kneels three times and reports after the
// third.
constexpr aSeqStep Anim(int actor, int seq, int source, int flag = kReports) {
    return {actor, seq, kAnim, source, {0, 0, 0}, flag};
}
// Opens the sequence once more (refused when it exists; the steps after it join it).
constexpr aSeqStep Open(int actor, int seq) { return {actor, seq, kOpen, 0, {0, 0, 0}, 0}; }

// Rows of one sequence are added in the order they stand here, so swapping two of them changes the
// movement. The ids are fixed by the rules: Act starts 10001, 10011, 10021, 10031, 10041, 10051
// and 10061 by number, and GameActor passes a finished step's sequence id on to the rules that
// follow it. Renumbering a row means changing those places too.
const aSeqStep kSteps[] = {
    Anim(kMuvellina, 10240, kKneel, kSilent), Anim(kMuvellina, 10240, kKneel, kSilent), Anim(kMuvellina, 10240, kKneel),
    Run(kMuvellina, 10250, 1008.4f, 150.3f, 85.3f, kReports),
    Turn(kMuvellina, 10251, -104.6f, kSilent), Anim(kMuvellina, 10251, 0x3100007F),
    Run(kMuvellina, 10252, 1008.4f, 149.9f, 31.3f, kReports),
    Turn(kMuvellina, 10200, -104.6f, kSilent), Run(kMuvellina, 10200, 1015.4f, 149.9f, 31.3f, kReports),
    Run(kMuvellina, 10201, 1041.8f, 150.2f, 48.4f, kReports),
    Run(kMuvellina, 10202, 1069.2f, 150.2f, 68.5f, kReports),
    Run(kMuvellina, 10203, 1114.7f, 150.2f, 65.7f, kReports),
    Run(kMuvellina, 10204, 1164.2f, 150.2f, 62.7f, kReports),
    Run(kMuvellina, 10205, 1188.2f, 150.2f, 64.7f, kReports),
    Run(kMuvellina, 10206, 1214.2f, 150.2f, 48.7f, kReports),
    Run(kMuvellina, 10207, 1234.2f, 152.2f, 35.7f, kReports),
    Run(kMuvellina, 10208, 1248.2f, 152.3f, 29.9f, kReports),
    Run(kMuvellina, 10209, 1258.2f, 154.2f, 28.7f, kReports),
    Run(kMuvellina, 10210, 1269.2f, 154.2f, 25.7f, kReports),
    Run(kMuvellina, 10211, 1275.2f, 154.2f, 12.7f, kReports),
    Run(kMuvellina, 10212, 1278.2f, 154.2f, -2.1f, kReports),
    Run(kMuvellina, 10213, 1278.2f, 154.2f, -15.3f, kReports),
    Run(kMuvellina, 10214, 1175.2f, 150.2f, 75.7f, kReports),
    Run(kMuvellina, 10215, 1175.8f, 150.2f, 77.7f), Run(kMuvellina, 10215, 1176.2f, 150.2f, 79.7f),
    Run(kMuvellina, 10215, 1176.2f, 150.2f, 79.7f), Run(kMuvellina, 10215, 1173.2f, 154.2f, 90.7f),
    Run(kMuvellina, 10215, 1169.2f, 154.2f, 97.7f), Run(kMuvellina, 10215, 1169.2f, 163.2f, 120.7f, kReports),
    Run(kMuvellina, 10216, 1201.2f, 177.3f, 120.9f), Run(kMuvellina, 10216, 1202.2f, 180.3f, 114.9f),
    Run(kMuvellina, 10216, 1200.2f, 190.3f, 98.9f), Run(kMuvellina, 10216, 1202.2f, 190.3f, 89.9f),
    Run(kMuvellina, 10216, 1191.2f, 196.3f, 90.9f), Run(kMuvellina, 10216, 1169.2f, 204.3f, 89.9f),
    Run(kMuvellina, 10216, 1169.3f, 204.3f, 90.5f), Run(kMuvellina, 10216, 1171.2f, 217.3f, 113.9f),
    Run(kMuvellina, 10216, 1170.2f, 217.3f, 121.9f), Run(kMuvellina, 10216, 1178.2f, 221.3f, 121.9f, kReports),
    Run(kMuvellina, 10217, 1196.2f, 231.2f, 121.7f), Run(kMuvellina, 10217, 1201.2f, 232.2f, 116.7f),
    Run(kMuvellina, 10217, 1201.2f, 242.2f, 99.7f), Run(kMuvellina, 10217, 1201.2f, 244.2f, 89.7f, kReports),
    Run(kMuvellina, 10218, 1171.2f, 271.2f, 120.7f), Run(kMuvellina, 10218, 1176.2f, 274.2f, 121.7f),
    Run(kMuvellina, 10218, 1195.2f, 285.2f, 119.7f), Run(kMuvellina, 10218, 1201.2f, 285.2f, 119.7f),
    Run(kMuvellina, 10218, 1201.2f, 289.2f, 111.7f, kReports),
    Run(kMuvellina, 10219, 1200.9f, 298.2f, 95.7f), Run(kMuvellina, 10219, 1200.2f, 298.2f, 89.7f),
    Run(kMuvellina, 10219, 1175.2f, 298.2f, 89.7f), Run(kMuvellina, 10219, 1189.2f, 305.2f, 90.7f, kReports),
    Run(kMuvellina, 10220, 1188.2f, 304.2f, 90.7f), Run(kMuvellina, 10220, 1170.2f, 312.2f, 90.7f),
    Run(kMuvellina, 10220, 1169.2f, 320.2f, 102.7f), Run(kMuvellina, 10220, 1171.2f, 321.2f, 106.7f, kReports),
    Anim(kJack, 10221, kPointDown),
    Walk(kJack, 10222, 1070, 150, 135),
    Turn(kJack, 10223, -92.3f),
    Turn(kJack, 10224, -104.6f),
    Anim(kJack, 10225, kPointDown),
    Walk(kJack, 10226, 1041.4f, 150.2f, 34),
    Turn(kJack, 10227, -92.3f),
    Walk(kJack, 10230, 1058.4f, 150.2f, 182),
    Walk(kJack, 10500, 1238.4f, 149.2f, 256), Turn(kJack, 10500, 90, kSilent),
    Walk(kJack, 10510, 1070, 150, 255), Turn(kJack, 10510, -90, kSilent),
    Turn(kJack, 10550, -90),
    Run(kMuvellina, 10301, 1187.26f, 154, 104.03f, kReports),
    Anim(kMuvellina, 10302, 0x310000CE, kSilent),
    Turn(kPlayer, 10001, -104.6f),
    Anim(kPlayer, 10002, kPointDown),
    Walk(kPlayer, 10003, 1041.4f, 150.2f, 34),
    Turn(kPlayer, 10004, -92.3f),
    Turn(kPlayer, 10011, 101.4f),
    Anim(kPlayer, 10012, kPointDown),
    Walk(kPlayer, 10013, 1006.7f, 150, 38.9f),
    Turn(kPlayer, 10014, 52),
    Turn(kPlayer, 10021, -171),
    Anim(kPlayer, 10022, kPointDown),
    Walk(kPlayer, 10023, 1282, 154.2f, -16.5f),
    Turn(kPlayer, 10024, 176.4f),
    Turn(kPlayer, 10031, -5),
    Anim(kPlayer, 10032, kPointDown),
    Walk(kPlayer, 10033, 1279, 154.2f, 0),
    Turn(kPlayer, 10034, -5),
    Walk(kZefira, 1, 567, 128.3f, -419.3f),
    Turn(kZefira, 2, -40),
    Walk(kZefira, 11, 567, 128.3f, -402.3f),
    Turn(kZefira, 12, 33),
    Walk(kZefira, 21, 569.2f, 128.3f, -382.2f),
    Turn(kZefira, 22, 54.3f),
    Turn(kPlayer, 10041, 175),
    Anim(kPlayer, 10042, kPointDown),
    // A go step of move kind 6 is taken as an animation step; its point is not used.
    {kPlayer, 10043, kGo, kAnimationStep, {1085, 160, -2.4f}, kReports}, Anim(kPlayer, 10043, kWalkAnimation),
    Walk(kPlayer, 10044, 1084.5f, 150.3f, -6),
    Turn(kPlayer, 10045, 145),
    Turn(kPlayer, 10051, 170),
    Anim(kPlayer, 10052, kPointDown),
    {kPlayer, 10053, kGo, kAnimationStep, {1094, 150.2f, -2.4f}, kSilent}, Anim(kPlayer, 10053, kWalkAnimation),
    Walk(kPlayer, 10054, 1096, 152.2f, -16.4f),
    Turn(kPlayer, 10055, 150),
    Turn(kPlayer, 10061, 0),
    Anim(kPlayer, 10062, kPointDown),
    Walk(kPlayer, 10063, 1096, 152.2f, -13.4f, kSilent), Walk(kPlayer, 10063, 1095, 150.3f, -7.4f, kSilent),
    Walk(kPlayer, 10063, 1094, 150.3f, -2.4f),
    Turn(kPlayer, 10064, 51),
    {kPlayer, 10070, kTurnTo, 0, {1089, 150, 115}, kSilent},
    Walk(kPlayer, 10071, 1095, 149, 126),
    Walk(kPlayer, 10072, 1096, 150, 115),
    Turn(kPlayer, 10073, -167.4f),
    Anim(kPlayer, 10074, 0x31000085),
    Anim(kPlayer, 10076, 0x31000086),
    Walk(kPlayer, 10081, 1043, 150, 185),
    Turn(kPlayer, 10082, -185),
    Anim(kPlayer, 10083, kDig), Anim(kPlayer, 10084, kDig), Anim(kPlayer, 10085, kDig), Anim(kPlayer, 10086, kDig),
    Anim(kPlayer, 10087, kDig), Anim(kPlayer, 10088, kDig), Anim(kPlayer, 10089, kDig), Anim(kPlayer, 10090, kDig),
    Anim(kPlayer, 10091, kDig), Anim(kPlayer, 10092, kDig), Anim(kPlayer, 10093, kDig), Anim(kPlayer, 10094, kDig),
    // 10083 is opened twice more; both openings are refused and their steps join it.
    Open(kPlayer, 10083), Anim(kPlayer, 10083, kDig), Open(kPlayer, 10083), Anim(kPlayer, 10083, kDig),
    Anim(kPlayer, 10095, kDig), Anim(kPlayer, 10096, kDig), Anim(kPlayer, 10097, kDig), Anim(kPlayer, 10098, kDig),
    Anim(kPlayer, 10099, kDig), Anim(kPlayer, 10100, kDig), Anim(kPlayer, 10101, kDig),
    Run(kPlayer, 10401, 1034, 149, 147), Run(kPlayer, 10401, 1030, 150, 147), Run(kPlayer, 10401, 1022, 150, 138),
    Run(kPlayer, 10401, 1000, 150, 149, kReports),
};

}  // namespace

// Walks the table once, opening a sequence where needed and then adding the row's step to it. For
// 10083 this makes three openings, of which the first takes effect, and three dig steps in the one
// sequence.
void DeclareSequences(aStoryApi& s) {
    const aSeqStep* previous = nullptr;
    for (const aSeqStep& t : kSteps) {
        // Compares with the row just before, not with all earlier ones, so coming back to an older
        // id asks for it again and relies on the refusal. In 10251 the turn follows a row of 10250
        // and opens the sequence; the animation after it matches and only adds its step. The null
        // test must come before the comparisons, since the first row has no predecessor.
        if (t.kind == kOpen || !previous || previous->sequence != t.sequence || previous->actor != t.actor)
            s.ActorAddWeiSeq(t.actor, t.sequence);
        const float* v = t.value;
        switch (t.kind) {
            // The move kind is handed on unchecked, so the first row of 10043 passes its point
            // together with kind 6.
            case kGo: s.ActorSeqAddGoTo(t.actor, t.sequence, v[0], v[1], v[2], t.move, t.flag); break;
            case kTurn: s.ActorSeqAddTurn(t.actor, t.sequence, v[0], t.flag); break;
            case kTurnTo: s.ActorSeqAddTurnTo(t.actor, t.sequence, v[0], v[1], v[2], t.flag); break;
            // For this kind t.move is the animation source, not a way of moving.
            case kAnim: s.ActorSeqAddAnimation(t.actor, t.sequence, 0, t.move, 0, t.flag); break;
            // The opening has already been made above, so there is no step to add.
            case kOpen: break;
        }
        // Set after Open rows as well, so the step behind an Open matches it and does not ask for
        // the sequence a second time.
        previous = &t;
    }
}

}  // namespace space10
