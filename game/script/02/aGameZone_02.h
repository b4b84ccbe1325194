// Space 2, the estate by the water: its content and its event rules. The class keeps no data;
// what its rules remember lives in story variables.
#pragma once

#include "game/script/aZoneScript.h"

class aLightPanel;

class aGameZone_02 final : public aZoneScript {
public:
    // Declares the space's pages, views, objects, the light-tuning panel, the player's door
    // sequence, colliders, lights, sounds and story variables. Answers 1.
    int GameInit() override;
    // Puts the player into collision space 2; a non-zero argument also rebuilds the location
    // cache. Answers 0 (aGameZonePlay_02.cpp).
    int GameSetSpace(int argument) override;

    // The event rules (aGameZonePlay_02.cpp); each answers 0, so the global space sees every
    // event too. The drag is the light-tuning panel's.
    int GameMouseLeftUp(void* object, void* access, void* location, aEvent e) override;
    int GameMouseLeftMove(void* object, void* access, void* location, aEvent e) override;
    int GameMouseLeftDrag(void* object, void* access, int phase, void* location, aEvent e) override;
    int GameCollider(aEvent e) override;
    int GameLocationeEnter(aEvent e) override;
    int GameLocationeExit(aEvent e) override;
    int GameActionButton(aEvent e) override;
    int GameSoundEnd(aEvent e) override;
    int GameActor(aEvent e) override;
    int GameFrameProcess(aEvent e) override;
};

namespace space02 {
inline constexpr int kCollisionSpace = 2;
// Objects.
inline constexpr int AOBJ_A02_BackStrip = 25005;
inline constexpr int AOBJ_A02_Fishing = 25006;
inline constexpr int AOBJ_A02_GrillDoor = 25007;
inline constexpr int AOBJ_A02_Door = 25008;
inline constexpr int AOBJ_A02_Box = 25009;  // the hatch under water and the metal box
inline constexpr int AOBJ_A02_PanelRows = 25011;
inline constexpr int AOBJ_A02_Stopper = 5119;    // the glass stopper (bag)
inline constexpr int AOBJ_A02_PelvikCard = 5040; // behind the grill door (bag)
inline constexpr int AOBJ_A02_Equipment = 5129;  // the fishing equipment (bag)
inline constexpr int AOBJ_Diver = 5034;          // the global space's diver
// Story variables.
inline constexpr int AVAR_BYTE_02_DoorStarted = 20001;
inline constexpr int AVAR_DWRD_02_LastLocation = 20005;  // where the back strip returns to
// Global story bytes the space reads and writes.
inline constexpr int kDoorWatch = 12;  // the door sequence's frame mark: 40, then 70, 0 off
inline constexpr int kChapterScene = 13;
inline constexpr int kChapterShown = 27;
inline constexpr int kBoxTopics = 48;
inline constexpr int kBoxCondition = 49;

// The space's light-tuning panel.
aLightPanel& LightPanel();
}  // namespace space02
