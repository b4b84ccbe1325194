// Space 5, the roadside restaurant: its content and its event rules. The class keeps no data;
// the state its rules need between events lives in the space's story variables.
#pragma once

#include <initializer_list>
#include <vector>

#include "game/script/aGameDef.h"
#include "game/script/aZoneScript.h"

class aGameZone_05 final : public aZoneScript {
public:
    // Declares the space's locations, pages, lights, objects, colliders, sounds, move
    // sequences and story variables, in an order in which every range binding finds the
    // locations it names already there. Answers 1.
    int GameInit() override;
    // Puts the player into collision space 2. Answers 0.
    int GameSetSpace(int argument) override;

    // Pointer and key rules (zone05Pointer.cpp): the close-up pages, the lens, the jump key.
    int GameMouseLeftUp(void* object, void* access, void* location, aEvent e) override;
    int GameMouseLeftMove(void* object, void* access, void* location, aEvent e) override;
    int GameKeyPress(void* object, void* access, void* location, aEvent e) override;
    // Camera colliders, viewing spots and doors (zone05Areas.cpp).
    int GameCollider(aEvent e) override;
    int GameLocationeEnter(aEvent e) override;
    int GameActionButton(aEvent e) override;
    // The chains of doors, timers, sounds and move sequences (zone05Chains.cpp).
    int GameSoundEnd(aEvent e) override;
    int GameTimer(aEvent e) override;
    int GameActor(aEvent e) override;
    int GameActorUser(aEvent e) override;
    // The moments inside the player's animations (zone05Frame.cpp).
    int GameFrameProcess(aEvent e) override;

};

class aLightPanel;

namespace space05 {

inline constexpr int kCollisionSpace = 2;

// Story variables the rules of several units share.
inline constexpr int AVAR_WORD_05_DoorStep = 50001;    // which door step timer 509 finishes
inline constexpr int AVAR_BYTE_05_Spot = 50002;        // the viewing spot looked at (collider - 50010)
inline constexpr int AVAR_BYTE_05_LastView = 50004;    // the last 3D location entered, - 50000
inline constexpr int AVAR_BYTE_05_CamerasWereOn = 50005;
inline constexpr int AVAR_BYTE_05_RopeCut = 50006;
inline constexpr int AVAR_BYTE_05_Frame = 50007;       // the frame rule's state
inline constexpr int AVAR_BYTE_05_Climbing = 50009;
inline constexpr int AVAR_BYTE_05_LensWaits = 50012;
inline constexpr int AVAR_BYTE_05_Kitchen = 50013;     // 0 dark, 10 lit
inline constexpr int AVAR_BYTE_05_AtOven = 50018;
inline constexpr int AVAR_BYTE_05_LensPage = 50024;    // 0-3: pages 59630-59633
inline constexpr int AVAR_BYTE_05_KitchenTimer = 50027;
inline constexpr int AVAR_BYTE_05_DoorPicture = 50029;
inline constexpr int AVAR_BYTE_05_Mynah = 50030;
inline constexpr int AVAR_BYTE_05_DoorTried = 50031;
inline constexpr int AVAR_BYTE_05_SwitchUsed = 50032;
inline constexpr int AVAR_BYTE_05_Blade = 50033;       // 0 knife, 1 scissors
inline constexpr int AVAR_BYTE_05_Trap = 50036;        // 3 lever pulled, 2 door locked
inline constexpr int AVAR_BYTE_05_Kicks = 50037;
inline constexpr int kGlobalByte13 = 13;               // global byte the bag and the door set
inline constexpr int kLookBagPoint = 50046;            // vector variables: look-at points
inline constexpr int kLookApproachPoint = 50045;
inline constexpr int kLookSwitchPoint = 50044;

// The set-up's parts, in the units that hold their tables.
void DeclareEarlyObjects(aStoryApi& s);   // 55007 (aGameZoneObjects_05.cpp)
void DeclareObjects(aStoryApi& s);        // 55008 to 55042
void DeclareColliders(aStoryApi& s);
void DeclareSequences(aStoryApi& s);
// The light-tuning panel of the space (aGameZoneInit_05.cpp).
aLightPanel& LightPanel();

// Steps the rules share.
using zonerules::Byte;
using zonerules::SetByte;
using zonerules::View;
inline void Play(aStoryApi& s, int sequence) { s.ActorSeqPlay(kPlayer, sequence); }
inline void FocusOn(aStoryApi& s) { s.ObjPreSetAsyKeyFocOn(kPlayer); }
inline void FocusOff(aStoryApi& s) { s.ObjPreSetAsyKeyFocOff(kPlayer); }
using zonerules::Sound;
inline int Kitchen(aStoryApi& s) { return Byte(s, AVAR_BYTE_05_Kitchen); }
// The player looks at the point a vector variable holds.
void LookAt(aStoryApi& s, int vectorVariable);
// The automatic cameras of the lit kitchen, loaded and switched on.
void LitKitchenCameras(aStoryApi& s);
// The automatic-camera files the rules load (the game-data kit writes them).
std::vector<const char*> CameraFiles();
// Back to the last 3D location (showing the action icon of that type first, 0 none), with the
// automatic cameras on again when a page put them off.
void BackToLastView(aStoryApi& s, int iconType);
// Colliders switched on or off, in order.
void Colliders(aStoryApi& s, std::initializer_list<int> ids, bool on);
// One of the two door-opening sounds (316, 317) or door-closing ones (318, 319).
void DoorSound(aStoryApi& s, bool opening);

}  // namespace space05
