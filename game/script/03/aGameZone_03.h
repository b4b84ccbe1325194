// Space 3, the motel: its content and its event rules. The class keeps no data; the state its
// rules need between events lives in the space's story variables, the five spotlights' mover and
// the two light records of the unit.
#pragma once

#include <vector>

#include "game/engine/behaviorobject/ObjectMover.h"
#include "game/script/aGameDef.h"
#include "game/script/aZoneScript.h"

class aLightPanel;
struct aVisObjFXRecord;

class aGameZone_03 final : public aZoneScript {
public:
    // Declares the space's pages, views, objects, lights, areas, sounds, story variables,
    // sequences, the lift and the spotlights, in an order in which every range binding finds
    // its locations already there. Answers 1.
    int GameInit() override;
    // The lift back at its start, its area on the lift frame and the carrying variables reset.
    int GameAfterLoad() override;
    // The lift's area taken off the lift frame before a saved game is read.
    int GameBeforeLoad() override;
    // Moves the player and actor 5030 into collision space 2. Answers 0.
    int GameSetSpace(int argument) override;

    // Pointer rules (zone03Clicks.cpp, zone03Puzzles.cpp): the clicks of the views and pages,
    // the dial locks' drags. Both answer 0.
    int GameMouseLeftUp(void* object, void* access, void* location, aEvent e) override;
    int GameMouseLeftDrag(void* object, void* access, int phase, void* location, aEvent e) override;
    // Pointer rest and action key (zone03Pointer.cpp): comments, the lenses, the held piece; the
    // doors, ladders, lift and close-up pages. Both answer 0.
    int GameMouseLeftMove(void* object, void* access, void* location, aEvent e) override;
    int GameActionButton(aEvent e) override;

    // Area rules (zone03Areas.cpp): answers 500001 for the fatal fall, else 0.
    int GameCollider(aEvent e) override;

    // Location entry and exit rules (zone03Locations.cpp).
    int GameLocationeEnter(aEvent e) override;
    int GameLocationeExit(aEvent e) override;

    // Story events (zone03*.cpp, FrameProcess_03.cpp); each answers 0, so the global space sees
    // the event too, but for the frames in which the game ends (500001).
    int GameSoundEnd(aEvent e) override;
    int GameTimer(aEvent e) override;
    int Game2DAnimation(aEvent e) override;
    int GameActor(aEvent e) override;
    int GameActorUser(aEvent e) override;
    int GameFrameProcess(aEvent e) override;
    // Dialogue-choice rules (zone03Dialogue.cpp).
    int GameSeduction(aEvent e) override;

};

namespace space03 {
inline constexpr int kCollisionSpace = 2;
inline constexpr int kCompanion = 5030;

// The parts of the set-up (aGameZoneInit_03.cpp unless noted), in GameInit's order.
void DeclareStandardPages(aStoryApi& s);
void DeclareViews(aStoryApi& s);
void DeclarePages(aStoryApi& s);
void DeclarePanel(aStoryApi& s);            // aGameZoneLights_03.cpp
void BindGlobalThings(aStoryApi& s);
void DeclareSequences(aStoryApi& s);        // aGameZoneMotion_03.cpp
void DeclareModels(aStoryApi& s);           // aGameZoneObjects_03.cpp
void BindGlobalAnimations(aStoryApi& s);
void DeclareObjects(aStoryApi& s);          // aGameZoneObjects_03.cpp
void DeclareLights(aStoryApi& s);           // aGameZoneLights_03.cpp
void DeclareAreas(aStoryApi& s);            // aGameZoneAreas_03.cpp (with object 35009)
void DeclareSounds(aStoryApi& s);
void DeclareVariables(aStoryApi& s);
void ResetFrameLinks(aStoryApi& s);         // aGameZoneMotion_03.cpp
void DeclareLiftVariables(aStoryApi& s);    // aGameZoneMotion_03.cpp
void DeclareLift(aStoryApi& s);             // aGameZoneMotion_03.cpp
void DeclareSpotlights(aStoryApi& s);       // aGameZoneMotion_03.cpp
void DeclareSpotlightMover();               // aGameZoneMotion_03.cpp

// The automatic-camera file of a variant (5, 6, 7, 9, 11, 13; any other: the space's main one),
// and every file the rules read.
const char* CameraFile(int variant);
std::vector<const char*> CameraFiles();

// The spotlights' mover, owned by the unit for the whole run of the program.
ObjectMover& SpotlightMover();
// The light-tuning panel of the space and its tuned-light record (aGameZoneLights_03.cpp).
aLightPanel& LightPanel();
aVisObjFXRecord& TunedLightRecord();
// The second light record, handed on by the 2D-animation rule.
aVisObjFXRecord& SecondLightRecord();
}  // namespace space03
