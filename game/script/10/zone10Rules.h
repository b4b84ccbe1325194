// What space 10's event rules share: the hit of a pointer callback, the short steps the rules
// are written in, the story variables several rule families use, and the script words (plain
// values not saved with the game).
#pragma once

#include "game/script/10/aGameZone_10.h"

namespace space10 {

// The hit of a pointer callback: the object, the hot spot's first parameter (which the set-up
// makes its index within its object; -1 for none), the hot spot's place in its object's list
// (the drags go by it), the location and the pointer position.
struct aHit {
    int object = 0;
    int index = -1;
    int spot = -1;
    int location = 0;
    int x = 0, y = 0;
};
aHit ReadHit(void* object, void* access, void* location, const aEvent& e);

// Actors.
inline constexpr int kPlayer = 5001, kZefira = 5028, kJack = 5029, kMuvellina = 5031, kMynah = 5032;
// Story variables several rule families use.
inline constexpr int kProgress = 2;           // the global story progress
inline constexpr int kBackCamera = 100003;    // AVAR_BYTE_10_backToLoc: where a page's strip returns (camera)
inline constexpr int kBackScene = 100007;     //   and its scene
inline constexpr int kLastLocation = 100206;  // dword: the location before a rule changed it
inline constexpr int kSequence = 100208;      // dword AVAR_DWRD_10_Seq
inline constexpr int kTimerLocation = 100209; // dword AVAR_DWRD_10_Loc: a location - 100000
inline constexpr int kColliderId = 100210;    // dword AVAR_DWRD_10_cldId: a collider - 100000
inline constexpr int kTombPuzzle = 100078;    // AVAR_BYTE_10_TombPuzzle
inline constexpr int kSteepleApproach = 100082;
inline constexpr int kSteepleScene = 100032;
inline constexpr int kStrip = 105020;         // AOBJ_10_Puzzle_out, the strip that leaves a page
inline constexpr int kPageBackground = 105025;

// Camera files.
inline constexpr const char* kMainCameras = ".\\data\\cameras\\10_camera.A3D";
inline constexpr const char* kChurchyardCameras = ".\\data\\cameras\\10_camera_s00.A3D";
inline constexpr const char* kGraveyardCameras = ".\\data\\cameras\\10_camera_s01.A3D";
inline constexpr const char* kGravesCameras = ".\\data\\cameras\\10_camera_s01GRAVES.A3D";
inline constexpr const char* kSteepleCameras = ".\\data\\cameras\\10_camera_s03.A3D";
inline constexpr const char* kVestryCameras = ".\\data\\cameras\\10_camera_s04.A3D";

// The steps of the rules.
using zonerules::Byte;
using zonerules::SetByte;
inline int Dword(aStoryApi& s, int id) { return s.VarGetDwrd(id); }
inline void SetDword(aStoryApi& s, int id, int value) { s.VarSetDwrd(id, value); }
inline bool Active(aStoryApi& s, int location) { return s.GetLocAct() == location; }
// Records the active location before a rule changes it.
inline void Remember(aStoryApi& s) { SetDword(s, kLastLocation, s.GetLocAct()); }
inline void Go(aStoryApi& s, int location) { s.LocSetAct(location, 0); }
inline void CamerasOff(aStoryApi& s) { s.SetAutoCamerasOff(); }
inline void CamerasOn(aStoryApi& s) { s.SetAutoCamerasOn(0); }
inline void Cameras(aStoryApi& s, const char* file) { s.SetAutoCameras(file, 0); }
// Zone lights first .. last (presentations of the light object).
inline void Lights(aStoryApi& s, int first, int last) { s.ObjPreSho(kLightObject, first, last); }
using zonerules::SpotOn;
using zonerules::SpotOff;
using zonerules::Sound;
inline void StopIfPlaying(aStoryApi& s, int id) {
    if (s.SouIsPla(id)) s.SouSto(id, 4096);
}
// A subtitled line started at once, unless it plays already.
inline void SayUnlessPlaying(aStoryApi& s, int line) {
    if (!s.SouIsPla(line)) s.SouPlaSubImm(line, 1);
}
// The object the player holds on the pointer, 0 for none.
int Held(aStoryApi& s);
inline bool Holds(aStoryApi& s, int object) { return Held(s) == object; }

// Screen fades (a hook, so that tests can watch them): out to black or in from black.
using aFadeHook = void (*)(bool out, float seconds, int wait);
extern aFadeHook gFade;
inline void FadeOut(float seconds, int wait) { gFade(true, seconds, wait); }
inline void FadeIn(float seconds, int wait) { gFade(false, seconds, wait); }
// The millisecond clock of the collider rules' rate limit (a hook for tests).
using aClockHook = unsigned (*)();
extern aClockHook gClock;

// Script words: they start with these values when the program starts and are not saved.
struct aWords {
    int dial = 0;             // the working position of the dial being dragged
    int steepleFaded = 0;     // the steeple animation's fade-out has run
    unsigned lastNotice = 0;  // the tick of the last phase-4 collider notice let through
    bool noticeSeen = false;  // whether one was let through yet
};
extern aWords gWords;
void ResetWords();

// Space 10's own panel values beside the shared ones: two headings and a free value, and the
// position at which the panel places character 5031.
enum { kHeadingA = 0, kFreeValue = 1, kHeadingB = 2, kPanelX = 3, kPanelY = 4, kPanelZ = 5 };
// The light record the panel edits and applies (the point-light defaults at start).
aVisObjFXRecord& PanelRecord();
// Rewrites the panel's eight read-out lines with the current values.
void PanelReadOut(aStoryApi& s);

}  // namespace space10
