// The constant tables a space's set-up walks, and their walkers: camera views, picture pages,
// colliders, the steps of the objects' set-up, sounds and actor move sequences. Each walker
// makes the story calls of its rows in order and ignores their answers, so a refused row loses
// only that one thing.
#pragma once

#include <cstddef>

#include "game/engine/storyApi/aStoryApi.h"

// Every location and page of the spaces is full-screen: 800 x 600 at the origin, priority 10000.
inline constexpr int kZoneWidth = 800, kZoneHeight = 600, kZonePriority = 10000;
// Every hot spot of the spaces answers every input event.
inline constexpr int kAllInput = 0x3FC00000;

// ---- views and pages

struct aViewRow {
    int id;
    const char* background;
    const char* camera;
};
// AddLoc (a main location), its background and its camera, row by row.
void DeclareViewRows(aStoryApi& s, const aViewRow* rows, std::size_t count);
// One main location seen through the camera named, with that camera's picture, "<camera>.eki",
// as its background.
void DeclareCameraView(aStoryApi& s, int id, const char* camera);
// The same for the camera of a space's scene, named "aSSsSScCC" after their numbers.
void DeclareCameraView(aStoryApi& s, int id, int space, int scene, int camera);

struct aPageRow {
    int id;
    const char* picture;  // "" for none
};
// AddPuz of each page (type 1).
void DeclarePageRows(aStoryApi& s, const aPageRow* rows, std::size_t count);

// ---- objects

// One story call of the objects' set-up. Presentations are numbered by the order of their
// kAddPre steps on the object, so empty ones keep the later indices where the rules expect them.
enum aObjStepKind {
    kAddObj, kAcc, kAccKey, kAccOff, kAccOffRange, kAddPre, kImg, kAni, kTxt, k3D, kPos, kOri, kScale, kShow, kShowAll
};
// The words of each kind, in call order after the object (and presentation):
// kAddObj: flag. kAcc: left, top, right, bottom, enabled, cursor, parameter, priority, first,
// last. kAccKey (presentation = hot spot): key. kAccOffRange: first, last. kImg: flags, x, y,
// layer, first, last. kAni: visual id, image type, x, y, layer, flags, frames, mode, start frame,
// first, last; f[0] the timing. kTxt: x, y, font, red, green, blue, back red, green, blue,
// layer, first, last. k3D: model, layer, first, last. kPos: f. kOri and kScale: f[0].
struct aObjStep {
    aObjStepKind kind;
    int object;
    int presentation = 0;
    const char* text = nullptr;  // file, animation or text
    int i[12] = {};
    float f[3] = {};
};
void RunObjectStep(aStoryApi& s, const aObjStep& t);

// ---- sounds

struct aSoundRow {
    int id;
    const char* file;
};
enum aSoundKind { kMusic = 1, kAmbientMusic = 2, kEffect = 3, kDialogue = 5 };
// Every scripted sound is read from the space's archive and streamed.
inline constexpr int kSoundSource = 2, kSoundStreamed = 2;
// SouAdd of each row with the kind and chunk size.
void DeclareSoundRows(aStoryApi& s, const aSoundRow* rows, std::size_t count, int kind, int chunk);

// Looped location sound items: the sound in every location id first..last (an id that names no
// location is passed over by the story call) with the volume and pan 0.
struct aLocSoundRun {
    int sound;
    int first, last;
    int volume;
};
void DeclareLocationSounds(aStoryApi& s, const aLocSoundRun* rows, std::size_t count);

// ---- story variables

enum aVarType { kByte, kWord, kDword, kFloat, kText };
struct aVarRow {
    int first, last;  // a run of ids with the same type and start value
    aVarType type;
    double value;
    const char* text = nullptr;  // the start value of a text
};
void DefineVariable(aStoryApi& s, int id, aVarType type, double value, const char* text = nullptr);
// Every id of each run, in order.
void DeclareVariableRows(aStoryApi& s, const aVarRow* rows, std::size_t count);

// ---- actor move sequences

enum aSeqStepKind { kGoTo, kTurn, kAnim, kTurnTo };
struct aSeqStep {
    int actor, sequence;
    aSeqStepKind kind;
    float value[3];       // the point of a walk or a turn towards it, the angle of a turn
    int source = 0;       // the animation of an animation step
    bool opens = true;    // the first step of its sequence: the sequence is made first
    int eventFlag = 2;    // 2: the step's end raises its actor event; 1: it raises none
};
// Walks are kind 1 (walk), animations play once on channel 0.
void DeclareSequenceSteps(aStoryApi& s, const aSeqStep* steps, std::size_t count);

