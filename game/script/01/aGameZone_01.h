// Space 1, the manor: its content and its event rules. The class keeps no data; the state its
// rules need between events lives in the space's story variables.
#pragma once

#include "game/script/aZoneScript.h"

class aGameZone_01 final : public aZoneScript {
public:
    // Declares the space's pages, views, areas, objects, sounds and story variables, in an order in which
    // every range binding finds the locations it names already there. Answers 1.
    int GameInit() override;
    // Moves the player and the companions into collision space 2; a non-zero argument also
    // rebuilds the location cache. Answers 0, so the global space's set-up runs as well.
    int GameSetSpace(int argument) override;

    // Pointer rules (aGameZoneClick_01.cpp): the click rules of the views and pages, the drag
    // of the tuning panel and of the six-tile board. All answer 0.
    int GameMouseLeftUp(void* object, void* access, void* location, aEvent e) override;
    int GameMouseLeftDrag(void* object, void* access, int phase, void* location, aEvent e) override;

    // Walking, input and story events; each answers 0, so the global space sees every event too.
    int GameMouseLeftDown(void* object, void* access, void* location, aEvent e) override;  // zone01Pointer.cpp
    int GameMouseLeftMove(void* object, void* access, void* location, aEvent e) override;  // zone01Pointer.cpp
    int GameKeyPress(void* object, void* access, void* location, aEvent e) override;       // zone01Pointer.cpp
    int GameCollider(aEvent e) override;        // zone01Areas.cpp
    int GameLocationeEnter(aEvent e) override;  // zone01Locations.cpp
    int GameLocationeExit(aEvent e) override;   // zone01Locations.cpp
    int GameActionButton(aEvent e) override;    // zone01Action.cpp
    int GameSoundEnd(aEvent e) override;        // zone01Timers.cpp
    int GameTimer(aEvent e) override;           // zone01Timers.cpp
    int GameSeduction(aEvent e) override;       // zone01Dialogue.cpp
    int GameActor(aEvent e) override;           // zone01Actors.cpp
    int Game2DAnimation(aEvent e) override;     // zone01Actors.cpp
    int GameFrameProcess(aEvent e) override;    // zone01Frame.cpp
    int GameBag(aEvent e) override;             // zone01Bag.cpp
};

// The game cursor's visibility, for the global space, the other spaces and the end of the game.
void ShowGameCursor();
void HideGameCursor();

// The parts of the space's set-up, each walking its own constant table (aGameZoneInit_01.cpp).
namespace space01 {
inline constexpr int kCollisionSpace = 2;
inline constexpr int kPlayer = 5001;
inline constexpr int kManorLoop = 427;  // the global space's background loop of the manor

void DeclareEmptyPages(aStoryApi& s);
void DeclareViews(aStoryApi& s);
void DeclarePictures(aStoryApi& s);
void BindGlobalThings(aStoryApi& s);
void BindGlobalAnimations(aStoryApi& s);
void DeclareAreas(aStoryApi& s);
void DeclareObjects(aStoryApi& s);
void DeclareSolidBlocks(aStoryApi& s);
void DeclareSounds(aStoryApi& s);
void DeclareVariables(aStoryApi& s);
void DeclareSequences(aStoryApi& s);  // aGameZoneSequences_01.cpp
void DeclareAgent(aStoryApi& s);
void DeclareLights(aStoryApi& s);  // aGameZoneLights_01.cpp
void DeclarePanelMarker(aStoryApi& s);  // aGameZonePanel_01.cpp
void DeclarePanel(aStoryApi& s);

// Script words: plain integers the rules share between events. They start with these values
// when the program starts and are not saved (zone01Words.cpp).
extern int selection;   // the twin spot the player stands in (3D views; 0 none), or the tile carried (tile page; -1 none)
extern int shaderStep;  // the step of timer 105's shader cycle
extern int answerStep;  // right answers so far in the answer-order conversation; -1 after a wrong one

// One twin spot of a pair off and the other on, with their look-at points.
void SwapTwinSpot(aStoryApi& s, int from, int to);
}  // namespace space01

// Empties the game's shader list and builds the two shadow shaders 16 and 17
// (aGameZoneShaders_01.cpp).
void MakeShadowShaders();
