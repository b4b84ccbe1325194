// Space 6, the sound stage: its content and its event rules, the stage steps among them. The
// class keeps no data; the story state lives in the space's story variables.
#pragma once

#include "game/script/aZoneScript.h"

class aLightPanel;

class aGameZone_06 final : public aZoneScript {
public:
    // Declares the pages, views, shared things, colliders, actor sequences, the light-tuning
    // panel, lights, objects, voice lines, location sounds and story variables. Answers 1.
    int GameInit() override;
    // The player and the companion into collision space 2; a fresh entry rebuilds the location
    // cache. Answers 0.
    int GameSetSpace(int argument) override;

    int GameMouseLeftUp(void* object, void* access, void* location, aEvent e) override;
    int GameMouseLeftMove(void* object, void* access, void* location, aEvent e) override;
    int GameMouseLeftDrag(void* object, void* access, int phase, void* location, aEvent e) override;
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
};

namespace space06 {
// Story variables of the space.
inline constexpr int AVAR_BYTE_06_Stage = 60002;      // the story of the stage, 0 .. 8, 99
inline constexpr int AVAR_BYTE_06_Step = 60003;       // the stage step, 0-15 and 20-22
inline constexpr int AVAR_BYTE_06_Carried = 60004;    // 1 while the player carries the dummy
inline constexpr int AVAR_BYTE_06_Lens = 60005;       // which big picture the trunk's lens shows: 1 or 2
inline constexpr int AVAR_DWRD_06_LastView = 60016;   // the last camera view entered
inline constexpr int AVAR_BYTE_06_DoorSide = 60017;   // the side of the scenes' door passed from: 1 or 2
// Global variables the rules use.
inline constexpr int kDoorWatch = 12;  // the frame the door animation waits for: 40, 70, 0 none

aLightPanel& LightPanel();
// Script word: whether the automatic cameras were on when a close-up page was entered (not saved).
extern int camerasWereOn;
void ResetScriptWords();
}  // namespace space06
