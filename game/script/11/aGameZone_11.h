// Space 11, the extras: the estate's shed and shore, the sunken cover and the number dials, the
// magnifier and the sawn scenery. The class keeps no data; what its rules remember lives in
// story variables.
#pragma once

#include "game/script/aZoneScript.h"

class aLightPanel;

class aGameZone_11 final : public aZoneScript {
public:
    // Declares the space's pages, locations, objects, the light-tuning panel, the player's move
    // sequences, colliders, lights, voice lines, location sounds and story variables. Answers 1.
    int GameInit() override;
    // Puts the player and the companion 5035 into collision space 2; a non-zero argument also
    // rebuilds the location cache. Answers 0 (aGameZonePlay_11.cpp).
    int GameSetSpace(int argument) override;

    // The event rules (aGameZonePlay_11.cpp); each answers 0, so the global space sees every
    // event too, but for the collider 110042 that ends the space.
    int GameMouseLeftUp(void* object, void* access, void* location, aEvent e) override;
    int GameCollider(aEvent e) override;
    int GameLocationeEnter(aEvent e) override;
    int GameLocationeExit(aEvent e) override;
    int GameActionButton(aEvent e) override;
    int GameSoundEnd(aEvent e) override;
    int GameTimer(aEvent e) override;
    int GameActor(aEvent e) override;
    int GameSeduction(aEvent e) override;
    int GameFrameProcess(aEvent e) override;
    int GameBag(aEvent e) override;

    // The number dials and the light-tuning panel by drag, the magnifier by hover
    // (aGameZoneDials_11.cpp). Both answer 0.
    int GameMouseLeftDrag(void* object, void* access, int phase, void* location, aEvent e) override;
    int GameMouseLeftMove(void* object, void* access, void* location, aEvent e) override;
};

namespace space11 {
inline constexpr int kCollisionSpace = 2;
// Objects.
inline constexpr int AOBJ_A11_BackStrip = 115007;
inline constexpr int AOBJ_A11_Mask = 110002;       // the diving mask on page 119612
inline constexpr int AOBJ_A11_DialsSpot = 115008;  // the way to the dials on page 119814
inline constexpr int AOBJ_A11_Cover = 110003;
inline constexpr int AOBJ_A11_Magnifier = 115017;
inline constexpr int AOBJ_A11_Dial1 = 115009, AOBJ_A11_Dial2 = 115010, AOBJ_A11_Dial3 = 115011;
inline constexpr int AOBJ_A11_SawnScenery = 115013;
inline constexpr int AOBJ_A11_ArmAndMachine = 115012;  // the two items of page 119641
inline constexpr int AOBJ_A11_Props = 110001;           // scene props the move sequences show
inline constexpr int AOBJ_A11_PanelRows = 115018;
inline constexpr int AOBJ_A11_PanelTexts = 115019;
inline constexpr int AOBJ_A11_Light = 115016;  // the tuned light
inline constexpr int AOBJ_A11_Marker = 115020;
// Story variables.
inline constexpr int AVAR_BYTE_11_WatchArmed = 110001;  // sequence 11062 started: its frame watch acts
inline constexpr int AVAR_BYTE_11_MaskTaken = 110002;   // the next back strip plays the scene at 110107
inline constexpr int AVAR_BYTE_11_Cover = 110003;       // 1 dials solved, 3 passed 110030, 4 cover placed
inline constexpr int AVAR_BYTE_11_CoverTaken = 110004;
inline constexpr int AVAR_BYTE_11_SawUsed = 110005;
inline constexpr int AVAR_FLOA_11_Dial = 110008;        // the third dial's digit, 0 to 9
inline constexpr int AVAR_DWRD_11_Return = 110010;      // the location a close-up returns to
// Global story bytes the space reads and writes.
inline constexpr int kDialsOpened = 3;
inline constexpr int kDoorWatch = 12;  // the frame mark of sequence 11062's animation: 40, 70, 0 off
// Inventory objects of the global space.
inline constexpr int AOBJ_PelvikCard = 5040, AOBJ_SoundKey = 5059, AOBJ_DigitalTape = 5072;
inline constexpr int AOBJ_FishingEquipment = 5129, AOBJ_DivingMask = 5130, AOBJ_GulvoMachine = 5151;
inline constexpr int AOBJ_Saw = 5154, AOBJ_WoodenArm = 5160, AOBJ_CoverItem = 5174;

// The space's light-tuning panel (rows 115018, marker 115020, no read-out texts).
aLightPanel& LightPanel();
}  // namespace space11
