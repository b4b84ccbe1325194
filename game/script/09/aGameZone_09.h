// Space 9, the production office: its content and its event rules. The class keeps no data; the
// story state lives in the space's story variables.
#pragma once

#include "game/script/aZoneScript.h"

class aLightPanel;

class aGameZone_09 final : public aZoneScript {
public:
    // Declares the pages, views, lights, the light-tuning panel, objects, actor sequences,
    // colliders, sounds and story variables. Answers 1.
    int GameInit() override;
    // Collision space 2 alone, the player in it, then a two-second pause that does not stop the
    // game: with a non-zero argument the entry view outside the door and the player's place
    // come with the first frame after it (GameFrameProcess). Answers at once: 1 for argument 0,
    // else 0.
    int GameSetSpace(int argument) override;

    int GameMouseLeftUp(void* object, void* access, void* location, aEvent e) override;
    int GameMouseLeftMove(void* object, void* access, void* location, aEvent e) override;
    int GameCollider(aEvent e) override;
    int GameActionButton(aEvent e) override;
    int GameSoundEnd(aEvent e) override;
    int Game2DAnimation(aEvent e) override;
    int GameActor(aEvent e) override;
    int GameFrameProcess(aEvent e) override;
    int GameBag(aEvent e) override;

protected:
    const aZoneNameTable& ImageNames() const override;
    const aZoneNameTable& ModelNames() const override;
};

namespace space09 {
// Story variables of the space (all start at 0).
inline constexpr int AVAR_BYTE_09_ScreenDown = 90001;   // 1 once the office's screen came down
inline constexpr int AVAR_BYTE_09_LinePlayed = 90002;   // 1 once the back room's line played
inline constexpr int AVAR_BYTE_09_FilmSeen = 90003;     // with 90004: 1 once the film started
inline constexpr int AVAR_BYTE_09_FilmSeen2 = 90004;
inline constexpr int AVAR_BYTE_09_RemoteTaken = 90005;  // the remote control taken from the body
inline constexpr int AVAR_BYTE_09_ClipFour = 90013;     // remote button 4 pressed
inline constexpr int AVAR_BYTE_09_Opened = 90014;       // 95020 opened
inline constexpr int AVAR_BYTE_09_OpenedToo = 90016;    // 95020 opened (the state bit)
inline constexpr int AVAR_BYTE_09_BackRoom = 90019;     // 5: the back room without 95018 and 95015
inline constexpr int AVAR_BYTE_09_Screen = 90020;       // the projection screen: 0 rest, 1, 2
inline constexpr int AVAR_BYTE_09_LensView = 90021;     // the lens view in use, 0-3
inline constexpr int AVAR_BYTE_09_Inspect = 90022;      // 25 while the screen inspection runs
inline constexpr int AVAR_DWRD_09_LastSequence = 90026; // the last reported sequence of the player
inline constexpr int AVAR_DWRD_09_DoorWalk = 90027;     // the door walk in progress, 0 none

// The locations whose music the body scene switches (90104 names no location and is passed over).
inline constexpr int kMusicLocations[] = {90101, 90102, 90103, 90104, 90201, 90202, 90203, 99604,
                                          99602, 99603, 99605, 99610, 99611, 99612, 99613, 99614};

// Script words (not saved): the tick count of the last still-inside collider report let
// through, and the entry's pause (whether it runs, its first tick and the entry's argument).
extern unsigned lastTick;
struct aEntryPause {
    bool running = false;
    unsigned start = 0;
    int argument = 0;
};
extern aEntryPause entryPause;
// The light-tuning panel of the space (rows 95003, texts 95002; no drag rule here).
aLightPanel& LightPanel();
void ResetScriptWords();
}  // namespace space09
