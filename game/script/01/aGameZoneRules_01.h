// What the manor's event rules share: the hit a pointer or key callback was given, the short
// story steps the rules are written in, the story variables several rule families use, and the
// script-level integers (not saved; fixed start values when the program starts).
#pragma once

#include <initializer_list>

#include "game/script/01/aGameZone_01.h"

class aLightPanel;

namespace space01 {

// The hit of a pointer or key callback: the object, the hot spot's index (-1 for none) and its
// first script parameter, the location, and the pointer position on the 800 x 600 screen.
struct aHit {
    int object = 0;
    int index = -1;
    int param = 0;
    int location = 0;
    int x = 0, y = 0;
};
aHit ReadHit(void* object, void* access, void* location, const aEvent& e);

// Story variables of the manor that several rule families use.
inline constexpr int kDocumentOpen = 10045;   // a document of page 12080 or 12074 is open
inline constexpr int kViewState = 10046;      // what the back band closes first
inline constexpr int kPending = 10054;        // n > 0: the back band sets byte 10054 + n instead
inline constexpr int kReturnLocation = 10079; // where the back band leads (double word)
inline constexpr int kProgress = 2;           // the global story progress

// The steps of the rules.
using zonerules::Sound;
inline void SoundNow(aStoryApi& s, int id) { s.SouPlaImm(id, 1); }
inline void StopSound(aStoryApi& s, int id) { s.SouSto(id, 1024); }
using zonerules::Byte;
using zonerules::SetByte;
inline void IncByte(aStoryApi& s, int id) { SetByte(s, id, Byte(s, id) + 1); }
inline void SetReturn(aStoryApi& s, int location) { s.VarSetDwrd(kReturnLocation, location); }
// Shows the page, then sets where its back band leads.
inline void OpenPage(aStoryApi& s, int page, int from) {
    s.LocSetAct(page);
    SetReturn(s, from);
}
inline void GoBack(aStoryApi& s, int location) { s.LocSetAct(location, 0); }
// One hot spot of an object on or off.
using zonerules::SpotOn;
using zonerules::SpotOff;
// An item taken from a shown place: the take sound, the place's picture without it, the story
// byte `taken` set to 1 where one is given, the item into the bag, the hot spot off.
inline void TakeItem(aStoryApi& s, int object, int picture, int item, int spot, int taken = 0) {
    Sound(s, 10585);
    s.ObjPreSho(object, picture);
    if (taken != 0) SetByte(s, taken, 1);
    s.BagAdd(item, 1);
    SpotOff(s, object, spot);
}
// A film clip: the film-start effect of the global space, then the movie full screen.
void Clip(aStoryApi& s, const char* movie);
// Topic choices added to the conversation, in order.
void Topics(std::initializer_list<int> choices);
// The bag object the player holds on the pointer, 0 for none.
int Held(aStoryApi& s);
inline void BagRemove(aStoryApi& s, std::initializer_list<int> objects) {
    for (int o : objects) s.BagRem(o);
}

// Script-level integers (besides `selection`, which the tile being carried shares with the
// twin spots of the 3D views).
extern int gHandOut;      // the next object a box hands out, counted by its timer (start 1)
extern int gGrabX, gGrabY;  // the carried tile's offset from the pointer
extern int gWheels[4];    // the digit wheels of the compartment lock (start 0, 9, 1, 5)
// Puts them back to their start values (a new program run).
void ResetScriptIntegers();

// The light-tuning panel of the manor (aGameZonePanel_01.cpp).
aLightPanel& LightPanel();

// Click rule families, each answering whether its object set holds the object.
bool CommonClick(aStoryApi& s, const aHit& h);   // the back band, the overlay, the panel's print row
bool LoungeClick(aStoryApi& s, const aHit& h);   // aGameZoneLounge_01.cpp
bool RecipeClick(aStoryApi& s, const aHit& h);   // aGameZoneRecipe_01.cpp
bool StudyClick(aStoryApi& s, const aHit& h);    // aGameZoneStudy_01.cpp
bool TilesClick(aStoryApi& s, const aHit& h);    // aGameZoneTiles_01.cpp
bool CabinetClick(aStoryApi& s, const aHit& h);  // aGameZoneCabinet_01.cpp
bool PagesClick(aStoryApi& s, const aHit& h);    // aGameZonePages_01.cpp
bool MachineClick(aStoryApi& s, const aHit& h);  // aGameZoneMachine_01.cpp
// The choice sequence the sound machine starts in its first phase for the button pressed last
// (1 to 4) and the knob's position (1 to 6: a button press sets it to 1).
inline constexpr int kMachineButtons = 4, kMachineKnobPositions = 6;
int MachineSequence(int button, int knob);

// The six-tile board: the hover pick and the drag of a tile (aGameZoneTiles_01.cpp).
void TilePick(aStoryApi& s, const aHit& h);
void TileDrag(aStoryApi& s, const aHit& h, int phase);

}  // namespace space01
