// The game definition's shared parts: the globals the framework reads, the helpers of the
// global space that every space script calls, and the ids they share.
#pragma once

// Set by the global space's message page before it closes the window at the player's request:
// the application then does not save the slot "endstart" at exit.
extern int aGameZone_GL_noExitSave;

// Ids of the global space that the spaces share.
inline constexpr int kPlayer = 5001;
inline constexpr int kKeyObject = 5010;
inline constexpr int kActionIcon = 5013;
inline constexpr int kChoiceHolder = 5014;
inline constexpr int kMenuHolder = 5015;
inline constexpr int kTextLine = 5026;
inline constexpr int kTelephoneKeypad = 5182;
inline constexpr int kDiscMessage = 5184;
inline constexpr int kCreditPages = 5185;
inline constexpr int kChapterScreens = 5186;
inline constexpr int AVAR_PROGRESS = 2;  // the story progress byte
inline constexpr int kProgressByte = AVAR_PROGRESS;
inline constexpr int kTelephoneByte = 47;

// The application's scripted-scene word (its zone flag), set while a scene runs the player.
void ZoneFlag(bool on);

// The action icon (object 5013): types 1 open, 2 and 3 look, 4 talk, 5 take, 6 act.
void ActionIconShow(int type);
void ActionIconHide();
int ActionIconType();

// Adds topic n of the two-letter code to the conversation sequence 1400 (exact codes only).
void AddDBase(const char* code, int n);
// The same for a topic named by its choice id, 1400000 + 100 x the code's place + n; ids
// outside the fifteen codes' range add nothing.
void AddTopic(int choice);

// The poses of the player (slot 1) and of companions 5030 (slot 2) and 5029 (slot 3).
void ActorPoseStart(int actor);
void ActorPoseHold(int actor);
void ActorPoseEnd(int actor);
void ActorPoseDefaultMove(int actor);
int ActorInPose(int actor);

// n >= 100: chapter screen n, once, put off while the scene does not allow it; n < 100: hint n.
void StartChapterOrHint(int n);

// Whether the telephone may be used where the player is.
bool PhoneAllowedHere();
// The hint telephone's answer to the number dialled.
void PlayHintDialogue();

// Screen fades of the game definition; tests replace the hook to watch them.
using aGameFadeHook = void (*)(bool out, float seconds);
extern aGameFadeHook gGameFade;
void GameFadeOut(float seconds);
void GameFadeIn(float seconds);
