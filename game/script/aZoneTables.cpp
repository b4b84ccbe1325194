// The walkers of the spaces' set-up tables.
#include "game/script/aZoneTables.h"

#include <cstdio>

// AddLoc comes first in each row because the background and camera calls refer to the location by
// its id.
void DeclareViewRows(aStoryApi& s, const aViewRow* rows, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const aViewRow& v = rows[i];
        s.AddLoc(v.id, 1, 0, 0, kZoneWidth, kZoneHeight, kZonePriority);
        s.LocSetBgr(v.id, v.background, 9);
        s.LocSetCam(v.id, v.camera);
    }
}

void DeclareCameraView(aStoryApi& s, int id, const char* camera) {
    char background[40];
    // The background shares the camera's name. The 40-byte buffer holds the four-character suffix
    // and the terminator, so a camera name over 35 characters would lose part of the suffix.
    std::snprintf(background, sizeof background, "%s.eki", camera);
    s.AddLoc(id, 1, 0, 0, kZoneWidth, kZoneHeight, kZonePriority);
    s.LocSetBgr(id, background, 9);
    s.LocSetCam(id, camera);
}

void DeclareCameraView(aStoryApi& s, int id, int space, int scene, int camera) {
    char name[32];
    // Space 3, scene 1, camera 5 gives "a03s01c05", and the overload above derives "a03s01c05.eki"
    // from it. The width of two is a minimum, so larger numbers are not cut.
    std::snprintf(name, sizeof name, "a%02ds%02dc%02d", space, scene, camera);
    DeclareCameraView(s, id, name);
}

void DeclarePageRows(aStoryApi& s, const aPageRow* rows, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        s.AddPuz(rows[i].id, rows[i].picture, 1, 0, 0, kZoneWidth, kZoneHeight, kZonePriority);
}

// The meaning of i, f and presentation depends on the row's kind, so a row must be filled in the
// argument order of its own case. A kind without a case does nothing.
void RunObjectStep(aStoryApi& s, const aObjStep& t) {
    const int o = t.object, p = t.presentation;
    const int* i = t.i;
    switch (t.kind) {
        case kAddObj: s.AddObj(o, i[0]); break;
        // A fixed 0 sits between i[6] and i[7], so the row's numbers do not line up one to one
        // with the call's arguments.
        case kAcc: s.ObjAddAcc(o, kAllInput, i[0], i[1], i[2], i[3], i[4], i[5], i[6], 0, i[7], i[8], i[9]); break;
        case kAccKey: s.ObjAccSetKey(o, p, i[0]); break;
        case kAccOff: s.ObjSetAccOff(o); break;
        case kAccOffRange: s.ObjSetAccOff(o, i[0], i[1]); break;
        case kAddPre: s.ObjAddPre(o); break;
        case kImg: s.ObjPreAddImg(o, p, t.text, i[0], i[1], i[2], i[3], i[4], i[5]); break;
        case kAni:
            // The numbers are split here: i[0] goes before the text, and f[0] goes between i[6]
            // and i[7].
            s.ObjPreAddAni(o, p, i[0], t.text, i[1], i[2], i[3], i[4], i[5], i[6], t.f[0], i[7], i[8], i[9], i[10]);
            break;
        case kTxt:
            s.ObjPreAddTxt(o, p, t.text, i[0], i[1], i[2], i[3], i[4], i[5], i[6], i[7], i[8], i[9], i[10], i[11]);
            break;
        case k3D: s.ObjPreAdd3D(o, p, i[0], i[1], i[2], i[3]); break;
        case kPos: s.ObjPreSetPos(o, p, t.f[0], t.f[1], t.f[2]); break;
        case kOri: s.ObjPreSetOri(o, p, t.f[0]); break;
        case kScale: s.ObjPreSet3DSca(o, p, t.f[0]); break;
        case kShow: s.ObjPreSho(o, p); break;
        case kShowAll: s.ObjPreSho(o); break;
    }
}

void DeclareSoundRows(aStoryApi& s, const aSoundRow* rows, std::size_t count, int kind, int chunk) {
    for (std::size_t i = 0; i < count; ++i) s.SouAdd(rows[i].id, rows[i].file, kind, kSoundSource, kSoundStreamed, chunk);
}

// Both ends of a run are included: first 3 and last 5 make three calls, and a run with last below
// first makes none.
void DeclareLocationSounds(aStoryApi& s, const aLocSoundRun* rows, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        for (int location = rows[i].first; location <= rows[i].last; ++location)
            s.AddSouLoc(location, rows[i].sound, 2, rows[i].volume, 0, 0, 0, 0);
}

// A double holds any 32-bit integer exactly, so one parameter serves the numeric types. The
// integer casts drop the fraction (2.9 becomes 2), and the value must fit the target type, since
// converting one out of range is undefined.
void DefineVariable(aStoryApi& s, int id, aVarType type, double value, const char* text) {
    switch (type) {
        case kByte: s.VarDefByte(id, static_cast<uint8_t>(value)); break;
        case kWord: s.VarDefWord(id, static_cast<int16_t>(value)); break;
        case kDword: s.VarDefDwrd(id, static_cast<int32_t>(value)); break;
        case kFloat: s.VarDefFloa(id, static_cast<float>(value)); break;
        case kText: s.VarDefStrg(id, text ? text : ""); break;
    }
}

// Each id from first to last, both included, is defined with the row's same type, value and text.
void DeclareVariableRows(aStoryApi& s, const aVarRow* rows, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        for (int id = rows[i].first; id <= rows[i].last; ++id)
            DefineVariable(s, id, rows[i].type, rows[i].value, rows[i].text);
}

// Rows run in table order, so a sequence's steps are added in the order they are listed. The row
// that opens a sequence has to be its first, because the sequence is created just before that
// row's own step is added.
void DeclareSequenceSteps(aStoryApi& s, const aSeqStep* steps, std::size_t count) {
    constexpr int kWalk = 1;
    for (std::size_t i = 0; i < count; ++i) {
        const aSeqStep& t = steps[i];
        if (t.opens) s.ActorAddWeiSeq(t.actor, t.sequence);
        const float* v = t.value;
        switch (t.kind) {
            case kGoTo: s.ActorSeqAddGoTo(t.actor, t.sequence, v[0], v[1], v[2], kWalk, t.eventFlag); break;
            case kTurn: s.ActorSeqAddTurn(t.actor, t.sequence, v[0], t.eventFlag); break;
            // An animation step takes its source from the row and leaves the value array unread; a
            // turn reads only value[0].
            case kAnim: s.ActorSeqAddAnimation(t.actor, t.sequence, 0, t.source, 0, t.eventFlag); break;
            case kTurnTo: s.ActorSeqAddTurnTo(t.actor, t.sequence, v[0], v[1], v[2], t.eventFlag); break;
        }
    }
}
