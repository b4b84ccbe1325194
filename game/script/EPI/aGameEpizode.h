// The chapter scripts 1 to 8: what each chapter does when it starts and with the user calls
// that the spaces (directly, through the game over or through the global space) send it.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "game/engine/application/aZone.h"
#include "game/engine/storyApi/aStoryApi.h"

class aGameEpizodeBase : public aEpizode, public aStoryApi {
public:
    // Reports the chapter's start (the debug log shows which chapter the story is in).
    int GameSetEpizode(aEvent e) override;
    int GameUserCall(aEvent e) override;
    int GameEpizodeInit() override { return 1; }

protected:
    // The chapter's own codes; false for a code it does not know (logged by the caller).
    virtual bool UserCall(int) { return false; }
    // Stops every sound, switches automatic cameras off and makes the space active at once.
    void EnterSpace(int space);
    // The chapter's own user call with a code (as EpiUseCal makes it).
    void Call(int code);
    // The end of an entry: the player's hand collision off.
    void EndEntry();
    void Place(int actor, float x, float y, float z, float heading);
    void Hide(int actor);  // hidden and put out of the way at (0, -90, 0)
    void Cameras(const char* file, bool on);
};

// Where the story begins: the player's place and heading in the manor's hall, inside the front
// door (whose walk out ends outside it, at z -60.6) and facing into the house.
inline constexpr float kManorStart[3] = {-1596.1f, 248.0f, -84.0f};
inline constexpr float kManorStartHeading = 180.0f;

class aGameEpizode_01 : public aGameEpizodeBase {
public:
    // The story's beginning: the player enters the manor at its first view.
    int GameSetEpizode(aEvent e) override;
    int GameUserCall(aEvent e) override;

protected:
    bool UserCall(int code) override;
};

class aGameEpizode_02 : public aGameEpizodeBase {
public:
    int GameSetEpizode(aEvent e) override;

protected:
    bool UserCall(int code) override;
};

class aGameEpizode_03 : public aGameEpizodeBase {
protected:
    bool UserCall(int code) override;
    void EnterSpace8();
};

class aGameEpizode_04 : public aGameEpizodeBase {};
class aGameEpizode_05 : public aGameEpizodeBase {};
class aGameEpizode_06 : public aGameEpizodeBase {};
class aGameEpizode_07 : public aGameEpizodeBase {};
class aGameEpizode_08 : public aGameEpizodeBase {};

// A testing aid: the story space named by BRACKWOOD_START_SPACE (digits only, 1 to 11) that the
// first chapter enters at its start, as its own entry call for that space does; 1 (the manor)
// when it is unset. A wrong value is reported on standard error and ignored.
int StartSpaceFromEnvironment();
// The testing aid's further chapter calls (BRACKWOOD_START_CALLS: decimal codes separated by
// blanks, at most 8, each a chapter-1 code or "C:CODE" for chapter C, 1 to 8) that the start
// makes after entering the space, as the spaces make them to send the player there at a point of
// the story; none when unset, or when the value is not such a list (reported on standard error).
struct aStartCall {
    int chapter, code;
};
std::vector<aStartCall> StartCallsFromEnvironment();
// The inventory objects the testing aid puts into the bag after those calls
// (BRACKWOOD_START_BAG: decimal ids of the global space's inventory objects, 5037 to 5178,
// separated by blanks, at most 8), as the player carries them in from the spaces before; none
// when unset, or when the value is not such a list (reported on standard error).
std::vector<int> StartBagFromEnvironment();
// Where the testing aid puts the player after those calls (BRACKWOOD_START_PLACE="x y z heading",
// four decimal numbers, the place within the story's extent): where the space before would have
// walked him when it sent him on, for a space that is entered by walking in; none when unset or
// wrong (reported on standard error).
std::optional<std::array<float, 4>> StartPlaceFromEnvironment();
// The player's move sequence the testing aid starts last (BRACKWOOD_START_SEQUENCE, digits only,
// 1 to 65535), as the space before starts his walk into the next as it sends him on; 0 when
// unset or wrong (reported on standard error).
int StartSequenceFromEnvironment();

// The chapter script of an id 1 to 8, null for another.
aEpizode* NewGameEpizode(int chapterId);

// Codes the spaces send whose effect lies with the story's later steps: accepted and logged.
bool IsAcceptedStoryCode(int chapterId, int code);

// The automatic-camera files the chapters load.
std::vector<const char*> ChapterCameraFiles();
