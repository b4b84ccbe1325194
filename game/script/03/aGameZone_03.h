// Space 3, the motel: its content and its event rules. The class keeps no data; the state its
// rules need between events lives in the space's story variables, the five spotlights' mover and
// the two light records of the unit.
#pragma once

#include "game/engine/behaviorobject/ObjectMover.h"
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

};

namespace space03 {
inline constexpr int kCollisionSpace = 2;
inline constexpr int kPlayer = 5001;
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

// The spotlights' mover, owned by the unit for the whole run of the program.
ObjectMover& SpotlightMover();
// The light-tuning panel of the space and its tuned-light record (aGameZoneLights_03.cpp).
aLightPanel& LightPanel();
aVisObjFXRecord& TunedLightRecord();
// The second light record, handed on by the 2D-animation rule.
aVisObjFXRecord& SecondLightRecord();
}  // namespace space03
