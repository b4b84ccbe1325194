// What the tests that play the story headless in a complete generated game folder share: the
// folder written by the kit program's library, the engine log moved into it, the error
// reporter's lines collected, frames of the game, and the check of a clean run (no file
// missing, no story call refused).
#pragma once

#include <string>
#include <vector>

#include "engine3d/system/log.h"
#include "game/engine/storyApi/aStoryApi.h"
#include "real_zone_fixture.h"

class PlayTest : public RealZoneTest {
protected:
    // The folder the kit program writes: every file the spaces' set-up names.
    void FillFolder() override;
    void SetUp() override;
    void TearDown() override;

    // The event handled in a frame's dispatch, with whatever it queues.
    void Send(const aEvent& e);
    // Frames of the game as far as they run without a device: the window's timer messages, the
    // dispatch of what the frame before raised, the active space's frame callback (then the
    // global space's), the 3D world's step (behaviours, characters, agents and the automatic
    // camera's choice) while the world runs, and the loading of the pictures that the active
    // locations would draw (their backgrounds and the shown pictures and animation frames of
    // their 2D visuals).
    void Frames(int count);
    // The game's start-up and its first frame, the first chapter started, and its call that
    // enters the story space (as a test aid's start does), with what each queues dispatched.
    void StartInSpace(int space);
    aVar* Vars() { return app->GetVariableHandler(); }
    int Dwrd(int id) { return Vars()->VarGetDwrd(id); }
    // A click through the hit test, with what it queues dispatched.
    void Click(int object, int index) override;
    // The player stands in the area for some frames: the collision system reports the contact
    // in each of them (in collision space 2), and the event handler turns the first into the
    // area's entry and the later ones into its inside reports.
    void Stand(int collider, int frames);
    // The action key in the area; the end of a step of the player's sequence.
    void Action(int collider);
    void StepOf(int sequence);
    // The folder's engine log.
    std::string Log();
    // Fails on every line of the log that tells of a missing file and on every report of the
    // error reporter that is not a plain note; lines ending with one of the allowed texts are
    // left out (each is a refusal the story makes by design).
    void ExpectCleanRun(const std::vector<std::string>& allowed);
    // What the first chapter's set-up refuses by design: space 10 opens its sequence 10083 three
    // times and defines byte 100093 twice, spaces 3 and 11 both make the player's walk 3201 to
    // the same door (the later ones are refused without effect), and space 9 adds its panel's
    // text object 95002 a second time and binds presentation 1 of the global object 5018, which
    // the global space does not make.
    static std::vector<std::string> ChapterOneRefusals() {
        return {"Sequence alredy exist -> 5001 10083", "Sequence alredy exist -> 5001 3201",
                "ID already exist -> 100093", "-> 95002",
                "ObjPreAddLoc -> Presentation  with that ID does not exsist -> 1"};
    }

    aStoryApi story;

private:
    TSysLog* log_ = nullptr;
    int frame_ = 0;
};
