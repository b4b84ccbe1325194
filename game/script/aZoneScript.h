// The frame every space script shares: a zone class is an aZone and a story interface at once,
// keeps no data of its own, answers its name look-ups from fixed tables of 64-character rows
// and leaves every event it does not handle to the global space (answer 0). The bodies of the
// slots a space does not fill are the shared ones below.
#pragma once

#include <cstdint>

#include "game/engine/application/aEvent.h"
#include "game/engine/application/aZone.h"
#include "game/engine/storyApi/aStoryApi.h"

// A table of zero-padded names, 64 characters a row.
struct aZoneNameTable {
    const char (*rows)[64] = nullptr;
    int count = 0;

    // Row id - base, or "" for an id outside the table.
    const char* Row(int id, int base) const;
};

// The name table of a space that names nothing: two empty rows.
extern const aZoneNameTable kEmptyZoneNames;

// The shared callback bodies. The event is taken by value, so its text reference is dropped
// when the body returns, on every path.
int PassOnEvent(aEvent e);
int ReturnZero();
// Writes "KEY: <key> <modifiers> LOC: <location> OBJ: <object> <hot spot>" to the debug log.
int TraceKeyPress(void* object, void* access, void* location, aEvent e);
// Writes "COLLISION SEEN --- LOC: .. CLD: .. OBJ: .. UT: .. TR: .." to the debug log when the
// collider report asks for it (its sixth word is 1).
void TraceColliderReport(const aEvent& e);

// The first word of a record the location hit test hands to a callback (object id, hot-spot
// index, location id); 0 for none.
inline int FirstWord(const void* record) { return record ? *static_cast<const int*>(record) : 0; }
// The index of a hit accessibility in its object's list, -1 for none; and the first script
// parameter of its hot spot, 0 for none.
int HotSpotIndex(const void* access);
int HotSpotParam(const void* access);

// The magnifying lens of a close-up page: the lens picture (presentation 0 of the lens object)
// follows the pointer, its top-left corner `reach` pixels up and left of it, and shows the big
// picture (presentation `big`) magnified `scale` times around the pointer. Without both
// pictures only the lens moves.
void MoveLens(aStoryApi& s, int lens, int x, int y, int reach, int scale, int big = 1, int glass = 0);

// The rate limit of repeated still-inside collider reports: a report of phase 4 that comes less
// than 250 ms after the last one let through is to be dropped (true); one let through is
// remembered in lastTick.
bool InsideReportTooSoon(int phase, unsigned& lastTick);

class aZoneScript : public aZone, public aStoryApi {
public:
    // Slots 1-4: the row (id - the space's id base) of each table.
    const char* GetImageName(int id) override { return ImageNames().Row(id, IdBase()); }
    const char* Get3DName(int id) override { return ModelNames().Row(id, IdBase()); }
    const char* GetSoundName(int id) override { return SoundNames().Row(id, IdBase()); }
    const char* GetAniName(int id) override { return AnimationNames().Row(id, IdBase()); }

    int GameInit() override { return 1; }
    int GameAfterLoad() override { return ReturnZero(); }
    int GameBeforeLoad() override { return ReturnZero(); }
    int GameSetSpace(int) override { return 0; }
    int AddLocations() override { return ReturnZero(); }

    int GameMouseLeftUp(void*, void*, void*, aEvent e) override { return PassOnEvent(e); }
    int GameMouseLeftDown(void*, void*, void*, aEvent e) override { return PassOnEvent(e); }
    int GameMouseLeftMove(void*, void*, void*, aEvent e) override { return PassOnEvent(e); }
    int GameMouseRightUp(void*, void*, void*, aEvent e) override { return PassOnEvent(e); }
    int GameMouseRightDown(void*, void*, void*, aEvent e) override { return PassOnEvent(e); }
    int GameMouseLeftDrag(void*, void*, int, void*, aEvent e) override { return PassOnEvent(e); }
    int GameMouseRightDrag(void*, void*, int, void*, aEvent e) override { return PassOnEvent(e); }
    int GameKeyPress(void* object, void* access, void* location, aEvent e) override {
        return TraceKeyPress(object, access, location, e);
    }
    int GameCollider(aEvent e) override { return PassOnEvent(e); }
    int GameLocationeEnter(aEvent e) override { return PassOnEvent(e); }
    int GameLocationeExit(aEvent e) override { return PassOnEvent(e); }
    int GameActionButton(aEvent e) override { return PassOnEvent(e); }
    int GameSoundEnd(aEvent e) override { return PassOnEvent(e); }
    int GameTimer(aEvent e) override { return PassOnEvent(e); }
    int Game2DAnimation(aEvent e) override { return PassOnEvent(e); }
    int GameActor(aEvent e) override { return PassOnEvent(e); }
    int GameSeduction(aEvent e) override { return PassOnEvent(e); }
    int GameRta(aEvent e) override { return PassOnEvent(e); }
    int GameActorUser(aEvent e) override { return PassOnEvent(e); }
    int GameFrameProcess(aEvent e) override { return PassOnEvent(e); }
    int GameBag(aEvent e) override { return PassOnEvent(e); }
    int GameWidget(aEvent e) override { return PassOnEvent(e); }
    int GameSpare1(aEvent e) override { return PassOnEvent(e); }
    int GameSpare2(aEvent e) override { return PassOnEvent(e); }
    int GameSpare3(aEvent e) override { return PassOnEvent(e); }
    int GameAgentBump(aEvent e) override { return PassOnEvent(e); }

protected:
    // What a local id is counted from: the space number x 10000 (the global space counts as 0,
    // the system space as 100).
    virtual int IdBase() const { return id * 10000; }
    virtual const aZoneNameTable& ImageNames() const { return kEmptyZoneNames; }
    virtual const aZoneNameTable& ModelNames() const { return kEmptyZoneNames; }
    virtual const aZoneNameTable& SoundNames() const { return kEmptyZoneNames; }
    virtual const aZoneNameTable& AnimationNames() const { return kEmptyZoneNames; }
};

// Event words as the callbacks decode them.
struct aActorStep {
    int sequence, step, kind;  // from the value of a sequence step's event
};
inline aActorStep DecodeActorStep(int value) {
    return {value / 65536, (value / 256) % 256, value % 256};
}
// A sequence that reports after an inner step as well as after its last one (index `last`): a
// report of that sequence before its last step, which its end rule must not take for the end.
inline bool ReportBeforeEnd(const aActorStep& step, int sequence, int last) {
    return step.sequence == sequence && step.step < last;
}
// A sound that played to its end (or was stopped with a reason that has that bit).
inline bool SoundEndedByItself(int endCode) { return (endCode & 0x1000) != 0; }
// Collider transitions (word p5).
inline constexpr int kColliderEnter = 1;
inline constexpr int kColliderLeave = 2;
inline constexpr int kColliderInside = 4;
inline constexpr int kColliderOther = 16;

// The frame watch of a door scene: while the story byte `mark` holds a frame (above 0, read as a
// signed byte) and the actor's channel-0 animation is `source` past that frame, the mark moves
// on: from 40 to 70, answering 1, and from any other frame to 0 (the watch ends), answering 2.
// A scene that stops the actor's sequence `stopFirst` when the watch ends has it stopped before
// the mark goes to 0 (0: none). Answers 0 while nothing is passed.
int WatchDoorFrames(aStoryApi& s, int actor, int mark, int source, int stopFirst = 0);

// Hands the controls to the actor for a placed pose: it becomes the driven actor, takes the
// stack state and is settled at once (advanced, blending broken off).
void SwitchToActor(aStoryApi& s, int actor, int stackState);

// The small steps the rules of the spaces share: the byte story variables as ints, a sound
// played once, one hot spot of an object switched, a location made the active one.
namespace zonerules {
inline int Byte(aStoryApi& s, int id) { return s.VarGetByte(id); }
inline void SetByte(aStoryApi& s, int id, int value) { s.VarSetByte(id, static_cast<uint8_t>(value)); }
inline void Sound(aStoryApi& s, int id) { s.SouPla(id, 1); }
inline void SpotOn(aStoryApi& s, int object, int index) { s.ObjSetAccOn(object, index, index); }
inline void SpotOff(aStoryApi& s, int object, int index) { s.ObjSetAccOff(object, index, index); }
inline void View(aStoryApi& s, int location) { s.LocSetAct(location, 0); }
}  // namespace zonerules
