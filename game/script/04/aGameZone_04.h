// Space 4, the sets with the crane: its content and its event rules. The class keeps no data; the
// story state lives in the space's story variables, a few working values in the Play unit.
#pragma once

#include "game/script/aZoneScript.h"

class aLightPanel;

class aGameZone_04 final : public aZoneScript {
public:
    // Declares the pages, views, actor sequences, objects, lights, the light-tuning panel,
    // colliders, sounds and story variables, in that order. Answers 1.
    int GameInit() override;
    // Puts the player and the two characters into collision space 2. Answers 0.
    int GameSetSpace(int argument) override;

    int GameMouseLeftUp(void* object, void* access, void* location, aEvent e) override;
    int GameMouseLeftDrag(void* object, void* access, int phase, void* location, aEvent e) override;
    int GameCollider(aEvent e) override;
    int GameLocationeEnter(aEvent e) override;
    int GameActionButton(aEvent e) override;
    int GameSoundEnd(aEvent e) override;
    int GameTimer(aEvent e) override;
    int Game2DAnimation(aEvent e) override;
    int GameActor(aEvent e) override;
    int GameSeduction(aEvent e) override;
    int GameActorUser(aEvent e) override;
    int GameFrameProcess(aEvent e) override;
};

namespace space04 {
// Story variables of the space.
inline constexpr int AVAR_BYTE_04_ReturnView = 40002;  // page 49601 goes back to 40000 + this
inline constexpr int AVAR_BYTE_04_Lever = 40006;       // 0 not pulled, 1 pulled, 2 pointed at, 3 the character left
inline constexpr int AVAR_BYTE_04_Timer409 = 40004;    // what timer 409 does: 1 open page 49601, 2 play line 40009
inline constexpr int AVAR_BYTE_04_OnLadder = 40005;    // 1 while the player is up the crane ladder
inline constexpr int AVAR_DWRD_04_Watch = 40008;       // the animation end the frame rule waits for
inline constexpr int AVAR_BYTE_04_Chase = 40007;       // 1 once the chase of view 40026 started

// The tuning panel of the space (rows 45014, texts 45013, marker 45016).
aLightPanel& LightPanel();
// Script words: plain integers the rules share between events, not saved.
extern int probe;          // which action icon the crane's top spot shows: 0 none, 1 act, 2 open
extern unsigned lastTick;  // tick count of the last accepted still-inside collider report
void ResetScriptWords();
}  // namespace space04
