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
