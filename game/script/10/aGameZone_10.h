// Space 10, the church and its graveyard: its content and its event rules. The class keeps no
// data; the state its rules need between events lives in the space's story variables and in a
// few unsaved script words.
#pragma once

#include "game/engine/videodevice/ekfxTemplates.h"
#include "game/script/aZoneScript.h"

class aLightPanel;

class aGameZone_10 final : public aZoneScript {
public:
    // Declares the space's locations, pages, objects, lights, colliders, sounds, sequences and
    // story variables, in an order in which every range binding finds its locations. Answers 1.
    int GameInit() override;
    // Moves the player and the companions into collision space 2; a non-zero argument also
    // rebuilds the location cache, resets the light panel and places the player. Answers 1 for
    // the argument 0, else 0.
    int GameSetSpace(int argument) override;

    // Every rule answers 0, so the global space sees each event too.
    int GameMouseLeftUp(void* object, void* access, void* location, aEvent e) override;  // zone10Click.cpp
    int GameMouseLeftMove(void* object, void* access, void* location, aEvent e) override;  // zone10Remarks.cpp
    int GameMouseLeftDrag(void* object, void* access, int phase, void* location, aEvent e) override;  // zone10Drag.cpp
    int GameCollider(aEvent e) override;        // zone10Colliders.cpp
    int GameLocationeEnter(aEvent e) override;  // zone10Entry.cpp
    int GameActionButton(aEvent e) override;    // zone10Action.cpp
    int GameSoundEnd(aEvent e) override;        // zone10Events.cpp
    int GameTimer(aEvent e) override;           // zone10Events.cpp
    int GameFrameProcess(aEvent e) override;    // zone10Events.cpp
    int GameActor(aEvent e) override;           // zone10Actors.cpp
    int GameActorUser(aEvent e) override;       // zone10Actors.cpp
    int Game2DAnimation(aEvent e) override;     // zone10Remarks.cpp
    int GameSeduction(aEvent e) override;       // zone10Remarks.cpp
};

// The parts of the space's set-up, each walking its own constant table.
namespace space10 {
inline constexpr int kSpaceBase = 100000;
inline constexpr int kCollisionSpace = 2;
inline constexpr int kLightObject = 105018;  // the panel's working light and the zone lights

void DeclareLocations(aStoryApi& s);      // aGameZoneInit_10.cpp: the 36 camera locations
void DeclarePages(aStoryApi& s);          // the pages from 109601 on
void DeclarePanelObjects(aStoryApi& s);   // 105015, 105014, 105017, 105016
void DeclareWorkingLight(aStoryApi& s);   // presentation 0 of 105018 from the panel's values
void DeclarePageObjects(aStoryApi& s);    // aGameZoneObjects_10.cpp: 105020 and 105025
void DeclareObjects(aStoryApi& s);        // 105022 ... 100036
void DeclareProps(aStoryApi& s);          // 100049, 100050 and the panel marker 105019
void DeclareLens(aStoryApi& s);           // 105027
void DeclareColliders(aStoryApi& s);      // aGameZoneColliders_10.cpp (the lens among them)
void DeclareSequences(aStoryApi& s);      // aGameZoneSequences_10.cpp
void DeclareLights(aStoryApi& s);         // aGameZoneLights_10.cpp: lights 1-25 and 105026
void DeclareVoiceLines(aStoryApi& s);     // aGameZoneSounds_10.cpp
void DeclareLocationSounds(aStoryApi& s);
void DeclareVariables(aStoryApi& s);

// The light record the set-up writes every light through (point-light defaults at start).
aVisObjFXRecord& InitLightRecord();
// The light-tuning panel: rows 105017, read-out lines 105014, marker 105019 (zone10Common.cpp).
aLightPanel& LightPanel();
}  // namespace space10
