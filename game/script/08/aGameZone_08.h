// Space 8, the house on the cliff: its content and its event rules. The class keeps no data; the
// state its rules need between events lives in the space's story variables (and one working
// value of the lock box's wheels, not saved).
#pragma once

#include <initializer_list>

#include "game/script/aGameDef.h"
#include "game/script/aZoneScript.h"

class aLightPanel;

class aGameZone_08 final : public aZoneScript {
public:
    // Declares the space's pages, locations, objects, lights, colliders, sounds, sequences, agent
    // and story variables, in an order in which every range binding finds its locations. Answers 1.
    int GameInit() override;
    // Puts the player and Muvellina into collision space 2 and starts the space's music; a
    // non-zero argument also rebuilds the location cache and resets the light-tuning values.
    int GameSetSpace(int argument) override;

    // Each answers 0, so the global space sees every event too.
    int GameLocationeEnter(aEvent e) override;  // zone08Scenes.cpp
    int GameLocationeExit(aEvent e) override;   // zone08Scenes.cpp
    int GameCollider(aEvent e) override;        // zone08Scenes.cpp
    int GameActionButton(aEvent e) override;    // zone08Scenes.cpp
    int Game2DAnimation(aEvent e) override;     // zone08Scenes.cpp
    int GameBag(aEvent e) override;             // zone08Scenes.cpp
    int GameSoundEnd(aEvent e) override;        // zone08Scenes.cpp
    int GameKeyPress(void* object, void* access, void* location, aEvent e) override;  // zone08Scenes.cpp
    int GameMouseLeftUp(void* object, void* access, void* location, aEvent e) override;    // zone08Pages.cpp
    int GameMouseLeftMove(void* object, void* access, void* location, aEvent e) override;  // zone08Pages.cpp
    int GameMouseLeftDrag(void* object, void* access, int phase, void* location, aEvent e) override;  // zone08Drag.cpp
    int GameSeduction(aEvent e) override;     // zone08Talk.cpp
    int GameActor(aEvent e) override;         // zone08Actors.cpp
    int GameActorUser(aEvent e) override;     // zone08Actors.cpp
    int GameTimer(aEvent e) override;         // zone08Events.cpp
    int GameFrameProcess(aEvent e) override;  // zone08Events.cpp
};

namespace space08 {

inline constexpr int kCollisionSpace = 2;
inline constexpr int AOBJ_Muvellina = 5031;
inline constexpr int kPlayerCharacter = 0x32000001;
inline constexpr int kMuvellinaCharacter = 0x32000009;

// Objects.
inline constexpr int kLights = 85004;
inline constexpr int kPanelRows = 85003;
inline constexpr int kPanelMarker = 85005;
inline constexpr int kPageBackground = 85225;
inline constexpr int kOutsideDoor = 85223;   // the front door seen from 80003
inline constexpr int kInsideDoor = 85227;    // the front door seen from 80101
inline constexpr int kLeaveStrip = 85007;
inline constexpr int kBook = 85224;
inline constexpr int kBookPages = 85202;
inline constexpr int kClock = 85203;
inline constexpr int kMarker = 85205;
inline constexpr int kPurse = 85206;
inline constexpr int kPurseItem = 85215;
inline constexpr int kShelfBox = 85207;
inline constexpr int AOBJ_08_ControlPanel = 85209;
inline constexpr int kMarkerOverlay = 85103;
inline constexpr int kBoxKey = 85102;
inline constexpr int kFireplaceTools = 85101;
inline constexpr int kSeconds = 85023, kTensOfSeconds = 85024, kMinutes = 85025, kTensOfMinutes = 85026;
inline constexpr int kBrokenGlass = 85221;
inline constexpr int kCardSlot = 85210;
inline constexpr int kLadder = 85228;
inline constexpr int kDetail = 85211;
inline constexpr int AOBJ_08_LockBox_L = 85216;
inline constexpr int kLockBoxMiddle = 85217;
inline constexpr int AOBJ_08_LockBox_R = 85218;

// Global inventory objects.
inline constexpr int kCard = 5039;
inline constexpr int kPanelKey = 5060;
inline constexpr int kScissors = 5120;
inline constexpr int kKnife = 5131;
inline constexpr int kBookMarker = 5153;
inline constexpr int kShovel = 5172;
inline constexpr int kGun = 5118;

// Story variables.
inline constexpr int AVAR_BYTE_08_ControlPanel_Click = 80003;
inline constexpr int AVAR_BYTE_08_Smoke_Dialog = 80019;
inline constexpr int AVAR_BYTE_08_Entrance_Counter = 80030;
inline constexpr int AVAR_BYTE_08_Muvellina = 80039;
inline constexpr int AVAR_DWRD_08_BackTo = 80064;
inline constexpr int AVAR_DWRD_08_ActorSeq = 80066;
inline constexpr int kStoryState = 80029;  // 3 the bomb visit, 4 the later visit
inline constexpr int kLookingOrActing = 80062;
inline constexpr int kPageToOpen = 80063;  // the page the action button opens, or the one to go back to
inline constexpr int kLookCount = 80044;
inline constexpr int kSubPageOpen = 80059;
inline constexpr int kSubPage = 80075;
inline constexpr int kSubPageNoted = 80076;
inline constexpr int kDoorOpening = 80078;
inline constexpr int kMuvellinaTarget = 80079, kPlayerTarget = 80080;
inline constexpr int kKeyTaken = 80036;
inline constexpr int kToolsHeld = 80058;
inline constexpr int kTalk82Done = 80041, kTalk83Done = 80042, kScene = 80043;

// Timers.
inline constexpr int kStoryClock = 800;
inline constexpr int ATIMER_08_THREE = 803;
inline constexpr int kRemarkTimer = 804;
inline constexpr int ATIMER_08_FIVE = 805;
inline constexpr int kClueTimer = 807;
inline constexpr int ATIMER_08_FOURTEEN = 814;

// The light-tuning panel and its working light record.
aVisObjFXRecord& PanelRecord();
aLightPanel& LightPanel();

// The steps the rules are written in.
using zonerules::Byte;
using zonerules::SetByte;
inline void IncByte(aStoryApi& s, int id) { SetByte(s, id, Byte(s, id) + 1); }
using zonerules::Sound;
inline void SoundNow(aStoryApi& s, int id) { s.SouPlaImm(id, 1); }
inline void StopSound(aStoryApi& s, int id) { s.SouSto(id, 1024); }
using zonerules::SpotOn;
using zonerules::SpotOff;
inline void KeyFocusOn(aStoryApi& s) { s.ObjPreSetAsyKeyFocOn(kPlayer, 0); }
inline void KeyFocusOff(aStoryApi& s) { s.ObjPreSetAsyKeyFocOff(kPlayer, 0); }
// One of two consecutive global sounds at random, played once.
void EitherSound(aStoryApi& s, int first);
// The film-start effect, then the movie.
void Movie(aStoryApi& s, const char* name);
// Colliders switched on or off, in order.
void CollidersOn(aStoryApi& s, std::initializer_list<int> ids);
void CollidersOff(aStoryApi& s, std::initializer_list<int> ids);
// The six look colliders (80900, 80901, 80903, 80904, 80905, 80906).
void LookCollidersOn(aStoryApi& s);
void LookCollidersOff(aStoryApi& s);
// Collision layers 80111-80113 and 80121-80123 of space 2.
void UpperLayers(aStoryApi& s, bool on);
void LowerLayers(aStoryApi& s, bool on);
// The player looks at a point.
void PlayerLooksAt(aStoryApi& s, float x, float y, float z);
// Places an actor (presentation 0) with its heading.
void Place(aStoryApi& s, int actor, float x, float y, float z, float heading);
// The player sets the ladder down from the animation channel that carried it: input stops, the
// ladder stands free at the point given and the lower collision layers take over.
void LadderPutDown(aStoryApi& s, int carryChannel, float x, float y, float z);
// The control panel's page for its state: 89621 closed or cut, 89608 door open, 89609 glass broken.
int PanelPage(aStoryApi& s);
// The choice display at its place (0, 185).
void ChoiceDisplayPlaced(aStoryApi& s);

// The timer rules of each family: true when the timer is the family's.
bool SceneTimer(aStoryApi& s, int timer);  // zone08Scenes.cpp
bool PageTimer(aStoryApi& s, int timer);   // zone08Pages.cpp
bool CountdownTimer(aStoryApi& s, int timer);  // zone08Panel.cpp: the bomb's countdown, 814
bool TalkTimer(aStoryApi& s, int timer);       // zone08Talk.cpp: the story clock and the scene's timers
bool ActorTimer(aStoryApi& s, int timer);      // zone08Actors.cpp: the fireplace tools handed over

// A click on a page's object (its hot spot's index and number): true when the pages' rules know it.
bool PageClick(aStoryApi& s, int object, int index, int spot);
// The game cursor shown on the overlay pages, every frame.
void PageFrame(aStoryApi& s);
// The frame checks that cut the door and ladder animations short (zone08Actors.cpp).
void ActorFrame(aStoryApi& s);
// The timed talks that may begin on entering a room of the interior (zone08Talk.cpp).
void TimedTalksOnEntry(aStoryApi& s);
// A click on the control panel (its hot spot's number): true for the panel (zone08Panel.cpp).
bool PanelClick(aStoryApi& s, int object, int spot);
// The end of the "defuse" music: the "correct" music once, the space's music again.
void DefusedMusic(aStoryApi& s);
// The story clock run out: on entering a room of the interior, and at its tenth tick after the
// second talk (true when it ran).
void TimeUpOnEntry(aStoryApi& s);
bool TimeUpOnTick(aStoryApi& s);

// The dragged wheel's value, loaded from the wheel's number when the drag starts (not saved).
extern int gWheelValue;

// When the last "still inside" collider report was let through (tick count, not saved).
extern uint32_t gLastInside;

}  // namespace space08
